/*
 * Applies its view settings before raising FieldOpen, so the owner's handler can still change
 * them.
 */
#include "textengine/control/FTEditField.h"

void FTEditField::callOpen() {
    setEditViewMode(0.06);
    ShowPilcrows = false;
    FieldOpen();
}
