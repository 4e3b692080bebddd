#pragma once
// A value of any type, or none: the owner's free `tag` on engine objects. The engine only
// stores and copies it.
#include <any>

using Variant = std::any;
