// The frame composer: overlays probed by pixel, mirroring, the strip and the talent path; the
// row ring against frames drawn straight, and frames left as they are when nothing changed.
#include "StripFixture.h"

#include "common/FLM_Preferences.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "prompter/windows/clsPrompterCanvas.h"
#include "prompter/windows/clsPrompterDirectRenderer.h"

#include <QImage>

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

namespace {
// Exact black behind exact green lets one pixel decide whether an overlay was drawn, since the
// shapes and the progress marker use the cue colour.
const Color kBack(0, 0, 0);
const Color kGreen(0, 255, 0);

// Gives a failed probe its place and the colour found there, so a failure can be read without
// saving the picture.
std::string describe(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return QStringLiteral("(%1, %2) is %3,%4,%5").arg(x).arg(y).arg(c.red()).arg(c.green()).arg(c.blue()).toStdString();
}

// Compares the three channels exactly and ignores alpha. With no tolerance, a probe has to lie on
// a solidly filled pixel, not on a blended edge.
bool is(const QImage& image, int x, int y, Color colour) {
    const QColor c = image.pixelColor(x, y);
    return c.red() == colour.red && c.green() == colour.green && c.blue() == colour.blue;
}
} // namespace

// Starts each test with every overlay switched off, so a test turns on just what it probes and a
// green pixel can come from nothing else. The tests change the engine's public state, compose a
// frame and look at single pixels.
class ComposerTest : public StripFixture {
protected:
    void SetUp() override {
        // The preferences are emptied and filled before the base class sets up, so whatever it
        // builds already finds them in place.
        FLM_Preferences::Clear();
        FLM_Preferences::TestSetup();
        FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), false);
        StripFixture::SetUp();
        engine.BackgroundColor = kBack;
        engine.CueColor = kGreen;
        engine.PointerType = clsPrompter::None;
        engine.ShowControls = false;
        // With this off, ShowControls alone decides whether the strip is on the frame.
        engine.AutoHide = false;
    }
    // Some tests switch on full-screen or dual-screen mode; clearing the preferences keeps that
    // from reaching the next test.
    void TearDown() override { FLM_Preferences::Clear(); }

    // One frame composed into a picture (and a talent picture when asked).
    QImage frame() {
        Picture target(kWidth, kHeight);
        {
            // The inner scope destroys the graphics object before the image is read, so drawing
            // onto the picture has ended by then.
            auto g = target.graphics();
            renderer.Render(*g);
        }
        // One common format without alpha lets frames be compared as whole images as well as by
        // pixel.
        return target.image().convertToFormat(QImage::Format_RGB32);
    }
    // Both pictures come from a single Render call, so they show the same engine state and can be
    // compared with each other.
    std::pair<QImage, QImage> talentFrames() {
        Picture op(kWidth, kHeight), talent(kWidth, kHeight);
        {
            auto g = op.graphics();
            auto t = talent.graphics();
            // The second argument is what asks for a talent frame; frame() leaves it out.
            renderer.Render(*g, t.get());
        }
        return {op.image().convertToFormat(QImage::Format_RGB32), talent.image().convertToFormat(QImage::Format_RGB32)};
    }
    QImage stripPicture() {
        // The strip is brought to the frame's width and redrawn on its own, which gives the
        // expected pixels for the band at the top of a frame.
        strip->setWidth(kWidth);
        strip->Update();
        return strip->DisplayPicture()->image().convertToFormat(QImage::Format_RGB32);
    }

    // One composer serves all the frames of a test, so a later frame also checks that nothing kept
    // from an earlier one shows through.
    clsPrompterDirectRenderer renderer{engine};
};

