// The converter window: the hidden host that writes a copied stretch for another document.
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTCConverterWindow.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/paragraph/FTSegment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Joins the paragraphs' texts in document order with "|" between them, so one comparison checks
// both the text and the places where paragraphs begin.
std::string paragraphs(FTDocument& doc) {
    std::string out;
    for (int i = 0; i < doc.getParagraphCount(); ++i)
        out += (i ? "|" : "") + toQString(doc.getParagraph(i)->getText(false)).toStdString();
    return out;
}

// A "\r" in the text starts a new paragraph: "alpha beta\rgamma delta" gives paragraphs 0 and 1.
void openWith(FormattedText& control, const QString& text) {
    control.setDefaultFont(QStringLiteral("Arial"));
    control.setDefaultFontSize(12);
    control.open();
    control.setText(text);
}

// The field is checked without the window ever being shown: it must hold a document and be
// initialized while Visible() is still false.
TEST(FTCConverterWindowTest, IsAHiddenWindowWithAReadyField) {
    FTCConverterWindow window;
    EXPECT_EQ(window.Title(), QStringLiteral("FTC Converter"));
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(window.Width(), 300);
    EXPECT_EQ(window.Height(), 300);
    FTEditField& target = window.Target();
    ASSERT_NE(target.getDoc(), nullptr);
    EXPECT_TRUE(target.isInitialized());
    EXPECT_TRUE(target.isEditViewMode());
    EXPECT_EQ(target.DefaultFont(), QStringLiteral("Arial"));
    EXPECT_EQ(target.DefaultFontSize(), 12);
    EXPECT_DOUBLE_EQ(target.DefaultTabStop(), 0.5);
    EXPECT_FALSE(target.SpellCheckWhileTyping);
    EXPECT_EQ(target.Left, 20);
    EXPECT_EQ(target.Top, 14);
    EXPECT_EQ(target.Width, 260);
    EXPECT_EQ(target.Height, 103);
    EXPECT_EQ(window.TargetTextArea().Left, 100);
    EXPECT_EQ(window.TargetTextArea().Top, 154);
    EXPECT_EQ(window.TargetTextArea().TextFont, QStringLiteral("System"));
}

TEST(FTCConverterWindowTest, InsertsAStretchOfOneDocumentIntoAnother) {
    FormattedText source, target;
    openWith(source, QStringLiteral("alpha beta\rgamma delta"));
    openWith(target, QStringLiteral("one two"));
    FTDocument& from = *source.getDoc();
    FTDocument& into = *target.getDoc();

    // "beta" | "gamma" into the middle of "one two": the paragraph splits around it.
    const auto segment = from.getSegment(FTInsertionOffset(&from, 0, 6, false), FTInsertionOffset(&from, 1, 5, false));
    // Offset 4 stands after "one ", so the paragraph splits into "one " and "two". The first piece
    // of the stretch, "beta", ends the left half and the last piece, "gamma", opens the right
    // half.
    into.setInsertionPoint(0, 4, false);
    into.insertSegment(*segment);
    EXPECT_EQ(paragraphs(into), "one beta|gammatwo");
    // The source keeps its text: getSegment copies the stretch and does not cut it out.
    EXPECT_EQ(paragraphs(from), "alpha beta|gamma delta");

    // An empty stretch adds nothing and takes the selection away.
    into.selectSegment(FTInsertionOffset(&into, 0, 0, false), FTInsertionOffset(&into, 0, 4, false));
    // Both ends at offset 2 make a stretch without content. Inserting it still replaces the
    // selection 0 to 4, so "one " goes and "beta" stays.
    into.insertSegment(*from.getSegment(FTInsertionOffset(&from, 0, 2, false), FTInsertionOffset(&from, 0, 2, false)));
    EXPECT_EQ(paragraphs(into), "beta|gammatwo");
}

} // namespace
