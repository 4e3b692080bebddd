// Lines drawn on the display in the order of their scripts; spelling marks leave their words
// as they are shaped and ordered.
#include "DrawFixture.h"

namespace {

class FTBidiDrawTest : public DrawFixture {
protected:
    // The display's rows top..bottom - 1 as one picture.
    QImage rows(int top, int bottom) {
        const QImage shot = display().image();
        return shot.copy(0, top, shot.width(), bottom - top);
    }
};

// A mark on a word draws its line pixel for pixel as before, but for the mark itself under the
// baseline: a marked word is shaped with its neighbours and keeps its place among them.
TEST_F(FTBidiDrawTest, MarkedWordDrawsAsUnmarked) {
    struct Row {
        const char* name;
        QString text;
        int first, last;
    };
    const Row rows_[] = {
        {"ArabicAfterLatin", QStringLiteral(u"News: نشرة الأخبار اليوم."), 12, 18},
        {"Latin", QStringLiteral(u"Tonight the wrold, as seen today"), 13, 17},
    };
    for (const Row& r : rows_) {
        SCOPED_TRACE(r.name);
        doc().paragraphs.clear();
        const auto p = paragraph({run(r.text.toStdString(), QStringLiteral("Arial"), 14)});
        composeAndDraw(1, 400, 120);
        FTLine& line = *p->getLine(0);
        int x = 0, baseline = 0;
        line.getDrawnPosition(x, baseline);
        const QImage above = rows(0, baseline + 1);
        const QImage below = rows(baseline + 4, 120);

        p->changeMisspelledWord(r.first, r.last, true);
        composeAndDraw(1, 400, 120);
        ASSERT_GT(p->getItemCount(), 1) << "the mark cuts the run";
        ASSERT_GT(count(Color(255, 127, 127)), 0) << "the mark is drawn";
        EXPECT_EQ(rows(0, baseline + 1), above);
        EXPECT_EQ(rows(baseline + 4, 120), below);
    }
}

} // namespace
