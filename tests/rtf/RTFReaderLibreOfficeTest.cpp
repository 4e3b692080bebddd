// RTF written by LibreOffice: a small document made here (a paragraph style, bold, italic,
// colour, size, an accent, a picture) is converted by LibreOffice headless and read back.
#include "platform/Picture.h"
#include "rtf/RTFParagraphStyle.h"
#include "rtf/RTFReader.h"
#include "support/PictureTestSupport.h"
#include "support/Waiting.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Flat OpenDocument text with the picture embedded as base64. The title gets its bold, centring
// and 16 points from the named style Loud, while the words of the second paragraph get theirs from
// the automatic styles T1 to T4, so both ways of formatting are exercised.
QByteArray document() {
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:styles>
<style:style style:name="Standard" style:family="paragraph"><style:text-properties fo:font-size="12pt"/></style:style>
<style:style style:name="Loud" style:family="paragraph" style:parent-style-name="Standard">
<style:paragraph-properties fo:text-align="center"/><style:text-properties fo:font-weight="bold" fo:font-size="16pt"/></style:style>
</office:styles>
<office:automatic-styles>
<style:style style:name="T1" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="T2" style:family="text"><style:text-properties fo:font-style="italic"/></style:style>
<style:style style:name="T3" style:family="text"><style:text-properties fo:color="#ff0000"/></style:style>
<style:style style:name="T4" style:family="text"><style:text-properties fo:font-size="20pt"/></style:style>
</office:automatic-styles>
<office:body><office:text>
<text:p text:style-name="Loud">Title</text:p>
<text:p text:style-name="Standard"><text:span text:style-name="T1">Bold</text:span> <text:span text:style-name="T2">italic</text:span> <text:span text:style-name="T3">red</text:span> <text:span text:style-name="T4">big</text:span> café</text:p>
<text:p text:style-name="Standard"><draw:frame draw:name="p1" text:anchor-type="as-char" svg:width="0.4in" svg:height="0.3in"><draw:image><office:binary-data>)")
        + testsupport::solidPng(4, 3, Color(255, 0, 0)).toBase64() + QByteArray(R"(</office:binary-data></draw:image></draw:frame></text:p>
</office:text></office:body></office:document>
)");
}

// A copy of the style at the moment a text arrived, since the reader's current style changes as
// parsing goes on.
struct Seen {
    QString text;
    bool bold = false, italic = false;
    int size = 0;
    Color colour;
};

