// RTF as the file import and the Word import bring it: the bytes read into a document, written
// as engine XML that must load again and as RTF that must read again; a small document is laid
// out in both views. RTF pasted or dropped into a document is fuzz_paste_drop's.
#include "FuzzSupport.h"

#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void importAndWriteBack(const QByteArray& bytes) {
    FormattedText control;
    FTDocument& doc = *control.getDoc();
    try {
        control.setRTF(bytes);
    } catch (const RuntimeException&) {
        return;
    }
    if (fuzzsupport::smallEnoughToLayOut(doc))
        fuzzsupport::layOut(control);

    // What the document writes, it reads again: an exception from here on is a fault.
    const QString xml = doc.getXML();
    FormattedText reloaded;
    reloaded.getDoc()->setXML(xml);
    const QString rtf = doc.getRTF();
    FormattedText fromRtf;
    fromRtf.setRTF(rtf);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::startApplication();
    // Fonts, the font database, the code pages and the shaper's tables are set up once for the
    // process, not by the first input that needs them (whose cost and coverage they would be).
    importAndWriteBack(QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset2 Symbol;}"
                                         "{\\f2\\fcharset77 Times;}{\\f3\\fcharset128 Sans;}}\\f0\\fs24 Hello {\\b world} \\'e9"
                                         "\\f1 \\'61\\f2 \\'8e\\f3 \\'82\\'a0\\par}"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    importAndWriteBack(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
