#pragma once
// The menu command handlers live in the platform layer, where controls of the text engine
// take part in menu commands too.
#include "platform/MenuCommandTarget.h"
