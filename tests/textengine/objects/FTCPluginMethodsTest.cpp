/*
 * Checks the helpers that turn bytes into hex text and pictures into PNG or out of PNG and JPEG
 * data, where bad input gives an empty array or a null picture.
 */
#include "PictureTestSupport.h"

#include "textengine/objects/FTCPluginMethods.h"

#include <gtest/gtest.h>

using picturetest::firstDifference;
using picturetest::patterned;

TEST(FTCPluginMethodsTest, HexHasTwoDigitsPerByteInOrder) {
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(FTCPluginMethods::binaryToHex(QByteArray("\x00\x0f\xab\xff", 4)), "000fabff");
    EXPECT_EQ(FTCPluginMethods::binaryToHex(QByteArray()), "");
}

TEST(FTCPluginMethodsTest, PngAndJpegDecodeToPictures) {
    const auto source = patterned(9, 5);
    const QByteArray png = FTCPluginMethods::pictureToPNGString(source);
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    const auto back = FTCPluginMethods::PNGStringToPicture(png);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(firstDifference(*back, *source), "");

    // JPEG is lossy, so only the size is compared, not the pixels as for PNG.
    const auto jpeg = FTCPluginMethods::JPEGStringToPicture(source->toJPEG());
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->width(), 9);
    EXPECT_EQ(jpeg->height(), 5);
}

TEST(FTCPluginMethodsTest, MissingOrDamagedDataGivesNothing) {
    EXPECT_TRUE(FTCPluginMethods::pictureToPNGString(nullptr).isEmpty());
    EXPECT_EQ(FTCPluginMethods::PNGStringToPicture(QByteArray("not a png")), nullptr);
    EXPECT_EQ(FTCPluginMethods::JPEGStringToPicture(QByteArray()), nullptr);
    const QByteArray png = patterned(4, 4)->toPNG();
    // The PNG signature is intact here, yet half a file must give null and not a partly filled
    // picture.
    EXPECT_EQ(FTCPluginMethods::PNGStringToPicture(png.left(png.size() / 2)), nullptr);
}
