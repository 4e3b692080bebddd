#pragma once
// An inline object that paints itself: a picture item whose pixels a subclass draws through
// the Paint event, and which hears about focus, keys, the mouse and saving through the
// object hooks. Mouse points given to the events are relative to the object's picture
// (x from its left edge, y from its top).
#include "platform/Event.h"
#include "textengine/objects/FTPicture.h"

#include <QString>

#include <memory>

// The platform's drag item; drag and drop reach the object through the control.
class DragItem;
class FTCustomTimer;

class FTCustom : public FTPicture {
public:
    // An object of width × height pixels (at least 3 a side), painted white through callPaint.
    // Open is not raised here (constructors raise no event): call open() right after.
    FTCustom(FormattedText* control, int width, int height, bool newId);
    // An object read from an element as FTPicture reads it. Throws as FTPicture's XML
    // constructor. OpenXML and Open are raised by open(element), not here.
    FTCustom(FormattedText* control, XmlElement* element, bool newId);
    // The idle timer, if any, stops with the object.
    ~FTCustom() override;

    // The second step of construction, once the subclass's events are filled in. With an
    // element: OpenXML(element), then ScaleChanged with the shown picture's graphics (the
    // picture's own rebuild ran before the subclass could hear it), then Open, then the first
    // paint of the original picture; without: Open, then the first paint.
    void open(XmlElement* element = nullptr);

    // ---- Object hooks ----

    // Raises GotFocus; an answer above 0 starts a new repeating idle timer of that period (ms).
    void callGotFocus() override;
    bool callKeyDown(const QString& key) override;
    // Stops and drops the idle timer, forgets that the pointer was inside, raises LostFocus.
    void callLostFocus() override;
    void callMouseDown(int x, int y) override;
    // callMouseMovement first, then MouseDrag with the direct local point.
    bool callMouseDrag(int x, int y) override;
    // Nothing when the point lies on another page; else MouseEnter or MouseExit when the
    // pointer crossed the shown picture's edge (edges count as inside), then MouseMove with
    // the converted local point, which may lie outside the picture.
    void callMouseMovement(int x, int y) override;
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

    // One idle tick: raises Idle; an answer above 0 becomes the running timer's period.
    void callIdle();
    // Raises DropObject with both arguments unchanged.
    void callDropObject(DragItem* item, int action);
    // A control point relative to the object's picture as last drawn (left edge, top).
    void directLocalPoint(int x, int y, int& localX, int& localY) const;
    // A control point made relative to the picture through the control's page coordinates.
    void convertToLocalCoordinates(int& x, int& y) const;
    // Whether the pointer was inside the shown picture at the last movement.
    bool isMouseInsideControl() const { return mouseInside; }
    // Paints the original picture again and asks the control to recompose and redraw.
    void updateContents();
    // The running idle timer (null when none); for the control and tests.
    FTCustomTimer* getIdleTimer() const { return idleTimer.get(); }

    // ---- Events for the subclass (unhandled: 0, False, nothing, none) ----

    // The drag item and the drop action.
    Event<void(DragItem* item, int action)> DropObject;
    // Idle period in milliseconds wanted while the object has the focus.
    Event<int()> GotFocus;
    // A new idle period in milliseconds; 0 or less keeps the period.
    Event<int()> Idle;
    Event<bool(const QString& key)> KeyDown;
    Event<void()> LostFocus;
    Event<void(int x, int y)> MouseDown;
    Event<bool(int x, int y)> MouseDrag;
    Event<void()> MouseEnter;
    Event<void()> MouseExit;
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

protected:
    // In page view: whether the point lies on the page the object was last drawn on; in
    // the other views always true.
    bool isPointOnSamePage(int x, int y) const;

private:
    void installPaintHandlers();
    void paintOriginal();

    std::unique_ptr<FTCustomTimer> idleTimer;
    bool mouseInside = false;
};
