#pragma once
// An inline object that paints itself: a picture item whose pixels a subclass draws through
// the Paint event, and which hears about focus, keys, the mouse and saving through the
// object hooks. Mouse points given to the events are relative to the object's picture
// (x from its left edge, y from its top).
#include "platform/Event.h"
#include "textengine/objects/FTPicture.h"

#include <QString>

#include <memory>

class FTCustom : public FTPicture {
public:
    // An object of width × height pixels (at least 3 a side), painted white through callPaint.
    // Open is not raised here (constructors raise no event): call open() right after.
    FTCustom(FormattedText* control, int width, int height, bool newId);
    // An object read from an element as FTPicture reads it. Throws as FTPicture's XML
    // constructor. OpenXML and Open are raised by open(element), not here.
    FTCustom(FormattedText* control, XmlElement* element, bool newId);
    ~FTCustom() override;

    // The second step of construction, once the subclass's events are filled in: raises
    // OpenXML(element) when element is given, then Open, then paints the original picture.
    void open(XmlElement* element = nullptr);

    // ---- Object hooks ----

    void callGotFocus() override;
    bool callKeyDown(const QString& key) override;
    void callLostFocus() override;
    void callMouseDown(int x, int y) override;
    bool callMouseDrag(int x, int y) override;
    void callMouseUp(int x, int y) override;
    bool callMouseWheel(int x, int y, int deltaX, int deltaY) override;
    // Fills the whole context white, then raises Paint.
    void callPaint(Graphics& g, bool printing, double scale) override;
    // Raise Resize / Resized with the shown picture's graphics when the subclass handles them.
    void callResize() override;
    void callResized() override;
    bool callSaveRTF(RTFWriter& writer) override;
    std::shared_ptr<XmlElement> callSaveXML() override;
    // FTPicture's resetSize, then the original picture is painted again.
    void resetSize() override;

    // A control point relative to the object's picture as last drawn (left edge, top).
    void directLocalPoint(int x, int y, int& localX, int& localY) const;

    // ---- Events for the subclass (unhandled: 0, False, nothing, none) ----

    // Idle period in milliseconds wanted while the object has the focus.
    Event<int()> GotFocus;
    Event<bool(const QString& key)> KeyDown;
    Event<void()> LostFocus;
    Event<void(int x, int y)> MouseDown;
    Event<bool(int x, int y)> MouseDrag;
    Event<void(int x, int y)> MouseMove;
    Event<void(int x, int y)> MouseUp;
    Event<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    Event<void()> Open;
    Event<void(XmlElement* element)> OpenXML;
    Event<void(Graphics& g, bool printing, double scale)> Paint;
    Event<void(Graphics& g)> Resize;
    Event<void(Graphics& g)> Resized;
    Event<bool(RTFWriter& writer)> SaveRTF;
    Event<std::shared_ptr<XmlElement>()> SaveXML;

private:
    void installPaintHandlers();
    void paintOriginal();
};