TEST_F(ComposerTest, CueShapesByPixel) {
    // Twelve pixels of scroll put the cue inside a line of text, so the line's top and the cue
    // position differ. The moving shapes follow the first and the still ones the second. Advancing
    // by 0 brings the line values up to date without time passing.
    engine.setPosition(12);
    engine.AdvancePrompter(0);
    const int c = engine.CuePosition(), t = engine.LineTop(), h = engine.LineHeight();
    const double p = engine.LinePosition();
    ASSERT_GT(h, 10);
    // Strictly between 0 and 1, so a moving shape stuck at either end of its path would miss its
    // probes.
    ASSERT_GT(p, 0.0);
    ASSERT_LT(p, 1.0);
    // The left edge of the ball and box, which are as wide as the line is high: p = 0 gives 50 and
    // p = 1 gives kWidth - h - 30, leaving 30 pixels on the right.
    const int moving = static_cast<int>(50 + (kWidth - 50 - h - 30) * p);
    // The vertical line crosses the text columns from 50 to 570. For p = 0.5 it stands at 50 + 260
    // = 310, and a fraction is cut off, not rounded.
    const int vertical = static_cast<int>(50 + 520 * p);
    int wordLeft = 0, wordWidth = 0;
    engine.FindCurrentWordBounds(wordLeft, wordWidth);
    ASSERT_GT(wordWidth, 0);
    struct Probe { int x, y; bool cue; };
    struct Case { const char* name; int type; std::vector<Probe> probes; };
    // Probes sit on both sides of an edge, so a shift of one pixel fails: the full outline ends at
    // column 569, while the single line still covers 570 and stops before 571. The hollow shapes
    // are probed in the middle too. Types 0 and 11 have to leave the frame without a shape.
    const std::vector<Case> cases = {
        {"none", 0, {{35, c, false}, {569, c + 2, false}, {300, c, false}}},
        {"full outline", 1, {{569, c + h / 2, true}, {570, c + h / 2, false}, {565, c, true}, {565, c + h - 1, true}}},
        {"arrow", 2, {{35, c, true}, {27, c + 10, true}, {34, c + 10, false}, {48, c, true}, {52, c, true},
                      {55, c, false}, {19, c, false}}},
        {"single line", 3, {{300, c, true}, {570, c, true}, {571, c, false}, {300, c + 1, false}}},
        {"moving outline", 4, {{569, t + h / 2, true}, {565, t, true}, {565, c, false}}},
        {"moving arrow", 5, {{35, t, true}, {35, t + 20, false}}},
        {"moving line", 6, {{300, t + h, true}, {300, t + h - 1, false}, {300, c, false}}},
        {"moving ball", 7, {{moving + h / 2, t, true}, {moving + h / 2, t + h / 2, false}}},
        {"moving box", 8, {{moving, t + h / 2, true}, {moving + h - 1, t + h / 2, true},
                           {moving + h / 2, t + h / 2, false}}},
        {"vertical line", 9, {{vertical, t + h / 2, true}, {vertical + 1, t + h / 2, true},
                              {vertical + 2, t + h / 2, false}, {vertical - 1, t + h / 2, false}}},
        {"highlight word", 10, {{wordLeft, t + h / 2, true}, {wordLeft + wordWidth - 1, t + h / 2, true}}},
        {"outside the range", 11, {{35, c, false}, {569, c + 2, false}}},
    };
    // The same composer draws one shape after another, so a shape left over from the case before
    // would fail the probes that expect no cue.
    for (const Case& k : cases) {
        engine.PointerType = k.type;
        const QImage image = frame();
        for (const Probe& probe : k.probes)
            EXPECT_EQ(is(image, probe.x, probe.y, kGreen), probe.cue) << k.name << ": " << describe(image, probe.x, probe.y);
    }
}

