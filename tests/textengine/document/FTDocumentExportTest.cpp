// Plain-text and RTF export, and taking stretches and other documents in at the caret.
#include "ScriptFixture.h"

#include "platform/RuntimeException.h"
#include "textengine/document/FTInsertionOffset.h"
#include "textengine/paragraph/FTSegment.h"

#include <QStringList>

namespace {

// CR and tab made visible, so that a failure prints readably.
std::string shown(const Text& text) {
    std::string out;
    // c is a whole code point, so fromUcs4 also gives characters beyond 16 bits their full UTF-8
    // form.
    for (char32_t c : text) {
        if (c == U'\r')
            out += "\\r";
        else if (c == U'\t')
            out += "\\t";
        else
            out += QString::fromUcs4(&c, 1).toStdString();
    }
    return out;
}

} // namespace

class FTDocumentExportTest : public ScriptFixture {
protected:
    FTInsertionOffset at(int paragraph, int offset) {
        return FTInsertionOffset(&doc(), paragraph, offset, false);
    }
    void texts(std::initializer_list<const char*> list) {
        for (const char* t : list)
            paragraph({run(t)});
    }
    // Paragraph bounds show as '|' and not as the export's CR, so these checks look at the stored
    // paragraphs independently of the export.
    std::string store() {
        QStringList out;
        for (const auto& p : doc().paragraphs)
            out << toQString(p->getText(false));
        return out.join(QLatin1Char('|')).toStdString();
    }
};

// CR stands between paragraphs and not after the last, so n paragraphs give n - 1 of them: two
// empty paragraphs give one CR, and a single empty paragraph gives the same empty text as no
// paragraphs.
TEST_F(FTDocumentExportTest, WholeDocumentPlainText) {
    struct Case {
        const char* name;
        std::vector<std::vector<const char*>> paragraphs; // "\t" a tab item, "PIC" a picture
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"three paragraphs", {{"a"}, {"b"}, {"c"}}, "a\\rb\\rc"},
        {"one empty paragraph", {{""}}, ""},
        {"two empty paragraphs", {{""}, {""}}, "\\r"},
        {"a tab stays a tab", {{"a", "\t", "b"}}, "a\\tb"},
        {"a picture is a blank", {{"x", "PIC", "y"}}, "x y"},
        {"no paragraphs", {}, ""},
    };
    for (const Case& c : cases) {
        doc().clearParagraphs();
        for (const auto& pieces : c.paragraphs) {
            std::vector<std::shared_ptr<FTObject>> items;
            for (const char* piece : pieces) {
                // Compared as std::string because == on two const char* would compare addresses.
                if (std::string(piece) == "\t")
                    items.push_back(tab());
                else if (std::string(piece) == "PIC")
                    items.push_back(picture());
                else
                    items.push_back(run(piece));
            }
            paragraph(items);
        }
        EXPECT_EQ(shown(doc().getText()), c.expected) << c.name;
    }
}

// The start is included and the end is not, and a tab counts as one character: in "ab", tab, "cd",
// offsets 2 to 4 give the tab and "c". An end at offset 0 still takes the line end before it. An
// index equal to the paragraph count yields no text; the range is not cut back to the document's
// end.
TEST_F(FTDocumentExportTest, RangePlainText) {
    paragraph({run("abcdefg")});
    paragraph({run("hij")});
    paragraph({run("klmno")});
    paragraph({run("ab"), tab(), run("cd")});
    struct Case {
        const char* name;
        FTInsertionOffset start, end;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"inside one paragraph", at(0, 2), at(0, 5), "cde"},
        {"across three paragraphs", at(0, 3), at(2, 2), "defg\\rhij\\rkl"},
        {"reversed pair", at(2, 2), at(0, 3), "defg\\rhij\\rkl"},
        {"ends at offset 0", at(1, 1), at(2, 0), "ij\\r"},
        {"starts at a tab", at(3, 2), at(3, 4), "\\tc"},
        {"ends at a tab", at(3, 1), at(3, 3), "b\\t"},
        {"index equal to the paragraph count", at(0, 0), at(4, 0), ""},
        {"empty range", at(1, 2), at(1, 2), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(doc().getText(c.start, c.end)), c.expected) << c.name;
}

// RTF measures lengths in twips, 1440 to an inch, so 12240 by 15840 is 8.5 by 11 inches; \fs
// counts half points, so 36 means 18 points. The words may stand anywhere in the output, so their
// order is not checked.
TEST_F(FTDocumentExportTest, RtfOfStyledScript) {
    buildScript();
    const std::string rtf = doc().getRTF().toStdString();
    for (const char* word : {"\\paperw12240", "\\paperh15840", "\\margl1800", "\\margr1440",
                             "\\margt1080",   "\\margb1440",   "\\qc",        "\\fi360",
                             "\\tx2160",      "\\b",           "\\i",         "\\ul",
                             "\\strike",      "\\super",       "\\fs36",      "\\red0\\green0\\blue255",
                             "\\nosupersub \t}", "\\pict",        "\\pagebb",    "\\li720",
                             "\\ri1080",      "Heading",       "Emphasis",    "Hello, world"})
        EXPECT_NE(rtf.find(word), std::string::npos) << word << "\n" << rtf;
    EXPECT_EQ(rtf.back(), '}');
}

