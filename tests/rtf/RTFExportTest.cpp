// A document's RTF export: the words that decide how other programs show the script.
#include "textengine/document/ScriptFixture.h"
#include "textengine/objects/PictureTestSupport.h"

#include <functional>

// Builds small scripts on the fixture's document, exports them with getRTF and searches the text
// for control words that must or must not occur. A table of cases shares one document, so it is
// emptied before a case builds its paragraphs and styles. Searches are plain substring searches,
// independent of one another, so the order of two expected pieces is not checked. A separate test
// covers a paragraph whose style id is not registered.
class RTFExportTest : public ScriptFixture {
protected:
    std::shared_ptr<FTParagraphStyle> headingStyle() {
        auto heading = std::make_shared<FTParagraphStyle>(&control, QStringLiteral("Heading"));
        heading->setId(kHeadingId);
        heading->setBold(true);
        heading->setItalic(true);
        heading->setUnderline(true);
        heading->setStrikeThrough(true);
        heading->setTextColor(Color(128, 128, 128));
        heading->setAlignment(2);
        return heading;
    }
    std::shared_ptr<FTPicture> pictureOf(int w, int h) {
        return std::make_shared<FTPicture>(&control, picturetest::patterned(w, h), true, false);
    }
    void reset() {
        doc().clearParagraphs();
        doc().clearParagraphStyles();
        doc().clearCharacterStyles();
    }
};

TEST_F(RTFExportTest, WordsThatMatter) {
    struct Case {
        const char* name;
        // Runs after reset, not while the table is being filled, so the styles and paragraphs it
        // adds are the ones exported.
        std::function<void()> build;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {"default style is s0, the others numbered by their ids",
         [&] {
             doc().addParagraphStyle(headingStyle());
             auto emphasis = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Emphasis"));
             emphasis->setId(kEmphasisId);
             doc().addCharacterStyle(emphasis);
             // This paragraph gets no style and must spell out its default layout without \s0,
             // while the next one must name \s101.
             paragraph({run("body")});
             paragraph({run("title")})->setParagraphStyle(kHeadingId, false);
         },
         {"{\\stylesheet {\\s0 \\ql \\sa216 \\sl240 \\slmult1 \\f0 \\fs24 \\cf1 Normal;}{\\s101 \\qc ",
          "\\b \\i \\ul \\strike \\cf3 Heading;}{\\*\\cs201 \\additive Emphasis;}}",
          "{\\pard \\ql \\sa216 \\sl240 \\slmult1 \\cbpat2 {", "{\\pard \\s101 \\qc "},
         {"\\s0 \\qc", "{\\pard \\s0"}},
        {"a plain run in a styled paragraph says what it lacks",
         [&] {
             doc().addParagraphStyle(headingStyle());
             paragraph({run("plain")})->setParagraphStyle(kHeadingId, false);
         },
         {"{\\f0 \\fs24 \\b0 \\i0 \\ulnone \\strike0 \\cf1 \\chcbpat0 \\cb0 \\nosupersub ", "plain}"},
         {}},
        {"a styled paragraph without spacing of its own says so",
         [&] {
             auto spaced = headingStyle();
             // Spaces are given in inches and exported in twips, 1440 to the inch: 0.2 gives
             // \sb288 and 0.25 gives \sa360.
             spaced->setBeforeSpace(0.2);
             spaced->setAfterSpace(0.25);
             doc().addParagraphStyle(spaced);
             auto p = paragraph({run("close")});
             p->setParagraphStyle(kHeadingId, false);
             // Zero differs from the style's spacing here, so \sb0 and \sa0 must be written; the
             // indent was not touched, hence no \li0.
             p->setBeforeSpace(0);
             p->setAfterSpace(0);
         },
         {"{\\pard \\s101 \\qc \\sb288 \\sa360 ", "\\qc \\sb0 \\sa0 \\sl240 "},
         {"\\li0 "}},
        {"a mark goes in the engine's own destination, which others skip",
         [&] {
             auto marked = run("cue");
             marked->changeMark(Color(0, 200, 255));
             paragraph({marked});
         },
         {"\\nosupersub {\\*\\orlenta <FTStyleRun m=\"true\" mc=\"0 200 255\"", "/>}cue}"},
         {}},
        {"a subscript run",
         [&] {
             auto low = run("2");
             low->changeStyle(6, true);
             paragraph({low});
         },
         {"\\fs24 \\b0 \\i0 \\ulnone \\strike0 \\cf1 \\chcbpat0 \\cb0 \\sub 2}"},
         {"\\nosupersub 2"}},
        {"a picture carries its shown size",
         [&] { paragraph({pictureOf(100, 50)}); },
         {"{\\pict\\picwgoal2000\\pichgoal1000 \\pngblip \\picw100 \\pich50 "},
         {}},
        {"a resized picture carries its new size",
         [&] {
             auto pic = pictureOf(100, 50);
             // The goal size is in twips, 20 to the point: 30 by 15 gives 600 by 300, while
             // \picw100 and \pich50 still state the stored pixels.
             pic->setPictureSize(30, 15);
             paragraph({pic});
         },
         {"\\picwgoal600\\pichgoal300 \\pngblip \\picw100 \\pich50 "},
         {}},
        {"every paragraph ends with par, an empty last one too",
         [&] {
             paragraph({run("one")});
             paragraph({run("")});
         },
         {"one}\\par}{\\pard ", "\\par}}"},
         {}},
        {"a last picture paragraph keeps its alignment and mark",
         [&] {
             paragraph({run("one")});
             auto last = paragraph({pictureOf(4, 4)});
             // Alignment 3 is expected as \qr and the page break as \pagebb.
             last->setAlignment(3);
             last->setPageBreak(true);
         },
         {"{\\pard \\pagebb\\qr ", "}}\\par}}"},
         {}},
        {"C1 controls as Unicode, Latin-1 letters as hex",
         [&] { paragraph({run(QString::fromUtf8("a\xc2\x80\xc2\x9f\xc3\xa9"))}); },
         {"a\\uc0\\u128 \\uc0\\u159 \\'e9}"},
         {"\\'80", "\\'9f"}},
    };
    for (const Case& c : cases) {
        reset();
        c.build();
        const std::string rtf = doc().getRTF().toStdString();
        for (const std::string& word : c.present)
            EXPECT_NE(rtf.find(word), std::string::npos) << c.name << ": missing " << word << "\n" << rtf;
        for (const std::string& word : c.absent)
            EXPECT_EQ(rtf.find(word), std::string::npos) << c.name << ": unwanted " << word << "\n" << rtf;
    }
}

// A paragraph whose style id the registry no longer holds falls back to the default style:
// it writes no style word, so it cannot take another style's number.
TEST_F(RTFExportTest, UnknownStyleIdWritesNoStyleWord) {
    // Heading is registered so that a wrong match would show up as \s101 or \qc.
    doc().addParagraphStyle(headingStyle());
    paragraph({run("orphan")})->setParagraphStyle(999, false);
    const std::string rtf = doc().getRTF().toStdString();
    EXPECT_NE(rtf.find("{\\pard \\ql "), std::string::npos) << rtf;
    // The search is tied to the word right after \pard, since \sa and \sl further on also begin
    // with \s.
    EXPECT_EQ(rtf.find("{\\pard \\s"), std::string::npos) << rtf;
}
