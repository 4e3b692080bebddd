/*
 * Passes size, mirrors and context changes on to the surface held by the base class. The
 * full-screen window sets PrompterWidth and PrompterHeight before it calls PositionControls.
 */
#include "prompter/windows/winPrompterOpenGLScreen.h"

#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/PrompterKeyField.h"

winPrompterOpenGLScreen::winPrompterOpenGLScreen()
    : PrompterScreenWindow(QSize(621, 400), QRect(77, 136, 128, 128), -31, true) {
    show();
    efKeyPress()->setFocus();
}

winPrompterOpenGLScreen::~winPrompterOpenGLScreen() = default;

void winPrompterOpenGLScreen::setHorizontalMirror(bool value) { m_oSurface->HorizontalMirror = value; }
void winPrompterOpenGLScreen::setVerticalMirror(bool value) { m_oSurface->VerticalMirror = value; }

void winPrompterOpenGLScreen::PositionControls() { PlaceSurface(PrompterWidth, PrompterHeight, width(), height()); }

void winPrompterOpenGLScreen::ResetDisplay() { ReplaceDisplayContext(true); }

// Without a talent window, or when IsSnowLeopard is false, the surface keeps the sync setting it
// already has.
void winPrompterOpenGLScreen::SetDualMonitor(bool dual) {
    if (mPrompter::IsSnowLeopard() && dual)
        m_oSurface->SetVSync(false);
}
