#pragma once
// The background spelling pass: checks one paragraph's words every 1 ms.
#include "textengine/document/FTBaseTimer.h"

class FTSpellCheckTimer : public FTBaseTimer {
public:
    static constexpr int kPeriod = 1;
    // A stopped pass over document.
    explicit FTSpellCheckTimer(FTDocument* document) : FTBaseTimer(document, kPeriod) {}

protected:
    void work(FTParagraph& paragraph) override;
    const char* passName() const override { return "FTSpellCheckTimer"; }
};
