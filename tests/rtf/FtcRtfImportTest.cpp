// RTF into a document: whole loads (setRTF), insertion at the caret (insertRtfString),
// attributes, pictures, styles, page setup, round trips through the writer, hostile input.
#include "textengine/document/ScriptFixture.h"

#include "platform/RuntimeException.h"
#include "rtf/FtcRtfReader.h"
#include "textengine/document/FTInsertionOffset.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/paragraph/FTTabStop.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QStringList>

namespace {

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(ORLENTA_TEST_DATA "/rtf-import/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QString number(double v) { return QString::number(v, 'g', 6); }

// A run as 'text'{flags size font colour}, a tab as TAB, a picture as PIC(w x h).
QString item(FTObject* object) {
    if (auto* run = dynamic_cast<FTStyleRun*>(object)) {
        QString flags;
        if (run->bold)
            flags += QLatin1Char('b');
        if (run->italic)
            flags += QLatin1Char('i');
        if (run->underline)
            flags += QLatin1Char('u');
        if (run->strikeThrough)
            flags += QLatin1Char('s');
        if (run->scriptLevel != 0)
            flags += QStringLiteral("^%1").arg(run->scriptLevel);
        QString out = QLatin1Char('\'') + toQString(run->getText(false)) + QStringLiteral("'{");
        if (!flags.isEmpty())
            out += flags + QLatin1Char(' ');
        out += QString::number(run->fontSize());
        out += QLatin1Char(' ') + run->font();
        if (!(run->textColor == Color::black()))
            out += QStringLiteral(" %1,%2,%3").arg(run->textColor.red).arg(run->textColor.green).arg(run->textColor.blue);
        return out + QLatin1Char('}');
    }
    if (auto* picture = dynamic_cast<FTPicture*>(object)) {
        int w = 0, h = 0;
        picture->getCurrentSize(w, h);
        return QStringLiteral("PIC(%1x%2)").arg(w).arg(h);
    }
    if (dynamic_cast<FTTab*>(object))
        return QStringLiteral("TAB");
    return QStringLiteral("?");
}

// Runs that hold nothing are left out: where the reader leaves empty runs is no one's concern.
QString items(const FTParagraph& p) {
    QStringList out;
    for (int i = 0; i < p.getItemCount(); ++i) {
        const auto object = p.getItem(i);
        if (auto* run = dynamic_cast<FTStyleRun*>(object.get()); run && run->getLength() == 0)
            continue;
        out << item(object.get());
    }
    return out.join(QLatin1Char(' '));
}

QString attributes(FTParagraph& p) {
    QString out = QStringLiteral("a=%1 ls=%2 bs=%3 as=%4 lm=%5 rm=%6 fi=%7")
                      .arg(p.getAlignment())
                      .arg(number(p.getLineSpacing()), number(p.getBeforeParagraphSpace()),
                           number(p.getAfterParagraphSpace()), number(p.getLeftMargin()),
                           number(p.getRightMargin()), number(p.getFirstIndent()));
    if (p.getPageBreak())
        out += QStringLiteral(" pb");
    QStringList stops;
    for (const auto& stop : p.getTabStops()) {
        if (!stop->isDefault())
            stops << QStringLiteral("%1:%2").arg(stop->getTabType()).arg(number(stop->getTabStop()));
    }
    if (!stops.isEmpty())
        out += QStringLiteral(" ts=") + stops.join(QLatin1Char(' '));
    return out;
}

QByteArray pictureHex(const char* format) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toHex();
}

} // namespace

class FtcRtfImportTest : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        doc().deleteAll();
    }
    // "text|text" of every paragraph.
    std::string texts(FTDocument& d) {
        QStringList out;
        for (const auto& p : d.paragraphs)
            out << toQString(p->getText(false));
        return out.join(QLatin1Char('|')).toStdString();
    }
    std::string texts() { return texts(doc()); }
    std::string itemsOf(int index) { return items(*doc().getParagraph(index)).toStdString(); }
    std::string attributesOf(int index) { return attributes(*doc().getParagraph(index)).toStdString(); }
    std::string caret() { return doc().getInsertionPoint()->getOffset().dump().toStdString(); }
    // The paragraph xxyy with the caret after xx, its own attributes marked by alignment 3.
    void caretInXxyy(int offset) {
        doc().clearParagraphs();
        auto p = doc().addNewParagraph(nullptr);
        p->addText(toText(QStringLiteral("xxyy")), -1);
        p->updatePositions(true);
        p->setAlignment(3);
        p->setLeftMargin(0.25);
        doc().setInsertionPoint(0, offset, false);
    }
};

