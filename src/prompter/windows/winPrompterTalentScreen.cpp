#include "prompter/windows/winPrompterTalentScreen.h"

#include "common/mPreferences.h"
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/PrompterKeyField.h"

#include <climits>

winPrompterTalentScreen::winPrompterTalentScreen()
    : PrompterScreenWindow(QSize(416, 396), QRect(32, 25, 128, 128), -40, false) {
    // The talent surface paces the frames: it waits for vertical sync (fixed before its
    // context is made).
    if (mPrompter::IsSnowLeopard())
        m_oSurface->SetVSync(true);
    ReplaceDisplayContext(false);
    ApplyMirrors();
    show();
    efKeyPress()->setFocus();
}

winPrompterTalentScreen::~winPrompterTalentScreen() = default;

void winPrompterTalentScreen::ApplyMirrors() {
    m_oSurface->HorizontalMirror = mPreferences::HorizontalMirror();
    m_oSurface->VerticalMirror = mPreferences::VerticalMirror();
}

// Not cut at the window: the surface keeps the screen's full size.
void winPrompterTalentScreen::PositionControls() { PlaceSurface(iPrompterWidth, iPrompterHeight, INT_MAX, INT_MAX); }

void winPrompterTalentScreen::Reload() {
    ApplyMirrors();
    PositionControls();
}

void winPrompterTalentScreen::ResetDisplay() { ReplaceDisplayContext(false); }
