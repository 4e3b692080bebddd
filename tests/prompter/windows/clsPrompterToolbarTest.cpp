/*
 * Drives the control strip with mouse positions and control numbers, and checks the resulting
 * engine state, recorded window calls and drawn pixels. A press picks a control, a drag can leave
 * and re-enter it, and the release carries out the action. The strip turns that action into engine
 * calls or hands it to a window. Changes only mark the strip for redrawing, so pixels are read
 * after an update. The last tests go the other way, from the engine to the strip's slider, icons
 * and hit areas.
 */
#include "StripFixture.h"

#include "platform/RuntimeException.h"
#include "prompter/engine/PrompterPictures.h"

namespace {

using Strip = StripFixture;

// Equal to none of the probed thumb or tooltip colours, so a pixel of it means that nothing was
// drawn there.
const Color kBackground(100, 101, 103);

TEST_F(Strip, EveryArtworkPathLoads) {
    for (const char* path :
         {"PrompterIcons/picBeginning.png", "PrompterIcons/picPlay.png", "PrompterIcons/picPause.png",
          "PrompterIcons/picEnd.png", "PrompterIcons/picSettings.png", "PrompterIcons/picFitTime.png",
          "PrompterIcons/picCueOn.png", "PrompterIcons/picCueOff.png", "PrompterIcons/picPrevious.png",
          "PrompterIcons/picNext.png", "PrompterIcons/picExit.png", "PrompterIcons/picSlider.png",
          "PrompterIcons/picSliderWidget.png", "EditorIcons/TLIcon_Telvane.png"}) {
        // Adds the path to any failure in the loop, which would otherwise not say which picture
        // failed.
        SCOPED_TRACE(path);
        auto picture = PrompterPictures::GetPNG(QString::fromLatin1(path));
        ASSERT_NE(picture, nullptr);
        EXPECT_GT(picture->width(), 0);
    }
    // An unknown path gives null and no exception, so callers have to check the result.
    EXPECT_EQ(PrompterPictures::GetPNG(QStringLiteral("PrompterIcons/none.png")), nullptr);
    // Icons are smaller than their buttons; the track is wider than its thumb.
    for (const auto& c : strip->Controls()) {
        // The list also holds the slider, which has no icon; the cast passes over it.
        if (auto* b = dynamic_cast<clsPrompterButton*>(c.get())) {
            EXPECT_LT(b->Icon()->width(), b->Width());
            EXPECT_LT(b->Icon()->height(), b->Height());
        }
    }
    EXPECT_GT(strip->Slider()->Travel(), 0);
}

TEST_F(Strip, ControlsAtTheirColumns) {
    struct Row {
        int id;
        int left;
        int width;
    };
    // Number, left edge and width, in order from the left, so a control's place in the list is not
    // its number. Each one starts where its neighbour ends, 8 + 38 = 46 for instance, apart from
    // two gaps: 376 to 386 before the script buttons and 448 to 464 before the last one.
    const std::vector<Row> full = {{1, 8, 38},    {0, 46, 38},   {2, 84, 38},  {6, 122, 38}, {10, 160, 31},
                                   {4, 191, 154}, {11, 345, 31}, {7, 386, 31}, {8, 417, 31}, {9, 464, 44}};
    ASSERT_EQ(strip->Controls().size(), full.size());
    for (size_t i = 0; i < full.size(); ++i) {
        const clsPrompterControl& c = *strip->Controls()[i];
        SCOPED_TRACE("control " + std::to_string(full[i].id));
        EXPECT_EQ(c.ControlID(), full[i].id);
        EXPECT_EQ(c.Left(), full[i].left);
        EXPECT_EQ(c.Width(), full[i].width);
        EXPECT_EQ(c.Top(), 0);
        EXPECT_EQ(c.Height(), 40);
        // Each control points back to the strip that owns it.
        EXPECT_EQ(c.Toolbar, strip);
    }
    EXPECT_EQ(strip->Controls().back()->Left() + strip->Controls().back()->Width(), 508);

    // A preview strip lacks the two script buttons and the exit button, so the cue button is last
    // and ends at 345 + 31 = 376.
    makeStrip(true, 2);
    ASSERT_EQ(strip->Controls().size(), 7u);
    const clsPrompterControl& cue = *strip->Controls().back();
    EXPECT_EQ(cue.Left() + cue.Width(), 376);
    EXPECT_EQ(strip->NextScriptButton(), nullptr);
    EXPECT_EQ(strip->PrevScriptButton(), nullptr);
    // Looking up a number that the strip does not have gives null.
    EXPECT_EQ(control(9), nullptr);
}

TEST_F(Strip, RedrawsOnlyAfterAChange) {
    // A new strip has no picture until its first Update.
    EXPECT_TRUE(strip->IsUpdateRequired());
    EXPECT_EQ(strip->DisplayPicture(), nullptr);
    strip->Update();
    strip->Update();
    // Version counts real redraws: the second Update found nothing changed and did no work.
    EXPECT_EQ(strip->Version(), 1);
    EXPECT_FALSE(strip->IsUpdateRequired());
    strip->setWidth(kWidth);
    EXPECT_FALSE(strip->IsUpdateRequired()) << "the same width changes nothing";
    strip->setWidth(700);
    strip->Update();
    EXPECT_EQ(strip->Version(), 2);
    EXPECT_EQ(strip->DisplayPicture()->width(), 700);
    EXPECT_EQ(strip->DisplayPicture()->height(), 50);
    // A control reports its change to the strip, so one picture covers all the controls.
    control(0)->setEnabled(false);
    EXPECT_TRUE(strip->IsUpdateRequired()) << "a control's change";
    Picture& p = drawn();
    // Column 1 is left of the first control and row 45 below all of them, so just the background
    // can be here.
    EXPECT_EQ(str(p.pixel(1, 45)), str(kBackground));
    // The logo at the right end, 10 pixels in from the right and the top.
    const int logoWidth = strip->m_picLogo->width();
    int logoInk = 0;
    // Covers exactly the logo's rectangle. With a logo 100 pixels wide the columns run from 590 to
    // 689. One pixel off the background is enough, as the logo may have transparent parts.
    for (int y = 10; y < 10 + strip->m_picLogo->height(); ++y)
        for (int x = 700 - logoWidth - 10; x < 690; ++x)
            logoInk += p.pixel(x, y) != kBackground ? 1 : 0;
    EXPECT_GT(logoInk, 0);
}

TEST_F(Strip, ButtonClickAndDragOut) {
    clsPrompterControl& begin = *control(0);
    // Away from 0, so that a jump to the beginning can be told from no action.
    engine.setPosition(100);
    // Pressed, dragged out and released outside: nothing.
    ASSERT_TRUE(strip->MouseDown(50, 10));
    // The press alone only shows the button as pressed; the action waits for the release.
    EXPECT_TRUE(static_cast<clsPrompterButton&>(begin).Pressed());
    strip->MouseDrag(100, 10);
    EXPECT_FALSE(static_cast<clsPrompterButton&>(begin).Pressed());
    // Column 100 lies on the go-to-end button. Releasing there must not trigger that one either,
    // which would have changed the position.
    strip->MouseUp(100, 10);
    EXPECT_EQ(engine.Position(), 100.0);
    // Dragged back in before the release: the action.
    ASSERT_TRUE(strip->MouseDown(50, 10));
    strip->MouseDrag(100, 10);
    // Coming back within the same press arms the button again, so the release at (60, 20) counts.
    strip->MouseDrag(60, 20);
    strip->MouseUp(60, 20);
    EXPECT_EQ(engine.Position(), 0.0);
    // A disabled button refuses the press.
    begin.setEnabled(false);
    engine.setPosition(100);
    // False tells the caller that the strip did not take the press. The release that follows has
    // no button to act on.
    EXPECT_FALSE(strip->MouseDown(50, 10));
    strip->MouseUp(50, 10);
    EXPECT_EQ(engine.Position(), 100.0);
}

TEST_F(Strip, ContainsPointEdges) {
    clsPrompterControl& c = *control(0); // 46..83 x 0..39
    // The left and top edges belong to the control and the far ones do not: 46 + 38 = 84 is
    // already outside, and so is row 40.
    EXPECT_TRUE(c.ContainsPoint(46, 0));
    EXPECT_TRUE(c.ContainsPoint(83, 39));
    EXPECT_FALSE(c.ContainsPoint(84, 10));
    EXPECT_FALSE(c.ContainsPoint(50, 40));
    EXPECT_FALSE(c.ContainsPoint(45, 10));
    clsPrompterSlider& s = *strip->Slider(); // 191, width 154
    // While dragging, the slider accepts 100 pixels more on each side, with both limits excluded.
    // 191 - 100 = 91 is out and 92 is in; 345 + 100 = 445 is out and 444 is in.
    EXPECT_FALSE(s.DragAreaContainsPoint(91, 20));
    EXPECT_TRUE(s.DragAreaContainsPoint(92, 20));
    EXPECT_TRUE(s.DragAreaContainsPoint(444, 20));
    EXPECT_FALSE(s.DragAreaContainsPoint(445, 20));
    // Vertically too both limits are excluded, which leaves rows 1 to 39, one fewer than
    // ContainsPoint accepts.
    EXPECT_FALSE(s.DragAreaContainsPoint(200, 0)) << "the control's top row";
    EXPECT_TRUE(s.DragAreaContainsPoint(200, 1));
    EXPECT_FALSE(s.DragAreaContainsPoint(200, 40));
}

TEST_F(Strip, SliderPressNearTheThumbOnly) {
    clsPrompterSlider& s = *strip->Slider();
    s.setValue(0);
    // XPositionFromValue gives the thumb's left edge, so half its width leads to the centre.
    const int centre = s.XPositionFromValue(0) + s.ThumbWidth() / 2;
    // The track begins 20 pixels inside the control: -5 puts the thumb at 211, and 5 puts it
    // Travel pixels further on.
    EXPECT_EQ(s.XPositionFromValue(-5), 191 + 20);
    EXPECT_EQ(s.XPositionFromValue(5), 191 + 20 + s.Travel());
    // A press must be less than 10 pixels from the centre: 10 is refused on both sides, and 9 is
    // taken.
    EXPECT_FALSE(strip->MouseDown(centre + 10, 20));
    EXPECT_FALSE(strip->MouseDown(centre - 10, 20));
    EXPECT_FALSE(s.Dragging());
    EXPECT_TRUE(strip->MouseDown(centre + 9, 20));
    EXPECT_TRUE(s.Dragging());
    strip->MouseUp(centre + 9, 20); // released without moving: the value stays
    // The grip 9 pixels off the centre must not shift the thumb. The range of 10 spread over
    // Travel pixels makes the tolerance one pixel.
    EXPECT_NEAR(s.Value(), 0, 10.0 / s.Travel());
    EXPECT_FALSE(s.Dragging());
}

TEST_F(Strip, SliderReleaseRules) {
    clsPrompterSlider& s = *strip->Slider();
    const int centre = s.XPositionFromValue(0) + s.ThumbWidth() / 2;
    struct Row {
        const char* name;
        int x;
        int y;
        double value;
        double speed;
    };
    // The columns are the release point, then the slider's value and the engine's speed. A release
    // outside the drag area, at 91 or 445 or on row 0, leaves both at 0. One just inside it, at 92
    // or 444, is beyond the track and is held at -5 or 5. The speed is a fifth of the value.
    const std::vector<Row> rows = {
        {"outside on the left", 191 - 100, 20, 0, 0},
        {"outside on the right", 191 + 154 + 100, 20, 0, 0},
        {"on the top row", 300, 0, 0, 0},
        {"past the right end", 191 + 154 + 99, 20, 5, 1},
        {"past the left end", 191 - 99, 20, -5, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Puts the thumb back at the centre worked out above, so the next press finds it.
        s.setValue(0);
        engine.Speed = 0;
        ASSERT_TRUE(strip->MouseDown(centre, 20));
        strip->MouseDrag(r.x, r.y);
        // The drag is dropped as soon as the mouse leaves the area, even before the release.
        EXPECT_EQ(s.Dragging(), s.DragAreaContainsPoint(r.x, r.y));
        strip->MouseUp(r.x, r.y);
        EXPECT_EQ(s.Value(), r.value);
        EXPECT_EQ(engine.Speed, r.speed);
    }
}

TEST_F(Strip, TooltipAfterRestingAndGoneOnTheNextControl) {
    strip->MouseMove(10, 10); // the play button
    clsPrompterControl& play = *strip->Controls()[0];
    ASSERT_NE(play.TooltipTimer(), nullptr);
    // The tip waits 1000 milliseconds of rest.
    EXPECT_EQ(play.TooltipTimer()->period(), 1000);
    // Row 48 is below the controls, which end at 39, so a tip is the one thing that would change
    // this pixel.
    EXPECT_TRUE(drawn().pixel(9, 48) == kBackground) << "nothing before the delay ends";
    // Ends the delay by hand, so the test does not have to wait for it.
    play.TooltipTimer()->trigger();
    // The control gives up its delay once it has fired, and a later rest starts a new one.
    EXPECT_EQ(play.TooltipTimer(), nullptr);
    EXPECT_EQ(strip->Tooltip(), "Start prompting");
    Picture& p = drawn();
    EXPECT_EQ(str(p.pixel(9, 48)), str(Color(255, 254, 212))) << "the box against the strip's bottom";
    // The frame takes column 8, the play button's left edge, and row 49, the strip's last. The
    // fill therefore starts at (9, 48), and column 7 stays background.
    EXPECT_EQ(str(p.pixel(8, 48)), str(Color(187, 187, 187))) << "its frame at the control's left";
    EXPECT_EQ(str(p.pixel(9, 49)), str(Color(187, 187, 187)));
    EXPECT_EQ(str(p.pixel(7, 48)), str(kBackground));

    strip->MouseMove(300, 10); // on to the slider
    // Entering another control removes the old tip at once; the slider's own text comes after a
    // delay of its own.
    EXPECT_EQ(strip->Tooltip(), "");
    EXPECT_EQ(str(drawn().pixel(9, 48)), str(kBackground));
    strip->Slider()->TooltipTimer()->trigger();
    EXPECT_EQ(strip->TooltipX(), 191);
    // Pressing cancels the delay and hides the tip.
    strip->MouseDown(60, 10);
    EXPECT_EQ(strip->Tooltip(), "");
    // Released away from the pressed button, so the press ends without an action.
    strip->MouseUp(200, 10);
}

TEST_F(Strip, TooltipDelayRules) {
    clsPrompterControl& play = *strip->Controls()[0];
    // An empty text takes the tip away, and a delay with nothing to show is not started.
    play.setToolTip(QString());
    strip->MouseMove(10, 10);
    EXPECT_EQ(play.TooltipTimer(), nullptr) << "no text, no delay";
    play.setToolTip(QStringLiteral("Start prompting"));
    strip->MouseMove(11, 10);
    FLM_clsTimeout* first = play.TooltipTimer();
    strip->MouseMove(12, 10);
    // The same object is kept while the mouse stays on the control, so moves do not pile up
    // delays.
    EXPECT_EQ(play.TooltipTimer(), first) << "moves restart the same delay";
    strip->MouseExit();
    EXPECT_EQ(play.TooltipTimer(), nullptr);
    // A delay that ends after its control left the strip does nothing.
    strip->MouseMove(10, 10);
    // Kept from before the close, to play the part of a delay that runs out too late.
    FLM_clsTimeout* late = play.TooltipTimer();
    play.Close();
    late->trigger();
    EXPECT_EQ(strip->Tooltip(), "");
}

TEST(FLM_clsTimeoutTest, FiresOnceUnlessCancelled) {
    int fired = 0;
    FLM_clsTimeout once([&] { ++fired; }, 1000);
    // A single-shot timer, running as soon as it is built.
    EXPECT_EQ(once.mode(), Timer::Mode::Single);
    EXPECT_TRUE(once.isActive());
    once.trigger();
    EXPECT_EQ(fired, 1);
    // After firing it is no longer active, so the handler does not run a second time by itself.
    EXPECT_FALSE(once.isActive());
    FLM_clsTimeout cancelled([&] { ++fired; }, 1000);
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.isActive());
    FLM_clsTimeout empty(nullptr, 10);
    empty.trigger(); // no handler: nothing
    // Still 1: the cancelled delay did not fire, and the empty one had no handler to call.
    EXPECT_EQ(fired, 1);
}

TEST_F(Strip, DerivedIconsPixelByPixel) {
    auto* play = static_cast<clsPrompterButton*>(strip->Controls()[0].get());
    const auto& icon = play->Icon();
    // Converted to a format with alpha, so that transparency can be read from each pixel below.
    const QImage original = icon->image().convertToFormat(QImage::Format_ARGB32);
    const Picture& disabled = *play->DisabledIcon();
    const Picture& pressed = *play->PressedIcon();
    ASSERT_TRUE(disabled.hasMask());
    ASSERT_TRUE(pressed.hasMask());
    // Deviations are counted and checked once at the end, so a wrong icon gives one failure and
    // not one for each pixel.
    int mismatches = 0;
    for (int x = 0; x < icon->width(); ++x) {
        for (int y = 0; y < icon->height(); ++y) {
            const QRgb o = original.pixel(x, y);
            // The artwork's transparency arrives as the icon's mask (black opaque).
            const int grey = icon->hasMask() ? qRed(icon->mask().pixel(x, y)) : 255 - qAlpha(o);
            mismatches += qRed(disabled.mask().pixel(x, y)) != grey;
            mismatches += qRed(pressed.mask().pixel(x, y)) != grey;
            // The disabled icon is one flat grey throughout; its shape comes from the mask alone.
            mismatches += disabled.pixel(x, y) != Color(0x7D, 0x7D, 0x7D);
            // The pressed colour is compared only where the icon is fully opaque.
            if (grey == 0) {
                const QColor hsv = QColor::fromRgb(o).toHsv();
                // Pressed keeps hue and saturation and lowers the brightness to 70 percent: a grey
                // of 200 becomes 140.
                const QColor darker =
                    QColor::fromHsvF(hsv.hsvHueF(), hsv.hsvSaturationF(), hsv.valueF() * 0.7);
                mismatches += pressed.pixel(x, y) != Color::fromQColor(darker);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    // The slider's drag thumb: every mask pixel halfway to white.
    const Picture& ghost = *strip->Slider()->TransparentThumb();
    ASSERT_TRUE(ghost.hasMask());
    // An opaque 0 moves halfway to 255, and 127.5 is cut to 127.
    EXPECT_EQ(qRed(ghost.mask().pixel(0, 0)), 127);
    // A button cannot be left without an icon, since the derived ones are made from it.
    EXPECT_THROW(play->setIcon(nullptr), NilObjectException);
}

TEST_F(Strip, CueToggleRestoresThePreferredShape) {
    // Differs from the preferred shape, so the restore below shows which of the two is used.
    engine.PointerType = 7;
    strip->ToggleCueState();
    EXPECT_EQ(engine.PointerType, 0);
    // The tip names what the next click will do, not the present state.
    EXPECT_EQ(strip->CueButton()->ToolTip(), "Turn Cue On");
    engine.CueToggle();
    EXPECT_EQ(engine.PointerType, 2) << "the preference, not the shape before";
    EXPECT_EQ(strip->CueButton()->ToolTip(), "Turn Cue Off");
    EXPECT_TRUE(strip->CueButton()->Enabled());
    // With a preferred shape of 0 there is nothing to turn on, so the button is disabled.
    makeStrip(false, 0);
    EXPECT_FALSE(strip->CueButton()->Enabled()) << "PrompterCue 0";
    makeStrip(false, 11);
    EXPECT_EQ(strip->PreferredCue(), 2) << "outside 0..10 counts as Arrow";
}

TEST_F(Strip, ControlActionTable) {
    struct Row {
        int id;
        const char* name;
    };
    // Neither the beginning nor the end, so both jumps are visible.
    engine.setPosition(100);
    strip->ControlAction(2);
    EXPECT_EQ(engine.Position(), height()) << "go to the end";
    strip->ControlAction(0);
    EXPECT_EQ(engine.Position(), 0.0) << "go to the beginning";
    strip->ControlAction(1);
    EXPECT_TRUE(engine.IsRunning()) << "play";
    // The same number toggles: it starts when stopped and pauses when running.
    strip->ControlAction(1);
    EXPECT_FALSE(engine.IsRunning()) << "pause";
    // Gives the speed steps below a known start.
    engine.Speed = 0;
    strip->ControlAction(5);
    EXPECT_NEAR(engine.Speed, 0.0215, 1e-12);
    strip->ControlAction(3);
    strip->ControlAction(3);
    // Two steps down from 0.0215: 0.0215 - 2 × 0.0215 = -0.0215. The speed passes through 0 into
    // running backwards.
    EXPECT_NEAR(engine.Speed, -0.0215, 1e-12);
    strip->Slider()->setValue(2.5);
    double editor = 0;
    engine.ChangeEditorSpeed = [&](double v) { editor = v; };
    strip->ControlAction(4);
    // The slider's 2.5 becomes an engine speed of 2.5 / 5 = 0.5, while the editor is told the
    // slider's own value.
    EXPECT_EQ(engine.Speed, 0.5);
    EXPECT_EQ(editor, 2.5);
    strip->ControlAction(6);
    strip->ControlAction(10);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"ShowSettings", "ShowFitToTime"}));
    engine.Resume();
    engine.setPosition(50);
    // Prompting and away from the beginning, so both parts of the clearing can be seen once the
    // script is handed over.
    strip->ControlAction(8);
    EXPECT_FALSE(engine.IsStarted()) << "cleared before the hand-over";
    EXPECT_EQ(engine.Position(), 0.0);
    strip->ControlAction(7);
    strip->ControlAction(9);
    // The recorded order follows the calls: 8 is next, 7 previous and 9 stop.
    EXPECT_EQ(events, (std::vector<std::string>{"next", "previous", "stop"}));
    strip->ControlAction(11);
    EXPECT_EQ(engine.PointerType, 0);
    const auto before = window.calls;
    strip->ControlAction(12);
    strip->ControlAction(-1);
    // Numbers without an action are ignored, above the range as well as below it.
    EXPECT_EQ(window.calls, before);

    // A preview strip sends settings and fit-to-time to the preview; without a window nothing.
    makeStrip(true, 2);
    strip->ControlAction(6);
    EXPECT_EQ(preview.calls, (std::vector<std::string>{"ShowSettings"}));
    // With the callback emptied the strip has no window to ask, and the action ends quietly.
    strip->GetMiniPrompterWindow.clear();
    strip->ControlAction(10);
    EXPECT_EQ(preview.calls.size(), 1u);
}

TEST_F(Strip, SliderDrawsTrackThumbAndDragThumb) {
    clsPrompterSlider& s = *strip->Slider();
    s.setValue(0);
    // The control is 40 high and the track 16, so the track starts at row 12.
    const int o = (40 - 16) / 2; // the track's top, centred in the control
    const Color thumb(235, 236, 237);
    // Two columns in from here and one row down from the track's top is a solidly coloured spot of
    // the thumb.
    const int x0 = s.XPositionFromValue(0);
    EXPECT_EQ(str(drawn().pixel(x0 + 2, o + 1)), str(thumb));
    // A drag shows the half-transparent thumb where the value would land; the value stays.
    const int centre = x0 + s.ThumbWidth() / 2;
    ASSERT_TRUE(strip->MouseDown(centre, 20));
    strip->MouseDrag(centre + 40, 20);
    Picture& p = drawn();
    // The drag thumb is drawn from the value under the mouse, so its place goes through both
    // conversions and their rounding, and not straight from the mouse column.
    const int ghost = s.XPositionFromValue(s.ValueFromXPosition(x0 + 40));
    const Color half = p.pixel(ghost + 2, o + 1);
    // Blended with what lies behind it, so its colour is neither the full thumb's nor the bare
    // strip's.
    EXPECT_NE(str(half), str(thumb));
    EXPECT_NE(str(half), str(kBackground));
    EXPECT_EQ(str(p.pixel(x0 + 2, o + 1)), str(thumb)) << "the thumb itself stays at the value";
    EXPECT_EQ(s.Value(), 0.0);
    strip->MouseDrag(centre + 40, 45); // out of the drag area: the drag thumb goes
    EXPECT_FALSE(s.Dragging());
    strip->MouseUp(centre + 40, 45);
    // The drag ended when the mouse left the area, so this release has nothing to set.
    EXPECT_EQ(s.Value(), 0.0);
}

TEST(SliderPatternTest, NumberPatterns) {
    struct Row {
        double value;
        const char* pattern;
        const char* text;
    };
    // A leading "+" shows the sign of a positive number, and a leading "-" shows one for negatives
    // only. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The sign is settled after
    // rounding, so -0.04 becomes 0.0 and not -0.0.
    const std::vector<Row> rows = {
        {5, "+#", "+5"},          {-5, "-#", "-5"},    {5, "-#", "5"},          {2.5, "-#0.0", "2.5"},
        {-5, "-#0.0", "-5.0"},    {0, "-#0.0", "0.0"}, {-0.04, "-#0.0", "0.0"}, {0.25, "-#0.0", "0.3"},
        {-0.25, "-#0.0", "-0.3"}, {2.5, "-#", "3"},    {-2.5, "-#", "-3"},      {1.05, "-#0.0", "1.1"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(clsPrompterSlider::FormatPattern(r.value, QString::fromLatin1(r.pattern)), r.text)
            << r.value << " " << r.pattern;
}

// The engine's side of the strip.
TEST_F(Strip, EngineDrivesTheStrip) {
    double editor = 0;
    engine.ChangeEditorSpeed = [&](double v) { editor = v; };
    // The slider's scale runs from -5 to 5 and the engine's speed is a fifth of it. Setting it
    // here updates the engine, the strip and the editor together.
    engine.setCurrentSpeed(2.5);
    EXPECT_EQ(engine.Speed, 0.5);
    EXPECT_EQ(strip->CurrentSpeed(), 2.5);
    EXPECT_EQ(engine.CurrentSpeed(), 2.5);
    EXPECT_EQ(editor, 2.5);

    engine.Resume();
    // While prompting runs, the play button shows the pause picture. The images are compared
    // because the button does not say which icon it holds.
    EXPECT_EQ(strip->PlayButton()->Icon()->image(),
              PrompterPictures::GetPNG(QStringLiteral("PrompterIcons/picPause.png"))->image());
    engine.AdvancePrompter(1e6); // runs into the end
    EXPECT_EQ(strip->PlayButton()->Icon()->image(),
              PrompterPictures::GetPNG(QStringLiteral("PrompterIcons/picPlay.png"))->image());
    // Reaching the end stops prompting by itself, so the slider has to go back to 0 along with the
    // icon.
    EXPECT_EQ(strip->CurrentSpeed(), 0.0);
    engine.Speed = -0.3;
    // Writing Speed directly does not move the slider; this call carries it over: -0.3 × 5 = -1.5.
    engine.InitSpeedSlider();
    EXPECT_DOUBLE_EQ(strip->CurrentSpeed(), -1.5);
}

TEST_F(Strip, EngineHitTestsWithTheStrip) {
    // With AutoHide the strip shows until prompting starts and then goes away.
    engine.AutoHide = true;
    EXPECT_TRUE(engine.AreControlsVisible());
    EXPECT_EQ(engine.ControlsHeight(), 50);
    // Both far edges count as inside here, unlike a control's own hit test, which leaves them out.
    EXPECT_TRUE(engine.InControlArea(kWidth, 50));
    EXPECT_FALSE(engine.InControlArea(kWidth + 1, 50));
    EXPECT_FALSE(engine.InCueAdjustmentRegion(10, 49)) << "above the shown strip's bottom";
    // The adjustment region begins at row 50, where the shown strip ends, so the mouse over the
    // strip does not move the cue.
    EXPECT_TRUE(engine.InCueAdjustmentRegion(10, 50));
    EXPECT_TRUE(engine.MouseDown(10, 10)) << "the play button takes the press";
    engine.MouseUp(10, 10);
    EXPECT_TRUE(engine.IsRunning());
    EXPECT_FALSE(engine.AreControlsVisible()) << "auto-hidden once started";
    EXPECT_FALSE(engine.InControlArea(1, 1));
    // The place that took the press before is refused now: a hidden strip must not react to
    // clicks.
    EXPECT_FALSE(engine.MouseDown(10, 10));
    // ShowControls brings the strip back although prompting is still running.
    engine.ShowControls = true;
    EXPECT_TRUE(engine.InControlArea(1, 1));
}

} // namespace
