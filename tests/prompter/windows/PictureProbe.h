#pragma once
// A picture of one blue put into a script, and where a prompter's frame shows it.
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QImage>
#include <QRect>

#include <memory>

namespace pictureprobe {

inline const QRgb kBlue = qRgb(0, 0, 255);

// Paragraph paragraph of editor's document becomes a width x height blue picture of its own.
inline void putPicture(FormattedText& editor, int paragraph, int width, int height) {
    FTDocument& doc = *editor.getDoc();
    auto pixels = std::make_shared<Picture>(width, height);
    {
        auto g = pixels->graphics();
        g->setForeColor(Color(0, 0, 255));
        g->fillRect(0, 0, width, height);
    }
    doc.paragraphs[static_cast<size_t>(paragraph)]->clearItems(-1);
    doc.paragraphs[static_cast<size_t>(paragraph)]->insertPicture(
        0, std::make_shared<FTPicture>(&editor, pixels, true, false));
    doc.markAllParagraphsDirty();
    doc.compose(0);
}

// The bounds of the blue in frame, and how many blue pixels it has.
inline QRect blue(const QImage& frame, int& count) {
    QRect bounds;
    count = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) == kBlue) {
                ++count;
                bounds |= QRect(x, y, 1, 1);
            }
    return bounds;
}

} // namespace pictureprobe
