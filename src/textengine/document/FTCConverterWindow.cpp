/*
 * Prepares the scratch control in two steps, its place first and then its editing defaults and
 * colours. The control is open from the end of construction until the destructor closes it.
 */
#include "textengine/document/FTCConverterWindow.h"

FTCConverterWindow::FTCConverterWindow() {
    Layout();
    CreateControls();
}

FTCConverterWindow::~FTCConverterWindow() { target.close(); }

void FTCConverterWindow::Layout() {
    // Left 20, top 14, 260 x 103, locked to all four sides of a window that never resizes.
    target.Left = 20;
    target.Top = 14;
    target.Width = 260;
    target.Height = 103;
    textArea = TextArea();
}

void FTCConverterWindow::CreateControls() {
    target.setDefaultFont(QStringLiteral("Arial"));
    target.setDefaultFontSize(12);
    target.setDefaultTabStop(0.5);
    target.UndoLimit = 128;
    target.DragAndDrop = true;
    target.AllowPictures = true;
    target.AllowBackgroundUpdates = true;
    target.DrawControlBorder = true;
    target.ReadOnly = false;
    target.SpellCheckWhileTyping = false;
    target.ShowInvisibles = false;
    target.ShowMarginGuides = false;
    target.ShowPilcrows = false;
    target.Mode = 0;
    target.BorderColor = Color(160, 160, 160);
    target.CaretColor = Color::black();
    target.DefaultTextColor = Color::black();
    target.InvisiblesColor = Color(82, 106, 255);
    // Has to stay last: the document takes its default font, size and tab stop from the values set
    // above.
    target.open();
}
