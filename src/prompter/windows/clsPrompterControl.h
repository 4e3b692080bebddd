#pragma once
// A control of the prompter's control strip: a plain object (no platform widget) with a
// rectangle in strip pixels, enabled and dirty state, an ID naming its strip action, mouse
// handling and a tool-tip shown after the pointer rests on it for 1000 ms.
//
// The strip owns its controls; Toolbar is the back-reference the strip sets when it adds
// the control and Close clears. The control owns its tool-tip delay, so no delay outlives it.
#include <QString>

#include <memory>

class clsPrompterToolbar;
class FLM_clsTimeout;
class Graphics;
class Picture;

class clsPrompterControl {
public:
    // Enabled and dirty, with the ID of its strip action.
    explicit clsPrompterControl(int controlID);
    virtual ~clsPrompterControl();
    clsPrompterControl(const clsPrompterControl&) = delete;
    clsPrompterControl& operator=(const clsPrompterControl&) = delete;

    // The look changed since the strip last drew the control.
    bool Dirty = true;
    // The owning strip; null outside a strip.
    clsPrompterToolbar* Toolbar = nullptr;

    // Each setter stores a differing value and sets Dirty; an equal one changes nothing.
    bool Enabled() const { return mEnabled; }
    void setEnabled(bool value);
    int Height() const { return mHeight; }
    void setHeight(int value);
    int Left() const { return mLeft; }
    void setLeft(int value);
    const QString& ToolTip() const { return mTooltip; }
    void setToolTip(const QString& value);
    int Top() const { return mTop; }
    void setTop(int value);
    int Width() const { return mWidth; }
    void setWidth(int value);
    int ControlID() const { return m_iControlID; }

    // Leaves the strip; a delay still running then ends without effect.
    virtual void Close();
    // Left <= x < Left + Width and Top <= y < Top + Height.
    virtual bool ContainsPoint(int x, int y) const;
    // Cancels the tool-tip, then answers the subclass.
    virtual bool MouseDown(int x, int y);
    virtual void MouseDrag(int x, int y);
    // Cancels the tool-tip.
    virtual void MouseExit();
    // Starts (or restarts) the tool-tip delay.
    virtual void MouseMove(int x, int y);
    // The subclass's release, then the delay again when the release lies inside.
    virtual void MouseUp(int x, int y);
    // Draws the control into the strip's picture.
    virtual void Render(Graphics& g);

    // The running tool-tip delay; null while none runs. Tests fire it by hand.
    FLM_clsTimeout* TooltipTimer() const { return m_oTTimer.get(); }

    // The strip's fonts: "System" (13 pixels at size 0) and "SmallSystem" (11 at size 0),
    // both DejaVu Sans, whatever the desktop.
    static void setSystemFont(Graphics& g, int size);
    static void setSmallSystemFont(Graphics& g, int size);

protected:
    // What the subclass does; the defaults answer false or do nothing.
    virtual bool EventMouseDown(int x, int y);
    virtual void EventMouseDrag(int x, int y);
    virtual void EventMouseUp(int x, int y);
    virtual void EventRender(Graphics& g);
    // The strip's action for this control's ID.
    virtual void OnControlAction();

    // A 32-bit copy of picture whose mask is the source's mask, or, for a source without
    // one, its alpha (black opaque); no mask for a fully opaque source. Throws
    // NilObjectException for null.
    static std::shared_ptr<Picture> CopyPicture(const std::shared_ptr<Picture>& picture);

private:
    void CancelTooltipTimeout();
    void StartTooltipTimeout();
    void TooltipTimeout();

    bool mEnabled = true;
    int mHeight = 0;
    int mLeft = 0;
    QString mTooltip;
    int mTop = 0;
    int mWidth = 0;
    int m_iControlID = 0;
    std::unique_ptr<FLM_clsTimeout> m_oTTimer;
    // A delay that fired is kept until the next one starts: it is still on the call stack.
    std::unique_ptr<FLM_clsTimeout> m_oExpiredTimer;
};
