// The RTF style and attribute records: starting and reset values, deep copies, defined-flags.
#include "rtf/RTFCharacterStyle.h"
#include "rtf/RTFDocumentAttributes.h"
#include "rtf/RTFFont.h"
#include "rtf/RTFParagraphAttributes.h"
#include "rtf/RTFParagraphStyle.h"
#include "rtf/RTFStyleAttributes.h"

#include <gtest/gtest.h>

using RTFUtilities::RTFAlignment;

// A character set of -1 stands for "none given", so hasCharSet has to answer true for 0, which is
// a real character set number and not an absence.
TEST(RTFFontTest, CloneResetAndCharacterSet) {
    RTFFont font;
    EXPECT_EQ(font.characterSet, -1);
    EXPECT_FALSE(font.hasCharSet());
    font.characterSet = 0;
    font.font = "Times";
    EXPECT_TRUE(font.hasCharSet());

    // clone hands back a separate record. Renaming the copy and then reading the original would
    // expose a name shared between the two.
    const auto copy = font.clone();
    EXPECT_EQ(copy->font, "Times");
    EXPECT_EQ(copy->characterSet, 0);
    copy->font = "Other";
    EXPECT_EQ(font.font, "Times");

    // Reset returns the number to -1 and not to 0; with 0 the emptied font would still claim to
    // have a character set.
    font.reset();
    EXPECT_TRUE(font.font.isEmpty());
    EXPECT_EQ(font.characterSet, -1);
}

// A new record and a reset one are not the same: the background starts black and turns white on
// reset. Code that relies on a white background has to call reset first.
TEST(RTFStyleAttributesTest, NewStateIsBlackUntilReset) {
    RTFStyleAttributes state;
    EXPECT_EQ(state.unicodeSkipCount, 1);
    EXPECT_EQ(state.backgroundColor, Color::black());
    EXPECT_EQ(state.font.characterSet, -1);
    EXPECT_FALSE(state.useBackgroundColor);

    // Each field set here is moved away from its reset value, so a reset that forgot one of them
    // would be noticed below.
    state.bold = true;
    state.fontSize = 12;
    state.unicodeSkipCount = 0;
    state.useForegroundColor = true;
    state.textColor = Color(1, 2, 3);
    state.reset();
    EXPECT_EQ(state.backgroundColor, Color::white());
    EXPECT_EQ(state.textColor, Color::black());
    EXPECT_FALSE(state.bold);
    EXPECT_EQ(state.fontSize, 0);
    // The skip count returns to 1, not to 0 like the font size, because RTF assumes one fallback
    // character after a Unicode escape unless told otherwise.
    EXPECT_EQ(state.unicodeSkipCount, 1);
    EXPECT_FALSE(state.useForegroundColor);
}

// The font is held by value along the whole chain from table entry to outer to inner, so no record
// can change the font of another.
TEST(RTFStyleAttributesTest, CopyOwnsItsFont) {
    RTFFont tableEntry;
    tableEntry.font = "Courier";
    tableEntry.characterSet = 77;

    RTFStyleAttributes outer;
    outer.font = tableEntry;
    outer.scriptLevel = 1;
    outer.italic = true;

    RTFStyleAttributes inner(outer);
    EXPECT_EQ(inner.scriptLevel, 1);
    EXPECT_TRUE(inner.italic);
    EXPECT_EQ(inner.font.font, "Courier");
    EXPECT_EQ(inner.font.characterSet, 77);

    // Both ways of changing the copy are used, a direct write and a reset. Outer and the table
    // entry must still read "Courier" afterwards, and the entry must keep 77.
    inner.font.font = "Changed";
    inner.reset();
    EXPECT_EQ(outer.font.font, "Courier");
    EXPECT_EQ(tableEntry.font, "Courier");
    EXPECT_EQ(tableEntry.characterSet, 77);

    // setStyle fills a record that already exists, where the copy constructor makes a new one;
    // both must carry over the font and the script level.
    RTFStyleAttributes other;
    other.setStyle(outer);
    EXPECT_EQ(other.font.font, "Courier");
    EXPECT_EQ(other.scriptLevel, 1);
}

