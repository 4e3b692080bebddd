/*
 * Builds tab stops and copies them; clone() passes on the copy cloneTabStop() makes, so a caller
 * that knows only FTBase gets the same result.
 */
#include "textengine/paragraph/FTTabStop.h"

FTTabStop::FTTabStop(FormattedText* control, int type, double position, bool isDefault)
    : FTBase(control), defaultStop(isDefault), tabStop(position), tabType(type) {}

std::shared_ptr<FTBase> FTTabStop::clone() const { return cloneTabStop(); }

std::shared_ptr<FTTabStop> FTTabStop::cloneTabStop() const {
    return std::make_shared<FTTabStop>(parentControl, tabType, tabStop, defaultStop);
}
