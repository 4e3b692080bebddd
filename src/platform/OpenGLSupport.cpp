/*
 * Decides whether the prompter draws through OpenGL, and contains the code the probing child runs
 * to answer. usableForPrompter consults the environment override, then the remembered answer, then
 * a probe, which is the test function if one is set and the child process otherwise. The command,
 * the test function and the answer live in function-local statics, and replacing either of the
 * first two clears the answer.
 */
#include "platform/OpenGLSupport.h"

#include "platform/ChildProcess.h"
#include "platform/OpenGLSurface.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcessEnvironment>
#include <QtDebug>

#include <cstdio>

namespace {

struct ProbeCommand {
    QString program;
    QStringList arguments;
    int timeoutMs = OpenGLSupport::kProbeTimeoutMs;
};

ProbeCommand& probeCommand() {
    static ProbeCommand command;
    return command;
}

std::function<std::optional<QString>()>& testProbe() {
    static std::function<std::optional<QString>()> probe;
    return probe;
}

std::optional<bool>& cachedAnswer() {
    static std::optional<bool> answer;
    return answer;
}

std::optional<QString> probeInChild() {
    const ProbeCommand& command = probeCommand();
    if (command.program.isEmpty())
        return std::nullopt;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The same window system as the program's, whatever chose it.
    if (const QString platform = QGuiApplication::platformName(); !platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QByteArray output;
    const ChildProcessResult result =
        runChildProcess(command.program, command.arguments, environment, command.timeoutMs, &output);
    // Output is used only from a child that succeeded; text printed before a failure or time-out
    // is dropped.
    if (!result.succeeded())
        return std::nullopt;
    // Takes the text before the first newline; trimming also removes a carriage return left at its
    // end.
    return QString::fromUtf8(output).section(QLatin1Char('\n'), 0, 0).trimmed();
}

std::optional<QString> probeRenderer() {
    if (testProbe())
        return testProbe()();
    return probeInChild();
}

bool forced() { return qEnvironmentVariable("ORLENTA_FORCE_GL") == QLatin1String("1"); }

} // namespace

namespace OpenGLSupport {

bool isSoftwareRenderer(const QString& renderer) {
    // Looks for the name anywhere in the text, since drivers put versions and other details around
    // it.
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    return false;
}

bool usableForPrompter() {
    // Comes before the remembered answer, so the override wins even after a probe said no. It
    // starts no child and records nothing.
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
    // Both outcomes are remembered, so later calls neither start another child nor repeat the
    // warning until a setter clears the answer.
    cachedAnswer() = usable;
    return usable;
}

int answerRendererProbe() {
    QOffscreenSurface surface;
    surface.setFormat(OpenGLSurface::surfaceFormat());
    surface.create();
    QOpenGLContext context;
    context.setFormat(surface.requestedFormat());
    // The order matters: the context can be made current only after it was created, and only on a
    // valid surface.
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return 1;
    const auto* name = context.functions()->glGetString(GL_RENDERER);
    // glGetString returns memory that belongs to the OpenGL implementation, so the name is copied
    // while the context is still current.
    const QByteArray renderer = name ? QByteArray(reinterpret_cast<const char*>(name)) : QByteArray();
    context.doneCurrent();
    // The newline ends the line that probeInChild cuts out, and the flush pushes it through the
    // pipe without waiting for the process to exit.
    std::fputs((renderer + '\n').constData(), stdout);
    std::fflush(stdout);
    return 0;
}

void setProbeCommand(const QString& program, const QStringList& arguments, int timeoutMs) {
    probeCommand() = ProbeCommand{program, arguments, timeoutMs};
    cachedAnswer().reset();
}

void setProbeForTesting(std::function<std::optional<QString>()> probe) {
    testProbe() = std::move(probe);
    cachedAnswer().reset();
}

} // namespace OpenGLSupport
