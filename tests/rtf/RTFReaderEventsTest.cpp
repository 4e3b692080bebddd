// Reader behaviour that fixtures show poorly: style replay, nesting limits, picture kinds
// decoded from data made here, and a reader whose events nobody answers.
#include "RTFReaderTrace.h"
#include "platform/Picture.h"
#include "rtf/RTFUtilities.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// RTF carries picture bytes as hexadecimal digits unless a \bin word says otherwise.
QByteArray hex(const QByteArray& data) { return data.toHex(); }

// The pictures that one parse adds.
std::vector<std::shared_ptr<Picture>> picturesOf(const QByteArray& rtf) {
    RTFReader reader(false);
    std::vector<std::shared_ptr<Picture>> pictures;
    // Must be set before parse, since pictures are delivered while the text is being read.
    reader.AddPicture = [&](std::shared_ptr<Picture> p) { pictures.push_back(p); };
    reader.parse(rtf);
    return pictures;
}

// Encodes the image in memory; the result stays empty if Qt can't write the format.
QByteArray imageFile(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

QImage filled(int w, int h, QColor c) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// With replay on, the stylesheet entry acts as if its words stood in the text: \fs28 is in
// half-points and gives fs=14, and \qc gives al=1. With replay off, \s1 leaves the text plain.
TEST(RTFReaderStyles, ReplayOnlyWhenAsked) {
    const QByteArray rtf = "{\\rtf1{\\stylesheet{\\s1\\qc\\b\\fs28 Heading;}}\\s1 A\\par}";
    const QString applied = rtftrace::traceOf(rtf, true);
    EXPECT_NE(-1, applied.indexOf("text \"A\" [fs=14 b]")) << applied.toStdString();
    EXPECT_NE(-1, applied.indexOf("par {al=1}")) << applied.toStdString();
    const QString plain = rtftrace::traceOf(rtf, false);
    EXPECT_NE(-1, plain.indexOf("text \"A\" []")) << plain.toStdString();
}

TEST(RTFReaderStyles, ReplayOfEntriesNamingEntriesEnds) {
    // Entry 6 names 7 and entry 7 names 6 five times, so unlimited replay would not end. The
    // expected list holds just b: entry 7's italic does not reach the text.
    const QByteArray rtf = "{\\rtf1{\\stylesheet{\\s6\\s7\\b Loop;}{\\s7\\s6\\s6\\s6\\s6\\i Back;}}\\s6 A}";
    const QString trace = rtftrace::traceOf(rtf, true);
    EXPECT_NE(-1, trace.indexOf("text \"A\" [b]")) << trace.toStdString();
}

TEST(RTFReaderGroups, DeepNestingKeepsOuterState) {
    QByteArray rtf = "{\\rtf1 ";
    // The x stands 50000 groups deep and is bold; once these groups close, y must be plain again
    // and the level back at 0.
    rtf += QByteArray(50000, '{') + "\\b x" + QByteArray(50000, '}') + " y}";
    RTFReader reader(false);
    QStringList texts;
    // The style is asked for inside the event, while it still belongs to the reported text.
    reader.TextSegment = [&](const QString& t) {
        texts << t + (reader.getCurrentStyle().bold ? "/b" : "");
    };
    reader.parse(rtf);
    EXPECT_EQ(QStringList({"x/b", " y"}), texts);
    EXPECT_EQ(0, reader.getStackLevel());
}

TEST(RTFReaderGroups, UnansweredEventsCostNothing) {
    RTFReader reader(false);
    // Includes a picture whose data is no valid PNG, so the failed decode must also pass with no
    // handler set.
    reader.parse(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 T;}}\\f0 \\u233?\\'e9{\\pict\\pngblip 00}\\par x}"));
    EXPECT_EQ(0, reader.getStackLevel());
    EXPECT_EQ(QByteArray("x"), reader.getLastText());
}

TEST(RTFReaderGroups, TextInputReadAsItsBytes) {
    RTFReader reader(false);
    QStringList texts;
    reader.TextSegment = [&](const QString& t) { texts << t; };
    reader.parse(QString::fromUtf8("{\\rtf1\\ansi caf\u00e9\\par x}"));
    // Characters U+0093 and U+0094 stand for the bytes 0x93 and 0x94, which are curly quotes in
    // Windows-1252. The same reader parses twice, and the second text must not be affected by the
    // first.
    reader.parse(QString::fromLatin1("{\\rtf1\\ansi \x93q\x94}"));
    EXPECT_EQ(QStringList({QString::fromUtf8("café"), "x", QString::fromUtf8("“q”")}), texts);
}

