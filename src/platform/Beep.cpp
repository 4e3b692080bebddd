/*
 * Sounds the application beep unless a replacement handler, kept in one function-local static, is
 * set and non-empty.
 */
#include "platform/Beep.h"

#include <QApplication>

namespace {
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
} // namespace

void systemBeep() {
    if (handler()) {
        handler()();
        return;
    }
    QApplication::beep();
}

void setBeepHandlerForTesting(std::function<void()> h) { handler() = std::move(h); }
