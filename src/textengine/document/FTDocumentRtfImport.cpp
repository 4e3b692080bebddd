// RTF into a document: a whole load at the caret of an emptied document, and an insertion at
// the caret that keeps the page setup.
#include "textengine/document/FTDocument.h"

#include "rtf/FtcRtfReader.h"
#include "textengine/document/FTInsertionPoint.h"

namespace {

// Rtf: QByteArray or QString, each read as the reader's parse of that type reads it.
template <typename Rtf> void loadRtf(FTDocument& doc, const Rtf& rtf) {
    try {
        FtcRtfReader reader(&doc, true, false);
        reader.parse(rtf);
    } catch (...) {
        // Whatever failed, the document must keep a paragraph for the caret to stand in.
        doc.clearParagraphs();
        doc.addNewParagraph(nullptr);
        doc.setInsertionPoint(0, 0, false);
        throw;
    }
    doc.setInsertionPoint(0, 0, false);
}

template <typename Rtf> bool insertRtf(FTDocument& doc, const Rtf& rtf) {
    if (rtf.isEmpty())
        return false;
    if (doc.getInsertionPoint()->getCurrentParagraph()) {
        if (doc.isSelected(false))
            doc.deleteSelected();
        FtcRtfReader reader(&doc, false, false);
        reader.parse(rtf);
    }
    doc.markDirtyParagraphsForSpellCheck();
    return true;
}

} // namespace

void FTDocument::setRTF(const QByteArray& rtf) { loadRtf(*this, rtf); }

void FTDocument::setRTF(const QString& rtf) { loadRtf(*this, rtf); }

bool FTDocument::insertRtfString(const QByteArray& rtf) { return insertRtf(*this, rtf); }

bool FTDocument::insertRtfString(const QString& rtf) { return insertRtf(*this, rtf); }
