// The engine's OpenGL frames on a real surface, read back before the swap.
#include "../windows/StripFixture.h"

#include "platform/Graphics.h"
#include "prompter/engine/clsDisplayContext.h"
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/engine/clsTexture.h"
#include "support/Waiting.h"

#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// A shown surface of the fixture's frame size that draws engine frames with its own context.
struct Surface {
    // The callbacks are set before show(), because showing the window may already draw it. Until
    // ctx exists RenderEvent does nothing, so such an early frame leaves the engine and its tile
    // counters untouched.
    explicit Surface(clsPrompter& engine, int width = 600, int height = 400) : engine(engine) {
        surface.resize(width, height);
        surface.RenderEvent = [this] {
            if (ctx)
                this->engine.Render(*ctx);
        };
        surface.BeforeSwap = [this] { frame = surface.readFramebuffer(); };
        surface.show();
        exposed = testsupport::waitExposed(&surface);
        ctx = std::make_unique<clsDisplayContext>(&surface);
    }
    // Destroy needs this surface's OpenGL context to be current, hence makeCurrent() first. The
    // members go after this body has run, so the window still exists while the textures are
    // released.
    ~Surface() {
        if (surface.makeCurrent())
            ctx->Destroy();
    }
    // Clears the last capture first: if the surface draws nothing, the caller gets a null image
    // instead of the previous frame. The new picture arrives through the BeforeSwap callback
    // during surface.render().
    QImage render() {
        frame = QImage();
        surface.render();
        return frame;
    }
    clsPrompter& engine;
    clsPrompterSurface surface;
    std::unique_ptr<clsDisplayContext> ctx;
    QImage frame;
    bool exposed = false;
};

// Outside the frame this returns a colour that no test here sets or expects, so a null or too
// small frame fails the equality checks instead of reading an invalid pixel.
Color at(const QImage& frame, int x, int y) {
    if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height())
        return Color(1, 2, 3);
    return Color::fromQColor(frame.pixelColor(x, y));
}

// Some pixel of colour within one pixel of (x, y): lines on whole coordinates lie on pixel
// edges, and the rasteriser may take either side.
bool near(const QImage& frame, int x, int y, Color colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (at(frame, x + dx, y + dy) == colour)
                return true;
    return false;
}

// Each comparison adds 0 or 1. A null frame has no pixels and counts 0, the same result as a frame
// without the colour.
int countOf(const QImage& frame, Color colour) {
    int n = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            n += at(frame, x, y) == colour;
    return n;
}

} // namespace

class PrompterDisplayTest : public StripFixture {
protected:
    // The pointer is switched off so that green pixels come from what a test turns on itself,
    // which lets countOf look for the cue colour in the whole frame. The fixture has to be set up
    // first, as the engine is changed afterwards.
    void SetUp() override {
        StripFixture::SetUp();
        engine.BackgroundColor = Color(0, 0, 64);
        engine.CueColor = Color(0, 255, 0);
        engine.PointerType = clsPrompter::None;
    }
    // Has to stay equal to the CueColor given to the engine in SetUp, since the tests compare
    // frame pixels with this constant.
    static constexpr Color kCue = Color(0, 255, 0);
};

// With tiles of 128 pixels the expected counts are w / 128 + 1 columns and h / 128 + 2 rows in
// whole division: 1000 gives 7 + 1 = 8, and 600 gives 4 + 2 = 6. The grid scrolls only vertically,
// so rows need one more than columns to cover the frame when the top row is partly scrolled out.
// 127 checks a frame smaller than one tile.
TEST_F(PrompterDisplayTest, GridColumnsAndRows) {
    struct Row { int w, h, columns, rows; };
    for (const Row& r : {Row{1024, 768, 9, 8}, Row{1000, 600, 8, 6}, Row{600, 400, 5, 5}, Row{127, 127, 1, 2}}) {
        engine.Width = r.w;
        engine.Height = r.h;
        EXPECT_EQ(engine.DisplayColumns(), r.columns) << r.w;
        EXPECT_EQ(engine.DisplayRows(), r.rows) << r.h;
    }
}

