#include "prompter/engine/clsPrompterSurface.h"

#include <QOpenGLFunctions_2_1>

clsPrompterSurface::clsPrompterSurface(QWindow* parent) : OpenGLSurface(parent) {
    Open = [this] { HandleOpen(); };
    Render = [this] { HandleRender(); };
    // Whatever the window system lost must be drawn again.
    Exposed = [this] {
        InvalidateFrame();
        FrameLost();
    };
}

bool clsPrompterSurface::RenderFrame(const PrompterFrameKey& key) {
    const QSize size(pixelWidth(), pixelHeight());
    if (m_bHasKey && key == m_oKey && size == m_oKeySize && m_bKeyMirrorH == HorizontalMirror &&
        m_bKeyMirrorV == VerticalMirror)
        return false;
    if (!render())
        return false;
    ++m_iFramesRendered;
    m_bHasKey = true;
    m_oKey = key;
    m_oKeySize = size;
    m_bKeyMirrorH = HorizontalMirror;
    m_bKeyMirrorV = VerticalMirror;
    return true;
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
    const int w = pixelWidth(), h = pixelHeight();
    if (FrameCovers() && PrompterWidth >= w && PrompterHeight >= h) {
        // The tiles cover the viewport; the (1, 1) viewport leaves the left column and the
        // bottom row. A software rasteriser pays for every cleared pixel.
        if (m_bViewport) {
            f->glEnable(GL_SCISSOR_TEST);
            f->glScissor(0, 0, 1, h);
            f->glClear(GL_COLOR_BUFFER_BIT);
            f->glScissor(0, 0, w, 1);
            f->glClear(GL_COLOR_BUFFER_BIT);
            f->glDisable(GL_SCISSOR_TEST);
        }
    } else {
        f->glClear(GL_COLOR_BUFFER_BIT);
    }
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
