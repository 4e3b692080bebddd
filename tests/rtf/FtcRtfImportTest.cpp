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

// EXPECT is used because ASSERT needs a function that returns void. A missing file is therefore
// reported as a failure, and the caller goes on with empty bytes.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(ORLENTA_TEST_DATA "/rtf-import/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Six significant digits keep expected strings short and stable: 240 twips are 240 / 1440 inch and
// print as 0.166667, while 0.5 prints as it is.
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
        // The sign is kept, so raised text shows as ^1 and lowered text as ^-1.
        if (run->scriptLevel != 0)
            flags += QStringLiteral("^%1").arg(run->scriptLevel);
        QString out = QLatin1Char('\'') + toQString(run->getText(false)) + QStringLiteral("'{");
        if (!flags.isEmpty())
            out += flags + QLatin1Char(' ');
        out += QString::number(run->fontSize());
        out += QLatin1Char(' ') + run->font();
        // Black text is left out of the string, so a colour in an expected value means that it
        // differs from black.
        if (!(run->textColor == Color::black()))
            out += QStringLiteral(" %1,%2,%3").arg(run->textColor.red).arg(run->textColor.green).arg(run->textColor.blue);
        // The run is asked whether it uses a background at all, because a black background and no
        // background must read differently: the first gives bg=0,0,0, the second nothing.
        if (run->useBackgroundColor()) {
            const Color bg = run->getBackgroundColor();
            out += QStringLiteral(" bg=%1,%2,%3").arg(bg.red).arg(bg.green).arg(bg.blue);
        }
        return out + QLatin1Char('}');
    }
    if (auto* picture = dynamic_cast<FTPicture*>(object)) {
        int w = 0, h = 0;
        picture->getCurrentSize(w, h);
        return QStringLiteral("PIC(%1x%2)").arg(w).arg(h);
    }
    if (dynamic_cast<FTTab*>(object))
        return QStringLiteral("TAB");
    // An object of another kind stays visible as a question mark, so an unexpected item breaks the
    // comparison and is not silently lost.
    return QStringLiteral("?");
}

// Runs that hold nothing are left out: where the reader leaves empty runs is no one's concern.
QString items(const FTParagraph& p) {
    // Neighbouring runs of the same look are not joined here, so the expected strings also fix
    // where the reader splits its runs. Tests that do not care about the splits call
    // optimizeParagraph on the paragraph first.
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
    // The alignment fills the first place, and the call with six strings then fills the other six
    // in one pass. Spaces, margins and indent are in inches; line spacing is a factor, so 1.5
    // means one and a half lines.
    QString out = QStringLiteral("a=%1 ls=%2 bs=%3 as=%4 lm=%5 rm=%6 fi=%7")
                      .arg(p.getAlignment())
                      .arg(number(p.getLineSpacing()), number(p.getBeforeParagraphSpace()),
                           number(p.getAfterParagraphSpace()), number(p.getLeftMargin()),
                           number(p.getRightMargin()), number(p.getFirstIndent()));
    if (p.getPageBreak())
        out += QStringLiteral(" pb");
    QStringList stops;
    for (const auto& stop : p.getTabStops()) {
        // Default stops are skipped, so ts= appears only when the paragraph has stops of its own,
        // each written as type:position.
        if (!stop->isDefault())
            stops << QStringLiteral("%1:%2").arg(stop->getTabType()).arg(number(stop->getTabStop()));
    }
    if (!stops.isEmpty())
        out += QStringLiteral(" ts=") + stops.join(QLatin1Char(' '));
    return out;
}

// One flat colour is used so that a single pixel can be compared after loading, even for JPEG,
// which does not keep fine detail exactly. The bytes are returned as hexadecimal digits, the form
// in which a picture group carries them.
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
        // Takes out whatever the base fixture put into the document, so paragraph indexes in the
        // tests start from what the RTF brings.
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
    // The dump begins with the paragraph index and the offset inside that paragraph, so "(1, 1,
    // ..." is the place after the first character of the second paragraph.
    std::string caret() { return doc().getInsertionPoint()->getOffset().dump().toStdString(); }
    // The paragraph xxyy with the caret after xx, its own attributes marked by alignment 3.
    void caretInXxyy(int offset) {
        // The paragraph is built from nothing on each call, so a test may call this twice.
        // Alignment 3 and the 0.25 margin are the marks by which a test sees whether an insertion
        // kept the paragraph's own attributes or took those of the RTF. The caret is set last,
        // when the text it points into exists.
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
    // A paragraph mark ends a paragraph; it does not open one after it. So "A\par B\par" gives two
    // paragraphs, while in "A\par\par" the second mark closes an empty one. In "B\\par" the first
    // backslash escapes the second, so the letters "par" after it are text. The document never
    // ends up without a paragraph: an empty body still gives one.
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
        // One control takes all the cases in turn, so each load also has to clear away the text of
        // the case before it and bring the caret back to the start.
        control.setRTF(QByteArray(c.rtf));
        EXPECT_EQ(texts(), c.texts) << c.name;
        EXPECT_EQ(caret(), "(0, 0, true)") << c.name;
    }
}

TEST_F(FtcRtfImportTest, SetRTFReplacesContent) {
    doc().insertRtfString(QByteArray("{\\rtf1 old\\par old}"));
    // Goes in as a QString, where the other loads of this file mostly pass bytes; both forms have
    // to replace the old content and leave updates switched on.
    control.setRTF(QStringLiteral("{\\rtf1\\ansi new}"));
    EXPECT_EQ(texts(), "new");
    EXPECT_EQ(control.inhibitUpdates, false);
}

TEST_F(FtcRtfImportTest, CharacterAttributes) {
    control.setRTF(fixture("character-attributes.rtf"));
    ASSERT_EQ(doc().getParagraphCount(), 3);
    // A group's end splits the run even where the look returns to what it was, so ' none' and ' '
    // stand as two runs with equal attributes.
    EXPECT_EQ(itemsOf(0), "'plain '{12 Times New Roman} 'bold'{b 12 Times New Roman} ' '{12 Times New Roman} "
                          "'italic'{i 12 Times New Roman} ' '{12 Times New Roman} 'under'{u 12 Times New Roman} "
                          "' none'{12 Times New Roman} ' '{12 Times New Roman} 'struck'{s 12 Times New Roman}");
    // Raised text is stored with a reduced size: the run in 18 point text is held as 11.
    EXPECT_EQ(itemsOf(1), "'big '{18 Arial} 'small'{8 Arial} ' '{18 Arial} 'red'{18 Arial 255,0,0} ' '{18 Arial} "
                          "'blue bold'{b 18 Arial 0,0,255} ' '{18 Arial} 'up'{^1 11 Arial}");
    EXPECT_EQ(texts(), "plain bold italic under none struck|big small red blue bold up|caf\u00e9 \u20ac");
}

