/*
 * Checks FTCharacterStyle, a set of character formatting in which a value can be defined or left
 * open. Styles are built from a name, from XML, from an RTF style and from a style run, and each
 * source defines a different set of values, which the table in DefinedFlagRules pins down. The
 * other tests follow the values themselves out to XML or RTF and back, along with ids, cloning and
 * defaults. XML text serves as the yardstick for equality in several of them, so the order and
 * spelling of attributes matter.
 */
#include "platform/RuntimeException.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "rtf/RTFCharacterStyle.h"
#include "rtf/RTFParagraphStyle.h"
#include "rtf/RTFWriter.h"
#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The defined flags of a style as one readable line, e.g. "bold font size italic strike underline".
std::string definedFlags(const FTCharacterStyle& s) {
    std::string out;
    auto add = [&out](bool on, const char* name) {
        if (on)
            out += out.empty() ? name : std::string(" ") + name;
    };
    // The mark has three states: undefined, defined as on and defined as off. isMarkDefined
    // returns whether it is defined and puts on or off into its argument, so both have to be
    // looked at.
    bool markOn = false;
    const bool mark = s.isMarkDefined(markOn);
    add(s.isBackgroundColorDefined(), "background");
    add(s.isBoldDefined(), "bold");
    add(s.isFontNameDefined(), "font");
    add(s.isFontSizeDefined(), "size");
    add(s.isItalicDefined(), "italic");
    add(mark && markOn, "mark-on");
    add(mark && !markOn, "mark-off");
    add(s.isScriptLevelDefined(), "script");
    add(s.isStrikeThroughDefined(), "strike");
    add(s.isTextColorDefined(), "text");
    add(s.isUnderlineDefined(), "underline");
    return out.empty() ? "(none)" : out;
}

// Writes the style into a fresh element and returns that element alone as text, with no XML
// declaration ahead of it, so the result can be compared directly with a literal such as
// kFullStyle.
QString xmlOf(FTCharacterStyle& style) {
    auto element = XmlElement::create("FTCharacterStyle");
    style.getXML(element.get());
    return writeXml(*element, false);
}

class FTCharacterStyleTest : public ::testing::Test {
protected:
    FormattedText control;

    std::shared_ptr<FTCharacterStyle> fromXml(const QString& text) {
        element = parseXml(text);
        // The constructor takes a raw pointer, so the parsed element is held in the fixture until
        // the next call replaces it.
        return std::make_shared<FTCharacterStyle>(&control, element.get());
    }
    std::shared_ptr<XmlElement> element;
};

// Written by the engine for a style with every attribute away from its start value.
const char* const kFullStyle =
    R"(<FTCharacterStyle n="Cue &amp; Mark" sid="41" bc="255 255 0" bcd="true" b="true" f="Courier New" )"
    R"(s="18" i="true" mc="255 0 0" mo="true" md="true" sl="-1" sld="true" st="true" tc="0 0 128" )"
    R"(tcd="true" u="true"/>)";

TEST_F(FTCharacterStyleTest, XmlReadThenWrittenIsByteForByteTheSame) {
    auto style = fromXml(kFullStyle);
    EXPECT_EQ(xmlOf(*style), kFullStyle);

    // The second case has its mark defined as off and its font and background left undefined. Only
    // the text is compared: the style read back has more values defined than the one written, but
    // that does not show in the XML.
    FTCharacterStyle named(&control, QString("Plain"));
    named.setMarkColor();
    named.setTextColor(Color(1, 2, 3));
    const QString written = xmlOf(named);
    EXPECT_EQ(xmlOf(*fromXml(written)), written);
}

TEST_F(FTCharacterStyleTest, WritesEveryAttributeInItsOrder) {
    FTCharacterStyle style(&control, QString("Body"));
    style.setId(7);
    // Undefined values are written too, with their start values. Only background, mark, script
    // level and text colour have a companion attribute that tells whether they are defined: "bcd",
    // "md", "sld" and "tcd".
    EXPECT_EQ(xmlOf(style).toStdString(),
              R"(<FTCharacterStyle n="Body" sid="7" bc="0 0 0" bcd="false" b="false" f="" s="0" i="false" )"
              R"(mc="0 0 0" mo="false" md="false" sl="0" sld="false" st="false" tc="0 0 0" tcd="false" )"
              R"(u="false"/>)");
    EXPECT_THROW(style.getXML(static_cast<XmlElement*>(nullptr)), NilObjectException);
}

