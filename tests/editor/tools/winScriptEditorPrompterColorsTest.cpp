// The Prompter page's colour buttons: tinting, the picker, keys, broadcast and preview.
#include "PrompterPageFixture.h"

#include "common/FLM_Resources.h"
#include "common/mPreferences.h"
#include "platform/Picture.h"

namespace {

// A 4 x 1 picture: the placeholder, two colours one step off it, and white.
std::shared_ptr<Picture> strip() {
    // Each neighbour differs from the placeholder in one channel only: pixel 1 has green 0x1A
    // instead of 0x19, pixel 2 has red 0x19 instead of 0x1A. A match with any tolerance would tint
    // them too.
    auto p = std::make_shared<Picture>(4, 1);
    p->setPixel(0, 0, Color(0x1A, 0x19, 0x19));
    p->setPixel(1, 0, Color(0x1A, 0x1A, 0x19));
    p->setPixel(2, 0, Color(0x19, 0x19, 0x19));
    p->setPixel(3, 0, Color(0xFF, 0xFF, 0xFF));
    return p;
}

// How many pixels of picture are exactly color.
int count(const Picture& picture, Color color) {
    // Each comparison adds 0 or 1. The match is exact, so a blended or scaled edge pixel is not
    // counted.
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += picture.pixel(x, y) == color;
    return n;
}

} // namespace

using PrompterColors = PrompterPageFixture;