TEST_F(FTDocumentExportTest, RtfOfRangeHoldsOnlyTheStretch) {
    buildScript();
    const std::string empty = doc().getRTF(at(0, 2), at(0, 2)).toStdString();
    EXPECT_NE(empty.find("Heading"), std::string::npos) << "the stylesheet goes out";
    EXPECT_NE(empty.find("\\paperw12240"), std::string::npos);
    // A search for "\par" also finds "\pard", so this rules out paragraph formatting as well as
    // paragraph ends.
    EXPECT_EQ(empty.find("\\par"), std::string::npos) << empty;
    EXPECT_EQ(empty.find("Hello"), std::string::npos);

    // Offset 7 is the length of "Hello, ", so that word stays out although its paragraph takes
    // part.
    const std::string part = doc().getRTF(at(0, 7), at(2, 1)).toStdString();
    EXPECT_NE(part.find("world"), std::string::npos) << part;
    EXPECT_EQ(part.find("Hello"), std::string::npos) << part;
    EXPECT_EQ(part.find("Big"), std::string::npos) << part;
}

TEST_F(FTDocumentExportTest, InsertSegmentSplitsTheCaretParagraph) {
    texts({"abcdef", "ghij"});
    const auto segment = doc().getSegment(at(0, 1), at(1, 2)); // "bcdef" | "gh"
    doc().setInsertionPoint(1, 2, false);
    // The caret parts "ghij" into "gh" and "ij". The segment's first paragraph joins the front,
    // "gh" + "bcdef", and its last joins the back, "gh" + "ij"; the closing "ghij" is therefore a
    // joined paragraph that merely looks like the old one.
    doc().insertSegment(*segment);
    EXPECT_EQ(store(), "abcdef|ghbcdef|ghij");

    // The stretch is still usable afterwards and may go in again.
    doc().setInsertionPoint(0, 0, false);
    doc().insertSegment(*segment);
    EXPECT_EQ(store(), "bcdef|ghabcdef|ghbcdef|ghij");
}

TEST_F(FTDocumentExportTest, InsertEmptySegmentAddsNoText) {
    texts({"abc"});
    doc().setInsertionPoint(0, 1, false);
    // The document has to stay one paragraph; a split at the caret would show as "a|bc".
    doc().insertSegment(*doc().getSegment(at(0, 1), at(0, 1)));
    EXPECT_EQ(store(), "abc");
}

TEST_F(FTDocumentExportTest, InsertedSegmentKeepsStylesByIdAndName) {
    buildScript();
    // Paragraph 3 in "Heading" and paragraph 2 with a run of character style 201.
    const auto segment = doc().getSegment(at(2, 0), at(3, 3));
    // An empty paragraph takes the segment, so what is found there afterwards came with it. The
    // segment's first paragraph merges into this one and its second is added, hence target + 2
    // paragraphs.
    paragraph({run("")});
    const int target = doc().getParagraphCount() - 1;
    doc().setInsertionPoint(target, 0, false);
    doc().insertSegment(*segment);

    ASSERT_EQ(doc().getParagraphCount(), target + 2);
    const auto first = doc().getParagraph(target);
    bool styledRun = false;
    for (const auto& item : first->items)
        if (auto* r = dynamic_cast<FTStyleRun*>(item.get()))
            styledRun |= r->getCharacterStyle() == kEmphasisId;
    EXPECT_TRUE(styledRun);
    EXPECT_EQ(doc().getParagraph(target + 1)->getParagraphStyle(), kHeadingId);
    // The end offset 3 counts characters and not bytes: "ü" is one, though UTF-8 writes it in two.
    EXPECT_EQ(toQString(doc().getParagraph(target + 1)->getText(false)).toStdString(), "Grü");
}

TEST_F(FTDocumentExportTest, AppendFtcAddsTheOtherDocumentAtTheEnd) {
    texts({"a", "b"});
    // With the caret at the very start, the result shows that appending goes by the document's end
    // and not by the caret.
    doc().setInsertionPoint(0, 0, false);

    FormattedText empty;
    prepare(empty);
    empty.getDoc()->setXML(QString());
    doc().appendFTC(&empty);
    EXPECT_EQ(store(), "a|b");

    FormattedText other;
    prepare(other);
    other.getDoc()->setXML(QString());
    other.getDoc()->getParagraph(0)->insertString(0, toText(QStringLiteral("x")));
    other.getDoc()->addNewParagraph(nullptr)->insertString(0, toText(QStringLiteral("y")));
    other.getDoc()->getParagraph(0)->setAlignment(3);
    doc().appendFTC(&other);
    // The last paragraph "b" and the other document's first, "x", become one, and the joined
    // paragraph takes its alignment from the appended side.
    EXPECT_EQ(store(), "a|bx|y");
    EXPECT_EQ(doc().getParagraph(1)->getAlignment(), 3) << "the first paragraph's attributes are taken over";
    EXPECT_THROW(doc().appendFTC(nullptr), NilObjectException);
}
