#pragma once
// A background pass over a document's paragraphs: each tick does one paragraph's work and
// returns to the event loop. The pass walks by index, not by paragraph, so paragraphs
// inserted or removed between ticks shift what it visits; a restart during a pass makes one
// more full pass afterwards.
#include "platform/Timer.h"

class FTDocument;
class FTParagraph;

class FTBaseTimer : public Timer {
public:
    // A stopped pass over document's paragraphs, ticking every period milliseconds when
    // running. document is a back-reference; the document kills the pass before it goes.
    FTBaseTimer(FTDocument* document, int period);

    // Stops the pass for good and drops the document.
    virtual void kill();
    // Runs the pass (mode Multiple); during a pass, asks for one more full pass after it.
    // The position in the pass is kept.
    virtual void restart();

    // The document visited; null after kill.
    FTDocument* doc = nullptr;
    // Index of the paragraph the next tick visits.
    int index = 0;
    // A restart arrived during the pass under way.
    bool needsRestart = false;

protected:
    // One tick: the work on paragraph index, or the end of the pass.
    void action() override;
    // The work of one tick on one paragraph.
    virtual void work(FTParagraph& paragraph) = 0;
    // The paragraph needs no work now; the pass moves on within the same tick.
    virtual bool isUpToDate(FTParagraph&) { return false; }
    // Names the pass in diagnostics.
    virtual const char* passName() const = 0;
};
