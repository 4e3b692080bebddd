#pragma once
// What a prompter frame shows, in the pixels it is drawn at: two frames with equal keys are
// the same picture, so a frame loop may show the last frame again instead of composing one.
#include "platform/Color.h"

class clsPrompter;

struct PrompterFrameKey {
    long long position = 0;
    int cue = 0;
    int pointer = 0;
    int lineTop = 0;
    int lineHeight = 0;
    // Column of the moving pointers, or the highlighted word's left edge and width.
    int pointerX = 0;
    int wordLeft = 0;
    int wordWidth = 0;
    // The clock's second (0 while hidden) and the progress marker's row (-1 while hidden).
    bool clock = false;
    int clockSeconds = 0;
    int progressRow = -1;
    bool cueAdjustment = false;
    int mouseY = 0;
    bool controls = false;
    // The OpenGL strip enables its settings and fit-to-time buttons while not running.
    bool running = false;
    int controlsHeight = 0;
    int stripVersion = 0;
    int width = 0;
    int height = 0;
    int margin = 0;
    bool mirrorHorizontal = false;
    bool mirrorVertical = false;
    bool dualScreen = false;
    int displayVersion = 0;
    Color background;
    Color cueColor;

    bool operator==(const PrompterFrameKey&) const = default;

    // The key of the frame the engine would draw now. Brings the strip's picture up to date
    // first, since its version is part of the key.
    static PrompterFrameKey Of(clsPrompter& prompter);
};
