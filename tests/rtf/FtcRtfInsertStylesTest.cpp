// RTF pasted into another script, the engine's own and another program's: the styles it brings
// never change the script's own. A style whose id the script gives another style takes a new
// id and the pasted text names it; a paragraph style whose name the script has is the
// script's.
#include "textengine/document/ScriptFixture.h"

#include "textengine/document/FTInsertionOffset.h"

namespace {

class FtcRtfInsertStylesTest : public ScriptFixture {
protected:
    // A character style of control under id with name, bold or italic.
    static std::shared_ptr<FTCharacterStyle> characterStyle(FormattedText& c, int id, const char* name, bool bold) {
        auto style = std::make_shared<FTCharacterStyle>(&c, QString::fromLatin1(name));
        style->setId(id);
        style->setFontName(QStringLiteral("DejaVu Sans"));
        if (bold)
            style->setBold(true);
        else
            style->setItalic(true);
        c.getDoc()->addCharacterStyle(style);
        return style;
    }
    static std::shared_ptr<FTParagraphStyle> paragraphStyle(FormattedText& c, int id, const char* name, int alignment) {
        auto style = std::make_shared<FTParagraphStyle>(&c, QString::fromLatin1(name));
        style->setId(id);
        style->setAlignment(alignment);
        c.getDoc()->addParagraphStyle(style);
        return style;
    }
    // "loud words" in paragraph style id 3 "Title", "loud" in character style id 1 "Loud".
    QByteArray sourceRtf(const char* paragraphStyleName = "Title") {
        prepare(source);
        FTDocument& s = *source.getDoc();
        s.setText(QStringLiteral("loud words"));
        characterStyle(source, 1, "Loud", true);
        paragraphStyle(source, 3, paragraphStyleName, 2);
        s.getParagraph(0)->setParagraphStyle(3, false);
        s.getParagraph(0)->changeCharacterStyle(1, 4, 1);
        return s.getRTF(s.newInsertionOffset(0, 0), s.newInsertionOffset(0, 10)).toLatin1();
    }
    // "mine" in style id 1 "Quiet" and paragraph style id 3 "Notes", an empty line after it
    // where the caret stands.
    void target() {
        doc().setText(QStringLiteral("mine\r"));
        characterStyle(control, 1, "Quiet", false);
        paragraphStyle(control, 3, "Notes", 3);
        doc().getParagraph(0)->setParagraphStyle(3, false);
        doc().getParagraph(0)->changeCharacterStyle(1, 4, 1);
        doc().setInsertionPoint(doc().newInsertionOffset(1, 0), false);
    }
    // The character style id of the run holding text in paragraph p; -1 when none does.
    int styleOf(int p, const char* text) {
        const std::shared_ptr<FTParagraph> paragraph = doc().getParagraph(p);
        for (int i = 0; paragraph && i < paragraph->getItemCount(); ++i)
            if (auto* run = dynamic_cast<FTStyleRun*>(paragraph->getItem(i).get());
                run && toQString(run->getText(false)) == QLatin1String(text))
                return run->getCharacterStyle();
        return -1;
    }

    // The paragraph style id of paragraph p.
    int paragraphStyleOf(int p) { return doc().getParagraph(p)->getParagraphStyle(); }

    FormattedText source;
};

// A word processor's style sheet: "Heading" under the number the script gives "Notes", a
// "Notes" of its own, "Loud" under the script's "Quiet" number.
constexpr char kForeignRtf[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\ql\\f0\\fs24 Normal;}"
    "{\\s3\\qc\\b\\fs32 \\sbasedon0 Heading;}{\\s5\\ql\\i Notes;}{\\*\\cs1 \\additive \\b Loud;}}"
    "\\pard\\plain\\s3\\qc\\b\\fs32 Big {\\cs1\\b loud} head\\par\\pard\\plain\\s5\\i noted\\par}";

TEST_F(FtcRtfInsertStylesTest, TakenIdsGetNewOnes) {
    const QByteArray rtf = sourceRtf();
    target();
    ASSERT_TRUE(doc().insertRtfString(rtf));
    ASSERT_EQ(toQString(doc().getParagraph(1)->getText(false)).toStdString(), "loud words");
    // The script's own styles are as they were, its text names them.
    const auto quiet = doc().getCharacterStyle(1);
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->getStyleName().toStdString(), "Quiet");
    EXPECT_TRUE(quiet->getItalic());
    EXPECT_EQ(styleOf(0, "mine"), 1);
    EXPECT_EQ(doc().getParagraphStyle(3)->getStyleName().toStdString(), "Notes");
    EXPECT_EQ(doc().getParagraph(0)->getParagraphStyle(), 3);
    // The pasted ones came in under new ids, and the pasted text names those.
    const auto loud = doc().getCharacterStyle(QStringLiteral("Loud"));
    ASSERT_NE(loud, nullptr);
    EXPECT_NE(loud->getId(), 1);
    EXPECT_TRUE(loud->getBold());
    EXPECT_EQ(styleOf(1, "loud"), loud->getId());
    ASSERT_TRUE(doc().hasParagraphStyle(QStringLiteral("Title")));
    const auto title = doc().getParagraphStyle(QStringLiteral("Title"));
    EXPECT_NE(title->getId(), 3);
    EXPECT_EQ(doc().getParagraph(1)->getParagraphStyle(), title->getId());
}

