// The editing operations on a small document: the input is a program of byte-coded steps
// (insert, delete, split, tab, page break, picture, styles, paragraph formatting, XML paste,
// caret moves, relayout), each with its operands taken from the following bytes. After each
// step the document's own check finds its items, lengths and pages consistent; after the
// program the document must still write engine XML that loads again.
#include "FuzzSupport.h"

#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/XmlDocument.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionOffset.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const kStart =
    "<root><Paragraphs>"
    "<FTParagraph ls=\"1\" a=\"1\" ts=\"0:1 1:2.5\"><FTStyleRun t=\"Hello wide world\" f=\"Arial\" s=\"12\"/>"
    "<FTTab/><FTStyleRun t=\"  after a tab \" f=\"Arial\" s=\"12\" b=\"true\"/></FTParagraph>"
    "<FTParagraph a=\"2\"><FTStyleRun t=\"centred line of text that goes on\" f=\"Arial\" s=\"18\"/></FTParagraph>"
    "<FTParagraph/>"
    "</Paragraphs></root>";

class Program {
public:
    Program(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    int next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A place in the document from two operand bytes; often a little past the ends.
FTInsertionOffset place(FTDocument& doc, Program& p) {
    const int count = doc.getParagraphCount();
    const int paragraph = count > 0 ? p.next() % (count + 1) : 0;
    const auto target = doc.getParagraph(std::min(paragraph, count - 1));
    const int length = target ? target->getLength() : 0;
    const int offset = p.next() % (length + 3);
    return FTInsertionOffset(&doc, paragraph, offset, p.next() & 1);
}

void step(FormattedText& control, FTDocument& doc, Program& p) {
    switch (p.next() % 16) {
    case 0: {
        doc.setInsertionPoint(place(doc, p), false);
        static const char* const pieces[] = {"a", " ", "word ", "\r", "\t", "\xc3\xa9", "\xf0\x9f\x98\x80", ""};
        doc.insertString(QString::fromUtf8(pieces[p.next() % 8]), nullptr);
        break;
    }
    case 1: {
        const FTInsertionOffset a = place(doc, p);
        doc.deleteSegment(a, place(doc, p));
        break;
    }
    case 2:
        doc.insertTabCharacter(place(doc, p));
        break;
    case 3:
        doc.insertPageBreak(place(doc, p));
        break;
    case 4: {
        doc.setInsertionPoint(place(doc, p), false);
        // Up to 253 px a side: dozens of megapixel pictures only make the final XML round trip
        // slow (megabytes of Base64 each), which the time limit reports as a hang.
        doc.insertPicture(std::make_shared<Picture>(1 + p.next() % 64 * 4, 1 + p.next() % 64 * 4));
        break;
    }
    case 5: {
        const FTInsertionOffset a = place(doc, p);
        const FTInsertionOffset b = place(doc, p);
        doc.changeStyle(a, b, p.next() % 6, p.next() & 1);
        break;
    }
    case 6: {
        const FTInsertionOffset a = place(doc, p);
        const FTInsertionOffset b = place(doc, p);
        doc.changeSize(p.next() * 5 - 40, a, b);
        break;
    }
    case 7: {
        const FTInsertionOffset a = place(doc, p);
        const FTInsertionOffset b = place(doc, p);
        doc.selectSegment(a, b);
        break;
    }
    case 8:
        doc.setLineSpacing((p.next() - 64) / 8.0);
        break;
    case 9:
        doc.setParagraphAlignment(p.next() % 5);
        break;
    case 10:
        doc.deleteSelected();
        break;
    case 11: {
        const int count = doc.getParagraphCount();
        if (count > 1)
            doc.combineParagraphs(p.next() % (count - 1));
        break;
    }
    case 12: {
        doc.setInsertionPoint(place(doc, p), false);
        const QString fragment = p.next() & 1
            ? QStringLiteral("<Paragraphs><FTParagraph><FTStyleRun t=\"x y\"/></FTParagraph>"
                             "<FTParagraph a=\"3\"><FTTab/></FTParagraph></Paragraphs>")
            : QStringLiteral("<Paragraphs><FTParagraph><FTPicture w=\"2\" h=\"2\" sw=\"0\"/></FTParagraph></Paragraphs>");
        doc.insertXmlString(fragment, p.next() & 1, p.next() & 1);
        break;
    }
    case 13:
        doc.moveInsertionPoint(p.next() - 128, false);
        break;
    case 14:
        control.Mode = p.next() & 1;
        doc.markAllParagraphsDirty();
        break;
    default: {
        const int count = doc.getParagraphCount();
        if (count > 0) {
            const auto paragraph = doc.getParagraph(p.next() % count);
            paragraph->setRightMargin((p.next() - 32) / 16.0);
            paragraph->setFirstIndent((p.next() - 128) / 16.0);
            paragraph->setAfterSpace((p.next() - 16) / 8.0);
        }
        break;
    }
    }
    doc.compose(0);
}

QtMessageHandler otherMessages = nullptr;

// The document's own consistency check reports through warnings: each one is a finding.
// Any other message goes where it went before.
void failOnAudit(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("::audit:"))) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
    if (otherMessages)
        otherMessages(type, context, message);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::startApplication();
    otherMessages = qInstallMessageHandler(failOnAudit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 256)
        return 0;  // longer programs only repeat short ones, slowly (each step lays out)
    FormattedText control;
    FTDocument& doc = *control.getDoc();
    doc.setXML(QString::fromLatin1(kStart));
    doc.compose(0);
    Program program(data, size);
    while (!program.done()) {
        try {
            step(control, doc, program);
        } catch (const RuntimeException&) {
            // Refusals of bad operands are answers, not faults.
        }
        // Positions, the length cache and the pages' slices agree after every step.
        doc.audit();
    }
    FormattedText again;
    again.getDoc()->setXML(doc.getXML());
    again.getDoc()->compose(0);
    return 0;
}
