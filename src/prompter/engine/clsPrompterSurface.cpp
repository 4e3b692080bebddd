#include "prompter/engine/clsPrompterSurface.h"

#include <QOpenGLFunctions_2_1>

clsPrompterSurface::clsPrompterSurface(QWindow* parent) : OpenGLSurface(parent) {
    Open = [this] { HandleOpen(); };
    Render = [this] { HandleRender(); };
}

void clsPrompterSurface::HandleOpen() {
    gl()->glDisable(GL_DEPTH_TEST);
    OpenEvent();
}

void clsPrompterSurface::HandleRender() {
    QOpenGLFunctions_2_1* f = gl();
    // The viewport belongs to the context: set it in the frame, once the context is current.
    if (m_bViewport)
        f->glViewport(1, 1, pixelWidth(), pixelHeight());
    f->glMatrixMode(GL_PROJECTION);
    f->glLoadIdentity();
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT);
    RenderEvent();
}

void clsPrompterSurface::SetupProjection() {
    QOpenGLFunctions_2_1* f = gl();
    if (!f)
        return;
    f->glMatrixMode(GL_PROJECTION);
    f->glLoadIdentity();
    if (HorizontalMirror || VerticalMirror)
        f->glScalef(HorizontalMirror ? -1 : 1, VerticalMirror ? -1 : 1, 1);
    f->glOrtho(0, pixelWidth(), pixelHeight(), 0, -1, 1);
    f->glMatrixMode(GL_MODELVIEW);
    f->glLoadIdentity();
}

void clsPrompterSurface::SetupViewport() {
    m_bViewport = true;
    if (gl() && makeCurrent())
        gl()->glViewport(1, 1, pixelWidth(), pixelHeight());
}

void clsPrompterSurface::SetVSync(bool on) { setSwapInterval(on ? 1 : 0); }
