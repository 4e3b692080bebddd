#pragma once
// The never-shown host of a scratch rich-text control: a copied stretch of paragraphs
// (FTSegment) needs a document and a control to be written as engine XML, and this gives it
// both. Nothing is ever shown, so no screen window is made: the window's settings are kept
// as data and its two controls are the real objects, set up as the window would set them up.
#include "platform/Color.h"
#include "textengine/control/FTEditField.h"

#include <QString>

class FTCConverterWindow {
public:
    // The window's settings.
    static constexpr const char* kTitle = "FTC Converter";
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 300;
    static constexpr int kMinimumSize = 64;
    static constexpr int kMaximumSize = 32000;

    // The multi-line text area the window carries beside the field; nothing uses it.
    struct TextArea {
        int Left = 100;
        int Top = 154;
        int Width = 100;
        int Height = 100;
        QString TextFont = QStringLiteral("System");
        bool Border = true;
        bool ScrollbarHorizontal = false;
        bool ScrollbarVertical = false;
        bool HideSelection = true;
        bool ReadOnly = false;
        bool Styled = true;
        QString Text;
    };

    // Lays the window out and creates its controls (the field is opened, so it holds its
    // document with the default font, size and tab stop in place).
    FTCConverterWindow();
    ~FTCConverterWindow();
    FTCConverterWindow(const FTCConverterWindow&) = delete;
    FTCConverterWindow& operator=(const FTCConverterWindow&) = delete;

    QString Title() const { return QString::fromLatin1(kTitle); }
    bool Visible() const { return false; }
    int Width() const { return kWidth; }
    int Height() const { return kHeight; }

    // The scratch control; its document through getDoc(). Owned by the window.
    FTEditField& Target() { return target; }
    TextArea& TargetTextArea() { return textArea; }

private:
    void Layout();
    void CreateControls();

    FTEditField target;
    TextArea textArea;
};