TEST(RTFReaderLibreOffice, ReadsConvertedDocument) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice not found (package libreoffice-writer-nogui): LibreOffice RTF not tested";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = dir.filePath(QStringLiteral("sample.fodt"));
    {
        // The inner block closes the file, so its contents are on disk before LibreOffice starts.
        QFile f(input);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(document());
    }
    const QString out = dir.filePath(QStringLiteral("out"));
    QProcess process;
    process.setProgram(soffice);
    // The private profile keeps the conversion apart from a LibreOffice that is already running.
    process.setArguments({QStringLiteral("-env:UserInstallation=")
                              + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                          QStringLiteral("rtf"), QStringLiteral("--outdir"), out, input});
    // Joins error output with normal output, so the one readAll in the message below shows both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!testsupport::waitForExit(process))
        FAIL() << "LibreOffice did not finish within its CPU bound";
    // LibreOffice keeps the base name: sample.fodt becomes sample.rtf.
    QFile rtfFile(out + QStringLiteral("/sample.rtf"));
    ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly)) << process.readAll().toStdString();
    const QByteArray rtf = rtfFile.readAll();

    RTFReader reader(false);
    std::vector<Seen> texts;
    // Starts with one open paragraph, and every paragraph end opens another; three ends thus leave
    // four entries, the last one empty.
    QStringList paragraphs{QString()};
    std::vector<int> alignments;
    std::vector<std::shared_ptr<Picture>> pictures;
    std::pair<int, int> goal;
    auto add = [&](const QString& t) {
        const RTFStyleAttributes& s = reader.getCurrentStyle();
        texts.push_back({t, s.bold, s.italic, s.fontSize, s.textColor});
        paragraphs.back() += t;
    };
    // Text reported while the picture flag is set does not belong to the sentence and is left out.
    reader.TextSegment = [&](const QString& t) {
        if (!reader.getPictureFlag())
            add(t);
    };
    // Escaped characters come through an event of their own, so the é may arrive apart from "caf";
    // appending both to the open paragraph gives "café".
    reader.EscapedCharacter = add;
    // The alignment is read as the paragraph ends, while its attributes are still the current
    // ones.
    reader.NewParagraph = [&] {
        alignments.push_back(static_cast<int>(reader.getCurrentParagraphAttributes().alignment));
        paragraphs << QString();
    };
    reader.AddPicture = [&](std::shared_ptr<Picture> p) {
        pictures.push_back(p);
        // Goal sizes are read inside the event, while they still belong to this picture.
        goal = {reader.getPictureGoalWidth(), reader.getPictureGoalHeight()};
    };
    reader.parse(rtf);

    // The third entry is empty because its paragraph holds just the picture.
    EXPECT_EQ(QStringList({QStringLiteral("Title"), QString::fromUtf8("Bold italic red big café"), QString(), QString()}),
              paragraphs);
    ASSERT_GE(alignments.size(), 2u);
    // The reader's attributes count centred as 1, whereas the paragraph style checked at the end
    // counts it as 2.
    EXPECT_EQ(1, alignments[0]) << "the styled paragraph is centred";
    EXPECT_EQ(0, alignments[1]);
    // Returns the first piece whose text matches exactly. If there is none, it records a failure
    // and returns a default value, so the remaining checks still run.
    auto find = [&](const char* t) {
        for (const Seen& s : texts)
            if (s.text == QLatin1String(t))
                return s;
        ADD_FAILURE() << "no text " << t;
        return Seen{};
    };
    const Seen title = find("Title");
    EXPECT_TRUE(title.bold);
    // The 16 points come from Loud; RTF itself stores sizes in half-points.
    EXPECT_EQ(16, title.size);
    EXPECT_TRUE(find("Bold").bold);
    EXPECT_FALSE(find("Bold").italic);
    EXPECT_TRUE(find("italic").italic);
    EXPECT_FALSE(find("italic").bold);
    EXPECT_EQ(Color(255, 0, 0), find("red").colour);
    EXPECT_EQ(20, find("big").size);
    // T1 sets no size, so the 12 points come from Standard.
    EXPECT_EQ(12, find("Bold").size);

    ASSERT_EQ(1u, pictures.size());
    // The picture keeps its own 4 by 3 pixels; the frame size shows up in the goals instead.
    EXPECT_EQ(4, pictures[0]->width());
    EXPECT_EQ(3, pictures[0]->height());
    EXPECT_EQ(Color(255, 0, 0), pictures[0]->pixel(1, 1));
    // Goals are in twips, 1440 to the inch: 0.4 gives 576 and 0.3 gives 432.
    EXPECT_EQ(576, goal.first) << "0.4 inch";
    EXPECT_EQ(432, goal.second) << "0.3 inch";

    // Looked up by name, because the style's number in the RTF is chosen by LibreOffice.
    std::shared_ptr<RTFParagraphStyle> loud;
    for (const auto& s : reader.getParagraphStyles())
        if (s->getStyleName() == QLatin1String("Loud"))
            loud = s;
    ASSERT_TRUE(loud);
    // Checks that the entry itself defines bold, and not just that the value happens to be true.
    EXPECT_TRUE(loud->isBoldDefined() && loud->getBold());
    EXPECT_EQ(2, loud->getAlignment());
    EXPECT_EQ(16, loud->getFontSize());
}

} // namespace