// Position 300: the grid moves up 44 pixels and frame row 0 shows document row 2; the frame is
// the document's band from row 300 drawn at the left margin.
TEST_F(PrompterDisplayTest, GridShowsDocumentAtPosition) {
    Surface s(engine);
    ASSERT_TRUE(s.exposed);
    for (double position : {0.0, 300.0, 1000.4}) {
        // Each position starts with a reset display and a new context, so no tile from the
        // previous position can stand in for one that should have been drawn.
        engine.ResetDisplay();
        s.ctx = std::make_unique<clsDisplayContext>(&s.surface);
        engine.setPosition(position);
        const QImage frame = s.render();
        ASSERT_EQ(frame.size(), QSize(kWidth, kHeight));
        // The reference is painted without OpenGL: the background, then the document band at the
        // rounded position, so 1000.4 is compared with the band from row 1000. The inner block
        // ends the painting before the pixels are read.
        Picture expected(kWidth, kHeight);
        {
            auto g = expected.graphics();
            g->setForeColor(engine.BackgroundColor);
            g->fillRect(0, 0, kWidth, kHeight);
            doc->DrawText(*g, static_cast<int>(std::lround(position)), static_cast<int>(engine.LeftMarginWidth()),
                          kHeight);
        }
        int differing = 0, text = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                differing += at(frame, x, y) != expected.pixel(x, y);
                text += expected.pixel(x, y) != engine.BackgroundColor;
            }
        // Guards the comparison below: two frames holding nothing but background would also agree
        // in every pixel.
        EXPECT_GT(text, 1000) << position;
        EXPECT_EQ(differing, 0) << "position " << position;
    }
}

// A document row of tiles is drawn once, when it enters the grid. With 5 rows and 5 columns the
// first frame costs 25 uploads. Position 383 is still in tile row 2, as 2 * 128 = 256 and 3 * 128
// = 384, so it costs none. At 384 one new row brings the total to 30.
TEST_F(PrompterDisplayTest, RowsRenderOnlyWhenCrossing) {
    Surface s(engine);
    ASSERT_TRUE(s.exposed);
    engine.setPosition(300);
    s.render();
    const int rows = engine.DisplayRows(), columns = engine.DisplayColumns();
    EXPECT_EQ(engine.RowsRendered, rows);
    EXPECT_EQ(s.ctx->TileUploads, rows * columns);
    engine.setPosition(383); // still document rows 2 to 6
    s.render();
    EXPECT_EQ(engine.RowsRendered, rows);
    EXPECT_EQ(s.ctx->TileUploads, rows * columns);
    engine.setPosition(384); // row 7 comes in, row 2 leaves
    s.render();
    EXPECT_EQ(engine.RowsRendered, rows + 1);
    EXPECT_EQ(s.ctx->TileUploads, rows * columns + columns);
    // Tiles are numbered row by row through the document, so row 2 holds 10 to 14 and row 3 starts
    // at 15. No slot may still hold a number below 15, which shows that the incoming row took over
    // the slots of the one that left.
    for (int slot = 0; slot < s.ctx->TileCount(); ++slot)
        EXPECT_GE(s.ctx->SourceTileNo(slot), 3 * columns) << slot;
}

// Drawing a row and uploading it are counted separately. The engine draws its rows once for both
// contexts, while each context has its own textures and uploads all 25 tiles itself. Rendering
// again at the same position adds nothing to either.
TEST_F(PrompterDisplayTest, TwoContextsUploadEachTileOnce) {
    Surface a(engine), b(engine);
    ASSERT_TRUE(a.exposed && b.exposed);
    const QImage first = a.render();
    const QImage second = b.render();
    const int count = engine.DisplayRows() * engine.DisplayColumns();
    EXPECT_EQ(engine.RowsRendered, engine.DisplayRows());
    EXPECT_EQ(a.ctx->TileUploads, count);
    EXPECT_EQ(b.ctx->TileUploads, count);
    EXPECT_EQ(first, second);
    a.render();
    b.render();
    EXPECT_EQ(a.ctx->TileUploads, count);
    EXPECT_EQ(b.ctx->TileUploads, count);
}

// Column 0 covers x 0 to 127 and column 1 starts at 128, so the 22 pixels up to 149 also test a
// tile that is part margin and part text. Every third pixel is sampled in both directions.
TEST_F(PrompterDisplayTest, LeftMarginOfTileLeavesBackground) {
    engine.Margin = 130; // the text starts at 150: column 0 is all margin
    Surface s(engine);
    ASSERT_TRUE(s.exposed);
    const QImage frame = s.render();
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < 150; x += 3)
            ASSERT_EQ(at(frame, x, y), engine.BackgroundColor) << x << "," << y;
}

