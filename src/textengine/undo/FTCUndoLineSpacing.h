#pragma once
// One line spacing given to every paragraph of the document: each paragraph's spacing before
// and the spacing given. Undo and Redo leave the caret and selection where they are.
#include "textengine/undo/FTCUndoBase.h"

#include <vector>

class FTCUndoLineSpacing : public FTCUndoBase {
public:
    // before: the spacing of paragraph 0, 1, … before the change (multiples of single spacing).
    FTCUndoLineSpacing(FTCUndoManager* manager, const QString& name, std::vector<double> before, double after);
    void redo() override;
    void undo() override;

    std::vector<double> before;
    double after = 1.0;
};
