/*
 * Forwards each expiry to callIdle, whose Idle answer can change the period.
 */
#include "textengine/custom/FTCustomTimer.h"

#include "textengine/custom/FTCustom.h"

void FTCustomTimer::action() {
    if (obj)
        obj->callIdle();
}
