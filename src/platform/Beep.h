#pragma once
// The system beep. Tests count beeps through setBeepHandlerForTesting instead of hearing them.
#include <functional>

// Sounds the system beep (QApplication::beep), or calls the test handler while one is set.
void systemBeep();
// While set, the handler takes every beep; pass nullptr to remove it.
void setBeepHandlerForTesting(std::function<void()> handler);