TEST_F(FtcRtfImportTest, ParagraphAttributes) {
    control.setRTF(fixture("paragraph-attributes.rtf"));
    ASSERT_EQ(doc().getParagraphCount(), 5);
    // Each paragraph starts from its own attributes, and nothing leaks from one to the next: the
    // third has no trace of the indents of the second, and the tab stops of the fourth are gone in
    // the fifth.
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
    // Line spacing is counted in units of 240, so 360 gives 1.5, while zero and negative values
    // fall back to 1. A negative indent becomes 0. In the last row each indent is 5000 / 1440,
    // about 3.47 inches; together they claim 6.94 inches of a page 8.5 wide before its own margins
    // are taken off, so both are dropped. Alignment 1 is also what a paragraph gets when no word
    // sets it.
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
        // U+FEFF inside a word is text, as the writer writes it.
        {"wo\\uc0\\u-257 rd", "'wo'{12 Arial} '\ufeff'{12 Arial} 'rd'{12 Arial}"},
    };
    for (const Case& c : cases) {
        control.setRTF(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ") + c.body + "}");
        ASSERT_EQ(doc().getParagraphCount(), 1) << c.body;
        EXPECT_EQ(itemsOf(0), c.items) << c.body;
    }
    // A tab word alone is an empty run, a tab and an empty run.
    control.setRTF(QByteArray("{\\rtf1\\ansi \\tab}"));
    EXPECT_EQ(itemsOf(0), "TAB");
    // The length counts the tab as one and the empty runs beside it as nothing.
    EXPECT_EQ(doc().getParagraph(0)->getLength(), 1);
}

TEST_F(FtcRtfImportTest, ColourZeroIsAuto) {
    // The colour table begins with an empty entry, so 0 is automatic, 1 is black and 2 is yellow.
    // Index 0 must therefore switch the background off, also after an earlier \cb2, whereas index
    // 1 gives a real black background. For the text colour, \cf0 returns to black.
    control.setRTF(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue0;}"
                              "\\f0 {\\cb0 a}{\\chcbpat0 \\cb0 b}{\\cb1 c}{\\chcbpat2 d}{\\highlight2 e}{\\cb2 \\highlight0 f}"
                              "{\\cf2 \\cf0 g}}"));
    EXPECT_EQ(itemsOf(0), "'a'{12 Arial} 'b'{12 Arial} 'c'{12 Arial bg=0,0,0} 'd'{12 Arial bg=255,255,0} "
                          "'e'{12 Arial bg=255,255,0} 'f'{12 Arial} 'g'{12 Arial}");
}

TEST_F(FtcRtfImportTest, EscapesInTheFontsCodePage) {
    struct Case {
        const char* name;
        QByteArray rtf;
        const char* text;
    };
    // The byte of an escape has a meaning only in the code page of the current font: C0 is a
    // Cyrillic letter under charset 204. A font with charset 0, or with none, uses the page named
    // in the header. In the double-byte pages two escapes make one character, so 82 A0 is a single
    // letter. Raw bytes with no font word before them follow the default font set by \deff.
    const std::vector<Case> cases = {
        {"Cyrillic font", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 A;}}\\f0 \\'c0\\'e1\\'e2}", "Абв"},
        {"charset 0 is the header's page", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f1\\fcharset0 A;}}\\f1 \\'c0\\'e1}", "Аб"},
        {"no charset is the header's page", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f1 A;}}\\f1 \\'c0\\'e1}", "Аб"},
        {"Greek", "{\\rtf1\\ansi{\\fonttbl{\\f2\\fcharset161 A;}}\\f2 \\'e1\\'e2}", "αβ"},
        {"Central European", "{\\rtf1\\ansi{\\fonttbl{\\f3\\fcharset238 A;}}\\f3 \\'b3\\'f3d\\'9f}", "łódź"},
        {"Japanese pair", "{\\rtf1\\ansi{\\fonttbl{\\f4\\fcharset128 A;}}\\f4 a\\'82\\'a0b}", "aあb"},
        {"Chinese pair", "{\\rtf1\\ansi{\\fonttbl{\\f5\\fcharset134 A;}}\\f5 \\'c4\\'e3}", "你"},
        {"default font's page for bytes", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset204 A;}}\xc0\xe1}", "Аб"},
        {"Western quotes", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 A;}}\\f0 caf\\'e9 \\'93q\\'94}", "café “q”"},
    };
    for (const Case& c : cases) {
        control.setRTF(c.rtf);
        EXPECT_EQ(texts(), c.text) << c.name;
    }
}