// Each pointer shape at its geometry: points on the shape show the cue colour, points off it not.
TEST_F(PrompterDisplayTest, PointerShapesAtTheirGeometry) {
    Surface s(engine);
    ASSERT_TRUE(s.exposed);
    engine.setPosition(37);
    // Advancing by no time leaves the position alone but brings the line under the cue up to date,
    // which the values read next depend on.
    engine.AdvancePrompter(0);
    const int c = engine.CuePosition(), t = engine.LineTop(), h = engine.LineHeight();
    const double p = engine.LinePosition();
    // The points on and off a shape are often half a line height apart and near() accepts one
    // pixel of deviation, so a very low line could not tell them apart.
    ASSERT_GT(h, 10);
    const int l = static_cast<int>(engine.LeftMarginWidth()), r = kWidth - kMargin;
    // p runs from 0 to 1 along the line. The ball's left edge starts at l and ends at kWidth - h -
    // kMargin, so its right edge stops at the right margin. The vertical line has no width to
    // allow for and travels the full distance, hence the formula without h.
    const int ball = static_cast<int>(l + (kWidth - l - h - kMargin) * p);
    const int vertical = static_cast<int>(l + (kWidth - l - kMargin) * p);
    int wordLeft = 0, wordWidth = 0;
    engine.FindCurrentWordBounds(wordLeft, wordWidth);
    ASSERT_GT(wordWidth, 0);
    // Points in "on" may be off by a pixel, points in "off" are tested exactly. The outlines have
    // their centre in "off", which shows that they are not filled. Types 1 to 3 are placed from
    // the fixed cue row c, types 4 to 10 from the current line's top t.
    struct Case { const char* name; int type; std::vector<QPoint> on, off; };
    const std::vector<Case> cases = {
        {"full outline", 1, {{l, c + h / 2}, {(l + r) / 2, c}, {r, c + h / 2}, {(l + r) / 2, c + h}}, {{(l + r) / 2, c + h / 2}}},
        {"arrow", 2, {{32, c + 7}, {45, c + 7}, {32, c - 7}}, {{60, c}, {15, c}}},
        {"single line", 3, {{l + 1, c}, {(l + r) / 2, c}, {r - 1, c}}, {{l - 5, c}, {r + 5, c}, {(l + r) / 2, c + 5}}},
        {"moving outline", 4, {{l, t + h / 2}, {(l + r) / 2, t}}, {{(l + r) / 2, t + h / 2}}},
        {"moving arrow", 5, {{32, t + 7}, {45, t - 7}}, {{60, t}}},
        {"moving line", 6, {{(l + r) / 2, t + h}}, {{(l + r) / 2, t}}},
        {"moving ball", 7, {{ball + h / 2, t + h}, {ball + h / 2, t}, {ball, t + h / 2}}, {{ball + h / 2, t + h / 2}}},
        {"moving box", 8, {{ball, t + h / 2}, {ball + h, t + h / 2}, {ball + h / 2, t}}, {{ball + h / 2, t + h / 2}}},
        {"vertical line", 9, {{vertical, t + 1}, {vertical, t + h / 2}}, {{vertical + 5, t + h / 2}}},
        {"highlight word", 10, {{wordLeft, t + h / 2}, {wordLeft + wordWidth, t + h / 2}}, {{wordLeft + wordWidth / 2, t + h / 2}}},
    };
    for (const Case& k : cases) {
        engine.PointerType = k.type;
        const QImage frame = s.render();
        for (const QPoint& q : k.on)
            EXPECT_TRUE(near(frame, q.x(), q.y(), kCue)) << k.name << " on " << q.x() << "," << q.y();
        for (const QPoint& q : k.off)
            EXPECT_NE(at(frame, q.x(), q.y()), kCue) << k.name << " off " << q.x() << "," << q.y();
    }
    // None and the numbers just outside the range of shapes draw no pointer at all.
    for (int type : {0, 11, -1}) {
        engine.PointerType = type;
        EXPECT_EQ(countOf(s.render(), kCue), 0) << type;
    }
}

// With the mouse at x 10 the marker is a line across the frame at the mouse's row plus an arrow at
// the left, seen at (32, 307) as in the arrow pointer's own case. Mirrored, it is drawn at 400 -
// 300 = 100 and the flip brings it back to 300. The pointer is off, so the last count covers the
// marker alone.
TEST_F(PrompterDisplayTest, CueAdjustmentMarkerFollowsMouse) {
    Surface s(engine);
    ASSERT_TRUE(s.exposed);
    engine.MouseX = 10;
    engine.MouseY = 300;
    QImage frame = s.render();
    EXPECT_TRUE(near(frame, 200, 300, kCue));
    EXPECT_TRUE(near(frame, 32, 307, kCue));
    s.surface.VerticalMirror = true; // drawn at Height - y, then flipped back onto the mouse
    frame = s.render();
    EXPECT_TRUE(near(frame, 200, 300, kCue));
    s.surface.VerticalMirror = false;
    engine.MouseX = 100; // right of the band
    EXPECT_EQ(countOf(s.render(), kCue), 0);
}

