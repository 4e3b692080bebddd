#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"

#include <gtest/gtest.h>

namespace {

TEST(FormattedTextSettings, CheckFontNameTable) {
    struct Row {
        const char* name;
        const char* expected;
    };
    const Row rows[] = {{"", "Arial"},          {"   ", "Arial"},         {"System", "Arial"},
                        {"system", "Arial"},    {" SmallSystem ", "Arial"}, {" Courier New\t", "Courier New"},
                        {"Systematic", "Systematic"}};
    for (const Row& row : rows)
        EXPECT_EQ(FormattedText::checkFontName(row.name), row.expected) << '"' << row.name << '"';
}

TEST(FormattedTextSettings, DefaultsAndTheirSetters) {
    FormattedText control;
    EXPECT_EQ(control.DefaultFont(), "");
    EXPECT_EQ(control.DefaultFontSize(), 0);
    ASSERT_NE(control.getDoc(), nullptr);
    EXPECT_EQ(control.getDoc()->parentControl, &control);
    control.setDefaultFontSize(-3);
    EXPECT_EQ(control.DefaultFontSize(), 12);
    control.setDefaultFontSize(18);
    EXPECT_EQ(control.DefaultFontSize(), 18);
    control.setDefaultFont("System");
    EXPECT_EQ(control.DefaultFont(), "Arial");
}

TEST(FormattedTextStyleBinding, RunsBindTheirFormattingOtherItemsLeaveItNullClears) {
    FormattedText control;
    FTStyleRun run(&control, Text(U"bound"), true, -1);
    run.setFont("Courier New");
    run.italic = true;
    control.setStyleBinding(&run);
    ASSERT_TRUE(control.styleBinding);
    EXPECT_EQ(control.styleBinding->getFontName(), "Courier New");
    EXPECT_TRUE(control.styleBinding->getItalic());

    const auto bound = control.styleBinding;
    FTTab tab(&control, true);
    control.setStyleBinding(&tab);
    EXPECT_EQ(control.styleBinding, bound);
    control.setStyleBinding(nullptr);
    EXPECT_EQ(control.styleBinding, nullptr);
}

} // namespace
