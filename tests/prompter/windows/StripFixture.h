/*
 * Puts a toolbar on the engine and leads its callbacks to objects the test owns: the two window
 * getters answer with the recording windows, and the other three append a word to events in the
 * order they are called. SetUp composes the thirty paragraphs before it makes the strip. A test
 * that wants another kind of strip calls makeStrip again, which sets size and callbacks anew.
 */
#pragma once
// A strip on an engine over the prompting fixture, 50 pixels high and 600 wide, with a
// prompter window that records what the strip asks of it.
#include "../engine/PrompterFixture.h"
#include "../engine/RecordingWindow.h"

#include "platform/Picture.h"
#include "prompter/engine/IPrompterWindow.h"
#include "prompter/windows/FLM_clsTimeout.h"
#include "prompter/windows/clsPrompterButton.h"
#include "prompter/windows/clsPrompterSlider.h"
#include "prompter/windows/clsPrompterToolbar.h"

#include <string>
#include <vector>

class StripFixture : public PrompterFixture {
protected:
    void SetUp() override {
        PrompterFixture::SetUp();
        for (int i = 0; i < 30; ++i)
            add("Paragraph " + std::to_string(i) + " of the evening news.");
        compose();
        makeStrip(false, 2);
    }
    void makeStrip(bool isPreview, int cue) {
        engine.SetToolbar(std::make_unique<clsPrompterToolbar>(&engine, isPreview, cue));
        // The engine has taken ownership, so strip is a plain pointer read back from it; after
        // another SetToolbar it has to be fetched again.
        strip = engine.Toolbar();
        strip->setHeight(50);
        strip->setWidth(kWidth);
        strip->GetPrompterWindow = [this] { return &window; };
        strip->GetMiniPrompterWindow = [this] { return &preview; };
        strip->PromptNextScriptOfManager = [this] { events.push_back("next"); };
        strip->PromptPreviousScriptOfManager = [this] { events.push_back("previous"); };
        strip->StopPrompting = [this] { events.push_back("stop"); };
    }
    clsPrompterControl* control(int id) {
        for (const auto& c : strip->Controls())
            if (c->ControlID() == id)
                return c.get();
        // An id that the strip lacks gives null, so a test checks the result before using it.
        return nullptr;
    }
    Picture& drawn() {
        strip->Update();
        Picture& p = *strip->DisplayPicture();
        p.image();
        return p;
    }
    static std::string str(Color c) {
        return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
    }

    clsPrompterToolbar* strip = nullptr;
    RecordingWindow window;
    RecordingWindow preview;
    std::vector<std::string> events;
};
