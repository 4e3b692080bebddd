// RTF as the file import, the Word import and the clipboard bring it: the bytes read into a
// document, written as engine XML that must load again and as RTF that must read again; the
// same bytes pasted into the middle of a small document. A small document is laid out in both
// views and a page drawn, after the import and after the paste.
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
        fuzzsupport::layOutAndDraw(control);

    // What the document writes, it reads again: an exception from here on is a fault.
    const QString xml = doc.getXML();
    FormattedText reloaded;
    reloaded.getDoc()->setXML(xml);
    const QString rtf = doc.getRTF();
    FormattedText fromRtf;
    fromRtf.setRTF(rtf);

    FormattedText pasted;
    pasted.setText(QStringLiteral("before the paste\rafter it"));
    pasted.getDoc()->setInsertionPoint(pasted.getDoc()->newInsertionOffset(0, 7), false);
    pasted.insertRTF(bytes);
    if (fuzzsupport::smallEnoughToLayOut(*pasted.getDoc()))
        fuzzsupport::layOutAndDraw(pasted);
    FormattedText again;
    again.getDoc()->setXML(pasted.getDoc()->getXML());
    return 0;
}
