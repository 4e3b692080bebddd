// The tests measure text in the fonts the test command installs and in no other: a desktop's
// extra fonts would otherwise become Qt's fallback and move results.
#include <QFontDatabase>
#include <QSet>
#include <gtest/gtest.h>

TEST(TestFonts, OnlyTheTestCommandsFontsAreSeen) {
    const QSet<QString> installed{
        "DejaVu Math TeX Gyre", "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Sans Condensed",
        "DejaVu Sans Light", "DejaVu Serif", "DejaVu Serif Condensed", "Liberation Mono",
        "Liberation Sans", "Liberation Serif", "WenQuanYi Zen Hei", "WenQuanYi Zen Hei Mono",
        "WenQuanYi Zen Hei Sharp",
        // Qt's own names for the generic families.
        "Monospace", "Sans Serif", "Serif"};
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    for (const QString& family : families)
        EXPECT_TRUE(installed.contains(family))
            << family.toStdString() << " is seen: FONTCONFIG_FILE is not the tests' own";
    EXPECT_TRUE(families.contains("Liberation Sans"));
    EXPECT_TRUE(families.contains("WenQuanYi Zen Hei"));
}
