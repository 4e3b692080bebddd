// Layout and drawing of engine XML from untrusted bytes: loaded as a file is, laid out in both
// views and its first pages drawn (onto the page picture, then a small sheet that clips the
// rest). Crashes, hangs, sanitizer reports and runaway memory are the faults.
#include "FuzzSupport.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTPage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FormattedText control;
    FTDocument& doc = *control.getDoc();
    if (!fuzzsupport::loadAsFile(doc, data, size))
        return 0;
    fuzzsupport::layOut(control);
    Picture sheet(64, 64);
    auto graphics = sheet.graphics();
    control.setDisplayMoved(false);
    // A few pages at most: the rest are drawn the same way.
    for (int k = 0; k < 4; ++k)
        if (const auto page = doc.getPage(k))
            page->drawPageViewMode(*graphics, doc, 0, 0, nullptr, false, 1.0);
    return 0;
}