TEST(MakeColorIcon, TintsExactlyThePlaceholder) {
    const auto source = strip();
    const auto tinted = winScriptEditor::MakeColorIcon(source, Color(0, 0x80, 0xFF));
    ASSERT_TRUE(tinted);
    // A new picture must come back. Tinting in place would also break the check below that the
    // source keeps its placeholder.
    EXPECT_NE(tinted.get(), source.get());
    EXPECT_EQ(tinted->pixel(0, 0), Color(0, 0x80, 0xFF));
    EXPECT_EQ(tinted->pixel(1, 0), Color(0x1A, 0x1A, 0x19)) << "#1A1A19 stays";
    EXPECT_EQ(tinted->pixel(2, 0), Color(0x19, 0x19, 0x19)) << "#191919 stays";
    EXPECT_EQ(tinted->pixel(3, 0), Color(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(source->pixel(0, 0), Color(0x1A, 0x19, 0x19)) << "the source is not changed";
    EXPECT_TRUE(tinted->hasMask()) << "a picture without a mask gets an opaque one";
    EXPECT_EQ(QColor(tinted->mask().pixel(0, 0)), QColor(Qt::black));
    // A null source is passed through as null instead of being dereferenced.
    EXPECT_EQ(winScriptEditor::MakeColorIcon(nullptr, Color()), nullptr);
    // Without the placeholder the copy is the same picture.
    auto plain = std::make_shared<Picture>(3, 2);
    // One pixel gets a colour of its own and the other five stay as created. Red occurs nowhere in
    // the expected result, so a single wrongly tinted pixel makes the images differ.
    plain->setPixel(1, 1, Color(10, 20, 30));
    const auto same = winScriptEditor::MakeColorIcon(plain, Color(255, 0, 0));
    EXPECT_EQ(same->image(), plain->image());
}

// Three names with two endings give six files, the normal and the pressed picture of each colour
// button.
TEST(MakeColorIcon, ShippedIconsCarryTheirSwatch) {
    for (const char* name : {"CueColors", "BackgroundColor", "TypeColor"})
        for (const char* end : {".png", "_g.png"}) {
            const QString path = QStringLiteral("MiniPrompter/PROMPTER_%1%2").arg(name, end);
            const auto picture = FLM_Resources::GetPNG(path);
            ASSERT_TRUE(picture) << path.toStdString();
            // Counted before tinting, as the number the tinted copy must reach. With a swatch of
            // 50 pixels, the copy must hold exactly 50 magenta ones and no placeholder.
            const int swatch = count(*picture, Color(0x1A, 0x19, 0x19));
            // The tests below look for at least 40 pixels of a setting's colour in these buttons'
            // icons, so artwork with a smaller swatch would fail there as well.
            EXPECT_GE(swatch, 40) << path.toStdString();
            // The equality below holds only while the artwork has no magenta of its own, because
            // such pixels would be added to the swatch.
            const auto tinted = winScriptEditor::MakeColorIcon(picture, Color(0xFF, 0, 0xFF));
            EXPECT_EQ(count(*tinted, Color(0xFF, 0, 0xFF)), swatch) << path.toStdString();
            EXPECT_EQ(count(*tinted, Color(0x1A, 0x19, 0x19)), 0) << path.toStdString();
        }
}

TEST_F(PrompterColors, ButtonsShowTheSettingColours) {
    // Defaults: cue green, background black, text silver.
    EXPECT_GE(count(*editor->btnCueColor->Icon(), Color(0, 255, 0)), 40);
    EXPECT_GE(count(*editor->btnPrompterBackColor->Icon(), Color(0, 0, 0)), 40);
    EXPECT_GE(count(*editor->btnDefaultFontColor->Icon(), Color(0xC0, 0xC0, 0xC0)), 40);
    // The pressed picture is tinted along with the normal one, so the colour stays visible in both
    // states.
    EXPECT_GE(count(*editor->btnDefaultFontColor->PressedIcon(), Color(0xC0, 0xC0, 0xC0)), 40);
    // Drawn on the screen too.
    const QImage shot = editor->btnCueColor->grab().toImage();
    int green = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            green += shot.pixelColor(x, y) == QColor(0, 255, 0);
    EXPECT_GE(green, 40);
}

TEST_F(PrompterColors, ChangedElsewhereShowsAtTheNextUnforcedPass) {
    // Kept to compare pointers, not pixels: a pass that tinted again in the same colour would give
    // an equal picture at another address and fail the next check.
    const auto before = editor->btnCueColor->Icon();
    editor->RebuildColorButtons(false);
    EXPECT_EQ(editor->btnCueColor->Icon(), before) << "nothing changed, nothing tinted";
    // Written straight to the preferences and not through the button's action, so the unforced
    // pass has to find the difference by itself.
    FLM_Preferences::SetColorValue(QStringLiteral("CueColor"), Color(0xFF, 0x80, 0));
    editor->RebuildColorButtons(false);
    EXPECT_NE(editor->btnCueColor->Icon(), before);
    EXPECT_GE(count(*editor->btnCueColor->Icon(), Color(0xFF, 0x80, 0)), 40);
    EXPECT_EQ(editor->btnCueColor->PressedIcon() != nullptr, true);
}

// Each row picks three times: cancelled, the colour already in force, then a new one. Broadcasts
// are counted from the row's start and must stand at +0, +1 and +2.
TEST_F(PrompterColors, PickerWritesBroadcastsAndRefreshesThePreview) {
    struct Row {
        const char* name;
        void (winScriptEditor::*action)();
        const char* key;
        const char* prompt;
        Color initial;
        const char* preview;
    };
    const Row rows[] = {
        {"cue", &winScriptEditor::btnCueColor_Action, "CueColor", "Cue Color", Color(0, 255, 0), "Reload"},
        {"background", &winScriptEditor::btnPrompterBackColor_Action, "BackgroundColor", "Background Color",
         Color(0, 0, 0), "Reload"},
        {"text", &winScriptEditor::btnDefaultFontColor_Action, "StyleColor", "Font Color", Color(0xC0, 0xC0, 0xC0),
         "DisplayScript"},
    };
    showPrompterPage();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Cancelled: nothing.
        FLM_Preferences::Clear();
        // Set after Clear, which would otherwise remove it again.
        FLM_Preferences::SetBooleanValue(QStringLiteral("OpenGL"), false);
        // An empty picked plays the cancelled picker.
        picked.reset();
        prompts.clear();
        initials.clear();
        // This mark also serves the confirmed pick below, since the cancelled one must leave
        // nothing to report.
        mark();
        const int broadcasts = editor->broadcasts;
        (editor->*r.action)();
        EXPECT_EQ(prompts, QStringList{QString::fromLatin1(r.prompt)});
        EXPECT_EQ(initials.at(0), r.initial);
        // Cancelling must not write the default that the picker was opened with.
        EXPECT_FALSE(stored(QString::fromLatin1(r.key)));
        EXPECT_EQ(editor->broadcasts, broadcasts);
        EXPECT_EQ(refreshed(), "none");
        // Confirmed, even with the colour already set.
        picked = r.initial;
        (editor->*r.action)();
        // The fallback (1, 2, 3) is no row's colour, so a value that was never written cannot pass
        // as the stored one.
        EXPECT_EQ(FLM_Preferences::ColorValue(QString::fromLatin1(r.key), Color(1, 2, 3)), r.initial);
        EXPECT_EQ(editor->broadcasts, broadcasts + 1);
        EXPECT_EQ(refreshed(), r.preview);
        // A new colour reaches the icon and the preview.
        picked = Color(0x12, 0x34, 0x56);
        // Marked again, because the confirmed pick has already refreshed the preview and would
        // hide a missing refresh here.
        mark();
        (editor->*r.action)();
        EXPECT_EQ(editor->broadcasts, broadcasts + 2);
        EXPECT_EQ(refreshed(), r.preview);
    }
    // Every row starts by clearing the store, so the cue colour picked in the first row is gone
    // and only the last row's text colour remains for the checks below.
    EXPECT_EQ(previewEngine().CueColor, Color(0, 255, 0)) << "cleared store: the default";
    EXPECT_GE(count(*editor->btnDefaultFontColor->Icon(), Color(0x12, 0x34, 0x56)), 40);
    EXPECT_EQ(preview()->ccPrompter().PromptTextColor, Color(0x12, 0x34, 0x56));
}
