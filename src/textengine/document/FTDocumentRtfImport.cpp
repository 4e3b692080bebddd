// RTF into a document: a whole load at the caret of an emptied document, and an insertion at
// the caret that keeps the page setup.
#include "textengine/document/FTDocument.h"

#include "rtf/FtcRtfReader.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/paragraph/FTParagraph.h"

namespace {

// True when the last word of the RTF, behind closing braces and blanks, is "\par" or a table's
// "\row": the mark that closes the last paragraph, as this system's writer and other programs
// end a document.
bool endsWithParagraphMark(const QByteArray& rtf) {
    qsizetype end = rtf.size();
    while (end > 0 && (rtf[end - 1] == '}' || rtf[end - 1] == ' ' || rtf[end - 1] == '\r' || rtf[end - 1] == '\n' ||
                       rtf[end - 1] == '\t' || rtf[end - 1] == '\0'))
        --end;
    const QByteArray tail = rtf.left(end);
    if (!tail.endsWith("\\par") && !tail.endsWith("\\row"))
        return false;
    // "\\par" is the text "\par", not the word.
    qsizetype backslashes = 0;
    for (qsizetype i = end - 5; i >= 0 && tail[i] == '\\'; --i)
        ++backslashes;
    return backslashes % 2 == 0;
}

bool endsWithParagraphMark(const QString& rtf) { return endsWithParagraphMark(rtf.right(64).toLatin1()); }

// Rtf: QByteArray or QString, each read as the reader's parse of that type reads it.
template <typename Rtf> void loadRtf(FTDocument& doc, const Rtf& rtf) {
    try {
        FtcRtfReader reader(&doc, true, false);
        reader.parse(rtf);
        // The closing mark of the last paragraph opens no paragraph of its own, or every save
        // and load would add an empty paragraph at the end.
        const int count = doc.getParagraphCount();
        if (count > 1 && doc.getParagraph(count - 1)->getLength() == 0 && endsWithParagraphMark(rtf))
            doc.deleteParagraph(doc.getParagraph(count - 1)->getId());
    } catch (...) {
        // Whatever failed, the document must keep a paragraph for the caret to stand in.
        doc.clearParagraphs();
        doc.addNewParagraph(nullptr);
        doc.setInsertionPoint(FTInsertionOffset(&doc, 0, 0, false), false);
        throw;
    }
    doc.setInsertionPoint(FTInsertionOffset(&doc, 0, 0, false), false);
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