TEST_F(ComposerTest, HighlightWordWithoutAWordDrawsNothing) {
    engine.PointerType = clsPrompter::HighlightWord;
    // At the end of the script no word stands at the cue, and the bounds come back with a width of
    // 0 or less. The renderer must not draw a box from them.
    engine.GotoEnd();
    engine.AdvancePrompter(0);
    int left = 0, width = 0;
    engine.FindCurrentWordBounds(left, width);
    ASSERT_LE(width, 0);
    const QImage image = frame();
    // Any filled area of at least 3 by 3 pixels contains a point of this grid, so a stray word box
    // cannot slip between the samples.
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3)
            ASSERT_FALSE(is(image, x, y, kGreen)) << describe(image, x, y);
}

TEST_F(ComposerTest, MirrorsTurnTheWholeFrameButNotTheStrip) {
    engine.ShowProgress = true;
    struct Case { bool h, v; int x, y; };
    // At the beginning of the script the progress marker covers (5, 5). A mirror takes column x to
    // kWidth - 1 - x, so 5 becomes kWidth - 6, and rows go the same way.
    const Case cases[] = {{false, false, 5, 5}, {true, false, kWidth - 6, 5}, {false, true, 5, kHeight - 6},
                          {true, true, kWidth - 6, kHeight - 6}};
    for (const Case& k : cases) {
        engine.MirrorHorizontal = k.h;
        engine.MirrorVertical = k.v;
        const QImage image = frame();
        EXPECT_TRUE(is(image, k.x, k.y, kGreen)) << k.h << k.v << " " << describe(image, k.x, k.y);
    }
    // The strip lies unmirrored over a mirrored frame.
    engine.ShowControls = true;
    // Both mirrors are still on from the last case. The marker is therefore at the bottom right,
    // away from the strip.
    const QImage image = frame();
    const QImage band = stripPicture();
    // The band has to match the strip's own picture pixel for pixel, which a strip turned along
    // with the frame would not.
    EXPECT_EQ(image.copy(0, 0, kWidth, 50), band.copy(0, 0, kWidth, 50));
    EXPECT_TRUE(is(image, kWidth - 6, kHeight - 6, kGreen)) << "the marker is not hidden by the strip";
}

TEST_F(ComposerTest, DualScreenModeWithoutTalentLeavesTheFrameUnmirrored) {
    // In this mode the mirrors are meant for the talent's picture. The operator's frame stays
    // upright even when no talent target is passed.
    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), true);
    FLM_Preferences::SetBooleanValue(QStringLiteral("DualScreenMode"), true);
    engine.ShowProgress = true;
    engine.MirrorHorizontal = true;
    engine.MirrorVertical = true;
    // Column 10 lies in the cue-adjustment band, so the adjustment line is drawn as well.
    engine.MouseX = 10;
    engine.MouseY = 300;
    const QImage image = frame();
    EXPECT_TRUE(is(image, 5, 5, kGreen));
    // Compare the single-screen case with MirrorVertical, where the line is placed at Height - y
    // to make up for the turn. Here nothing is turned, so it must be drawn at y itself.
    EXPECT_TRUE(is(image, 100, 300, kGreen)) << "the cue-adjustment line stays at the mouse";
}

TEST_F(ComposerTest, ClockStandsAtTheTopRight) {
    engine.ShowTimeRemaining = true;
    QImage image = frame();
    const Color clockBack(100, 101, 103);
    // The three probes frame the box: column kWidth - 77 is inside it, kWidth - 81 is already left
    // of it, and row 33 is below it.
    EXPECT_TRUE(is(image, kWidth - 77, 12, clockBack)) << describe(image, kWidth - 77, 12);
    EXPECT_TRUE(is(image, kWidth - 81, 12, kBack)) << describe(image, kWidth - 81, 12);
    EXPECT_TRUE(is(image, kWidth - 77, 33, kBack)) << describe(image, kWidth - 77, 33);
    // A shown strip covers it.
    engine.ShowControls = true;
    image = frame();
    // The pixel that showed the clock must now be the strip's own, so the strip has to be drawn
    // after the clock.
    EXPECT_EQ(image.pixel(kWidth - 77, 12), stripPicture().pixel(kWidth - 77, 12));
}

