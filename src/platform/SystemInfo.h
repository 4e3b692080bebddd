#pragma once
// What the desktop reports about the user's settings.
#include "platform/Color.h"

// The system double-click interval in ticks (1/60 s), rounded; 30 (500 ms) without an application.
int doubleClickTicks();

// How far, in pixels, a pressed pointer moves before a drag starts; 10 without an application.
int startDragDistance();

// The system selection highlight colour; Qt's default highlight (48, 140, 198) without an application.
Color highlightColor();
