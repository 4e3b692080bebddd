// RTF as the file import, the Word import and the clipboard bring it: the bytes read into a
// document, laid out in both views, a page drawn, written as engine XML that must load again
// and as RTF that must read again; the same bytes pasted into the middle of a small document.
#include "FuzzSupport.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTPage.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void layOutAndDraw(FormattedText& control) {
    FTDocument& doc = *control.getDoc();
    for (const int mode : {1, 0}) {
        control.Mode = mode;
        doc.markAllParagraphsDirty();
        doc.compose(0);
    }
    // A small sheet: drawing still computes every place on the page.
    Picture sheet(64, 64);
    auto graphics = sheet.graphics();
    control.setDisplayMoved(false);
    if (const auto page = doc.getPage(0))
        page->drawPageViewMode(*graphics, doc, 0, 0, nullptr, false, 1.0);
}

} // namespace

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
    layOutAndDraw(control);

    // What the document writes, it reads again: an exception from here on is a fault.
    const QString xml = doc.getXML();
    FormattedText reloaded;
    reloaded.getDoc()->setXML(xml);
    const QString rtf = doc.getRTF();
    FormattedText fromRtf;
    fromRtf.setRTF(rtf);
    layOutAndDraw(fromRtf);

    FormattedText pasted;
    pasted.setText(QStringLiteral("before the paste\rafter it"));
    pasted.getDoc()->setInsertionPoint(pasted.getDoc()->newInsertionOffset(0, 7), false);
    pasted.insertRTF(bytes);
    layOutAndDraw(pasted);
    FormattedText again;
    again.getDoc()->setXML(pasted.getDoc()->getXML());
    return 0;
}
