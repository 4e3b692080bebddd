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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    FormattedText control;
    FTDocument& doc = *control.getDoc();
    try {
        control.setRTF(bytes);
    } catch (const RuntimeException&) {
        return 0;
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
    return 0;
}
