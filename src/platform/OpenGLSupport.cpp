#include "platform/OpenGLSupport.h"

#include "platform/OpenGLSurface.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtDebug>

namespace {

std::function<std::optional<QString>()>& testProbe() {
    static std::function<std::optional<QString>()> probe;
    return probe;
}

std::optional<bool>& cachedAnswer() {
    static std::optional<bool> answer;
    return answer;
}

std::optional<QString> probeRenderer() {
    if (testProbe())
        return testProbe()();
    QOffscreenSurface surface;
    surface.setFormat(OpenGLSurface::surfaceFormat());
    surface.create();
    QOpenGLContext context;
    context.setFormat(surface.requestedFormat());
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return std::nullopt;
    const auto* name = context.functions()->glGetString(GL_RENDERER);
    QString renderer = name ? QString::fromLatin1(reinterpret_cast<const char*>(name)) : QString();
    context.doneCurrent();
    return renderer;
}

bool forced() { return qEnvironmentVariable("ORLENTA_FORCE_GL") == QLatin1String("1"); }

} // namespace

namespace OpenGLSupport {

bool isSoftwareRenderer(const QString& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    return false;
}

bool usableForPrompter() {
    if (forced())
        return true;
    if (cachedAnswer())
        return *cachedAnswer();
    const std::optional<QString> renderer = probeRenderer();
    bool usable = true;
    if (!renderer) {
        usable = false;
        qWarning().noquote() << "No OpenGL context can be made: the prompter draws its frames without OpenGL.";
    } else if (isSoftwareRenderer(*renderer)) {
        usable = false;
        qWarning().noquote() << QStringLiteral("OpenGL renderer \"%1\" draws on the CPU: the prompter draws its "
                                               "frames without OpenGL (ORLENTA_FORCE_GL=1 keeps OpenGL).")
                                    .arg(*renderer);
    }
    cachedAnswer() = usable;
    return usable;
}

void setProbeForTesting(std::function<std::optional<QString>()> probe) {
    testProbe() = std::move(probe);
    cachedAnswer().reset();
}

} // namespace OpenGLSupport
