/*
 * Checks that resource files are found by relative path and that PNG files load as pictures, with
 * their transparency turned into a mask. The first two tests read the resources that ship with the
 * program. The others use a fixture that points the resource root at a temporary folder before
 * each test and resets it afterwards, because the root is shared static state.
 */
#include "common/FLM_Resources.h"
#include "platform/Picture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Resources, FoldersFilesAndMissingItems) {
    const QString folder = FLM_Resources::GetResource("Images");
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(QFile::exists(FLM_Resources::GetResource("Images/picSplash.png")));
    // Paths are matched strictly: a doubled slash, a ".." step or a different letter case finds
    // nothing, even where the file system itself would accept it. A file used as a folder finds
    // nothing either.
    const char* missing[] = {"Images/none.png", "Nothing/picSplash.png", "Images/picSplash.png/x", "",
                             "Images//picSplash.png", "Images/../Images/picSplash.png", "images/picSplash.png"};
    for (const char* path : missing)
        EXPECT_EQ(FLM_Resources::GetResource(path), QString()) << path;
}

// Every picture that this part of the program loads ships with it, as a readable PNG.
TEST(Resources, ShippedPicturesLoad) {
    const char* paths[] = {"Images/picSplash.png",
                           "Images/picAbout.png",
                           "Images/picSupport.png",
                           "MiniPrompter/PROMPTER_SpeedScrollBar.png",
                           "MiniPrompter/PROMPTER_SpeedScrollGauge.png",
                           "MiniPrompter/PROMPTER_SpeedScrollGauge_g.png"};
    for (const char* path : paths) {
        auto pic = FLM_Resources::GetPNG(path);
        ASSERT_TRUE(pic) << path;
        EXPECT_GT(pic->width(), 0) << path;
    }
}

class ResourceFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // QFile creates no folders, so this one must exist before write puts files into it.
        QDir(dir.path()).mkpath("Images");
        FLM_Resources::SetRootForTesting(dir.path());
    }
    void TearDown() override { FLM_Resources::SetRootForTesting(QString()); }
    void write(const QString& name, const QByteArray& bytes) {
        // The file closes when this object goes out of scope, so the bytes are on disk before a
        // test loads them.
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

TEST_F(ResourceFolder, BrokenPNGGivesNone) {
    // Begins like a PNG and goes on with filler, so it can only fail during decoding.
    write("Images/broken.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x'));
    write("Images/text.png", "not a picture");
    // The file is found, which shows that the missing picture below comes from its content and not
    // from its path.
    EXPECT_FALSE(FLM_Resources::GetResource("Images/broken.png").isEmpty());
    EXPECT_FALSE(FLM_Resources::GetPNG("Images/broken.png"));
    EXPECT_FALSE(FLM_Resources::GetPNG("Images/text.png"));
    EXPECT_FALSE(FLM_Resources::GetPNG("Images/absent.png"));
    EXPECT_FALSE(FLM_Resources::GetPNG("Images"));
}

// The mask is the reverse of alpha: 255 becomes 0, 0 becomes 255 and 128 becomes 127. A picture
// without transparency gets no mask.
TEST_F(ResourceFolder, TransparencyBecomesTheMask) {
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(200, 10, 10, 255));
    image.setPixel(1, 0, qRgba(10, 200, 10, 0));
    image.setPixel(2, 0, qRgba(40, 80, 120, 128));
    image.setPixel(3, 0, qRgba(0, 0, 0, 255));
    ASSERT_TRUE(image.save(dir.filePath("Images/alpha.png")));
    QImage opaque(2, 2, QImage::Format_RGB32);
    opaque.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(opaque.save(dir.filePath("Images/opaque.png")));

    auto pic = FLM_Resources::GetPNG("Images/alpha.png");
    ASSERT_TRUE(pic && pic->hasMask());
    EXPECT_EQ(qGray(pic->mask().pixel(0, 0)), 0);
    EXPECT_EQ(qGray(pic->mask().pixel(1, 0)), 255);
    EXPECT_EQ(qGray(pic->mask().pixel(2, 0)), 127);
    EXPECT_EQ(pic->pixel(0, 0), Color(200, 10, 10));
    // Leaves room for rounding in the colour of a half-transparent pixel.
    EXPECT_NEAR(pic->pixel(2, 0).blue, 120, 2);
    auto plain = FLM_Resources::GetPNG("Images/opaque.png");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->hasMask());

    // With a root that does not exist, lookups give an empty path. TearDown still resets the root.
    FLM_Resources::SetRootForTesting(dir.filePath("nowhere"));
    EXPECT_EQ(FLM_Resources::GetResource("Images"), QString());
}

} // namespace