TEST_F(FtcRtfImportTest, SetRTFParagraphCount) {
    struct Case {
        const char* name;
        const char* rtf;
        std::string texts;
    };
    const std::vector<Case> cases = {
        {"two paragraphs", "{\\rtf1\\ansi A\\par B}", "A|B"},
        // The last mark closes the last paragraph, as writers end documents.
        {"trailing par closes the last", "{\\rtf1\\ansi A\\par B\\par}", "A|B"},
        {"trailing empty paragraph", "{\\rtf1\\ansi A\\par\\par }\n", "A|"},
        {"older form: last without mark", "{\\rtf1\\ansi{\\pard A\\par}{\\pard }}", "A|"},
        {"escaped backslash is text", "{\\rtf1\\ansi A\\par B\\\\par}", "A|B\\par"},
        {"empty body", "{\\rtf1\\ansi }", ""},
        {"only par", "{\\rtf1\\ansi \\par}", ""},
    };
    for (const Case& c : cases) {
        control.setRTF(QByteArray(c.rtf));
        EXPECT_EQ(texts(), c.texts) << c.name;
        EXPECT_EQ(caret(), "(0, 0, true)") << c.name;
    }
}

TEST_F(FtcRtfImportTest, SetRTFReplacesContent) {
    doc().insertRtfString(QByteArray("{\\rtf1 old\\par old}"));
    control.setRTF(QStringLiteral("{\\rtf1\\ansi new}"));
    EXPECT_EQ(texts(), "new");
    EXPECT_EQ(control.inhibitUpdates, false);
}

TEST_F(FtcRtfImportTest, CharacterAttributes) {
    control.setRTF(fixture("character-attributes.rtf"));
    ASSERT_EQ(doc().getParagraphCount(), 3);
    EXPECT_EQ(itemsOf(0), "'plain '{12 Times New Roman} 'bold'{b 12 Times New Roman} ' '{12 Times New Roman} "
                          "'italic'{i 12 Times New Roman} ' '{12 Times New Roman} 'under'{u 12 Times New Roman} "
                          "' none'{12 Times New Roman} ' '{12 Times New Roman} 'struck'{s 12 Times New Roman}");
    EXPECT_EQ(itemsOf(1), "'big '{18 Arial} 'small'{8 Arial} ' '{18 Arial} 'red'{18 Arial 255,0,0} ' '{18 Arial} "
                          "'blue bold'{b 18 Arial 0,0,255} ' '{18 Arial} 'up'{^1 11 Arial}");
    EXPECT_EQ(texts(), "plain bold italic under none struck|big small red blue bold up|caf\u00e9 \u20ac");
}

TEST_F(FtcRtfImportTest, ParagraphAttributes) {
    control.setRTF(fixture("paragraph-attributes.rtf"));
    ASSERT_EQ(doc().getParagraphCount(), 5);
    EXPECT_EQ(attributesOf(0), "a=2 ls=1.5 bs=0.166667 as=0.0833333 lm=0 rm=0 fi=0");
    EXPECT_EQ(attributesOf(1), "a=3 ls=1 bs=0 as=0 lm=0.5 rm=0.25 fi=-0.25");
    EXPECT_EQ(attributesOf(2), "a=1 ls=1 bs=0 as=0 lm=0 rm=0 fi=0");
    EXPECT_EQ(attributesOf(3), "a=1 ls=1 bs=0 as=0 lm=0 rm=0 fi=0 ts=1:0.5 1:1.5");
    EXPECT_EQ(itemsOf(3), "'a'{12 Arial} TAB 'b'{12 Arial} TAB 'c'{12 Arial}");
    EXPECT_EQ(attributesOf(4), "a=1 ls=1 bs=0 as=0 lm=0 rm=0 fi=0 pb");
}