TEST_F(PrompterDisplayTest, ProgressMarkerRunsDownTheLeftEdge) {
    Surface s(engine);
    ASSERT_TRUE(s.exposed);
    engine.ShowProgress = true;
    engine.AutoHide = false;
    QImage frame = s.render();
    EXPECT_EQ(at(frame, 10, 5), kCue);
    // The marker is 20 pixels wide and 10 high, which makes 200.
    EXPECT_EQ(countOf(frame, kCue), 200);
    engine.GotoEnd();
    engine.AdvancePrompter(0);
    frame = s.render();
    EXPECT_EQ(at(frame, 10, kHeight - 5), kCue);
    // ShowControls alone moves the marker, even though this context has no toolbar flag and draws
    // no strip. At the end of the script both changes cancel out and the marker still touches the
    // bottom. Row 55, where it would stand at the start, is background.
    engine.ShowControls = true; // moved down by the strip, range shortened by it
    frame = s.render();
    EXPECT_EQ(at(frame, 10, kHeight - 5), kCue);
    EXPECT_EQ(at(frame, 10, 55), engine.BackgroundColor);
}

// Mirrors flip the frame (the progress marker goes to the right edge); the strip stays as drawn.
TEST_F(PrompterDisplayTest, MirrorsLeaveTheStripUnmirrored) {
    Surface s(engine);
    ASSERT_TRUE(s.exposed);
    engine.ShowProgress = true;
    engine.ShowControls = true;
    s.ctx->bHasToolbar = true;
    s.surface.HorizontalMirror = true;
    s.surface.VerticalMirror = true;
    const QImage frame = s.render();
    // At the start of the script the marker stands just below the strip at the left. Flipped both
    // ways it appears at the right, the same distance above the bottom edge.
    EXPECT_EQ(at(frame, kWidth - 10, kHeight - 55), kCue);
    EXPECT_NE(at(frame, 10, 55), kCue);
    ASSERT_TRUE(strip->DisplayPicture());
    const Picture& picture = *strip->DisplayPicture();
    int differing = 0;
    // The strip is compared with its own picture at the same coordinates, so a strip flipped along
    // with the frame would show up as differing pixels.
    for (int y = 0; y < strip->Height(); ++y)
        for (int x = 0; x < kWidth; ++x)
            differing += at(frame, x, y) != picture.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(PrompterDisplayTest, ViewportOnePixelIn) {
    Surface s(engine);
    ASSERT_TRUE(s.exposed);
    engine.ShowProgress = true;
    s.surface.SetupViewport();
    // The 20 by 10 marker covers x 0 to 19 and y 0 to 9 of the frame, so on the surface it covers
    // x 1 to 20 and y 0 to 8, its top row being cut off. That makes (20, 8) its last corner and
    // (21, 8) the first pixel beyond. Column 0 and the bottom row are left uncovered and stay
    // black.
    const QImage frame = s.render(); // frame (x, y) lands on surface (x + 1, y - 1)
    for (int y = 0; y < kHeight; y += 7)
        EXPECT_EQ(at(frame, 0, y), Color::black()) << y;
    EXPECT_EQ(at(frame, 1, 0), kCue);
    EXPECT_EQ(at(frame, 20, 8), kCue);
    EXPECT_NE(at(frame, 21, 8), kCue);
    EXPECT_EQ(at(frame, 100, kHeight - 1), Color::black());
}

// Minutes are not carried into hours: 4503 = 75 * 60 + 3 gives 75:03. A negative time has one sign
// in front, and both parts are taken from its absolute value.
TEST_F(PrompterDisplayTest, ClockText) {
    struct Row { int seconds; const char* text; };
    for (const Row& r : {Row{0, "00:00"}, Row{59, "00:59"}, Row{60, "01:00"}, Row{125, "02:05"},
                         Row{3600, "60:00"}, Row{4503, "75:03"}, Row{-125, "-02:05"}})
        EXPECT_EQ(clsPrompter::ClockText(r.seconds).toStdString(), r.text);
}

TEST_F(PrompterDisplayTest, ClockShowsElapsedFaceOncePerSecond) {
    Surface s(engine);
    ASSERT_TRUE(s.exposed);
    engine.ShowTimeElapsed = true;
    // Speed 0 keeps the text still while the running clock goes on counting. AdvancePrompter takes
    // milliseconds, so 125'000 makes 125 seconds.
    engine.Speed = 0;
    engine.Resume();
    engine.AdvancePrompter(125'000);
    const QImage frame = s.render();
    EXPECT_EQ(s.ctx->iTimeSec, 125);
    const auto face = engine.CreateTimerPicture(125, 80, 32);
    int differing = 0, ink = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 80; ++x) {
            differing += at(frame, kWidth - 80 + x, y) != face->pixel(x, y);
            // Pixels that differ from the face's ground colour count as ink, so an empty face
            // cannot pass the comparison.
            ink += face->pixel(x, y) != Color(100, 101, 103);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(ink, 150);
    // 125.3 s still rounds to 125, so the face already uploaded is used again and the count stays
    // at 1.
    engine.AdvancePrompter(300);
    s.render();
    EXPECT_EQ(s.ctx->TimerUploads, 1);
    engine.AdvancePrompter(300); // 125.6 s rounds to 126
    s.render();
    EXPECT_EQ(s.ctx->TimerUploads, 2);
    engine.ShowTimeRemaining = true; // both: the time remaining
    EXPECT_EQ(engine.ClockSeconds(), engine.TimeRemainingSec());
}

// The clock painted straight into a picture has to equal the face that the OpenGL path uploads,
// moved to x 120. DrawTime also leaves the cue colour as the graphics' foreground colour.
TEST_F(PrompterDisplayTest, PictureClockMatchesFace) {
    Picture picture(200, 40);
    engine.ShowTimeElapsed = true;
    engine.Resume();
    engine.AdvancePrompter(4'503'000);
    {
        auto g = picture.graphics();
        engine.DrawTime(*g, 120, 0, 80, 32);
        EXPECT_EQ(g->foreColor(), engine.CueColor);
    }
    const auto face = engine.CreateTimerPicture(4503, 80, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(picture.pixel(120 + x, y), face->pixel(x, y)) << x << "," << y;
}

// The slot count follows engine.Width, not the 300 pixel surface. It fits slots of 256 pixels
// rounded up: 1024 fills 4 exactly and 1025 needs a fifth. Once the context holds the strip's
// current version, a second frame uploads nothing.
TEST_F(PrompterDisplayTest, StripSlotsAndUploads) {
    engine.ShowControls = true;
    struct Row { int width, count; };
    for (const Row& r : {Row{1000, 4}, Row{1024, 4}, Row{1025, 5}}) {
        Surface s(engine, 300, 200);
        ASSERT_TRUE(s.exposed);
        s.ctx->bHasToolbar = true;
        engine.Width = r.width;
        s.render();
        EXPECT_EQ(s.ctx->iToolbarSlots, r.count) << r.width;
        EXPECT_EQ(s.ctx->iToolbarVersion, strip->Version());
        const int uploads = s.ctx->ToolbarUploads;
        s.render();
        EXPECT_EQ(s.ctx->ToolbarUploads, uploads) << "no change, no upload";
    }
}

// ShowControls belongs to the engine and applies to both surfaces, while bHasToolbar belongs to
// one context. So the operator's frame shows the strip and the talent's frame, from the same
// engine, shows background there.
TEST_F(PrompterDisplayTest, NoStripWithoutToolbarFlag) {
    engine.ShowControls = true;
    Surface talent(engine), operatorSurface(engine);
    ASSERT_TRUE(talent.exposed && operatorSurface.exposed);
    operatorSurface.ctx->bHasToolbar = true;
    const QImage withStrip = operatorSurface.render();
    const QImage without = talent.render();
    EXPECT_EQ(talent.ctx->ToolbarUploads, 0);
    EXPECT_EQ(at(without, 5, 5), engine.BackgroundColor);
    EXPECT_EQ(at(withStrip, 5, 5), strip->DisplayPicture()->pixel(5, 5));
    // A destroyed context no longer matches the strip's version.
    ASSERT_TRUE(operatorSurface.surface.makeCurrent());
    // The Surface destructor calls Destroy again at the end of the test, so a repeated call has to
    // be tolerated.
    operatorSurface.ctx->Destroy();
    EXPECT_NE(operatorSurface.ctx->iToolbarVersion, strip->Version());
    EXPECT_EQ(operatorSurface.ctx->oTileTexture->iTextureId, 0u);
}
