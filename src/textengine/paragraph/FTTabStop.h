#pragma once
// One tab stop: a position in inches from the start of the line, a type code that is kept
// and written out but never moves a tab, and whether the document generated it.
#include "textengine/objects/FTBase.h"

#include <memory>
#include <vector>

class FTTabStop : public FTBase {
public:
    // Bound to control and its document; throws NilObjectException for a null control.
    FTTabStop(FormattedText* control, int type, double position, bool isDefault);

    // A new stop for the same control with the same type, position and default flag.
    std::shared_ptr<FTBase> clone() const override;
    // clone() with its type kept.
    std::shared_ptr<FTTabStop> cloneTabStop() const;

    // Position in inches.
    double getTabStop() const { return tabStop; }
    // Type code (the document's generated stops have 1).
    int getTabType() const { return tabType; }
    // True for a stop made by the document's default spacing.
    bool isDefault() const { return defaultStop; }

private:
    bool defaultStop = false;
    double tabStop = 0.0;
    int tabType = 0;
};

using FTTabStopList = std::vector<std::shared_ptr<FTTabStop>>;
