#pragma once
// Whether the prompter should draw through OpenGL on this machine. A software rasteriser
// (Mesa's llvmpipe, softpipe, swrast) draws every OpenGL frame on the CPU at many times the
// cost of the picture path, and without a context nothing is drawn at all; both mean the
// picture path. ORLENTA_FORCE_GL=1 keeps OpenGL whatever the probe finds.
//
// The renderer is probed in a child process: a driver loaded only to read its name stays
// loaded for good (Mesa's software driver is about 50 MB), so the program loads one only
// when it draws through it.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace OpenGLSupport {

// The argument on which the program does nothing but answer the probe (answerRendererProbe).
inline constexpr char kRendererProbeArgument[] = "--opengl-renderer-probe";
// How long the probe may take before the answer is no.
inline constexpr int kProbeTimeoutMs = 5000;

// The GL_RENDERER text names a rasteriser that runs on the CPU.
bool isSoftwareRenderer(const QString& renderer);

// True when prompter windows may use OpenGL. The machine is probed once; the first answer no
// is said once on stderr.
bool usableForPrompter();

// The child's side, in a process with a QGuiApplication and nothing else: makes a context on
// an off-screen surface and prints its GL_RENDERER as one line on stdout. Returns the exit
// status: 0 printed, 1 no context.
int answerRendererProbe();

// The program the probe runs, with its arguments, and how long it may take; the program sets
// itself with kRendererProbeArgument at start. It is run in the program's environment on
// the program's window system; the first line of its output is the renderer's name, any
// failure or a time-out means no context. With none set, the answer is no.
void setProbeCommand(const QString& program, const QStringList& arguments, int timeoutMs = kProbeTimeoutMs);

// Tests answer the probe: the renderer's name, or none when no context can be made. An empty
// function restores the real probe; either way the next call probes again.
void setProbeForTesting(std::function<std::optional<QString>()> probe);

} // namespace OpenGLSupport
