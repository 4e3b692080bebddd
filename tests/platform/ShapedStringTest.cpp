// Strings shaped once for drawing without Qt's own pass.
#include "platform/FontMetricsCache.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/ShapedString.h"
#include "platform/TextShaper.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <string>

namespace {

// Qt's own pass over text in font, drawn glyph run by glyph run with the baseline's start at
// (x, y), as a drawn string was before it could be shaped without that pass.
void drawQtsGlyphRuns(QPainter& painter, const QString& text, const QFont& font, double x, double y) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0);
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        painter.drawGlyphRun(QPointF(x, y - line.ascent()), run);
}

// A string of one script left to right (CJK and Hangul through a fallback font, kerned Latin,
// ligatures, marks, a synthesized bold, an underline under each font's stretch) is shaped
// without Qt's pass and lands on exactly the pixels Qt's pass gives it; a right-to-left or
// mixed string goes through Qt's pass.
TEST(ShapedString, OneScriptLeftToRightIsShapedWithoutQtsPass) {
    struct Row {
        const char* name;
        const char* font;
        int size;
        bool bold;
        bool italic;
        bool underline;
        const char32_t* text;
        bool direct;
    };
    const Row rows[] = {
        {"kerned latin", "Liberation Sans", 31, false, false, false, U"AVA To. Wa Ty, LT yV (x) [y]", true},
        {"ligatures", "DejaVu Serif", 23, true, true, true, U"office fluffy affix", true},
        {"marks", "DejaVu Sans", 19, false, false, false, U"e\u0301te\u0301 o\u0308 a\u0308\u0301", true},
        {"cjk through a fallback", "Liberation Sans", 13, false, false, false,
         U"\u4ECA\u5929\u7684\u65B0\u95FB\uFF0C\u5E02\u8BAE\u4F1A\u3002\u300C\u5F15\u300D", true},
        {"cjk underlined", "Liberation Sans", 27, false, false, true, U"\u4ECA\u5929\u3001\u4E16\u754C\uFF01", true},
        {"cjk synthesized bold", "WenQuanYi Zen Hei", 21, true, false, false, U"\u4ECA\u65E5\u4E16\u754C\u3002\u300C\u5F15\u300D", true},
        {"kana", "WenQuanYi Zen Hei", 16, false, true, false, U"\u304D\u3087\u3046\u306F\u30FC\u3002", true},
        {"hangul through a fallback", "Liberation Sans", 17, false, false, true, U"\uD55C\uAD6D\uC5B4 \uC11C\uC6B8.", true},
        {"hebrew", "Liberation Sans", 18, false, false, false, U"\u05E9\u05DC\u05D5\u05DD (\u05D0)", false},
        {"two scripts", "Liberation Sans", 18, false, false, false, U"News \u4ECA\u5929\u7684", false},
    };
    for (const Row& row : rows) {
        const QString text = QString::fromStdU32String(row.text);
        const Color color(20, 40, 200);
        QImage expected(900, 80, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.setPen(color.toQColor());
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            drawQtsGlyphRuns(painter, text,
                             FontMetricsCache::makeFont(QString::fromLatin1(row.font), row.size, row.bold, row.italic,
                                                        row.underline),
                             11, 55);
        }
        QImage drawn(900, 80, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            Graphics g(&painter);
            g.setTextFont(QString::fromLatin1(row.font));
            g.setTextSize(row.size);
            g.setBold(row.bold);
            g.setItalic(row.italic);
            g.setUnderline(row.underline);
            g.setForeColor(color);
            const quint64 before = TextShaper::directPasses();
            const std::unique_ptr<ShapedString> shaped = g.shape(text);
            EXPECT_EQ(TextShaper::directPasses() - before, row.direct ? 1u : 0u) << row.name;
            g.drawString(*shaped, 11, 55);
        }
        EXPECT_TRUE(drawn == expected) << row.name;
    }
}

} // namespace