TEST_F(FTCharacterStyleTest, AbsentAttributesTakeTheirDefaults) {
    auto style = fromXml("<FTCharacterStyle/>");
    EXPECT_EQ(style->getStyleName(), "");
    EXPECT_EQ(style->getId(), 0);
    EXPECT_EQ(style->getBackgroundColor(), Color::white());
    EXPECT_EQ(style->getMarkColor(), Color::white());
    EXPECT_EQ(style->getTextColor(), Color::white());  // white, though text is black elsewhere
    EXPECT_EQ(style->getFontSize(), 0);
    EXPECT_EQ(style->getScriptLevel(), 0);
    // Bold, font, size, italic, strike and underline have no such companion attribute, so reading
    // XML marks them as defined even when the attribute is absent.
    EXPECT_EQ(definedFlags(*style), "bold font size italic strike underline");

    // Unreadable values do not fail. Text that is no number gives 0, "yes" is not true, "TRUE" is
    // accepted in capitals, and "12abc" yields its leading digits, 12. A malformed colour reads
    // black, whereas an absent one reads white.
    auto odd = fromXml(R"(<FTCharacterStyle s="big" sl="x" b="yes" tc="abc" tcd="TRUE" sid="12abc"/>)");
    EXPECT_EQ(odd->getFontSize(), 0);
    EXPECT_FALSE(odd->getBold());
    EXPECT_EQ(odd->getTextColor(), Color::black());  // a first field that is no number counts 0
    EXPECT_TRUE(odd->isTextColorDefined());
    EXPECT_EQ(odd->getId(), 12);
}

// Sizes are held to 0 through 1000: 99999999 becomes 1000, -4 becomes 0, and 1000 itself passes
// unchanged.
TEST_F(FTCharacterStyleTest, FontSizeFromAFileStaysInRange) {
    EXPECT_EQ(fromXml(R"(<FTCharacterStyle s="99999999"/>)")->getFontSize(), 1000);
    EXPECT_EQ(fromXml(R"(<FTCharacterStyle s="-4"/>)")->getFontSize(), 0);
    EXPECT_EQ(fromXml(R"(<FTCharacterStyle s="1000"/>)")->getFontSize(), 1000);
}

TEST_F(FTCharacterStyleTest, IdsReadFromXmlAreNotHandedOutAgain) {
    // The gap of 1000 makes sure the later id can exceed this one only because reading "sid" moved
    // the process counter, not through the counter's ordinary steps.
    const int high = FTUtilities::getNewID() + 1000;
    auto read = fromXml(QStringLiteral(R"(<FTCharacterStyle n="Old" sid="%1"/>)").arg(high));
    EXPECT_EQ(read->getId(), high);
    FTCharacterStyle later(&control, QString("New"));
    EXPECT_GT(later.getId(), high);
}

