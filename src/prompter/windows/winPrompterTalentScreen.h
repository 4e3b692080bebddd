#pragma once
// The talent window of the full-screen OpenGL prompter: a frameless black window over the
// talent screen (less one pixel each side) that draws the shared container's engine without
// the strip on its own OpenGL surface, mirrored by the preferences, and takes presses (never
// on the strip), the wheel and keys. It holds the full-screen window's container and owns none.
#include "prompter/windows/PrompterScreenWindow.h"

class winPrompterTalentScreen : public PrompterScreenWindow {
    Q_OBJECT
public:
    // Shown on creation, with its display context, mirrors and key focus; deletes itself when
    // closed.
    winPrompterTalentScreen();
    ~winPrompterTalentScreen() override;

    // The prompter size in device pixels: the talent screen's full size.
    int iPrompterHeight = 0;
    int iPrompterWidth = 0;

    // The surface at (0, 0) at the prompter size, two pixels wider and taller than the window.
    void PositionControls();
    // Mirrors from the preferences, then PositionControls.
    void Reload();
    // One more frame with the old context, its Destroy, then a new context without the strip.
    void ResetDisplay();

private:
    void ApplyMirrors();
};
