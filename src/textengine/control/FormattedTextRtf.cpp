// Whole replacement of the control's content by RTF.
#include "textengine/control/FormattedText.h"

#include "textengine/document/FTDocument.h"

namespace {

template <typename Rtf> void replaceByRtf(FormattedText& control, const Rtf& text) {
    const bool held = control.setInhibitUpdates(true);
    try {
        // The reader reads at the caret: an emptied document makes the load a replacement.
        control.getDoc()->deleteAll();
        control.getDoc()->setRTF(text);
    } catch (...) {
        control.setInhibitUpdates(held);
        control.update(true, true, 0);
        throw;
    }
    control.setInhibitUpdates(held);
    control.update(true, true, 0);
}

} // namespace

void FormattedText::setRTF(const QByteArray& text) { replaceByRtf(*this, text); }

void FormattedText::setRTF(const QString& text) { replaceByRtf(*this, text); }