// Each row builds a style in one way and compares its defined flags as one line of text. The
// builders capture the helpers and the sample styles by reference and run only in the loop at the
// end, so those locals must be declared ahead of the table and live as long as it does.
TEST_F(FTCharacterStyleTest, DefinedFlagRules) {
    using Make = std::function<std::shared_ptr<FTCharacterStyle>()>;
    // Starts from the name constructor, which defines nothing, so the flags seen afterwards come
    // from the change alone.
    auto named = [this](std::function<void(FTCharacterStyle&)> change) {
        auto s = std::make_shared<FTCharacterStyle>(&control, QString("S"));
        change(*s);
        return s;
    };
    auto viaXml = [this](FTCharacterStyle& s) { return fromXml(xmlOf(s)); };
    RTFCharacterStyle rtfEmpty(QString("R"));
    RTFCharacterStyle rtfSome(QString("R"));
    rtfSome.setBold(true);
    rtfSome.setTextColor(Color(9, 9, 9));
    rtfSome.setScriptLevel(1);
    FTStyleRun plainRun(&control, Text(U"x"), true, -1);
    FTStyleRun markedRun(&control, Text(U"x"), true, -1);
    markedRun.changeMark(Color(0, 200, 0));
    markedRun.changeBackgroundColor(Color(200, 0, 0));

    struct Row {
        const char* name;
        Make make;
        const char* flags;
    };
    // A flag tells that a value was given, not that it is on: setBold(false) still defines bold.
    // Calling setBackgroundColor without a colour takes the definition away, while setMarkColor
    // without one defines the mark as off. An RTF style yields strike as defined even when it
    // defines nothing itself. A run defines everything except background and mark, which count
    // only if the run has them.
    const Row rows[] = {
        {"name constructor", [&] { return named([](auto&) {}); }, "(none)"},
        {"setBold", [&] { return named([](auto& s) { s.setBold(false); }); }, "bold"},
        {"setBackgroundColor(colour)", [&] { return named([](auto& s) { s.setBackgroundColor(Color(1, 1, 1)); }); },
         "background"},
        {"setBackgroundColor()",
         [&] { return named([](auto& s) { s.setBackgroundColor(Color(1, 1, 1)); s.setBackgroundColor(); }); },
         "(none)"},
        {"setMarkColor(colour)", [&] { return named([](auto& s) { s.setMarkColor(Color(5, 5, 5)); }); }, "mark-on"},
        {"setMarkColor()", [&] { return named([](auto& s) { s.setMarkColor(); }); }, "mark-off"},
        {"setPlain", [&] { return named([](auto& s) { s.setPlain(); }); },
         "background bold italic script strike text underline"},
        {"name style through XML",
         [&] {
             // Nothing is defined before the trip through XML; the six flags in the result come
             // from reading alone.
             FTCharacterStyle s(&control, QString("S"));
             return viaXml(s);
         },
         "bold font size italic strike underline"},
        {"all set, through XML",
         [&] {
             // Sets just the four values whose defined state XML records, so together with the six
             // that reading always defines every flag must appear.
             auto s = named([](auto& s) {
                 s.setBackgroundColor(Color(1, 1, 1));
                 s.setMarkColor();
                 s.setScriptLevel(1);
                 s.setTextColor(Color(2, 2, 2));
             });
             return viaXml(*s);
         },
         "background bold font size italic mark-off script strike text underline"},
        {"RTF style, nothing defined", [&] { return std::make_shared<FTCharacterStyle>(&control, rtfEmpty); },
         "strike"},
        {"RTF style, some defined", [&] { return std::make_shared<FTCharacterStyle>(&control, rtfSome); },
         "bold script strike text"},
        {"plain run", [&] { return std::make_shared<FTCharacterStyle>(&control, plainRun); },
         "bold font size italic script strike text underline"},
        {"marked run with background", [&] { return std::make_shared<FTCharacterStyle>(&control, markedRun); },
         "background bold font size italic mark-on script strike text underline"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(definedFlags(*row.make()), row.flags) << row.name;
}

TEST_F(FTCharacterStyleTest, SettersAndPlainKeepWhatTheyDoNotTouch) {
    FTCharacterStyle style(&control, QString("S"));
    const int id = style.getId();
    style.setFontName("Courier New");
    style.setFontSize(30);
    style.setMarkColor(Color(0, 0, 255));
    style.setBold(true);
    // Plain resets bold and both colours but leaves font, size, mark and id alone. It puts back
    // white behind black text as defined values, so they do not fall open.
    style.setPlain();
    EXPECT_EQ(style.getFontName(), "Courier New");
    EXPECT_TRUE(style.isFontNameDefined());
    EXPECT_EQ(style.getFontSize(), 30);
    bool markOn = false;
    EXPECT_TRUE(style.isMarkDefined(markOn));
    EXPECT_TRUE(markOn);
    EXPECT_FALSE(style.getBold());
    EXPECT_EQ(style.getBackgroundColor(), Color::white());
    EXPECT_EQ(style.getTextColor(), Color::black());
    EXPECT_EQ(style.getId(), id);

    // Without a colour the mark stays defined but is off, and its stored colour goes back to
    // white.
    style.setMarkColor();
    EXPECT_TRUE(style.isMarkDefined(markOn));
    EXPECT_FALSE(markOn);
    EXPECT_EQ(style.getMarkColor(), Color::white());
}

TEST_F(FTCharacterStyleTest, FromAnRtfStyleTakesNumberNameAndValues) {
    RTFCharacterStyle rtf(QString("Emphasis"));
    rtf.setStyleNumber(3);
    rtf.setItalic(true);
    rtf.setFontName("Times New Roman");
    rtf.setFontSize(14);
    rtf.setBackgroundColor(Color(1, 2, 3));
    FTCharacterStyle style(&control, rtf);
    // The id is the RTF style number and not a fresh one from the process counter.
    EXPECT_EQ(style.getId(), 3);
    EXPECT_EQ(style.getStyleName(), "Emphasis");
    EXPECT_TRUE(style.getItalic());
    EXPECT_EQ(style.getFontName(), "Times New Roman");
    EXPECT_EQ(style.getFontSize(), 14);
    EXPECT_EQ(style.getBackgroundColor(), Color(1, 2, 3));
    EXPECT_FALSE(style.getStrikeThrough());
}

TEST_F(FTCharacterStyleTest, FromARunCopiesItsFormattingWithoutNameOrId) {
    FTStyleRun run(&control, Text(U"word"), true, -1);
    run.setFont("Courier New");
    run.setFontSize(22);
    run.bold = true;
    run.scriptLevel = -1;
    run.textColor = Color(10, 20, 30);
    run.changeMark(Color(0, 200, 0));
    FTCharacterStyle style(&control, run);
    // A run has no style identity to hand on, so the id stays 0 and the name empty.
    EXPECT_EQ(style.getId(), 0);
    EXPECT_EQ(style.getStyleName(), "");
    EXPECT_EQ(style.getFontName(), "Courier New");
    EXPECT_EQ(style.getFontSize(), 22);
    EXPECT_TRUE(style.getBold());
    EXPECT_EQ(style.getScriptLevel(), -1);
    EXPECT_EQ(style.getTextColor(), Color(10, 20, 30));
    EXPECT_EQ(style.getMarkColor(), Color(0, 200, 0));
}

TEST_F(FTCharacterStyleTest, CloneHasANewIdAndEverythingElse) {
    auto original = fromXml(kFullStyle);
    original->tag = 5;
    auto copy = std::dynamic_pointer_cast<FTCharacterStyle>(original->clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->getId(), original->getId());
    EXPECT_GT(copy->getId(), 0);
    // The id is the one difference expected in the XML, so it is made equal first and a single
    // text comparison then covers all other attributes.
    copy->setId(original->getId());
    EXPECT_EQ(xmlOf(*copy), xmlOf(*original));
    EXPECT_EQ(copy->parentControl, &control);
    // The owner's tag is not part of what clone takes along.
    EXPECT_FALSE(copy->tag.has_value());
}

TEST_F(FTCharacterStyleTest, RtfGoesThroughTheWriter) {
    FTCharacterStyle style(&control, QString("Cue"));
    style.setBold(true);
    style.setFontName("Courier New");
    style.setFontSize(18);
    style.setTextColor(Color(0, 0, 128));
    style.setScriptLevel(1);        // not carried
    style.setMarkColor(Color(1, 1, 1));  // not carried
    style.setBackgroundColor();     // undefined: no background word

    RTFWriter writer;
    style.getRTF(writer, nullptr);
    const QString rtf = writer.getRTF();
    // RTF counts font sizes in half points, so 18 is written as \fs36. The font and colour numbers
    // are asked from the writer that produced the text, which keeps the test independent of the
    // order of its tables.
    const QString entry = QStringLiteral("\\additive %1 \\fs36 \\b \\cf%2 Cue;}")
                              .arg(writer.getFontNumber("Courier New"), writer.getColorNumber(Color(0, 0, 128)));
    EXPECT_TRUE(rtf.contains(entry)) << rtf.toStdString() << "\nexpected: " << entry.toStdString();
    EXPECT_EQ(rtf.count("\\additive"), 1);
    EXPECT_FALSE(rtf.contains("\\super"));
    EXPECT_FALSE(rtf.contains("\\cb"));

    // Into a target: the target is filled and nothing is added.
    RTFWriter other;
    // A paragraph style takes the values here, which shows that the target need not be a character
    // style. What the character style leaves undefined stays undefined in the target.
    RTFParagraphStyle target(QString("Para"));
    style.getRTF(other, &target);
    EXPECT_TRUE(target.getBold());
    EXPECT_EQ(target.getFontSize(), 18);
    EXPECT_TRUE(target.isTextColorDefined());
    EXPECT_FALSE(target.isBackgroundColorDefined());
    EXPECT_FALSE(target.isScriptLevelDefined());
    EXPECT_FALSE(other.getRTF().contains("\\additive"));
}

} // namespace
