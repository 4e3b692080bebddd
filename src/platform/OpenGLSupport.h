#pragma once
// Whether the prompter should draw through OpenGL on this machine. A software rasteriser
// (Mesa's llvmpipe, softpipe, swrast) draws every OpenGL frame on the CPU at many times the
// cost of the picture path, and without a context nothing is drawn at all; both mean the
// picture path. ORLENTA_FORCE_GL=1 keeps OpenGL whatever the probe finds.
#include <QString>

#include <functional>
#include <optional>

namespace OpenGLSupport {

// The GL_RENDERER text names a rasteriser that runs on the CPU.
bool isSoftwareRenderer(const QString& renderer);

// True when prompter windows may use OpenGL. The machine is probed once (a context on an
// off-screen surface, its GL_RENDERER); the first answer no is said once on stderr.
bool usableForPrompter();

// Tests answer the probe: the renderer's name, or none when no context can be made. An empty
// function restores the real probe; either way the next call probes again.
void setProbeForTesting(std::function<std::optional<QString>()> probe);

} // namespace OpenGLSupport
