#pragma once
// The background update pass: refreshes the cached export data of inline pictures, one
// paragraph every 25 ms.
#include "textengine/document/FTBaseTimer.h"

class FTUpdateDataTimer : public FTBaseTimer {
public:
    static constexpr int kPeriod = 25;
    // A stopped pass over document.
    explicit FTUpdateDataTimer(FTDocument* document) : FTBaseTimer(document, kPeriod) {}

protected:
    void work(FTParagraph& paragraph) override;
    const char* passName() const override { return "FTUpdateDataTimer"; }
};
