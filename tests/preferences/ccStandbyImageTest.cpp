// The standby picture panel inside a preferences window: choosing, the preview, the stored
// form, and the standby windows reloaded by OK.
#include "PreferencesWindowFixture.h"

#include "common/mPreferences.h"
#include "platform/Bytes.h"
#include "platform/Picture.h"
#include "preferences/ccStandbyImage.h"
#include "preferences/mStandbyImage.h"
#include "prompter/windows/winPrompterStandby.h"

#include <QCheckBox>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// Position of the standby tab in the preferences window; it has to follow when tabs are added or
// moved before it.
constexpr int kStandbyTab = 3;

// A picture file: red, with its top half blue when split.
QString writePicture(const QTemporaryDir& dir, const QString& name, int w, int h, bool split = false,
                     const char* format = "PNG") {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    if (split) {
        // The painter lives only in this block, so it has finished with the image before the image
        // is saved.
        QPainter p(&image);
        p.fillRect(0, 0, w, h / 2, Qt::blue);
    }
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, format));
    return path;
}

// Adds the way to the standby panel: panelOf brings its tab to the front, and select sets
// chosenPath before it clicks, because the chooser handler answers from that field during the
// click.
class StandbyPanelTest : public PreferencesWindowTest {
protected:
    ccStandbyImage* panelOf(winPreferences* w) {
        showTab(w, kStandbyTab);
        return w->oStandbyImage;
    }
    void select(ccStandbyImage* panel, const QString& path) {
        chosenPath = path;
        QTest::mouseClick(panel->pbStandbySelect, Qt::LeftButton);
    }
    QColor preview(ccStandbyImage* panel, int x, int y) { return testsupport::pixelOf(panel->cvsImage, x, y); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(StandbyPanelTest, LayoutAndEmptyStore) {
    winPreferences* w = open();
    ccStandbyImage* panel = panelOf(w);
    EXPECT_EQ(panel->geometry(), QRect(29, 53, 615, 363));
    EXPECT_EQ(panel->chkStandby->geometry(), QRect(8, 0, 274, 20));
    EXPECT_EQ(panel->cvsImage->geometry(), QRect(8, 29, 597, 293));
    EXPECT_EQ(panel->pbStandbySelect->geometry(), QRect(8, 334, 80, 20));
    EXPECT_EQ(panel->lblStandbyName->geometry(), QRect(100, 334, 505, 20));
    EXPECT_EQ(panel->chkStandby->text(), "Use Custom Standby Image");
    EXPECT_FALSE(panel->chkStandby->isChecked());
    EXPECT_EQ(panel->lblStandbyName->text(), "");
    EXPECT_FALSE(panel->picStandby);
    // No picture: the erased canvas without a frame.
    const QColor back = preview(panel, 300, 146);
    // A frame would color the corner and a picture the middle, so equal pixels mean that neither
    // was drawn.
    EXPECT_EQ(preview(panel, 0, 0), back);
}

TEST_F(StandbyPanelTest, JpegStoredAsPngAndReopened) {
    winPreferences* w = open();
    ccStandbyImage* panel = panelOf(w);
    select(panel, writePicture(dir, "studio.jpg", 120, 60, false, "JPEG"));
    EXPECT_EQ(chooserFilters, QStringList({"image/jpeg;image/png;"}));
    EXPECT_EQ(panel->lblStandbyName->text(), "studio.jpg");
    // Choosing does not tick the box.
    EXPECT_FALSE(panel->chkStandby->isChecked());
    QTest::mouseClick(panel->chkStandby, Qt::LeftButton);
    clickOK(w);

    const QString data = mPreferences::CustomStandbyImageData();
    for (const QString& line : data.split('\n'))
        EXPECT_LE(line.size(), 76);
    // A first line of full length shows that the data was really broken into lines, and was not
    // just too short to need it.
    EXPECT_EQ(data.split('\n').first().size(), 76);
    EXPECT_FALSE(data.contains('\r'));
    // Data that does not decode becomes an empty array here and fails the signature check below.
    const QByteArray bytes = base64Decode(data).value_or(QByteArray());
    // The PNG signature, although the chosen file was a JPEG: the picture is converted before it
    // is stored, while the name keeps its old ending.
    EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(mPreferences::CustomStandbyImageName(), "studio.jpg");
    EXPECT_TRUE(mPreferences::CustomStandbyImageUse());

    winPreferences* again = open();
    ccStandbyImage* reopened = panelOf(again);
    EXPECT_TRUE(reopened->chkStandby->isChecked());
    EXPECT_EQ(reopened->lblStandbyName->text(), "studio.jpg");
    ASSERT_TRUE(reopened->picStandby);
    EXPECT_EQ(reopened->picStandby->width(), 120);
    // The reference is the picture decoded from the stored bytes, since that is what a reopened
    // window has to work from.
    EXPECT_EQ(reopened->picStandby->image(), Picture::fromPNG(bytes)->image());
}

TEST_F(StandbyPanelTest, PreviewPlacement) {
    struct Case {
        const char* name;
        int w, h;
        QRect expected; // in the canvas
    };
    // The canvas is 597 × 293. The wide picture fills the width, is 597 × 300 / 1200 = 149 high
    // and leaves 144 rows, 72 of them above. The tall one fills the height, is 73 wide and starts
    // at (597 - 73) / 2 = 262. The square becomes 293 × 293 and starts at 152.
    const Case cases[] = {
        {"landscape 1200x300", 1200, 300, QRect(0, 72, 597, 149)},
        {"portrait 300x1200", 300, 1200, QRect(262, 0, 73, 293)},
        {"square 300x300", 300, 300, QRect(152, 0, 293, 293)},
    };
    for (const Case& c : cases) {
        winPreferences* w = open();
        ccStandbyImage* panel = panelOf(w);
        select(panel, writePicture(dir, QStringLiteral("%1.png").arg(c.name), c.w, c.h));
        const QImage shot = panel->cvsImage->grab().toImage();
        const QRect r = c.expected;
        const QColor red(255, 0, 0);
        EXPECT_EQ(shot.pixelColor(r.center()), red) << c.name;
        EXPECT_EQ(shot.pixelColor(r.left() + 1, r.top() + 1), red) << c.name;
        EXPECT_EQ(shot.pixelColor(r.right() - 1, r.bottom() - 1), red) << c.name;
        // bottom() is the last row inside, for the wide picture 72 + 149 - 1 = 220, so row 221 is
        // the first one outside. Where the picture reaches the canvas edge there is nothing
        // outside to look at.
        if (r.top() > 0) {
            EXPECT_NE(shot.pixelColor(r.center().x(), r.top() - 1), red) << c.name;
            EXPECT_NE(shot.pixelColor(r.center().x(), r.bottom() + 1), red) << c.name;
        }
        if (r.left() > 0) {
            EXPECT_NE(shot.pixelColor(r.left() - 1, r.center().y()), red) << c.name;
            EXPECT_NE(shot.pixelColor(r.right() + 1, r.center().y()), red) << c.name;
        }
        // The frame is drawn over the canvas's outermost pixels.
        EXPECT_EQ(shot.pixelColor(0, 146), QColor(0, 0, 0)) << c.name;
        EXPECT_EQ(shot.pixelColor(596, 146), QColor(0, 0, 0)) << c.name;
        ASSERT_TRUE(panel->picResizePicStandby) << c.name;
        // The panel also holds the scaled copy, and its size must agree with what was seen on the
        // canvas.
        EXPECT_EQ(QSize(panel->picResizePicStandby->width(), panel->picResizePicStandby->height()), r.size());
        // Cancel, so that the picture is not stored and the next case opens without one.
        clickCancel(w);
    }
}

TEST_F(StandbyPanelTest, TallLandscapeShowsItsMiddle) {
    // 800 × 600 scales to 597 × 447 at y -77: the blue/red edge at 223 lands at 146.
    winPreferences* w = open();
    ccStandbyImage* panel = panelOf(w);
    select(panel, writePicture(dir, "tall.png", 800, 600, true));
    // This row and 152 keep six pixels away from the edge at 146, because scaling may blend the
    // two colors there.
    EXPECT_EQ(preview(panel, 300, 140), QColor(0, 0, 255));
    EXPECT_EQ(preview(panel, 300, 152), QColor(255, 0, 0));
    // Rows 1 and 291 lie just inside the frame: the picture covers the full height, with its top
    // and bottom cut off.
    EXPECT_EQ(preview(panel, 300, 1), QColor(0, 0, 255));
    EXPECT_EQ(preview(panel, 300, 291), QColor(255, 0, 0));
}

TEST_F(StandbyPanelTest, RefusedFilesKeepThePicture) {
    QFile text(dir.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // A text with a picture's ending, a real picture that is one pixel too wide though only 4
    // high, and a path without a file.
    const QString refused[] = {text.fileName(), writePicture(dir, "wide.png", mStandbyImage::kMaxSide + 1, 4),
                               dir.filePath("gone.png")};
    winPreferences* w = open();
    ccStandbyImage* panel = panelOf(w);
    // A good picture is chosen first, so that each refusal has something to keep.
    select(panel, writePicture(dir, "first.png", 40, 20));
    const auto picture = panel->picStandby;
    ASSERT_TRUE(picture);
    for (const QString& path : refused) {
        messages.clear();
        select(panel, path);
        EXPECT_EQ(panel->picStandby, picture) << path.toStdString();
        EXPECT_EQ(panel->lblStandbyName->text(), "first.png");
        // A file that is not there is no choice at all; the others are told.
        EXPECT_EQ(messages, path.endsWith("gone.png") ? QStringList() : QStringList({ccStandbyImage::UnreadableMessage()}));
    }
    // Cancelling the chooser also leaves the picture as it was.
    chosenPath.clear();
    QTest::mouseClick(panel->pbStandbySelect, Qt::LeftButton);
    EXPECT_EQ(panel->picStandby, picture);
    clickOK(w);
    // Name and data both come from the last picture that was accepted, not from the last file
    // tried.
    EXPECT_EQ(mPreferences::CustomStandbyImageName(), "first.png");
    EXPECT_FALSE(mPreferences::CustomStandbyImageData().isEmpty());
}

TEST_F(StandbyPanelTest, StoredDataThatIsNoPicture) {
    // The stored picture is decoded within the same limits as a chosen one.
    QImage wide(mStandbyImage::kMaxSide + 1, 2, QImage::Format_RGB32);
    wide.fill(Qt::green);
    QByteArray png;
    {
        // The buffer is closed at the end of this block, before png is read.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        wide.save(&buffer, "PNG");
    }
    // Decoding fails at a different point for each: the text is not Base64, the decoded bytes are
    // no picture, or the picture is sound but wider than kMaxSide.
    const QString stored[] = {"*** not base64 ***", base64EncodeLines("plain text"), base64EncodeLines(png)};
    for (const QString& data : stored) {
        FLM_Preferences::Clear();
        FLM_Preferences::SetBooleanValue("CustomStandbyImageUse", true);
        FLM_Preferences::SetStringValue("CustomStandbyImageName", "old.png");
        FLM_Preferences::SetStringValue("CustomStandbyImageData", data);
        winPreferences* w = open();
        ccStandbyImage* panel = panelOf(w);
        EXPECT_FALSE(panel->picStandby);
        // Only the picture is dropped; the tick and the name still show what was stored.
        EXPECT_TRUE(panel->chkStandby->isChecked());
        EXPECT_EQ(panel->lblStandbyName->text(), "old.png");
        clickOK(w);
        // OK writes back what the panel holds. Without a picture that is empty data, so the
        // unusable text leaves the store while the name stays.
        EXPECT_EQ(mPreferences::CustomStandbyImageData(), "");
        EXPECT_EQ(mPreferences::CustomStandbyImageName(), "old.png");
    }
}

TEST_F(StandbyPanelTest, OkReloadsStandbyWindows) {
    winPrompterStandby standby;
    standby.resize(1000, 800);
    auto builtIn = standby.m_pictStandBy;
    ASSERT_TRUE(builtIn);
    // OK finds the standby windows through this list. The test does not show its standby window,
    // so it is put in by hand, next to those preferences windows that are visible.
    WindowList::setOverride([&] {
        std::vector<QWidget*> list{&standby};
        for (auto& w : windows)
            if (w && w->isVisible())
                list.push_back(w);
        return list;
    });
    winPreferences* w = open();
    ccStandbyImage* panel = panelOf(w);
    select(panel, writePicture(dir, "logo.png", 201, 100));
    // Chosen but not switched on: the standby window keeps the built-in picture.
    clickOK(w);
    // The width is enough to tell the pictures apart as long as the built-in one is not 201 wide
    // like the chosen file.
    EXPECT_EQ(standby.m_pictStandBy->width(), builtIn->width());

    // The first OK stored the picture although it was not in use. This window loads it from the
    // store, so ticking the box is all that is left to do.
    winPreferences* again = open();
    QTest::mouseClick(panelOf(again)->chkStandby, Qt::LeftButton);
    clickOK(again);
    ASSERT_TRUE(standby.m_pictStandBy);
    EXPECT_EQ(standby.m_pictStandBy->width(), 201);
    // Shown at its own size in the middle of 1000 × 800: (1000 - 201) / 2 gives 399 after rounding
    // down, and (800 - 100) / 2 gives 350.
    EXPECT_EQ(standby.cvStandBy->geometry(), QRect(399, 350, 201, 100));
}

TEST(StandbyImageData, ReaderSkipsWhiteSpaceAndLimits) {
    Picture picture(300, 200);
    // One marked pixel away from the middle and off the diagonal, so a flipped or turned picture
    // would not pass.
    picture.setPixel(5, 7, Color(10, 200, 30));
    const QString stored = mStandbyImage::Encode(&picture);
    ASSERT_FALSE(stored.isEmpty());
    QString loose = stored;
    // Carriage returns, blanks and tabs are put inside the data, and the loop below also adds
    // white space around it. All three texts must decode to the same picture.
    loose.replace('\n', "\r\n  \t");
    for (const QString& text : {stored, loose, " " + stored + "\n"}) {
        auto back = mStandbyImage::Decode(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->pixel(5, 7), Color(10, 200, 30));
    }
    // Writing keeps to the same side limit as reading, so nothing is stored that could not be read
    // back. A refusal gives an empty string, just as no picture does.
    Picture wide(mStandbyImage::kMaxSide + 1, 1);
    EXPECT_EQ(mStandbyImage::Encode(&wide), "");
    EXPECT_EQ(mStandbyImage::Encode(nullptr), "");
    EXPECT_FALSE(mStandbyImage::Decode(""));
}
