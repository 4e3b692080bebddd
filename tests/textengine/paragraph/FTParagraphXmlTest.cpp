// The "FTParagraph" element: writing, reading back byte for byte, checked attributes,
// insertion at an offset, unknown children; and the paragraph's RTF.
#include "LayoutFixture.h"

#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "rtf/RTFWriter.h"
#include "textengine/paragraph/FTTabStop.h"

#include <cmath>

// Checks that a paragraph survives saving and loading as XML, and that damaged or foreign input is
// brought into valid ranges. Most tests build a paragraph or read one from a literal, write it
// with getXML and compare the text, often reading it once more to show that a second save changes
// nothing. The write and read helpers share the fixture's control, whose hooks supply object tags,
// unknown elements and the permission for pictures. The later tests cover insertXmlNode, which
// adds an element's items to an existing paragraph and returns the characters added, and the RTF
// output.
class FTParagraphXmlTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        // The owner keeps a text tag on objects and hands it to the XML.
        control.XmlEncodeTag = [](FTBase* object) {
            // An object without a tag gives an empty string. The test for a value comes first
            // because casting an empty any throws.
            return object->tag.has_value() ? std::any_cast<QString>(object->tag.get()) : QString();
        };
        control.XmlDecodeTag = [](const QByteArray& data, FTBase* object) { object->tag = QString::fromUtf8(data); };
    }

    static QString write(FTParagraph& p) {
        auto element = XmlElement::create(QStringLiteral("FTParagraph"));
        p.getXML(element.get());
        return writeXml(*element, false);
    }

    // A paragraph read from text the way the document reads one: a fresh paragraph first.
    std::shared_ptr<FTParagraph> read(const QString& text) {
        auto element = parseXml(text);
        // The index is the paragraph count before the paragraph joins the list, so it equals the
        // place that push_back gives it on the next line.
        auto p = std::make_shared<FTParagraph>(&control, doc().getParagraphCount(), 0);
        doc().paragraphs.push_back(p);
        p->addXmlNode(element.get());
        return p;
    }
};

// Only line spacing, alignment and style name are written for a paragraph with default values. The
// single child is the empty run, which is written even though it has no characters.
TEST_F(FTParagraphXmlTest, DefaultParagraphWritesOnlyWhatItMust) {
    auto p = paragraph({run("")});
    auto element = XmlElement::create(QStringLiteral("FTParagraph"));
    p->getXML(element.get());
    using A = XmlElement::Attribute;
    EXPECT_EQ(element->attributes(),
              (std::vector<A>{{QStringLiteral("ls"), QStringLiteral("1")},
                              {QStringLiteral("a"), QStringLiteral("1")},
                              {QStringLiteral("ps"), doc().getDefaultParagraphStyle()->getStyleName()}}));
    EXPECT_EQ(element->childCount(), 1);

    p->setFirstIndent(-0.25);
    // White is the default background, so setting it explicitly must not add an attribute, while
    // the negative indent is written as it is.
    p->setBackgroundColor(Color::white());
    auto second = XmlElement::create(QStringLiteral("FTParagraph"));
    p->getXML(second.get());
    EXPECT_EQ(second->attribute(QStringLiteral("fi")), QStringLiteral("-0.25"));
    EXPECT_FALSE(second->hasAttribute(QStringLiteral("bc")));
}