// A new paragraph is aligned left, but a reset one has no alignment at all, so the two states can
// be told apart later.
TEST(RTFParagraphAttributesTest, FreshIsLeftResetIsNone) {
    RTFParagraphAttributes para;
    EXPECT_EQ(para.alignment, RTFAlignment::Left);
    EXPECT_EQ(para.backgroundColor, Color::white());
    para.tabStops = {720, 1440};
    para.pageBreak = true;
    para.leftMargin = 360;
    para.reset();
    EXPECT_EQ(para.alignment, RTFAlignment::NoAlignment);
    EXPECT_TRUE(para.tabStops.empty());
    EXPECT_FALSE(para.pageBreak);
    EXPECT_EQ(para.leftMargin, 0);
}

// All sizes are in twips, 1440 to the inch: 12240 / 1440 = 8.5 inches wide and 15840 / 1440 = 11
// inches high.
TEST(RTFDocumentAttributesTest, LetterPageWithInchMargins) {
    const RTFDocumentAttributes doc;
    EXPECT_EQ(doc.pageWidth, 12240);
    EXPECT_EQ(doc.pageHeight, 15840);
    EXPECT_EQ(doc.leftMargin, 1440);
    EXPECT_EQ(doc.rightMargin, 1440);
    EXPECT_EQ(doc.topMargin, 1440);
    EXPECT_EQ(doc.bottomMargin, 1440);
}

TEST(RTFCharacterStyleTest, FromStateDefinesAllButUnusedColours) {
    RTFStyleAttributes state;
    state.reset();
    state.font.font = "Arial";
    state.fontSize = 14;
    state.bold = true;
    // The constructor does not take this number over: the style made from the state still reports
    // 0 and has an empty name.
    state.characterStyle = 5;

    const RTFCharacterStyle plain(state);
    EXPECT_TRUE(plain.getStyleName().isEmpty());
    EXPECT_EQ(plain.getStyleNumber(), 0);
    EXPECT_EQ(plain.getFontName(), "Arial");
    EXPECT_EQ(plain.getFontSize(), 14);
    EXPECT_TRUE(plain.getBold());
    // Italic, underline and the rest were not switched on, yet they count as defined: a style
    // built from a state also records what is off.
    for (bool defined : {plain.isBoldDefined(), plain.isFontNameDefined(), plain.isFontSizeDefined(),
                         plain.isItalicDefined(), plain.isScriptLevelDefined(),
                         plain.isStrikeThroughDefined(), plain.isUnderlineDefined()})
        EXPECT_TRUE(defined);
    // The colours follow the state's use flags, which reset cleared, and not the colour values
    // themselves.
    EXPECT_FALSE(plain.isTextColorDefined());
    EXPECT_FALSE(plain.isBackgroundColorDefined());

    // "\cf0": a used colour is defined even when it is black.
    state.useForegroundColor = true;
    state.textColor = Color::black();
    const RTFCharacterStyle coloured(state);
    EXPECT_TRUE(coloured.isTextColorDefined());
    EXPECT_EQ(coloured.getTextColor(), Color::black());
}

// The defined-flags say whether a value was given, not what it is. A paragraph style carries the
// character flags as well as its own.
TEST(RTFCharacterStyleTest, SettersRaiseFlagsNumberDoesNot) {
    RTFParagraphStyle style("Body");
    EXPECT_EQ(style.getStyleName(), "Body");
    EXPECT_FALSE(style.isBoldDefined());
    EXPECT_FALSE(style.isAlignmentDefined());

    style.setStyleNumber(7);
    EXPECT_EQ(style.getStyleNumber(), 7);
    EXPECT_FALSE(style.isBoldDefined());

    // Setting false is still a definition, which lets a style demand "not bold" instead of leaving
    // the matter open.
    style.setBold(false);
    EXPECT_TRUE(style.isBoldDefined());
    EXPECT_FALSE(style.getBold());
    // Zero counts as given too. The right margin, which is not set here, must stay undefined at
    // the end, so one margin's flag does not raise another's.
    style.setLeftMargin(0);
    EXPECT_TRUE(style.isLeftMarginDefined());
    style.setLineSpacing(1.5);
    EXPECT_TRUE(style.isLineSpacingDefined());
    EXPECT_EQ(style.getLineSpacing(), 1.5);
    style.setParagraphBackgroundColor(Color(1, 2, 3));
    EXPECT_TRUE(style.isParagraphBackgroundColorDefined());
    EXPECT_FALSE(style.isRightMarginDefined());
}