TEST_F(ComposerTest, ProgressTravelsFromTheTopWhateverTheStrip) {
    engine.ShowProgress = true;
    engine.ShowControls = true;
    engine.GotoEnd();
    engine.AdvancePrompter(0);
    // Makes sure the marker is really at the end of its path before its place is probed.
    ASSERT_DOUBLE_EQ(engine.ScriptPosition(), 1.0);
    // The marker is 10 rows high and stops 50 rows above the bottom. For a height of 400 the end
    // is 340, and the marker covers rows 340 to 349.
    const int end = kHeight - 50 - 10;
    QImage image = frame();
    EXPECT_TRUE(is(image, 5, end, kGreen)) << describe(image, 5, end);
    // The marker's last column and last row; the next two probes lie one pixel beyond each.
    EXPECT_TRUE(is(image, 19, end + 9, kGreen));
    EXPECT_FALSE(is(image, 5, end + 10, kGreen));
    EXPECT_FALSE(is(image, 20, end, kGreen));
    engine.GotoBeginning();
    engine.AdvancePrompter(0);
    // The strip would cover the marker at its starting place, so it is hidden before the top is
    // probed. The path itself is the same with and without the strip.
    engine.ShowControls = false;
    image = frame();
    EXPECT_TRUE(is(image, 5, 0, kGreen)) << "starts at y 0";
    EXPECT_FALSE(is(image, 5, 10, kGreen));
}

TEST_F(ComposerTest, CueAdjustmentLineStartsAtX54) {
    engine.MouseX = 10;
    engine.MouseY = 300;
    // Guards the probes below: the line is drawn just while the mouse is in this region, whatever
    // PointerType says. It is None here, and the arrow still appears.
    ASSERT_TRUE(engine.InCueAdjustmentRegion());
    QImage image = frame();
    EXPECT_TRUE(is(image, 54, 300, kGreen));
    EXPECT_TRUE(is(image, 570, 300, kGreen));
    EXPECT_FALSE(is(image, 571, 300, kGreen));
    EXPECT_TRUE(is(image, 35, 300, kGreen)) << "the arrow";
    // The line is a single row high.
    EXPECT_FALSE(is(image, 54, 301, kGreen));
    // Turned upside down for the operator: drawn at Height - y, so it shows under the mouse.
    engine.MirrorVertical = true;
    image = frame();
    // For a height of 400 the line is drawn at row 100, and turning the frame takes it to 399 -
    // 100 = 299. That is one row above the mouse at 300.
    EXPECT_TRUE(is(image, 300, kHeight - 1 - (kHeight - 300), kGreen));
    EXPECT_FALSE(is(image, 300, 100, kGreen));
}