TEST_F(FtcRtfImportTest, AlignmentAndSpacingWords) {
    struct Case {
        const char* words;
        std::string attributes;
    };
    const std::vector<Case> cases = {
        {"\\qc", "a=2 ls=1 bs=0 as=0 lm=0 rm=0 fi=0"},
        {"\\qf", "a=1 ls=1 bs=0 as=0 lm=0 rm=0 fi=0"},
        {"", "a=1 ls=1 bs=0 as=0 lm=0 rm=0 fi=0"},
        {"\\sl360", "a=1 ls=1.5 bs=0 as=0 lm=0 rm=0 fi=0"},
        {"\\sl0", "a=1 ls=1 bs=0 as=0 lm=0 rm=0 fi=0"},
        {"\\sl-240", "a=1 ls=1 bs=0 as=0 lm=0 rm=0 fi=0"},
        {"\\li-720", "a=1 ls=1 bs=0 as=0 lm=0 rm=0 fi=0"},
        // Margins wider than the text width are cleared as the alignment allows.
        {"\\qc\\li5000\\ri5000", "a=2 ls=1 bs=0 as=0 lm=0 rm=0 fi=0"},
    };
    for (const Case& c : cases) {
        control.setRTF(QByteArray("{\\rtf1\\ansi\\pard") + c.words + " x}");
        EXPECT_EQ(attributesOf(0), c.attributes) << c.words;
    }
}

TEST_F(FtcRtfImportTest, SpecialCharacters) {
    struct Case {
        const char* body;
        std::string items;
    };
    const std::vector<Case> cases = {
        {"a\\tab b", "'a'{12 Arial} TAB 'b'{12 Arial}"},
        {"a\\~b", "'a'{12 Arial} '\u00a0'{12 Arial} 'b'{12 Arial}"},
        {"a\\_b", "'a'{12 Arial} '\u2011'{12 Arial} 'b'{12 Arial}"},
        {"a\\-b", "'a'{12 Arial} 'b'{12 Arial}"},
        {"a\\'0d\\'0ab", "'a'{12 Arial} 'b'{12 Arial}"},
    };
    for (const Case& c : cases) {
        control.setRTF(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ") + c.body + "}");
        ASSERT_EQ(doc().getParagraphCount(), 1) << c.body;
        EXPECT_EQ(itemsOf(0), c.items) << c.body;
    }
    // A tab word alone is an empty run, a tab and an empty run.
    control.setRTF(QByteArray("{\\rtf1\\ansi \\tab}"));
    EXPECT_EQ(itemsOf(0), "TAB");
    EXPECT_EQ(doc().getParagraph(0)->getLength(), 1);
}

TEST_F(FtcRtfImportTest, EmptyParagraphTakesCharacterState) {
    control.setRTF(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}} a\\par\\f0\\fs48\\b\\par b}"));
    ASSERT_EQ(doc().getParagraphCount(), 3);
    auto empty = doc().getParagraph(1);
    ASSERT_GE(empty->getItemCount(), 1);
    auto* run = dynamic_cast<FTStyleRun*>(empty->getItem(0).get());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->fontSize(), 24);
    EXPECT_TRUE(run->bold);
    EXPECT_EQ(run->font().toStdString(), "Times New Roman");
}

TEST_F(FtcRtfImportTest, PngAndJpegPictures) {
    for (const char* format : {"PNG", "JPEG"}) {
        const QByteArray word = QByteArray(format) == "PNG" ? "\\pngblip" : "\\jpegblip";
        control.setRTF("{\\rtf1\\ansi one{\\pict" + word + "\\picw8\\pich6 " + pictureHex(format) + "}two}");
        ASSERT_EQ(doc().getParagraphCount(), 1) << format;
        EXPECT_EQ(itemsOf(0), "'one'{12 Arial} PIC(8x6) 'two'{12 Arial}") << format;
        EXPECT_EQ(doc().getParagraph(0)->getLength(), 7) << format;
        FTPicture* picture = nullptr;
        for (int i = 0; i < doc().getParagraph(0)->getItemCount() && !picture; ++i)
            picture = dynamic_cast<FTPicture*>(doc().getParagraph(0)->getItem(i).get());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getOriginalPicture()->pixel(1, 1), Color(10, 200, 30)) << format;
    }
}