TEST_F(FtcRtfImportTest, LinesTablesAndSpecialWords) {
    struct Case {
        const char* name;
        const char* rtf;
        std::string texts;
    };
    // Cells become tabs and a row becomes one paragraph; the tab of the last cell is dropped. A
    // \par right before \cell adds no paragraph, but one with more cell text after it does. The
    // numbers -10179 and -8704 are the halves D83D and DE00 of U+1F600, each followed by one
    // fallback character to skip. The C++ literal after \x01 is broken in two because the letter b
    // is a hexadecimal digit and would otherwise become part of that escape.
    const std::vector<Case> cases = {
        {"line ends the paragraph", "{\\rtf1\\ansi Hello\\line World\\par}", "Hello|World"},
        {"row a paragraph, cells tabs", "{\\rtf1\\ansi \\trowd A\\cell B\\cell\\row C\\par}", "A\tB|C"},
        {"empty cell keeps its tab", "{\\rtf1\\ansi A\\cell\\cell C\\cell \\row}", "A\t\tC"},
        {"marks in cells stay in the row",
         "{\\rtf1\\ansi {{\\pard\\intbl A\\par}\\cell}{{\\pard\\intbl B\\par}\\cell}\\intbl\\row{\\pard After\\par}}",
         "A\tB|After"},
        {"a cell of two paragraphs", "{\\rtf1\\ansi \\pard\\intbl A\\par B\\cell C\\cell\\row}", "A|B\tC"},
        {"uc skip ends with its group", "{\\rtf1\\ansi {\\uc1000 A\\u233 xyz} B\\par}", "A\u00e9 B"},
        {"controls dropped, two halves one character",
         "{\\rtf1\\ansi a\x01"
         "b\\'07c \\u-10179?\\u-8704? d\\par}",
         "abc \U0001F600 d"},
        {"groups never closed", "{\\rtf1\\ansi A {\\b bold {\\i last", "A bold last"},
        {"special words",
         "{\\rtf1\\ansi D\\emdash E\\endash F\\bullet G\\lquote q\\rquote  \\ldblquote d\\rdblquote H\\emspace I\\enspace J}",
         "D\u2014E\u2013F\u2022G\u2018q\u2019 \u201cd\u201dH I J"},
    };
    for (const Case& c : cases) {
        control.setRTF(QByteArray(c.rtf));
        EXPECT_EQ(texts(), c.texts) << c.name;
    }
    // A line break keeps the paragraph's attributes and the characters' look.
    control.setRTF(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\f0\\fs36\\b one\\line two\\par}"));
    EXPECT_EQ(itemsOf(1), "'two'{b 18 Arial}");
    // Compared with the first paragraph and not with a literal: whatever the words before the
    // break set has to reach the paragraph that the break opens.
    EXPECT_EQ(attributesOf(1), attributesOf(0));
    // Cells keep their formatting.
    control.setRTF(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 A\\cell{\\b B}\\cell\\row}"));
    EXPECT_EQ(itemsOf(0), "'A'{12 Arial} TAB 'B'{b 12 Arial}");
    // An empty cell first, a tab of the text between runs and one after the last: each
    // paragraph reads its own text, however its tabs stand.
    control.setRTF(QByteArray("{\\rtf1\\ansi \\cell A\\tab B\\cell\\cell\\row C\\cell D\\tab\\par}"));
    // Tabs at the end of a row vanish even when its last cell is empty, so the first paragraph
    // stops at B. The tab typed at the end of the second paragraph is text and stays.
    EXPECT_EQ(texts(), "\tA\tB|C\tD\t");
    // A paragraph's text must equal the texts of its items put end to end. A tab inserted without
    // moving the items behind it would make the two differ.
    for (int k = 0; k < 2; ++k) {
        const FTParagraph& p = *doc().getParagraph(k);
        Text joined;
        for (int i = 0; i < p.getItemCount(); ++i)
            joined += p.getItem(i)->getText(true);
        EXPECT_EQ(toQString(p.getText(true)), toQString(joined)) << k;
    }
    // Whole runs, runs cut at tabs of their own text and cell tabs mixed, over two paragraphs:
    // every run keeps its own characters.
    control.setRTF(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 A1\\cell x\ty\\cell{\\b B2}\\cell C\\'e93\\row "
                              "D4{\\i E}\\par}"));
    // A raw tab byte in the text gives a tab item just like \tab. An escape takes exactly two
    // hexadecimal digits, so \'e93 is the letter é followed by the digit 3, each in a run of its
    // own.
    EXPECT_EQ(itemsOf(0), "'A1'{12 Arial} TAB 'x'{12 Arial} TAB 'y'{12 Arial} TAB 'B2'{b 12 Arial} TAB "
                          "'C'{12 Arial} '\u00e9'{12 Arial} '3'{12 Arial}");
    EXPECT_EQ(itemsOf(1), "'D4'{12 Arial} 'E'{i 12 Arial}");
}

TEST_F(FtcRtfImportTest, RaisedAndLoweredText) {
    control.setRTF(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 {\\up6 a}{\\dn4 b}{\\super c}{\\sub d}"
                              "{\\up6\\nosupersub e}{\\up0 f}}"));
    EXPECT_EQ(itemsOf(0), "'a'{^1 7 Arial} 'b'{^-1 7 Arial} 'c'{^1 7 Arial} 'd'{^-1 7 Arial} 'e'{12 Arial} 'f'{12 Arial}");
}

TEST_F(FtcRtfImportTest, DefaultAndStyleFonts) {
    // Style 2 names no font itself and gets Courier through the style it is based on; style 3
    // brings its own. After \plain with no style word the font is that of \deff1, not the first in
    // the table.
    control.setRTF(QByteArray("{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}{\\f2 Mono;}}"
                              "{\\stylesheet{\\s0\\f1 Normal;}{\\s2\\sbasedon0 Body;}{\\s3\\f2 Code;}}"
                              "\\pard\\plain\\s2 b\\par\\pard\\plain\\s3 m\\par\\pard\\plain x {\\f0 y}\\par}"));
    EXPECT_EQ(itemsOf(0), "'b'{12 Courier}");
    EXPECT_EQ(itemsOf(1), "'m'{12 Mono}");
    EXPECT_EQ(itemsOf(2), "'x '{12 Courier} 'y'{12 Arial}");
    // Without a style sheet too, text before any font word and text after \plain use the default
    // font. The blank after the closing brace of the font table is text, which is why the first
    // run starts with a space.
    control.setRTF(QByteArray("{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}} x\\plain y}"));
    EXPECT_EQ(itemsOf(0), "' x'{12 Courier} 'y'{12 Courier}");
}

// RTF that LibreOffice and pandoc wrote (the sources and the script that makes them are beside
// the files), read as LibreOffice shows it.
TEST_F(FtcRtfImportTest, ReadsWhatOtherProgramsWrite) {
    struct Case {
        const char* file;
        std::string texts;
        std::vector<std::pair<int, std::string>> paragraphs; // index, items
    };
    // The second member picks only those paragraphs whose runs are worth checking; the text of the
    // whole file is always compared. Line breaks of the source show up as paragraph ends here, and
    // table cells as tabs.
    const std::vector<Case> cases = {
        {"libreoffice-page.rtf",
         "Line one|line two|Café “quoted” ‘single’ A—B C–D • x\u00a0y|yellow highlight plain|Привет, мир|H2O and x2|"
         "Name\tValue|Alpha\t1|After",
         {{0, "'Line one'{14 DejaVu Serif}"},
          {1, "'line two'{14 DejaVu Serif}"},
          {2, "'Café “quoted” ‘single’ A—B C–D • x\u00a0y'{12 Liberation Serif}"},
          {3, "'yellow highlight'{12 Liberation Serif bg=255,255,0} ' plain'{12 Liberation Serif}"},
          {5, "'H'{12 Liberation Serif} '2'{^-1 7 Liberation Serif} 'O and x'{12 Liberation Serif} "
              "'2'{^1 7 Liberation Serif}"},
          {7, "'Alpha'{12 Liberation Serif} TAB '1'{b 12 Liberation Serif}"}}},
        {"pandoc-page.rtf",
         "Title|Body text in the default font.|Second line|after a break.|Name\tValue|Alpha\t1||•\tbullet one|"
         "•\tbullet two|Quotes “q” and — dash, café.",
         {{0, "'Title'{b 18 Helvetica}"}, {4, "'Name'{12 Helvetica} TAB 'Value'{12 Helvetica}"}}},
        {"word-page.rtf",
         "Title|Body text in the default font.|Second line|after a break.|Name\tValue|Alpha\t1| •\tbullet one|"
         " •\tbullet two|Quotes “q” and — dash, café.",
         {{1, "'Body text in the default font.'{12 Cambria}"}, {5, "'Alpha'{12 Cambria} TAB '1'{12 Cambria}"}}},
    };
    for (const Case& c : cases) {
        control.setRTF(fixture(c.file));
        EXPECT_EQ(texts(), c.texts) << c.file;
        for (const auto& [index, expected] : c.paragraphs) {
            // Stops before getParagraph is asked for an index that does not exist, should the file
            // give fewer paragraphs than expected.
            ASSERT_LT(index, doc().getParagraphCount()) << c.file;
            // Programs cut their text into runs at places that do not show. Joining runs of the
            // same look first lets the expected strings describe only what a reader sees.
            doc().getParagraph(index)->optimizeParagraph();
            EXPECT_EQ(itemsOf(index), expected) << c.file << " paragraph " << index;
        }
    }
}