TEST_F(ComposerTest, TextIsDrawnAtTheRoundedPosition) {
    // A white background, because the search below takes dark pixels for ink.
    engine.BackgroundColor = Color(255, 255, 255);
    // Lists the rows with at least one dark pixel in the text columns 50 to 569. Rows are scanned
    // downwards, so front() is the topmost ink.
    auto inkRows = [](const QImage& image) {
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 50; x < 570; ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    // One dark pixel is enough; leaving the row here enters it just once.
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    engine.setPosition(0);
    const std::vector<int> at0 = inkRows(frame());
    ASSERT_FALSE(at0.empty());
    EXPECT_GE(at0.front(), kCue) << "the first line starts at the cue line";
    engine.setPosition(39.6);
    const std::vector<int> at40 = inkRows(frame());
    ASSERT_FALSE(at40.empty());
    // 39.6 is rounded to 40 before drawing. Cutting it off would move the ink by 39 rows, and
    // drawing at the fraction would blur the edge.
    EXPECT_EQ(at40.front(), at0.front() - 40);
}

TEST_F(ComposerTest, TalentGetsTheMirroredFrameWithoutTheStrip) {
    // A talent frame is composed only in dual-screen mode.
    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), true);
    engine.ShowControls = true;
    engine.ShowProgress = true;
    engine.MirrorHorizontal = true;
    engine.MirrorVertical = true;
    engine.MouseX = 10;
    engine.MouseY = 300;
    const auto [op, talent] = talentFrames();
    const QImage band = stripPicture();
    EXPECT_EQ(op.copy(0, 0, kWidth, 50), band.copy(0, 0, kWidth, 50)) << "the operator sees the strip";
    EXPECT_TRUE(is(op, 100, 300, kGreen)) << "cue adjustment at the mouse, unflipped";
    // The talent frame is the operator's turned, with the band as it was before the strip.
    const QImage turned = talent.mirrored(true, true);
    // Below the band the two must be identical, overlays included: the talent gets the operator's
    // frame and not a separate layout.
    EXPECT_EQ(turned.copy(0, 50, kWidth, kHeight - 50), op.copy(0, 50, kWidth, kHeight - 50));
    // The marker lies at (5, 5) in the upright talent frame but is covered in the operator's. The
    // talent's copy must therefore be taken before the strip is drawn.
    EXPECT_TRUE(is(turned, 5, 5, kGreen)) << "the progress marker under the strip";
    EXPECT_TRUE(is(talent, kWidth - 6, kHeight - 6, kGreen));
    EXPECT_FALSE(is(op, 5, 5, kGreen));
}

TEST_F(ComposerTest, TalentWithoutStripMirrorsOnlyTheTalent) {
    engine.ShowProgress = true;
    engine.MirrorHorizontal = true;
    const auto [op, talent] = talentFrames();
    EXPECT_TRUE(is(op, 5, 5, kGreen));
    EXPECT_TRUE(is(talent, kWidth - 6, 5, kGreen));
    // Flipping the talent frame back has to give the operator's frame exactly, over the whole
    // picture and not just at the marker.
    EXPECT_EQ(talent.mirrored(true, false), op);
}

TEST_F(ComposerTest, BufferFollowsTheEngineSize) {
    frame();
    ASSERT_TRUE(renderer.Buffer());
    // The composer makes its buffer when a frame is first rendered, so a frame is needed before
    // its size can be asked for.
    EXPECT_EQ(renderer.Buffer()->width(), kWidth);
    engine.Width = 300;
    engine.Height = 200;
    Picture target(kWidth, kHeight);
    // Red occurs in no frame here, so any red pixel left afterwards was not touched by Render.
    target.image().fill(Qt::red);
    {
        auto g = target.graphics();
        renderer.Render(*g);
    }
    EXPECT_EQ(renderer.Buffer()->width(), 300);
    EXPECT_EQ(renderer.Buffer()->height(), 200);
    // (299, 199) is the last pixel of a 300 by 200 frame and must be painted. Column 300 is the
    // first one outside.
    EXPECT_TRUE(is(target.image(), 299, 199, kBack));
    EXPECT_TRUE(is(target.image(), 300, 199, Color(255, 0, 0))) << "the rest is left as it was";
    // No size, no frame.
    engine.Width = 0;
    // Filled again, because the frame before has painted the corner that is probed next.
    target.image().fill(Qt::red);
    {
        auto g = target.graphics();
        renderer.Render(*g);
    }
    EXPECT_TRUE(is(target.image(), 5, 5, Color(255, 0, 0)));
}

// ---- The row ring and the frames left as they are ----

namespace {
// The first pixel more than one level apart in a channel: glyph outlines filled at another
// place in the device round an edge pixel differently, as the renderers' agreement allows.
std::string firstDifference(const QImage& got, const QImage& want) {
    // Checked first, since reading a pixel outside the smaller image would be invalid.
    if (got.size() != want.size())
        return "sizes differ";
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
            // A channel of 100 matches 101 but not 102. The difference is taken for each channel,
            // so small deviations do not add up.
            if (std::abs(qRed(a) - qRed(b)) > 1 || std::abs(qGreen(a) - qGreen(b)) > 1 ||
                std::abs(qBlue(a) - qBlue(b)) > 1)
                return describe(got, x, y) + " against " + describe(want, x, y);
        }
    // An empty text means the images agree. Tests compare the result with "", and a failure then
    // prints both colours.
    return {};
}
} // namespace