TEST_F(FtcRtfImportTest, PictureGoalSizeAndCaret) {
    // Shown at 16 x 12 pixels (320 x 240 twips); the caret stands behind the picture.
    doc().insertRtfString("{\\rtf1\\ansi{\\pict\\pngblip\\picwgoal320\\pichgoal240 " + pictureHex("PNG") + "}}");
    EXPECT_EQ(itemsOf(0), "PIC(16x12)");
    EXPECT_EQ(caret(), "(0, 1, false)");
}

TEST_F(FtcRtfImportTest, PicturesLeftOutWhenNotAllowed) {
    control.AllowPictures = false;
    doc().insertRtfString("{\\rtf1\\ansi a{\\pict\\pngblip " + pictureHex("PNG") + "}b\\par c}");
    EXPECT_EQ(texts(), "ab|c");
    EXPECT_EQ(itemsOf(0), "'a'{12 Arial} 'b'{12 Arial}");
    EXPECT_EQ(caret(), "(1, 1, false)");
}

TEST_F(FtcRtfImportTest, BrokenPictureDataIsNoText) {
    control.setRTF(QByteArray("{\\rtf1\\ansi a{\\pict\\pngblip 0123456789abcdef}b}"));
    EXPECT_EQ(texts(), "ab");
}

TEST_F(FtcRtfImportTest, PageSetup) {
    control.setRTF(QByteArray("{\\rtf1\\ansi x}"));
    EXPECT_DOUBLE_EQ(doc().getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(doc().getPageHeight(), 11.0);
    EXPECT_DOUBLE_EQ(doc().getLeftMargin(), 1.0);
    EXPECT_DOUBLE_EQ(doc().getBottomMargin(), 1.0);

    control.setRTF(fixture("styles-page.rtf"));
    EXPECT_NEAR(doc().getPageWidth(), 8.27, 0.005);
    EXPECT_NEAR(doc().getPageHeight(), 11.69, 0.005);
    EXPECT_DOUBLE_EQ(doc().getLeftMargin(), 0.5);
    EXPECT_DOUBLE_EQ(doc().getRightMargin(), 0.75);
    EXPECT_DOUBLE_EQ(doc().getTopMargin(), 1.0);
    EXPECT_DOUBLE_EQ(doc().getBottomMargin(), 0.5);

    // An insertion keeps the page setup, whatever the RTF says.
    doc().insertRtfString(QByteArray("{\\rtf1\\paperw20000\\margl3000 y}"));
    EXPECT_NEAR(doc().getPageWidth(), 8.27, 0.005);
    EXPECT_DOUBLE_EQ(doc().getLeftMargin(), 0.5);

    // Hostile page words still leave a page with a text area.
    control.setRTF(QByteArray("{\\rtf1\\paperw999999999\\paperh-5\\margl999999999\\margr999999999 z}"));
    EXPECT_LE(doc().getPageWidth(), 200.0);
    EXPECT_DOUBLE_EQ(doc().getPageHeight(), 11.0);
    EXPECT_GE(doc().getMarginWidth(), 1.0 - 1e-9);
}

TEST_F(FtcRtfImportTest, StylesheetStylesRegistered) {
    auto old = std::make_shared<FTParagraphStyle>(&control, QStringLiteral("Heading"));
    doc().addParagraphStyle(old);
    control.setRTF(fixture("styles-page.rtf"));
    const auto heading = doc().getParagraphStyle(QStringLiteral("Heading"));
    ASSERT_NE(heading, nullptr);
    EXPECT_NE(heading, old);
    EXPECT_EQ(heading->getAlignment(), 2);
    EXPECT_TRUE(heading->getBold());
    // Body "\s" words do not style paragraphs; the runs keep their character style number.
    EXPECT_EQ(texts(), "Title|text cue end");
    EXPECT_EQ(itemsOf(1), "'text '{12 Arial} 'cue'{i 10 Arial} ' end'{12 Arial}");
    FTStyleRun* cueRun = nullptr;
    auto p = doc().getParagraph(1);
    for (int i = 0; i < p->getItemCount(); ++i) {
        auto* run = dynamic_cast<FTStyleRun*>(p->getItem(i).get());
        if (run && toQString(run->getText(false)) == QLatin1String("cue"))
            cueRun = run;
    }
    ASSERT_NE(cueRun, nullptr);
    EXPECT_EQ(cueRun->getCharacterStyle(), 3);
}

TEST_F(FtcRtfImportTest, InsertEmptyStringDoesNothing) {
    doc().insertRtfString(QByteArray("{\\rtf1 ab}"));
    doc().clearDirtyParagraphs();
    EXPECT_FALSE(doc().insertRtfString(QByteArray()));
    EXPECT_FALSE(doc().insertRtfString(QString()));
    EXPECT_EQ(texts(), "ab");
    EXPECT_FALSE(doc().hasDirtyParagraphs());
}

TEST_F(FtcRtfImportTest, InsertIntoParagraphAfterText) {
    caretInXxyy(2);
    EXPECT_TRUE(doc().insertRtfString(QByteArray("{\\rtf1\\ansi\\pard\\qc A\\par\\pard\\qr\\li1440 B}")));
    EXPECT_EQ(texts(), "xxA|Byy");
    EXPECT_EQ(attributesOf(0), "a=3 ls=1 bs=0 as=0.15 lm=0.25 rm=0 fi=0");
    EXPECT_EQ(attributesOf(1), "a=3 ls=1 bs=0 as=0 lm=1 rm=0 fi=0");
    EXPECT_EQ(caret(), "(1, 1, false)");
}

TEST_F(FtcRtfImportTest, InsertAtParagraphStart) {
    caretInXxyy(0);
    doc().insertRtfString(QByteArray("{\\rtf1\\ansi\\pard\\qc A\\par\\pard B}"));
    EXPECT_EQ(texts(), "A|Bxxyy");
    EXPECT_EQ(attributesOf(0), "a=2 ls=1 bs=0 as=0 lm=0 rm=0 fi=0");
    EXPECT_EQ(attributesOf(1), "a=1 ls=1 bs=0 as=0 lm=0 rm=0 fi=0");
    EXPECT_EQ(caret(), "(1, 1, false)");
}

TEST_F(FtcRtfImportTest, InsertWithoutParagraphEnd) {
    caretInXxyy(2);
    doc().insertRtfString(QByteArray("{\\rtf1\\ansi\\pard\\qc AB}"));
    EXPECT_EQ(texts(), "xxAByy");
    EXPECT_EQ(attributesOf(0), "a=3 ls=1 bs=0 as=0.15 lm=0.25 rm=0 fi=0");
    EXPECT_EQ(caret(), "(0, 4, false)");

    caretInXxyy(0);
    doc().insertRtfString(QByteArray("{\\rtf1\\ansi\\pard\\qc AB}"));
    EXPECT_EQ(texts(), "ABxxyy");
    EXPECT_EQ(attributesOf(0), "a=2 ls=1 bs=0 as=0 lm=0 rm=0 fi=0");
}

TEST_F(FtcRtfImportTest, InsertReplacesSelection) {
    caretInXxyy(0);
    doc().setPageSize(5, 7);
    doc().selectSegment(0, 1, 0, 3);
    doc().insertRtfString(QByteArray("{\\rtf1\\paperw20000 Q}"));
    EXPECT_EQ(texts(), "xQy");
    EXPECT_DOUBLE_EQ(doc().getPageWidth(), 5.0);
    EXPECT_DOUBLE_EQ(doc().getPageHeight(), 7.0);
}

TEST_F(FtcRtfImportTest, WriterOutputRoundTrips) {
    QFile file(QStringLiteral(ORLENTA_TEST_DATA "/script-styles-tabs-picture.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    doc().setXML(QString::fromUtf8(file.readAll()));
    // Mixed content the fixture lacks: several paragraphs, a trailing empty one, sizes.
    auto p = doc().addNewParagraph(nullptr);
    p->addText(toText(QStringLiteral("left\tover")), -1);
    p->setLeftMargin(0.5);
    p->setFirstIndent(-0.25);
    p->setLineSpacing(2);
    p->changeSize(1, 4, 30);
    p->changeStyle(6, 9, 4, true);
    doc().addNewParagraph(nullptr);
    const QString rtf = doc().getRTF();

    FormattedText other;
    prepare(other);
    other.setRTF(rtf);
    FTDocument& copy = *other.getDoc();
    ASSERT_EQ(copy.getParagraphCount(), doc().getParagraphCount());
    for (int i = 0; i < doc().getParagraphCount(); ++i) {
        auto& mine = *doc().getParagraph(i);
        auto& theirs = *copy.getParagraph(i);
        // Escapes arrive as runs of their own; merged, the runs must be the original ones.
        theirs.optimizeParagraph();
        mine.optimizeParagraph();
        EXPECT_EQ(toQString(theirs.getText(false)), toQString(mine.getText(false))) << i;
        EXPECT_EQ(items(theirs).toStdString(), items(mine).toStdString()) << i;
        // Tab stop types other than 1 are not kept by RTF; alignment, spacing and indents are.
        EXPECT_EQ(attributes(theirs).section(QStringLiteral(" ts="), 0, 0).toStdString(),
                  attributes(mine).section(QStringLiteral(" ts="), 0, 0).toStdString())
            << i;
    }
    EXPECT_DOUBLE_EQ(copy.getLeftMargin(), doc().getLeftMargin());
    EXPECT_DOUBLE_EQ(copy.getTopMargin(), doc().getTopMargin());
    EXPECT_DOUBLE_EQ(copy.getPageWidth(), doc().getPageWidth());
    EXPECT_NE(copy.getParagraphStyle(QStringLiteral("Heading")), nullptr);
}

TEST_F(FtcRtfImportTest, HostileInputStaysBounded) {
    std::vector<QByteArray> inputs = {fixture("hostile.rtf")};
    inputs.push_back("{\\rtf1 " + QByteArray(200000, '{') + "x" + QByteArray(10, '}'));
    inputs.push_back("{\\rtf1 " + QByteArray(100000, '}') + "y\\par z");
    QByteArray tabs = "{\\rtf1\\pard";
    for (int i = 0; i < 50000; ++i)
        tabs += "\\tx" + QByteArray::number(i * 7 % 9000);
    inputs.push_back(tabs + " a\\tab b}");
    inputs.push_back("not rtf at all\r\n\\par{\\*\\unknown}");
    for (const QByteArray& input : inputs) {
        control.setRTF(input);
        ASSERT_GE(doc().getParagraphCount(), 1);
        for (const auto& paragraph : doc().paragraphs) {
            EXPECT_GE(paragraph->getLeftMargin(), 0.0);
            EXPECT_LE(static_cast<int>(paragraph->getTabStops().size()), FtcRtfReader::kMaxTabStops + 200);
        }
        doc().compose(0);
        doc().insertRtfString(input);
        doc().compose(0);
    }
    control.setRTF(fixture("hostile.rtf"));
    EXPECT_NE(texts().find("huge"), std::string::npos);
    EXPECT_NE(texts().find("after"), std::string::npos);
}

TEST_F(FtcRtfImportTest, FailedSetRTFLeavesOneParagraph) {
    // A reader whose caret paragraph is gone fails; setRTF must still leave a paragraph.
    doc().clearParagraphs();
    EXPECT_THROW(doc().setRTF(QByteArray("{\\rtf1 a}")), NilObjectException);
    ASSERT_EQ(doc().getParagraphCount(), 1);
    EXPECT_EQ(texts(), "");
    EXPECT_EQ(caret(), "(0, 0, true)");
    // Without a caret paragraph an insertion reads nothing but still answers true.
    doc().clearParagraphs();
    EXPECT_TRUE(doc().insertRtfString(QByteArray("{\\rtf1 a}")));
    EXPECT_EQ(doc().getParagraphCount(), 0);
}
