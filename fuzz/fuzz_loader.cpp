// The engine XML loader on untrusted bytes: decode as a file is decoded, load, lay out a small
// document in both views, write back and load the result again.
// Errors are expected; crashes, hangs, sanitizer reports and runaway memory are the faults.
#include "FuzzSupport.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"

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
    if (fuzzsupport::smallEnoughToLayOut(doc))
        fuzzsupport::layOut(control);
    const QString written = doc.getXML();
    FormattedText again;
    again.getDoc()->setXML(written);  // what the engine wrote must load
    return 0;
}
