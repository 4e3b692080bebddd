#pragma once
// What every fuzz target shares: a headless Qt application (fonts need one) made once, and
// the engine's own set-up.
#include "platform/RuntimeException.h"
#include "platform/TextCodec.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTUtilities.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzzsupport {

// Made once; App is QGuiApplication for the engine, QApplication for the application layer.
template <class App> void startApplicationOf() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // No display is needed: the offscreen platform measures with the same fonts.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static App* app = new App(argc, argv);
    (void)app;
    FTUtilities::initialize();
}

inline void startApplication() { startApplicationOf<QGuiApplication>(); }
inline void startWidgetApplication() { startApplicationOf<QApplication>(); }

// The bytes decoded as an opened file's are, then loaded as engine XML; false when refused.
inline bool loadAsFile(FTDocument& doc, const uint8_t* data, size_t size) {
    try {
        doc.setXML(decodeUnknownText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    } catch (const RuntimeException&) {
        return false;
    }
    return true;
}

// Whether a reader's target lays the document out too: layout costs more than reading, so only
// a small document is laid out, and the reader's own paths keep their share of the runs.
// Drawing has a target of its own (fuzz_layout).
inline bool smallEnoughToLayOut(const FTDocument& doc) {
    return doc.getLength() <= 400 && doc.getParagraphCount() <= 40;
}

// Both views laid out.
inline void layOut(FormattedText& control) {
    FTDocument& doc = *control.getDoc();
    for (const int mode : {1, 0}) {
        control.Mode = mode;
        doc.markAllParagraphsDirty();
        doc.compose(0);
    }
}

} // namespace fuzzsupport
