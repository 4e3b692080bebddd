#pragma once
// The output window of the full-screen OpenGL prompter: a frameless black window laid over the
// full-screen window that draws the shared container's engine with the control strip on its
// own OpenGL surface and display context, and routes the operator's mouse and keys as the
// windowed prompter does. It holds the full-screen window's container and owns none.
#include "prompter/windows/PrompterScreenWindow.h"

class winPrompterOpenGLScreen : public PrompterScreenWindow {
    Q_OBJECT
public:
    // Shown on creation; deletes itself when closed.
    winPrompterOpenGLScreen();
    ~winPrompterOpenGLScreen() override;

    // The prompter size in device pixels.
    int PrompterHeight = 0;
    int PrompterWidth = 0;

    void setHorizontalMirror(bool value);
    void setVerticalMirror(bool value);
    // The surface at (0, 0), clamped to the smaller of window and prompter size.
    void PositionControls();
    // One more frame with the old context, its Destroy, then a new context that draws the strip.
    void ResetDisplay();
    // dual: a talent surface paces the frames, so this surface does not wait for vertical sync.
    void SetDualMonitor(bool dual);
};
