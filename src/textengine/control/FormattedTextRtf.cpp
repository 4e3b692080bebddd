// Whole replacement of the control's content by RTF.
#include "textengine/control/FormattedText.h"

#include "textengine/document/FTDocument.h"
#include "textengine/undo/FTCUndoManager.h"

namespace {

template <typename Rtf> void replaceByRtf(FormattedText& control, const Rtf& text) {
    FTDocument& d = *control.getDoc();
    const bool held = control.setInhibitUpdates(true);
    if (FTCUndoManager* undo = control.getUndoManager())
        undo->clear();
    try {
        // The reader reads at the caret: an emptied document makes the load a replacement.
        d.deleteAll();
        d.setRTF(text);
    } catch (...) {
        control.setInhibitUpdates(held);
        throw;
    }
    control.resize();
    control.TextChanged();
    control.setInhibitUpdates(held);
    control.updateFull();
}

} // namespace

void FormattedText::setRTF(const QByteArray& text) { replaceByRtf(*this, text); }

void FormattedText::setRTF(const QString& text) { replaceByRtf(*this, text); }
