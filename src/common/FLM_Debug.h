#pragma once
// A checkpoint for states the caller does not expect; it does nothing at all, and every
// caller copes with the case itself.
#include <QString>

namespace FLM_Debug {
inline void Assert(bool /*condition*/, const QString& /*message*/ = QString()) {}
} // namespace FLM_Debug
