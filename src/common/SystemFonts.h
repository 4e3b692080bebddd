#pragma once
// The fonts the program's own controls name: "System" is DejaVu Sans at 13 pixels and
// "SmallSystem" DejaVu Sans at 11 pixels (at size 0), whatever the desktop's fonts, since
// control layouts are measured from them.
#include <QFont>

class Graphics;

namespace SystemFonts {

QFont System();
QFont SmallSystem();
// Sets g's text font to SmallSystem at its own size, plain.
void SetSmallSystem(Graphics& g);

} // namespace SystemFonts