// Sets every paragraph attribute to a value other than its default, so that one left out by the
// writer or the reader shows up as a difference in the text.
TEST_F(FTParagraphXmlTest, RoundTripReproducesTheEnginesOwnOutput) {
    auto bold = run("Bold ");
    bold->changeStyle(1, true);
    auto p = paragraph({bold, run("plain"), tab(), picture(6, 4), run("end")});
    p->setAfterSpace(0.125);
    p->setBeforeSpace(0.0625);
    p->setLineSpacing(1.5);
    p->setAlignment(2);
    p->setLeftMargin(0.25);
    p->setRightMargin(0.5);
    p->setFirstIndent(0.75);
    p->setBackgroundColor(Color(10, 20, 30));
    p->setPageBreak(true);
    // Added with the farther stop first, yet the attribute lists 0.3 before 1.25: stops are
    // written by position and not in the order they were added.
    p->addTabStop(2, 1.25);
    p->addTabStop(1, 0.3);
    p->tag = QStringLiteral("paragraph note");
    const QString first = write(*p);
    EXPECT_TRUE(first.startsWith(QStringLiteral(R"(<FTParagraph as="0.125" bs="0.0625" ls="1.5" a="2" lm="0.25" rm="0.5" bc="10 20 30" fi="0.75" pb="true" ps=")")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral(R"(ts="1:0.3 2:1.25" tg="cGFyYWdyYXBoIG5vdGU=">)"))) << first.toStdString();
    // Writing must not change the paragraph, otherwise a second save would differ from the first.
    EXPECT_EQ(write(*p), first) << "writing twice gives the same text";

    auto back = read(first);
    EXPECT_EQ(write(*back), first);
    EXPECT_EQ(std::any_cast<QString>(back->tag.get()), QStringLiteral("paragraph note"));
    EXPECT_EQ(back->getLength(), p->getLength());
}

// A background colour an item does not use is not written, so it is not read either: two runs
// that the file shows alike read alike, and a save opens again as itself.
TEST_F(FTParagraphXmlTest, AnUnusedBackgroundColourIsNotRead) {
    const QString file = QStringLiteral(
        R"(<FTParagraph><FTStyleRun bc="255 255 0" bcd="false" f="Arial" s="12" os="12" te="true" t="b25lIA=="/>)"
        R"(<FTStyleRun f="Arial" s="12" os="12" te="true" t="dHdv"/></FTParagraph>)");
    auto first = read(file);
    const QString saved = write(*first);
    auto again = read(saved);
    EXPECT_EQ(write(*again).toStdString(), saved.toStdString());
    // Had the unused colour been kept in memory, the first reading would hold two different runs
    // and the second, read from text without the colour, two equal ones; the item counts could
    // then differ.
    EXPECT_EQ(first->getItemCount(), again->getItemCount());
    // From here on this local name hides the fixture's run helper.
    auto* run = dynamic_cast<FTStyleRun*>(first->getItem(0).get());
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(run->useBackgroundColor());
    EXPECT_EQ(run->getBackgroundColor(), Color::white());
}

// The file has no spelling marks: runs that the spelling check cut apart are written whole, so
// a save does not depend on what the check found.
TEST_F(FTParagraphXmlTest, SpellingMarksDoNotCutWrittenRuns) {
    auto wrong = run("teh");
    wrong->changeMisspelledWord(true);
    auto bold = run(" bold");
    bold->changeStyle(1, true);
    auto p = paragraph({run("a "), wrong, run(" word"), bold});
    // Makes sure that the mark really keeps the middle run apart; otherwise the comparison below
    // would prove nothing.
    ASSERT_EQ(p->getItemCount(), 4);
    auto boldToo = run(" bold");
    boldToo->changeStyle(1, true);
    auto unmarked = paragraph({run("a teh word"), boldToo});
    EXPECT_EQ(write(*p).toStdString(), write(*unmarked).toStdString());
    // Runs are joined for writing only. The paragraph in memory must come out of a save with its
    // marks and items intact.
    EXPECT_EQ(p->getItemCount(), 4) << "the paragraph keeps its marked run";
}

// Spelling marks live only in memory: a checked paragraph writes what it wrote before the
// marks cut its runs; runs of another look stay apart.
TEST_F(FTParagraphXmlTest, SpellingMarksLeaveNoCutInTheXml) {
    auto bold = run("gh ij");
    bold->changeStyle(1, true);
    auto p = paragraph({run("ab cdx ef "), bold});
    const QString unchecked = write(*p);
    p->changeMisspelledWord(4, 6, true);
    // Positions 7 to 12 cover the blank, ef, the next blank and gh, so this mark crosses from the
    // plain run into the bold one. Together with the first mark that leaves five pieces: three
    // plain and two bold.
    p->changeMisspelledWord(7, 12, true);
    ASSERT_GE(p->getItemCount(), 5);
    EXPECT_EQ(write(*p), unchecked);
    // One element for the plain text and one for the bold, however many pieces the marks have
    // made.
    EXPECT_EQ(unchecked.count(QStringLiteral("<FTStyleRun")), 2);
}

// Composing lines works with the document's default stops when the paragraph has none. Those must
// stay out of the file, or reading it back would turn them into the paragraph's own.
TEST_F(FTParagraphXmlTest, LayoutWritesOnlyOwnStops) {
    auto p = paragraph({run("a"), tab(), run("b")});
    p->composeLines(0);
    EXPECT_FALSE(write(*p).contains(QStringLiteral("ts="))) << "the document's defaults are not the paragraph's";
    p->addTabStop(1, 0.75);
    p->composeLines(0);
    const QString text = write(*p);
    EXPECT_TRUE(text.contains(QStringLiteral(R"(ts="1:0.75")"))) << text.toStdString();
    EXPECT_EQ(read(text)->tabStops.size(), 1u);
}

// Reading applies the same limits as the setters and the margin check. Text that is no finite
// number reads as 0, and that 0 is then corrected like any other value, which is why spacing and
// alignment still end up as 1.
TEST_F(FTParagraphXmlTest, AttributesAreReadAsEditingStoresThem) {
    struct Case {
        const char* name;
        const char* attributes;
        double left, right, first, spacing;
        int alignment;
    };
    for (const Case& c : std::vector<Case>{
             {"valid values stay", R"(ls="2" a="3" lm="0.5" rm="0.25" fi="-0.25")", 0.5, 0.25, -0.25, 2, 3},
             {"negative margins read 0", R"(ls="1" a="1" lm="-1" rm="-0.5")", 0, 0, 0, 1, 1},
             {"spacing of 0 or less reads 1, alignment outside 1-3 reads 1", R"(ls="0" a="7")", 0, 0, 0, 1, 1},
             {"absent attributes", "", 0, 0, 0, 1, 1},
             {"margins leaving no width: the right one goes for a left paragraph", R"(ls="1" a="1" lm="2" rm="1")", 2, 0,
              0, 1, 1},
             {"margins leaving no width, centred: both go", R"(ls="1" a="2" lm="2" rm="1")", 0, 0, 0, 1, 2},
             {"text that is no number reads 0", R"(ls="x" a="y" lm="nan" fi="inf")", 0, 0, 0, 1, 1},
         }) {
        SCOPED_TRACE(c.name);
        auto p = read(QStringLiteral("<FTParagraph %1/>").arg(QString::fromUtf8(c.attributes)));
        EXPECT_DOUBLE_EQ(p->getLeftMargin(), c.left);
        EXPECT_DOUBLE_EQ(p->getRightMargin(), c.right);
        EXPECT_DOUBLE_EQ(p->getFirstIndent(), c.first);
        EXPECT_DOUBLE_EQ(p->getLineSpacing(), c.spacing);
        EXPECT_EQ(p->getAlignment(), c.alignment);
    }
}

// Hostile numbers must not reach layout: heights stay finite and drawing stays in range.
TEST_F(FTParagraphXmlTest, SpacingIsBoundedOnReading) {
    struct Case {
        const char* attributes;
        double spacing, before, after, left, first;
    };
    // The page is 4.5 x 11 inches.
    for (const Case& c : std::vector<Case>{
             // A left margin leaving no text width goes, as for any value.
             {R"(ls="1e1000" bs="1e1000" as="1e1000" lm="1e1000" fi="1e1000")", 10, 11, 11, 0, 4.5},
             {R"(ls="10" bs="11" as="0.5" fi="-1e1000")", 10, 11, 0.5, 0, -4.5},
             {R"(ls="10.5" bs="-1" as="-1e1000")", 10, 0, 0, 0, 0},
             {R"(ls="-1e1000" bs="0.25")", 1, 0.25, 0, 0, 0},
         }) {
        SCOPED_TRACE(c.attributes);
        // The run gives the paragraph some text, so that composing has a line whose height can be
        // measured.
        auto p = read(QStringLiteral("<FTParagraph %1><FTStyleRun t=\"ab\"/></FTParagraph>").arg(QString::fromUtf8(c.attributes)));
        EXPECT_DOUBLE_EQ(p->getLineSpacing(), c.spacing);
        EXPECT_DOUBLE_EQ(p->getBeforeParagraphSpace(), c.before);
        EXPECT_DOUBLE_EQ(p->getAfterParagraphSpace(), c.after);
        EXPECT_DOUBLE_EQ(p->getLeftMargin(), c.left);
        EXPECT_DOUBLE_EQ(p->getFirstIndent(), c.first);
        p->composeLines(0);
        EXPECT_TRUE(std::isfinite(p->getHeight(true, 0, p->getLineCount() - 1, 1)));
    }
}

// Three stops share position 1 and differ only in type, so sorting by position has to leave equal
// stops in the order they were read. Otherwise each save could shuffle them.
TEST_F(FTParagraphXmlTest, EqualTabStopsKeepTheirOrder) {
    const QString text = QStringLiteral(R"(<FTParagraph ls="1" a="1" ts="0:0.5 1:1 2:1 3:1"/>)");
    auto p = read(text);
    const QString once = write(*p);
    EXPECT_TRUE(once.contains(QStringLiteral(R"(ts="0:0.5 1:1 2:1 3:1")"))) << once.toStdString();
    EXPECT_EQ(write(*read(once)), once);
}

// Blanks at both ends add nothing. The remaining pieces are sorted by position: the empty one and
// the 7 are both at 0 and keep their reading order, then come 0.75 and 2.5.
TEST_F(FTParagraphXmlTest, TabStopText) {
    auto p = read(QStringLiteral(R"(<FTParagraph ts=" 3:2.5 1:0.75  7 "/>)"));
    std::vector<std::pair<int, double>> got;
    for (const auto& s : p->tabStops)
        got.emplace_back(s->getTabType(), s->getTabStop());
    // A piece without ":" is at 0; two blanks make an empty piece, a stop of type 0 at 0.
    EXPECT_EQ(got, (std::vector<std::pair<int, double>>{{0, 0}, {7, 0}, {1, 0.75}, {3, 2.5}}));
}

TEST_F(FTParagraphXmlTest, InsertingAnElementAtAnOffset) {
    const QString element = QStringLiteral(
        R"(<FTParagraph ls="2" a="3" ts="1:1.5"><FTStyleRun f="Courier New" s="20" os="0" te="true" t="eHk="/><FTTab/></FTParagraph>)");
    auto p = paragraph({run("abcd")});
    p->setAlignment(2);
    p->composeLines(0);
    // Makes the paragraph take the default stops before the insertion; the cleared flag asserted
    // next shows that this has happened. The element's single stop must then replace them instead
    // of joining them.
    p->getTabStops();
    ASSERT_FALSE(p->addDefaultTabStops);
    const int inserted = p->insertXmlNode(parseXml(element).get(), 2, false);
    p->updatePositions(false);
    EXPECT_EQ(p->getAlignment(), 2) << "attributes kept without withAttributes";
    ASSERT_EQ(p->tabStops.size(), 1u);
    EXPECT_DOUBLE_EQ(p->tabStops.front()->getTabStop(), 1.5);
    // The return value counts characters and not items: the run's two plus one for the tab.
    EXPECT_EQ(inserted, 3);
    EXPECT_EQ(p->getLength(), 4 + inserted);

    // Without stops in the element the paragraph takes the document's defaults again.
    auto q = paragraph({run("ab"), tab(), run("c")});
    q->composeLines(0);
    // The element has neither items nor stops, yet the insertion still resets the stops, so the
    // lookup from 0 finds the default at 0.5.
    q->insertXmlNode(parseXml(QStringLiteral(R"(<FTParagraph/>)")).get(), 1, false);
    EXPECT_DOUBLE_EQ(q->findTabStop(0), 0.5);
}

// The empty run the paragraph started with must not remain beside the inserted items, so the count
// is exactly two and the tab comes first.
TEST_F(FTParagraphXmlTest, InsertingIntoAnEmptyParagraphLeavesExactlyTheItems) {
    auto p = paragraph({run("")});
    const int inserted = p->insertXmlNode(
        parseXml(QStringLiteral(R"(<FTParagraph><FTTab/><FTStyleRun f="Arial" s="12" os="0" te="true" t="eg=="/></FTParagraph>)")).get(),
        0, true);
    EXPECT_EQ(inserted, 2);
    ASSERT_EQ(p->getItemCount(), 2);
    EXPECT_NE(dynamic_cast<FTTab*>(p->getItem(0).get()), nullptr);
    EXPECT_EQ(p->getText(false), U"\tz");
}

TEST_F(FTParagraphXmlTest, PicturesRefusedByTheControlAreNotCounted) {
    auto source = paragraph({run("a"), picture(6, 4), run("b")});
    const QString text = write(*source);
    // Turned off after the source was written, so the text still contains the picture and the
    // refusal happens during insertion.
    control.AllowPictures = false;
    auto p = paragraph({run("xy")});
    const int inserted = p->insertXmlNode(parseXml(text).get(), 1, false);
    // Counts a and b but not the refused picture. A caller that moves a cursor by this number
    // would otherwise land one position too far, since the length is only 2 + 2 = 4.
    EXPECT_EQ(inserted, 2);
    EXPECT_EQ(p->getLength(), 4);
}

TEST_F(FTParagraphXmlTest, UnknownChildrenGoToTheOwner) {
    std::vector<QString> unrecognised;
    control.UnrecognizedXmlObject = [&](XmlElement* e) { unrecognised.push_back(e->name()); };
    // The owner may build an item for an element the paragraph does not know. Returning null
    // declines it, and only then is the element reported as unrecognised; reading goes on with the
    // next child either way.
    control.XmlObjectCreate = [&](XmlElement* e) -> std::shared_ptr<FTObject> {
        if (e->name() == QLatin1String("Known"))
            return tab();
        return nullptr;
    };
    auto p = read(QStringLiteral(R"(<FTParagraph><Unknown/><Known/><FTStyleRun t="x"/></FTParagraph>)"));
    EXPECT_EQ(unrecognised, std::vector<QString>{QStringLiteral("Unknown")});
    // The item made by the owner takes its place in document order, before the run that follows
    // it.
    EXPECT_EQ(p->getText(false), U"\tx");
}

TEST_F(FTParagraphXmlTest, RTFOfAParagraph) {
    auto right = paragraph({run("text")});
    right->setAlignment(3);
    right->addTabStop(1, 1.5);
    RTFWriter writer;
    right->getRTF(writer);
    const QString rtf = writer.getRTF();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\qr"))) << rtf.toStdString();
    // RTF measures tab stops in twips, 1440 to the inch, so 1.5 inches is 2160.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\tx2160"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("text"))) << rtf.toStdString();

    // An empty paragraph still writes its run's formatting, so the font of a blank line is not
    // lost. RTF gives font sizes in half points, so 31 becomes 62.
    auto emptyRun = run("");
    emptyRun->changeStyle(1, true);
    emptyRun->setFontSize(31);
    auto empty = paragraph({emptyRun});
    RTFWriter second;
    empty->getRTF(second);
    const QString emptyRtf = second.getRTF();
    EXPECT_TRUE(emptyRtf.contains(QStringLiteral("\\fs62"))) << emptyRtf.toStdString();
    EXPECT_TRUE(emptyRtf.contains(QStringLiteral("\\b"))) << emptyRtf.toStdString();
}