TEST_F(FtcRtfInsertStylesTest, AStyleOfTheSameNameIsTheScripts) {
    const QByteArray rtf = sourceRtf("Notes");
    target();
    ASSERT_TRUE(doc().insertRtfString(rtf));
    // One "Notes", the script's own (right-aligned), named by both paragraphs.
    EXPECT_EQ(doc().getParagraphStyle(QStringLiteral("Notes"))->getAlignment(), 3);
    EXPECT_EQ(doc().getParagraph(1)->getParagraphStyle(), 3);
}

TEST_F(FtcRtfInsertStylesTest, AnotherProgramsStylesTakeFreeIds) {
    target();
    ASSERT_TRUE(doc().insertRtfString(QByteArray(kForeignRtf)));
    ASSERT_EQ(toQString(doc().getParagraph(1)->getText(false)).toStdString(), "Big loud head");
    ASSERT_EQ(toQString(doc().getParagraph(2)->getText(false)).toStdString(), "noted");
    const auto quiet = doc().getCharacterStyle(1);
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->getStyleName().toStdString(), "Quiet");
    EXPECT_TRUE(quiet->getItalic());
    EXPECT_FALSE(quiet->getBold());
    EXPECT_EQ(styleOf(0, "mine"), 1);
    const auto loud = doc().getCharacterStyle(QStringLiteral("Loud"));
    ASSERT_NE(loud, nullptr);
    EXPECT_NE(loud->getId(), 1);
    EXPECT_TRUE(loud->getBold());
    EXPECT_EQ(styleOf(1, "loud"), loud->getId());
    // "Notes" is the script's, right-aligned, named by its own and the pasted paragraph.
    EXPECT_EQ(doc().getParagraphStyle(3)->getStyleName().toStdString(), "Notes");
    EXPECT_EQ(doc().getParagraphStyle(QStringLiteral("Notes"))->getAlignment(), 3);
    EXPECT_EQ(paragraphStyleOf(0), 3);
    EXPECT_EQ(paragraphStyleOf(2), 3);
    ASSERT_TRUE(doc().hasParagraphStyle(QStringLiteral("Heading")));
    const auto heading = doc().getParagraphStyle(QStringLiteral("Heading"));
    EXPECT_NE(heading->getId(), 3);
    EXPECT_NE(heading->getId(), 0);
    EXPECT_EQ(heading->getAlignment(), 2);
    EXPECT_EQ(paragraphStyleOf(1), heading->getId());
    EXPECT_EQ(doc().getXML().count(QLatin1String("n=\"Notes\"")), 1);
}

// The same text pasted again names the styles the first paste brought.
TEST_F(FtcRtfInsertStylesTest, AnotherProgramsStylesPastedTwiceStayOne) {
    target();
    ASSERT_TRUE(doc().insertRtfString(QByteArray(kForeignRtf)));
    ASSERT_TRUE(doc().insertRtfString(QByteArray(kForeignRtf)));
    const QString xml = doc().getXML();
    EXPECT_EQ(xml.count(QLatin1String("n=\"Loud\"")), 1);
    EXPECT_EQ(xml.count(QLatin1String("n=\"Heading\"")), 1);
    EXPECT_EQ(xml.count(QLatin1String("n=\"Quiet\"")), 1);
    const int loud = doc().getCharacterStyle(QStringLiteral("Loud"))->getId();
    const int heading = doc().getParagraphStyle(QStringLiteral("Heading"))->getId();
    for (int p = 1; p < doc().getParagraphCount(); ++p) {
        if (toQString(doc().getParagraph(p)->getText(false)) == QLatin1String("Big loud head")) {
            EXPECT_EQ(styleOf(p, "loud"), loud) << p;
            EXPECT_EQ(paragraphStyleOf(p), heading) << p;
        }
    }
}

// A character style number the pasted text's sheet does not hold names no style of the script.
TEST_F(FtcRtfInsertStylesTest, AnUnknownStyleNumberNamesNone) {
    target();
    ASSERT_TRUE(doc().insertRtfString(QByteArray("{\\rtf1\\ansi{\\cs1 stray}\\par}")));
    EXPECT_EQ(styleOf(1, "stray"), 0);
}

TEST_F(FtcRtfInsertStylesTest, ItsOwnStylesPastedBackStayOne) {
    target();
    doc().getParagraph(0)->changeCharacterStyle(1, 4, 1);
    const QByteArray rtf = doc().getRTF(doc().newInsertionOffset(0, 0), doc().newInsertionOffset(0, 4)).toLatin1();
    ASSERT_TRUE(doc().insertRtfString(rtf));
    EXPECT_EQ(doc().getXML().count(QLatin1String("<FTCharacterStyle ")), 1);
    EXPECT_EQ(styleOf(1, "mine"), 1);
}

} // namespace
