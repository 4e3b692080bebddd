#pragma once
// The background spelling pass: checks one paragraph's words every 1 ms, passing over the
// paragraphs it already checked with the same text and the same spelling generation, so a
// pass over a settled document ends at once.
#include "textengine/document/FTBaseTimer.h"

#include <memory>
#include <unordered_map>
#include <vector>

class FTSpellCheckTimer : public FTBaseTimer {
public:
    static constexpr int kPeriod = 1;
    // A stopped pass over document.
    explicit FTSpellCheckTimer(FTDocument* document) : FTBaseTimer(document, kPeriod) {}

    // The marks were cleared: every paragraph is checked again.
    void forget() {
        m_checked.clear();
        m_byIndex.clear();
    }

protected:
    void work(FTParagraph& paragraph) override;
    bool isUpToDate(FTParagraph& paragraph) override;
    const char* passName() const override { return "FTSpellCheckTimer"; }

private:
    struct Checked {
        const FTParagraph* at = nullptr;
        std::weak_ptr<FTParagraph> paragraph;
        unsigned textVersion = 0;
        int generation = 0;
    };
    // By paragraph; the weak reference tells a paragraph from a later one at its address.
    std::unordered_map<const FTParagraph*, Checked> m_checked;
    // Copies of those entries by the index each was last met at, so a pass over a settled
    // document reads them in order. A copy may be older than its entry: it then differs from
    // the paragraph's text version or generation, and costs at most a check again.
    std::vector<Checked> m_byIndex;
    void keepAtIndex(const Checked& entry);
};
