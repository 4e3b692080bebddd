#pragma once
// The items of one laid-out line, in order; one item is kept in place.
#include "textengine/paragraph/FTInlineList.h"

#include <memory>

class FTObject;

using FTLineItems = FTInlineList<std::shared_ptr<FTObject>>;