TEST_F(FtcRtfImportTest, EmptyParagraphTakesCharacterState) {
    // The font, size and bold words stand after the first mark and before the second, so the only
    // paragraph they can touch is the empty one. It has to remember them: 48 half points are 24.
    // The run is read directly because items() leaves empty runs out.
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
        // The word has to match the data, since the same 8 by 6 image is written once in each
        // format.
        const QByteArray word = QByteArray(format) == "PNG" ? "\\pngblip" : "\\jpegblip";
        control.setRTF("{\\rtf1\\ansi one{\\pict" + word + "\\picw8\\pich6 " + pictureHex(format) + "}two}");
        ASSERT_EQ(doc().getParagraphCount(), 1) << format;
        EXPECT_EQ(itemsOf(0), "'one'{12 Arial} PIC(8x6) 'two'{12 Arial}") << format;
        // Three letters, the picture and three letters make 7: a picture takes one place in the
        // paragraph, like a character.
        EXPECT_EQ(doc().getParagraph(0)->getLength(), 7) << format;
        FTPicture* picture = nullptr;
        for (int i = 0; i < doc().getParagraph(0)->getItemCount() && !picture; ++i)
            picture = dynamic_cast<FTPicture*>(doc().getParagraph(0)->getItem(i).get());
        ASSERT_NE(picture, nullptr);
        // Looks into the decoded image, because the size shown could be right from \picw and \pich
        // even if the data had been read wrongly.
        EXPECT_EQ(picture->getOriginalPicture()->pixel(1, 1), Color(10, 200, 30)) << format;
    }
}

TEST_F(FtcRtfImportTest, PictureGoalSizeAndCaret) {
    // Shown at 16 x 12 pixels (320 x 240 twips); the caret stands behind the picture.
    doc().insertRtfString("{\\rtf1\\ansi{\\pict\\pngblip\\picwgoal320\\pichgoal240 " + pictureHex("PNG") + "}}");
    EXPECT_EQ(itemsOf(0), "PIC(16x12)");
    EXPECT_EQ(caret(), "(0, 1, false)");
    // Twips to pixels round: 50.5 up, 50.45 down.
    control.setRTF("{\\rtf1\\ansi{\\pict\\pngblip\\picwgoal1010\\pichgoal1009 " + pictureHex("PNG") + "}}");
    EXPECT_EQ(itemsOf(0), "PIC(51x50)");
}

TEST_F(FtcRtfImportTest, PicturesLeftOutWhenNotAllowed) {
    control.AllowPictures = false;
    doc().insertRtfString("{\\rtf1\\ansi a{\\pict\\pngblip " + pictureHex("PNG") + "}b\\par c}");
    // Leaving out the picture must also swallow its digits, or they would appear as text between a
    // and b. The paragraph mark and the caret work as if the group were not there.
    EXPECT_EQ(texts(), "ab|c");
    EXPECT_EQ(itemsOf(0), "'a'{12 Arial} 'b'{12 Arial}");
    EXPECT_EQ(caret(), "(1, 1, false)");
}

TEST_F(FtcRtfImportTest, BrokenPictureDataIsNoText) {
    // The digits are valid hexadecimal but no PNG. They may give neither a picture nor characters
    // in the text.
    control.setRTF(QByteArray("{\\rtf1\\ansi a{\\pict\\pngblip 0123456789abcdef}b}"));
    EXPECT_EQ(texts(), "ab");
}

