// The engine XML loader on untrusted bytes: decode as a file is decoded, load, lay out in both
// views, draw the first page, write back and load the result again. Errors are expected;
// crashes, hangs, sanitizer reports and runaway memory are the faults.
#include "FuzzSupport.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/TextCodec.h"
#include "platform/XmlDocument.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTPage.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = decodeUnknownText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    FormattedText control;
    FTDocument& doc = *control.getDoc();
    try {
        doc.setXML(text);
    } catch (const XmlException&) {
        return 0;
    } catch (const RuntimeException&) {
        return 0;
    }
    for (const int mode : {0, 1}) {
        control.Mode = mode;
        doc.markAllParagraphsDirty();
        doc.compose(0);
        if (mode == 0) {
            // Drawing computes every pixel place of the page: a small sheet clips the rest.
            Picture sheet(64, 64);
            auto graphics = sheet.graphics();
            control.setDisplayMoved(false);
            if (const auto page = doc.getPage(0))
                page->drawPageViewMode(*graphics, doc, 0, 0, nullptr, false, 1.0);
        }
    }
    const QString written = doc.getXML();
    FormattedText again;
    again.getDoc()->setXML(written);  // what the engine wrote must load
    again.getDoc()->compose(0);
    return 0;
}