TEST(RTFReaderGroups, AddedSkipWordSkipsItsGroup) {
    RTFReader reader(false);
    reader.addSkipGroup("\\footnote");
    QStringList seen;
    reader.TextSegment = [&](const QString& t) { seen << t; };
    reader.SkippedGroup = [&](const QByteArray& g) { seen << "skipped " + QString::fromLatin1(g); };
    // The word skips a group only when it opens it: after \b it has no effect. The skipped text is
    // handed over from the word up to and including the closing brace.
    reader.parse(QByteArrayLiteral("{\\rtf1 {A{\\footnote note}B}{\\b\\footnote not skipped}}"));
    EXPECT_EQ(QStringList({"A", "skipped \\footnote note}", "B", "not skipped"}), seen);
    EXPECT_EQ(QString(), reader.lookUpStyle("s1"));
}

TEST(RTFReaderPictures, JpegDecodes) {
    const QByteArray data = imageFile(filled(6, 4, Qt::blue), "JPEG");
    ASSERT_FALSE(data.isEmpty());
    // The declared 60 by 40 differs from the real 6 by 4, so the checks show that the decoded size
    // is used.
    const auto pictures = picturesOf("{\\rtf1 {\\pict\\jpegblip\\picw60\\pich40 " + hex(data) + "}}");
    ASSERT_EQ(1u, pictures.size());
    EXPECT_EQ(6, pictures[0]->width());
    EXPECT_EQ(4, pictures[0]->height());
    // JPEG is lossy, so blue is checked against a threshold and not for exactly 255.
    EXPECT_GT(pictures[0]->pixel(2, 2).blue, 200);
}

TEST(RTFReaderPictures, OtherKindsFramedByPixelSize) {
    const QByteArray bmp = hex(imageFile(filled(3, 2, Qt::red), "BMP"));
    // Drawn unscaled into a picture of \picw by \pich.
    auto pictures = picturesOf("{\\rtf1 {\\pict\\wbitmap\\picw5\\pich4 " + bmp + "}}");
    ASSERT_EQ(1u, pictures.size());
    EXPECT_EQ(5, pictures[0]->width());
    EXPECT_EQ(4, pictures[0]->height());
    // The 3 by 2 image fills the top left corner, so (2, 1) is its last red pixel and (4, 3) lies
    // in the white remainder.
    EXPECT_EQ(Color(255, 0, 0), pictures[0]->pixel(2, 1));
    EXPECT_EQ(Color::white(), pictures[0]->pixel(4, 3));
    // Without both sizes, or with sizes beyond the limits, the picture keeps its own.
    for (const QByteArray& sizes : {QByteArray("\\picw5"), QByteArray("\\picw100000\\pich100000")}) {
        pictures = picturesOf("{\\rtf1 {\\pict\\dibitmap" + sizes + " " + bmp + "}}");
        ASSERT_EQ(1u, pictures.size()) << sizes.constData();
        EXPECT_EQ(3, pictures[0]->width()) << sizes.constData();
    }
}

TEST(RTFReaderPictures, PngKeepsItsOwnSize) {
    const QByteArray png = hex(imageFile(filled(3, 2, Qt::green), "PNG"));
    const auto pictures = picturesOf("{\\rtf1 {\\pict\\pngblip\\picw100\\pich50 " + png + "}}");
    ASSERT_EQ(1u, pictures.size());
    EXPECT_EQ(3, pictures[0]->width());
    EXPECT_EQ(2, pictures[0]->height());
}

TEST(RTFReaderPictures, DeclaredSizeBeyondLimitsRefused) {
    // A PNG header that declares 20000 x 20000 pixels: refused before decoding.
    QByteArray png = imageFile(filled(1, 1, Qt::red), "PNG");
    // 20000 as a big-endian 32-bit number: 0x4E20.
    const uchar side[4] = {0x00, 0x00, 0x4E, 0x20};
    // In a PNG, 8 signature bytes, a 4 byte length and a 4 byte type come before the width at
    // offset 16; the height follows at 20.
    png.replace(16, 4, reinterpret_cast<const char*>(side), 4);
    png.replace(20, 4, reinterpret_cast<const char*>(side), 4);
    EXPECT_TRUE(picturesOf("{\\rtf1 {\\pict\\pngblip " + hex(png) + "}}").empty());
    // The same data under another kind word must be refused as well.
    EXPECT_TRUE(picturesOf("{\\rtf1 {\\pict\\wmetafile8 " + hex(png) + "}}").empty());
}

TEST(RTFReaderPictures, GoalsReadDuringAddPicture) {
    const QByteArray png = hex(imageFile(filled(2, 2, Qt::red), "PNG"));
    RTFReader reader(false);
    std::vector<std::pair<int, int>> goals;
    reader.AddPicture = [&](std::shared_ptr<Picture>) {
        goals.emplace_back(reader.getPictureGoalWidth(), reader.getPictureGoalHeight());
    };
    // The second picture has a negative width goal and no height goal; both must read 0, not the
    // 600 and 300 of the picture before it.
    reader.parse("{\\rtf1 {\\pict\\pngblip\\picwgoal600\\pichgoal300 " + png + "}{\\pict\\pngblip\\picwgoal-5 " + png
                 + "}}");
    const std::vector<std::pair<int, int>> expected = {{600, 300}, {0, 0}};
    EXPECT_EQ(expected, goals);
}

} // namespace
