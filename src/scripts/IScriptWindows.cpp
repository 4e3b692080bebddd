/*
 * Holds a borrowed pointer to the application's script windows; Get throws while none, or null, is
 * set.
 */
#include "scripts/IScriptWindows.h"

#include "platform/RuntimeException.h"

namespace {
IScriptWindows* windows = nullptr;
}

IScriptWindows& IScriptWindows::Get() {
    if (!windows)
        throw NilObjectException(QStringLiteral("IScriptWindows: the application set no script windows"));
    return *windows;
}

void IScriptWindows::Set(IScriptWindows* w) {
    windows = w;
}