// A "\bin" count that runs past the end of the file is ignored: no picture, and the text
// after it is read.
TEST_F(FtcRtfImportTest, BinPastTheEndKeepsTheText) {
    for (const char* name : {"bin-overrun-pict.rtf", "bin-overrun-pngblip.rtf"}) {
        QFile file(QStringLiteral(ORLENTA_TEST_DATA "/fidelity/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        control.setRTF(file.readAll());
        // The two blanks side by side are those before and after the picture group; the group
        // itself leaves nothing between them.
        EXPECT_EQ(texts(), "KEEP before  KEEP after") << name;
        EXPECT_EQ(itemsOf(0).find("PIC"), std::string::npos) << name;
    }
}

TEST_F(FtcRtfImportTest, PageSetup) {
    // With no page words the page is 8.5 by 11 inches, and the margins checked here are 1 inch.
    // These are the values that later loads fall back to.
    control.setRTF(QByteArray("{\\rtf1\\ansi x}"));
    EXPECT_DOUBLE_EQ(doc().getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(doc().getPageHeight(), 11.0);
    EXPECT_DOUBLE_EQ(doc().getLeftMargin(), 1.0);
    EXPECT_DOUBLE_EQ(doc().getBottomMargin(), 1.0);

    control.setRTF(fixture("styles-page.rtf"));
    // The tolerance is there because the expected inches are rounded to two decimals, while the
    // file gives the size in twips.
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
    // A style of the same name is registered before the load, and the one from the file must
    // replace it. Holding the old one here keeps it alive, so the new style cannot sit at the same
    // address and the comparison of pointers means something.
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
    // The run is looked up by its text, because its index depends on how many empty runs the
    // reader leaves.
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
    // The first insertion marks its paragraph as changed. That is cleared here, so a mark found at
    // the end could only come from the two empty insertions.
    doc().clearDirtyParagraphs();
    EXPECT_FALSE(doc().insertRtfString(QByteArray()));
    EXPECT_FALSE(doc().insertRtfString(QString()));
    EXPECT_EQ(texts(), "ab");
    EXPECT_FALSE(doc().hasDirtyParagraphs());
}

TEST_F(FtcRtfImportTest, InsertIntoParagraphAfterText) {
    caretInXxyy(2);
    // The text is cut at the caret into xx and yy. A joins xx, and that paragraph keeps its own
    // alignment, margin and space after, despite the \qc. B opens a new paragraph that takes yy
    // along and has the attributes of the RTF: 1440 twips of indent are the margin of 1.
    EXPECT_TRUE(doc().insertRtfString(QByteArray("{\\rtf1\\ansi\\pard\\qc A\\par\\pard\\qr\\li1440 B}")));
    EXPECT_EQ(texts(), "xxA|Byy");
    EXPECT_EQ(attributesOf(0), "a=3 ls=1 bs=0 as=0.15 lm=0.25 rm=0 fi=0");
    EXPECT_EQ(attributesOf(1), "a=3 ls=1 bs=0 as=0 lm=1 rm=0 fi=0");
    EXPECT_EQ(caret(), "(1, 1, false)");
}

TEST_F(FtcRtfImportTest, InsertAtParagraphStart) {
    caretInXxyy(0);
    // With no text before the caret there is nothing whose attributes should be kept, so the first
    // paragraph becomes centred. The old text moves behind B and takes the plain attributes that
    // \pard sets, losing its alignment 3 and its margin.
    doc().insertRtfString(QByteArray("{\\rtf1\\ansi\\pard\\qc A\\par\\pard B}"));
    EXPECT_EQ(texts(), "A|Bxxyy");
    EXPECT_EQ(attributesOf(0), "a=2 ls=1 bs=0 as=0 lm=0 rm=0 fi=0");
    EXPECT_EQ(attributesOf(1), "a=1 ls=1 bs=0 as=0 lm=0 rm=0 fi=0");
    EXPECT_EQ(caret(), "(1, 1, false)");
}

TEST_F(FtcRtfImportTest, InsertWithoutParagraphEnd) {
    caretInXxyy(2);
    // Without a paragraph mark all the text stays in one paragraph, and the text before the caret
    // decides whose attributes win. After xx the paragraph keeps its own and the caret goes to 2 +
    // 2 = 4; at the start, as the second half shows, it takes those of the RTF.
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
    // A page size that is neither the default nor the one in the RTF shows that replacing a
    // selection, like a plain insertion, leaves the page alone.
    doc().setPageSize(5, 7);
    doc().selectSegment(0, 1, 0, 3);
    // Q takes the place of the characters from 1 to 3, the inner x and y, and the outer two
    // remain.
    doc().insertRtfString(QByteArray("{\\rtf1\\paperw20000 Q}"));
    EXPECT_EQ(texts(), "xQy");
    EXPECT_DOUBLE_EQ(doc().getPageWidth(), 5.0);
    EXPECT_DOUBLE_EQ(doc().getPageHeight(), 7.0);
}

TEST_F(FtcRtfImportTest, WriterOutputRoundTrips) {
    QFile file(QStringLiteral(ORLENTA_TEST_DATA "/script-styles-tabs-picture.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    doc().setXML(QString::fromUtf8(file.readAll()));
    // Mixed content the fixture lacks: several paragraphs, a trailing empty one, sizes, a
    // background beside runs without one, every tab kind.
    auto p = doc().addNewParagraph(nullptr);
    // The text holds a tab character inside one run and has 17 characters. The changes below cover
    // only parts of it, so runs with a size, a style or a background stand next to runs without.
    p->addText(toText(QStringLiteral("left\tover and lit")), -1);
    p->setLeftMargin(0.5);
    p->setFirstIndent(-0.25);
    p->setLineSpacing(2);
    p->changeSize(1, 4, 30);
    p->changeStyle(6, 9, 4, true);
    p->changeBackgroundColor(15, 17, Color(255, 255, 0));
    p->clearTabStops();
    // Gives the four kinds different positions, 0.75, 1.5, 2.25 and 3 inches, so a kind that came
    // back at the wrong stop would be seen.
    for (int kind : {1, 2, 3, 4})
        p->addTabStop(kind, kind * 0.75);
    doc().addNewParagraph(nullptr);

    // Two trips: what comes back the first time must not move on the second.
    FormattedText first;
    FormattedText second;
    prepare(first);
    prepare(second);
    // The second copy is made from the RTF of the first, not from the original. A small loss per
    // trip, such as a rounded margin, would add up and appear there. Both texts are written before
    // the loop below merges runs in the original.
    first.setRTF(doc().getRTF());
    second.setRTF(first.getDoc()->getRTF());
    auto styleName = [](FTDocument& d, int id) { return d.getParagraphStyle(id)->getStyleName().toStdString(); };
    for (FTDocument* copy : {first.getDoc(), second.getDoc()}) {
        const char* trip = copy == first.getDoc() ? "first trip" : "second trip";
        ASSERT_EQ(copy->getParagraphCount(), doc().getParagraphCount()) << trip;
        for (int i = 0; i < doc().getParagraphCount(); ++i) {
            auto& mine = *doc().getParagraph(i);
            auto& theirs = *copy->getParagraph(i);
            // Escapes arrive as runs of their own; merged, the runs must be the original ones.
            theirs.optimizeParagraph();
            mine.optimizeParagraph();
            EXPECT_EQ(toQString(theirs.getText(false)), toQString(mine.getText(false))) << trip << " " << i;
            EXPECT_EQ(items(theirs).toStdString(), items(mine).toStdString()) << trip << " " << i;
            EXPECT_EQ(attributes(theirs).toStdString(), attributes(mine).toStdString()) << trip << " " << i;
            EXPECT_EQ(theirs.getParagraphStyle(), mine.getParagraphStyle()) << trip << " " << i;
            // The number alone is not enough, because it could point to another style in the copy;
            // so the names behind the numbers are compared too.
            EXPECT_EQ(styleName(*copy, theirs.getParagraphStyle()), styleName(doc(), mine.getParagraphStyle()))
                << trip << " " << i;
            // Lists the character style numbers of the runs with text, in order. The strings made
            // by items() do not contain them, so a lost style link would otherwise pass unseen.
            std::vector<int> mineStyles, theirStyles;
            for (auto* list : {&mine, &theirs}) {
                auto& out = list == &mine ? mineStyles : theirStyles;
                for (int k = 0; k < list->getItemCount(); ++k) {
                    if (auto* run = dynamic_cast<FTStyleRun*>(list->getItem(k).get()); run && run->getLength() > 0)
                        out.push_back(run->getCharacterStyle());
                }
            }
            EXPECT_EQ(theirStyles, mineStyles) << trip << " " << i;
        }
        ASSERT_NE(copy->getCharacterStyle(9002), nullptr) << trip;
        // Style numbers have to survive the trip, as paragraphs and runs refer to their styles by
        // number.
        EXPECT_EQ(copy->getCharacterStyle(9002)->getStyleName().toStdString(), "Cue") << trip;
        EXPECT_TRUE(copy->getCharacterStyle(9002)->getItalic()) << trip;
        ASSERT_NE(copy->getParagraphStyle(QStringLiteral("Heading")), nullptr) << trip;
        EXPECT_EQ(copy->getParagraphStyle(QStringLiteral("Heading"))->getId(), 9001) << trip;
        // The default style is the document's own, never a registered one.
        EXPECT_FALSE(copy->hasParagraphStyle(QStringLiteral("Normal"))) << trip;
        // The second paragraph uses the default style. Its number must lead to the copy's own
        // default object, not to a style read from the RTF that only looks the same.
        EXPECT_EQ(copy->getParagraphStyle(doc().getParagraph(1)->getParagraphStyle()), copy->getDefaultParagraphStyle())
            << trip;
        EXPECT_DOUBLE_EQ(copy->getLeftMargin(), doc().getLeftMargin()) << trip;
        EXPECT_DOUBLE_EQ(copy->getTopMargin(), doc().getTopMargin()) << trip;
        EXPECT_DOUBLE_EQ(copy->getPageWidth(), doc().getPageWidth()) << trip;
    }
}

// A script copied or exported as RTF and read back is the script it was, byte for byte in its
// engine XML: marks, both scripts, styles with their ids, the default style, spacing, tab
// kinds, tabs and pictures with their own looks, tabs pasted into a run, U+FEFF inside and at
// the start of runs.
TEST_F(FtcRtfImportTest, EngineRtfReadsBackAsItWas) {
    const struct {
        const char* name;
        const char* file;
    } rows[] = {
        {"every attribute", "every-attribute.ol5s"},
        {"the writer's own check", "own-writer-check.ol5s"},
        {"character classes", "character-classes.ol5s"},
        {"tabs pasted into runs beside tab items", "tabs-typed-into-runs.ol5s"},
    };
    for (const auto& row : rows) {
        QFile file(QStringLiteral(ORLENTA_TEST_DATA "/fidelity/") + QLatin1String(row.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << row.file;
        FormattedText original;
        prepare(original);
        original.setXMLData(file.readAll());
        // The comparison starts from the XML that the engine writes after loading, not from the
        // bytes of the file, so differences in how the file was laid out do not count.
        const QString xml = original.getDoc()->getXML();
        FormattedText copy;
        prepare(copy);
        // Goes through importContent with UTF-8 bytes and a format name, where the tests above
        // call setRTF.
        copy.importContent(original.getDoc()->getRTF().toUtf8(), QStringLiteral("rtf"));
        const QString back = copy.getDoc()->getXML();
        EXPECT_EQ(back.toStdString(), xml.toStdString()) << row.name;
        // Nothing moves on a second trip.
        FormattedText again;
        prepare(again);
        again.importContent(copy.getDoc()->getRTF().toUtf8(), QStringLiteral("rtf"));
        EXPECT_EQ(again.getDoc()->getXML().toStdString(), back.toStdString()) << row.name;
    }
}

TEST_F(FtcRtfImportTest, HostileInputStaysBounded) {
    std::vector<QByteArray> inputs = {fixture("hostile.rtf")};
    // Here 200000 groups are opened and almost none closed, and in the next input far more are
    // closed than were opened. A reader that called itself once per group could run out of stack
    // on the first.
    inputs.push_back("{\\rtf1 " + QByteArray(200000, '{') + "x" + QByteArray(10, '}'));
    inputs.push_back("{\\rtf1 " + QByteArray(100000, '}') + "y\\par z");
    QByteArray tabs = "{\\rtf1\\pard";
    // As 7 and 9000 share no factor, i * 7 % 9000 runs through all positions from 0 to 8999, out
    // of order, before repeating. The 50000 words thus hold 9000 different stops and many
    // duplicates, far too many for a paragraph to keep.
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
        // Laying out after the load and again after inserting the same input into the result shows
        // that the document is not only read but also usable. Values that could upset the layout,
        // such as negative margins, are checked before that.
        doc().compose(0);
        doc().insertRtfString(input);
        doc().compose(0);
    }
    // The file is loaded again because the loop ended with another input. Its ordinary words must
    // still be there: staying within limits may not mean dropping the rest of the text.
    control.setRTF(fixture("hostile.rtf"));
    EXPECT_NE(texts().find("huge"), std::string::npos);
    EXPECT_NE(texts().find("after"), std::string::npos);
}

TEST_F(FtcRtfImportTest, FailedSetRTFLeavesOneParagraph) {
    // A reader whose caret paragraph is gone fails; setRTF must still leave a paragraph.
    doc().clearParagraphs();
    // The exception reaches the caller, yet the document must be usable afterwards: one empty
    // paragraph with the caret at its start.
    EXPECT_THROW(doc().setRTF(QByteArray("{\\rtf1 a}")), NilObjectException);
    ASSERT_EQ(doc().getParagraphCount(), 1);
    EXPECT_EQ(texts(), "");
    EXPECT_EQ(caret(), "(0, 0, true)");
    // Without a caret paragraph an insertion reads nothing but still answers true.
    doc().clearParagraphs();
    EXPECT_TRUE(doc().insertRtfString(QByteArray("{\\rtf1 a}")));
    EXPECT_EQ(doc().getParagraphCount(), 0);
}

// A SYMBOL field shows the character it names in the font it names: starred or not, with no
// result or a result without text. A result that has text is what a reader saw and is kept.
TEST_F(FtcRtfImportTest, SymbolFieldsGiveTheirCharacter) {
    // The head ends in a and every case is closed with b, so a missing symbol reads as "ab" and a
    // doubled one shows as well. In the C++ strings four backslashes stand for an escaped
    // backslash in the RTF, which gives the switch of the field, such as \f for the font or \s for
    // the size.
    const QByteArray head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f3\\fcharset2 Symbol;}{\\f14\\fcharset2 Wingdings;}}\\f0 a";
    const struct {
        const char* name;
        const char* field;
        const char* text;
    } cases[] = {
        {"starred, result without text", "{\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\" \\\\s 10}{\\fldrslt\\f3\\fs20}}",
         "a•b"},
        {"starred, no size", "{\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\"}{\\fldrslt\\f3}}", "a•b"},
        {"starred, no result", "{\\field{\\*\\fldinst SYMBOL 179 \\\\f \"Symbol\" }}", "a≥b"},
        {"starred, blank result", "{\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\" \\\\s 10 \\\\h}\n{\\fldrslt }}", "a•b"},
        {"un-starred, result without text", "{\\field{\\fldinst SYMBOL 183 \\\\f \"Symbol\" \\\\s 10}{\\fldrslt\\f3\\fs20}}",
         "a•b"},
        {"un-starred, no result", "{\\field{\\fldinst SYMBOL 183 \\\\f \"Symbol\"}}", "a•b"},
        {"un-starred, empty result", "{\\field{\\fldinst SYMBOL 97 \\\\f \"Symbol\"}{\\fldrslt}}", "aαb"},
        {"instruction in a group of its own",
         "{\\field{\\*\\fldinst {\\hich\\af3\\dbch\\af31505\\loch\\f3 SYMBOL 183 \\\\f \"Symbol\" \\\\s 10}}{\\fldrslt }}",
         "a•b"},
        {"letter case", "{\\field{\\*\\FLDINST symbol 45 \\\\f \"symbol\"}}", "a−b"},
        {"Wingdings", "{\\field{\\*\\fldinst SYMBOL 252 \\\\f \"Wingdings\" \\\\s 12}{\\fldrslt }}", "a✔b"},
        {"Wingdings, un-starred", "{\\field{\\fldinst SYMBOL 168 \\\\f \"Wingdings\" \\\\s 11}{\\fldrslt\\f14}}", "a◻b"},
        {"a text font", "{\\field{\\*\\fldinst SYMBOL 65 \\\\f \"Arial\"}}", "aAb"},
        {"no font, Windows code", "{\\field{\\*\\fldinst SYMBOL 128}}", "a€b"},
        {"hexadecimal code", "{\\field{\\fldinst SYMBOL 0xB7 \\\\f \"Symbol\"}}", "a•b"},
        {"Unicode code", "{\\field{\\*\\fldinst SYMBOL 8364 \\\\u}}", "a€b"},
        // The result is what the writer showed: it stays, and only it.
        {"result with the character", "{\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\" \\\\s 10}{\\fldrslt{\\f3\\fs20 \\'b7}}}",
         "a•b"},
        {"Word's result", "{\\field{\\*\\fldinst {\\hich\\af3\\loch\\f3 SYMBOL 183 \\\\f \"Symbol\" \\\\s 10}}"
                          "{\\fldrslt {\\hich\\af3\\loch\\f3\\fs20 \\u-3913\\'b7}}}",
         "a•b"},
        {"result with other text", "{\\field{\\fldinst SYMBOL 65 \\\\f \"Arial\"}{\\fldrslt x}}", "axb"},
        {"not a symbol", "{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}", "a7b"},
        {"no code", "{\\field{\\*\\fldinst SYMBOL \\\\f \"Symbol\"}}", "ab"},
        {"two fields", "{\\field{\\*\\fldinst SYMBOL 65 \\\\f \"Symbol\"}}{\\field{\\fldinst SYMBOL 66 \\\\f \"Symbol\"}}",
         "aΑΒb"},
    };
    for (const auto& c : cases) {
        control.setRTF(head + c.field + "b\\par}");
        EXPECT_EQ(texts(), c.text) << c.name;
    }
    // The field's size is the symbol's.
    control.setRTF(head + "{\\field{\\fldinst SYMBOL 183 \\\\f \"Symbol\" \\\\s 20}}b\\par}");
    // Only the character and the size are searched for, so the font chosen to show the symbol may
    // differ.
    EXPECT_NE(itemsOf(0).find("'•'{20"), std::string::npos) << itemsOf(0);
}

// Shapes that Word, WordPad-like editors and TextEdit write, each read as a reader of the
// original document shows it (paragraphs joined by "|").
TEST_F(FtcRtfImportTest, ReadsWhatWordWrites) {
    // Footnotes and annotations are not left where they are anchored: their text follows the body
    // as paragraphs of its own, in order, a note inside a note after the outer one. Hidden text,
    // index entries and contents entries give nothing. Of a field that is no symbol only the
    // result is read.
    struct Case {
        const char* name;
        QByteArray rtf;
        std::string texts;
    };
    const std::vector<Case> cases = {
        {"word with capitals", "{\\rtf1 one\\trftsWidth1 two\\par}", "onetwo"},
        {"destination with capitals", "{\\rtf1 {\\mmathPr\\mmathFont34}three\\par}", "three"},
        {"Word-like header",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
         "{\\*\\generator Riched20 10.0;}{\\mmathPr\\mmathFont34\\mbrkBin0\\mbrkBinSub0\\msmallFrac0\\mdispDef1"
         "\\mlMargin0\\mrMargin0\\mdefJc1\\mwrapIndent1440\\mintLim0\\mnaryLim1}\\viewkind4\\uc1\\pard\\f0\\fs22 "
         "Good evening.\\par}",
         "Good evening."},
        {"Word table row",
         "{\\rtf1\\trowd\\irow0\\irowband0\\ltrrow\\ts11\\trgaph108\\trleft-108\\trftsWidth1\\trftsWidthB3"
         "\\trftsWidthA3\\trautofit1\\tblind0\\tblindtype3\\clvertalt\\clbrdrt\\brdrs\\brdrw10 \\cltxlrtb"
         "\\clftsWidth3\\clwWidth4811\\clshdrawnil \\cellx4703\\clftsWidth3\\clwWidth4811 \\cellx9514"
         "\\pard\\plain\\intbl Name\\cell Value\\cell\\row\\pard After\\par}",
         "Name\tValue|After"},
        {"footnote", "{\\rtf1 a{\\footnote\\pard note}b\\par}", "ab|note"},
        {"footnotes in order, text not ended",
         "{\\rtf1 One{\\footnote\\pard first}, two{\\footnote\\pard second\\par}.}", "One, two.|first|second"},
        {"note in a note", "{\\rtf1 a{\\footnote outer{\\footnote inner} end}b\\par}", "ab|outer end|inner"},
        {"note never closed", "{\\rtf1 a{\\footnote cut", "a|cut"},
        {"starred footnote", "{\\rtf1 a{\\*\\footnote note}b\\par}", "ab|note"},
        {"hidden text", "{\\rtf1 a\\v hidden\\v0 b\\par}", "ab"},
        {"hidden in a group", "{\\rtf1 a{\\v hidden}b\\par}", "ab"},
        {"index entry", "{\\rtf1 a{\\xe index}b\\par}", "ab"},
        {"contents entry", "{\\rtf1 a{\\tc toc entry}b\\par}", "ab"},
        {"annotation", "{\\rtf1 a{\\*\\atnid x}{\\annotation note}b\\par}", "ab|note"},
        {"starred annotation", "{\\rtf1 a{\\*\\atnid x}{\\*\\annotation note}b\\par}", "ab|note"},
        {"field instruction", "{\\rtf1 {\\field{\\fldinst HYPERLINK \"http://x\"}{\\fldrslt click}} here\\par}",
         "click here"},
        {"fallback word", "{\\rtf1 \\u8226 \\tab X\\par}", "\u2022X"},
        {"fallback word and blank", "{\\rtf1 a\\u8226 \\emdash b\\par}", "a\u2022b"},
        {"fallback escape", "{\\rtf1 a\\u8226\\'95b\\par}", "a\u2022b"},
        {"two fallback units", "{\\rtf1 \\uc2 a\\u8226\\'95\\bullet b\\par}", "a\u2022b"},
        {"nested table",
         "{\\rtf1 \\pard\\intbl\\itap1 Outer\\cell\\pard\\intbl\\itap2 Deep A\\nestcell Deep B\\nestcell"
         "{\\*\\nesttableprops\\trowd\\cellx100\\cellx200\\nestrow}{\\nonesttables NESTED FALLBACK\\par}"
         "\\pard\\intbl\\itap1\\cell\\row ONE\\par}",
         "Outer\tDeep A\tDeep B|ONE"},
        {"nest words", "{\\rtf1 A\\nestcell B\\nestcell\\nestrow C\\par}", "A\tB|C"},
        {"late font table", "{\\rtf1 KEEP1 {\\fonttbl{\\f0 Arial;}} KEEP2\\par}", "KEEP1  KEEP2"},
        {"late colour table", "{\\rtf1 KEEP1 {\\colortbl;\\red255\\green0\\blue0;} KEEP2\\par}", "KEEP1  KEEP2"},
        {"late style sheet", "{\\rtf1 KEEP1 {\\stylesheet{\\s0 Normal;}} KEEP2\\par}", "KEEP1  KEEP2"},
        {"NUL and line end after the document", QByteArray("{\\rtf1 text\\par}\r\n\0", 17), "text"},
        {"second document", "{\\rtf1 first\\par}{\\rtf1{\\fonttbl{\\f0 Arial;}}second\\par}", "first"},
        {"bin outside a picture", "{\\rtf1 A\\bin3 xyzB\\par}", "AB"},
        {"bin past the end before a brace", "{\\rtf1 BEFORE {\\pict\\bin999}AFTER\\par}", "BEFORE AFTER"},
        {"bin reaching the end of a cut file", "{\\rtf1 BEFORE {\\pict\\pngblip\\bin4 ABCD", "BEFORE "},
        {"escaped line ends", "{\\rtf1 foo\\'0dbar\\'0abaz\\par}", "foo|bar|baz"},
        {"escaped CR LF", "{\\rtf1 foo\\'0d\\'0abar\\par}", "foo|bar"},
        {"note after the last paragraph", "{\\rtf1 First{\\footnote\\pard n1}\\par Second\\par}", "First|Second|n1"},
        {"raw double-byte text",
         "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}\\f0 \x83\x7d\x83\x5c\x83\x7b\x82\xa0 end\\par}",
         "マソボあ end"},
        {"escaped lead byte, raw second byte",
         "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Gothic;}}\\f0 \\'83A\\'83\\\\.\\par}", "アソ."},
        {"Mac Japanese",
         "{\\rtf1\\mac\\ansicpg10001{\\fonttbl{\\f0\\fnil\\fcharset78 HiraKakuPro-W3;}{\\f1\\fnil\\fcharset77 Osaka;}}"
         "\\f0 \\'82\\'a0\\'fd\\f1 \\'82\\'a2\\par}",
         "あ©い"},
        {"Mac Japanese document", "{\\rtf1\\mac\\ansicpg10001 \\'82\\'a0\\par}", "あ"},
        {"ANSI font in a Big5 document",
         "{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset136 PMingLiU;}}\\f0 \\'a9 2024 "
         "\\f1 \\'a4\\'a4\\par}",
         "© 2024 中"},
        {"Symbol and Wingdings bullets",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}{\\f3\\fcharset0 Symbol;}}\\f0 "
         "{\\f1 \\u-3913\\'3f}a{\\f2 \\u61607\\'3f}b{\\f1 \\u61485\\'3f}c{\\rtlch\\af3 \\ltrch \\u61623\\'3f}d\\u61623\\'3f\\par}",
         "•a▪b−c•d"},
    };
    // In double-byte text the second byte may look like RTF syntax: in the raw Japanese case the
    // second bytes 7D, 5C and 7B are a closing brace, a backslash and an opening brace. They must
    // be taken together with the lead byte before anything is read as a group or a control word.
    // The two bytes may also be written differently, the first as an escape and the second raw.
    for (const Case& c : cases) {
        control.setRTF(c.rtf);
        EXPECT_EQ(texts(), c.texts) << c.name;
    }
    // A late font table names the fonts of the text after it; the text before it stays.
    control.setRTF(QByteArray("{\\rtf1 KEEP1 {\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}\\f1 KEEP2\\par}"));
    // Text read before the table already has its font, so the run stays in Arial, and \f1 after
    // the table finds Courier. Without the fonts learned late it could not.
    EXPECT_EQ(itemsOf(0), "'KEEP1 '{12 Arial} 'KEEP2'{12 Courier}");
    // The number of a list paragraph keeps the paragraph's page break and spacing.
    control.setRTF(QByteArray("{\\rtf1 \\pard\\sa240\\pagebb{\\listtext\\pard\\plain \\u8226\\'3f\\tab}Item\\par"
                              "\\pard\\sa120{\\pntext\\pard\\plain 2.\\tab}Next\\par}"));
    // The group with the number has a \pard of its own, which must not reset the paragraph around
    // it. The space after of 240 / 1440 = 0.166667 and the page break belong to the item and stay,
    // and the second item gets its own 120 / 1440 with no page break left over.
    EXPECT_EQ(texts(), "•\tItem|2.\tNext");
    EXPECT_EQ(attributesOf(0), "a=1 ls=1 bs=0 as=0.166667 lm=0 rm=0 fi=0 pb");
    EXPECT_EQ(attributesOf(1), "a=1 ls=1 bs=0 as=0.0833333 lm=0 rm=0 fi=0");
}