// Draws each state in up to three ways: straight, without the ring; through the ring into the
// buffer; and onto canvases. The straight frame is the reference for the other two.
class RowRingTest : public ComposerTest {
protected:
    void SetUp() override {
        ComposerTest::SetUp();
        // Tall glyphs cross the 128-pixel rows; alignments move them along the line.
        for (int i = 0; i < 6; ++i)
            add("Tall headline " + std::to_string(i), 1 + i % 3, 100, QStringLiteral("Times New Roman"));
        // Lays out the six added lines, whose alignments run 1, 2, 3, 1, 2, 3. Until then the
        // engine does not have them in its layout.
        compose();
        // The three channels differ in both colours, so swapped channels would show in the
        // comparison.
        engine.BackgroundColor = Color(20, 30, 60);
        engine.CueColor = Color(250, 200, 0);
    }
    // Moves the script and lets the engine work out its line values, as a tick would, but without
    // time passing.
    void at(double position) {
        engine.setPosition(position);
        engine.AdvancePrompter(0);
    }
    QImage straight(clsPrompterDirectRenderer& r, bool talent = false) {
        return r.RenderStraight(talent)->image().convertToFormat(QImage::Format_RGB32);
    }
    QImage cached(clsPrompterDirectRenderer& r, bool talent = false) {
        // The targets just give Render somewhere to draw. What is returned is the composer's own
        // buffer, so this checks the cached frame apart from its presentation.
        Picture op(kWidth, kHeight), other(kWidth, kHeight);
        {
            auto g = op.graphics();
            auto t = other.graphics();
            r.Render(*g, talent ? t.get() : nullptr);
        }
        return r.Buffer()->image().convertToFormat(QImage::Format_RGB32);
    }
    // The same frame as the canvases show it, put together from their strips.
    QImage shown(clsPrompterDirectRenderer& r, bool talent = false) {
        // The canvases are new on each call. Right after cached() at the same position the
        // composer has nothing to compose, yet an empty canvas must still receive the whole frame.
        clsPrompterCanvas op, other;
        op.resize(kWidth, kHeight);
        other.resize(kWidth, kHeight);
        r.Render(op, talent ? &other : nullptr);
        // With a talent the canvas to check is the talent's, as the straight frame was asked for
        // the same side.
        return (talent ? other : op).Frame().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(RowRingTest, CachedFramesEqualFramesDrawnStraight) {
    struct Row {
        const char* name;
        bool h, v;
        int pointer;
        bool clock, progress, strip, mouse, talent;
    };
    const Row rows[] = {
        {"plain", false, false, clsPrompter::None, false, false, false, false, false},
        {"unmirrored, everything", false, false, clsPrompter::Arrow, true, true, true, true, false},
        {"left to right, arrow and clock", true, false, clsPrompter::Arrow, true, false, false, false, false},
        {"upside down, progress, strip", false, true, clsPrompter::MovingArrow, false, true, true, false, false},
        {"half turn, ball, cue adjustment", true, true, clsPrompter::MovingBall, true, true, false, true, false},
        {"left to right, highlighted word", true, false, clsPrompter::HighlightWord, false, false, false, false, false},
        {"talent, half turn, everything", true, true, clsPrompter::VerticalLine, true, true, true, true, true},
        {"left to right, full outline", true, false, clsPrompter::FullOutline, false, false, false, false, false},
        {"upside down, single line", false, true, clsPrompter::SingleLine, false, false, false, false, false},
        {"half turn, moving outline", true, true, clsPrompter::MovingFullOutline, false, false, false, false, false},
        {"talent, moving line", true, false, clsPrompter::MovingSingleLine, false, false, false, false, true},
        {"upside down, moving box", false, true, clsPrompter::MovingBox, false, false, false, false, false},
    };
    // 128 falls on a row boundary, and 37.4 and 300.6 need rounding. 777 and 1500 are jumps over
    // several rows, and -50 lies before the beginning. The way back from 1500 makes the ring
    // replace rows it has just filled.
    const double positions[] = {0, 37.4, 128, 300.6, 777, 1500, -50, 640};
    for (const Row& row : rows) {
        engine.MirrorHorizontal = row.h;
        engine.MirrorVertical = row.v;
        engine.PointerType = row.pointer;
        engine.ShowTimeElapsed = row.clock;
        engine.ShowProgress = row.progress;
        engine.ShowControls = row.strip;
        // 10, 300 is inside the cue-adjustment band, and -1 stands for a mouse that is off the
        // frame.
        engine.MouseX = row.mouse ? 10 : -1;
        engine.MouseY = row.mouse ? 300 : -1;
        // One composer through every position: the ring is reused as the text scrolls.
        clsPrompterDirectRenderer r(engine);
        for (double position : positions) {
            at(position);
            // The reference is asked for at the same engine state as the two frames after it;
            // nothing moves in between.
            const QImage want = straight(r, row.talent);
            EXPECT_EQ(firstDifference(cached(r, row.talent), want), "") << row.name << " at " << position;
            EXPECT_EQ(firstDifference(shown(r, row.talent), want), "") << row.name << " shown, at " << position;
        }
    }
}

TEST_F(RowRingTest, RowsAreDrawnOnlyWhenTheyComeIntoView) {
    struct Row {
        const char* name;
        double step;
        int drawn;
    };
    // From a frame settled with its top on a row boundary.
    const Row rows[] = {{"one pixel", 1, 0},       {"half a row", 64, 0}, {"a pixel short of a row", 127, 0},
                        {"one row", 128, 1},       {"300 pixels", 300, 2}, {"one row back", -128, 1},
                        {"a fraction", 0.4, 0}};
    clsPrompterDirectRenderer r(engine);
    for (const Row& row : rows) {
        at(1280);
        cached(r);
        // Read after the return to 1280, so rows redrawn on the way back are not counted.
        const int before = r.RowsDrawn();
        at(1280 + row.step);
        const QImage got = cached(r);
        EXPECT_EQ(r.RowsDrawn() - before, row.drawn) << row.name;
        // A low count is no use if a reused row is stale or in the wrong place, so the picture is
        // checked too.
        EXPECT_EQ(firstDifference(got, straight(r)), "") << row.name;
    }
    // A reset display rebuilds the whole ring.
    const int before = r.RowsDrawn();
    // The position is unchanged, so without the reset this frame would need no row at all.
    engine.ResetDisplay();
    cached(r);
    EXPECT_EQ(r.RowsDrawn() - before, engine.DisplayRows());
}

TEST_F(RowRingTest, OnlyFramesShowingAChangeAreComposed) {
    struct Row {
        const char* name;
        // The first function prepares the state that the starting frame shows; the second makes
        // the one change whose cost is measured.
        std::function<void(clsPrompter&)> before, change;
        int composed;
    };
    const auto none = [](clsPrompter&) {};
    // Prompting has to run for the elapsed time to grow. A speed of 0 keeps the text still, so a
    // new frame can come only from the clock.
    const auto clock = [](clsPrompter& e) {
        e.ShowTimeElapsed = true;
        e.PromptToggle();
        e.Speed = 0;
    };
    // The last column is the number of frames expected for the change. Position 100.3 still rounds
    // to 100 and costs nothing, as does a mouse moving over the text, where it has no overlay.
    // Advancing by 300 leaves the shown second alone, while 600 brings the next one.
    const Row rows[] = {
        {"nothing", none, none, 0},
        {"a fraction of a pixel", none, [](clsPrompter& e) { e.setPosition(e.Position() + 0.3); }, 0},
        {"one pixel", none, [](clsPrompter& e) { e.setPosition(e.Position() + 1); }, 1},
        {"the same second", clock, [](clsPrompter& e) { e.AdvancePrompter(300); }, 0},
        {"the next second", clock, [](clsPrompter& e) { e.AdvancePrompter(600); }, 1},
        {"mouse into the cue band", none, [](clsPrompter& e) { e.MouseX = 10, e.MouseY = 300; }, 1},
        {"mouse within the cue band", [](clsPrompter& e) { e.MouseX = 10, e.MouseY = 300; },
         [](clsPrompter& e) { e.MouseY = 301; }, 1},
        {"mouse out of the cue band", [](clsPrompter& e) { e.MouseX = 10, e.MouseY = 300; },
         [](clsPrompter& e) { e.MouseX = 200; }, 1},
        {"mouse off the frame", [](clsPrompter& e) { e.MouseX = 10, e.MouseY = 300; },
         [](clsPrompter& e) { e.MouseExit(); }, 1},
        {"mouse over the text", [](clsPrompter& e) { e.MouseX = 200, e.MouseY = 300; },
         [](clsPrompter& e) { e.MouseY = 320; }, 0},
        {"prompting starts under the cue band's mouse", [](clsPrompter& e) { e.MouseX = 10, e.MouseY = 300; },
         [](clsPrompter& e) { e.Resume(), e.Speed = 0; }, 1},
        {"pause with the strip shown", [](clsPrompter& e) { e.ShowControls = true, e.Resume(), e.Speed = 0; },
         [](clsPrompter& e) { e.Pause(); }, 1},
        {"the speed slider on the strip", [](clsPrompter& e) { e.ShowControls = true; },
         [](clsPrompter& e) { e.setCurrentSpeed(2.5); }, 1},
        {"the frame's size", none, [](clsPrompter& e) { e.Height = 300; }, 1},
        {"a mirror", none, [](clsPrompter& e) { e.MirrorVertical = true; }, 1},
        {"a reset display", none, [](clsPrompter& e) { e.ResetDisplay(); }, 1},
    };
    for (const Row& row : rows) {
        // Undoes what earlier rows may have changed, since all rows share one engine. Clear ends
        // prompting that a row has started.
        engine.Height = kHeight;
        engine.MirrorVertical = false;
        engine.ShowControls = false;
        engine.ShowTimeElapsed = false;
        engine.MouseX = engine.MouseY = -1;
        engine.Clear();
        engine.PointerType = clsPrompter::Arrow;
        at(100);
        row.before(engine);
        // Settles the prepared state before the first frame, so that its effects are not counted
        // as part of the change.
        engine.AdvancePrompter(0);
        // A new composer and canvas for each row, so no frame of the row before can stand in for
        // this one.
        clsPrompterDirectRenderer r(engine);
        clsPrompterCanvas canvas;
        canvas.resize(kWidth, kHeight);
        r.Render(canvas);
        const int first = r.FramesComposed();
        row.change(engine);
        // Fifty ticks after a single change: the change may cost one frame, but the ticks after it
        // none. A composer that redrew on each tick would count 50.
        for (int tick = 0; tick < 50; ++tick) {
            engine.AdvancePrompter(0);
            r.Render(canvas);
        }
        EXPECT_EQ(r.FramesComposed() - first, row.composed) << row.name;
        // The other half of the bargain: leaving frames out must not leave an old picture on the
        // canvas.
        EXPECT_EQ(firstDifference(canvas.Frame().convertToFormat(QImage::Format_RGB32), straight(r)), "")
            << row.name << ": the canvas shows the state";
    }
}
