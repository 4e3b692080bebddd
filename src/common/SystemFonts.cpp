/*
 * Makes the fonts for the program's own controls from one family, with sizes in pixels so that the
 * screen's resolution does not change them.
 */
#include "common/SystemFonts.h"

#include "platform/Graphics.h"

namespace {
const QString kFamily = QStringLiteral("DejaVu Sans");
QFont make(int pixels) {
    QFont f(kFamily);
    f.setPixelSize(pixels);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}
} // namespace

namespace SystemFonts {

QFont System() { return make(13); }
QFont SmallSystem() { return make(11); }

void SetSmallSystem(Graphics& g) {
    g.setTextFont(kFamily);
    g.setTextSize(11);
    // Styles left on g by earlier drawing would otherwise carry over.
    g.setBold(false);
    g.setItalic(false);
    g.setUnderline(false);
}

} // namespace SystemFonts
