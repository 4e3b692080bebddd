// Right-to-left and mixed lines edited through ftdoc play, against what a bidi-aware editor
// (QTextLayout's cursor logic) does with the same keys; their highlight and alignment on the page.
#include "FtdocRun.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString kArabic = QStringLiteral(u"نشرة الأخبار المسائية");

// A one-line editor on QTextLayout: the caret and anchor move as Qt's own editors move them.
class ReferenceEditor {
public:
    explicit ReferenceEditor(QString text) : text_(std::move(text)) {}

    QString text() const { return text_; }

    void apply(const QString& event) {
        const QStringList words = event.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool shift = words.contains(QStringLiteral("shift"));
        if (words[0] == QLatin1String("type")) {
            removeSelection();
            const QString typed = event.mid(5);
            text_.insert(caret_, typed);
            caret_ += static_cast<int>(typed.size());
            anchor_ = caret_;
            return;
        }
        const QString key = words.value(1);
        if (key == QLatin1String("Home") || key == QLatin1String("End")) {
            caret_ = key == QLatin1String("Home") ? 0 : static_cast<int>(text_.size());
        } else if (key == QLatin1String("Left") || key == QLatin1String("Right")) {
            QTextLayout layout(text_);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            caret_ = key == QLatin1String("Left") ? layout.leftCursorPosition(caret_) : layout.rightCursorPosition(caret_);
        } else if (key == QLatin1String("Backspace") || key == QLatin1String("Delete")) {
            if (anchor_ == caret_) {
                if (key == QLatin1String("Backspace") && caret_ > 0)
                    anchor_ = caret_ - 1;
                else if (key == QLatin1String("Delete") && caret_ < text_.size())
                    anchor_ = caret_ + 1;
            }
            removeSelection();
            return;
        }
        if (!shift)
            anchor_ = caret_;
    }

private:
    void removeSelection() {
        const int a = std::min(anchor_, caret_);
        text_.remove(a, std::abs(anchor_ - caret_));
        caret_ = anchor_ = a;
    }

    QString text_;
    int caret_ = 0;
    int anchor_ = 0;
};

class FtdocBidiTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString write(const QString& name, const QString& text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return f.fileName();
    }

    // The file's text after the events, as ftdoc's own reading of the written script.
    QString played(const QString& file, const QStringList& events, const QString& png = QString()) {
        const QString out = dir.filePath(QStringLiteral("out.xml"));
        // The editor's own view: the text as wide as the window.
        const QString lines = QStringLiteral("view edit\n") + events.join('\n') + '\n';
        QStringList args{QStringLiteral("play"), file, write(QStringLiteral("events.txt"), lines),
                         QStringLiteral("--out"), out, QStringLiteral("--size"), QStringLiteral("700"),
                         QStringLiteral("200")};
        if (!png.isEmpty())
            args << QStringLiteral("--png") << png;
        const FtdocRun r = runFtdoc(args, dir.path());
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        const FtdocRun text = runFtdoc({QStringLiteral("text"), out}, dir.path());
        QString shown = QString::fromUtf8(text.out);
        while (shown.endsWith(QLatin1Char('\n')))
            shown.chop(1);
        return shown;
    }

    QImage image(const QString& file, const QStringList& events) {
        const QString png = dir.filePath(QStringLiteral("shot.png"));
        QFile::remove(png);
        played(file, events, png);
        return QImage(png).convertToFormat(QImage::Format_RGB32);
    }
};

struct KeysCase {
    const char* name;
    QString text;
    QStringList events;
};

// Each row's text after its events is what QTextLayout's cursor logic gives for the same keys.
TEST_F(FtdocBidiTest, KeysEditAsABidiAwareEditorDoes) {
    const QString latinInArabic = QStringLiteral(u"قالت BBC إن 1930 شخصا حضروا");
    const QString arabicInLatin = QStringLiteral(u"Tonight نشرة الأخبار at nine");
    const QString hebrew = QStringLiteral(u"מבזק חדשות הערב");
    const QStringList ctrlHome{QStringLiteral("key Home ctrl")};
    auto keys = [&](const QString& key, int n) {
        QStringList list = ctrlHome;
        for (int i = 0; i < n; ++i)
            list << key;
        return list;
    };
    const std::vector<KeysCase> cases = {
        {"ShiftRightAtTheStartOfArabic", kArabic, keys(QStringLiteral("key Right shift"), 4) << "key Backspace"},
        {"ShiftLeftSelectsTheFirstWord", kArabic, keys(QStringLiteral("key Left shift"), 4) << "key Backspace"},
        {"LeftMovesOnIntoTheWordAndTypes", kArabic, keys(QStringLiteral("key Left"), 2) << "type Q"},
        {"DeleteTakesTheLogicalNext", kArabic, keys(QStringLiteral("key Left"), 3) << "key Delete"},
        {"IntoTheLatinWordInsideArabic", latinInArabic, keys(QStringLiteral("key Left"), 7) << "type X"},
        {"AcrossLatinAndDigitsInArabic", latinInArabic,
         keys(QStringLiteral("key Left"), 3) + QStringList(9, QStringLiteral("key Left shift")) << "key Backspace"},
        {"ThroughTheDigits", latinInArabic, keys(QStringLiteral("key Left"), 13) << "key Backspace" << "type 7"},
        {"IntoArabicInsideLatin", arabicInLatin, keys(QStringLiteral("key Right"), 9) << "type Q"},
        {"SelectionOverTheDirectionChange", arabicInLatin,
         keys(QStringLiteral("key Right"), 5) + QStringList(6, QStringLiteral("key Right shift")) << "key Backspace"},
        {"HebrewShiftLeftAndBackspace", hebrew, keys(QStringLiteral("key Left shift"), 6) << "key Backspace"},
        {"HebrewEndShiftRight", hebrew, QStringList{"key End ctrl", "key Right shift", "key Right shift",
                                                    "key Backspace", "type Z"}},
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReferenceEditor reference(c.text);
        for (const QString& e : c.events)
            reference.apply(e.endsWith(QLatin1String(" ctrl")) ? e.chopped(5) : e);
        EXPECT_EQ(played(write(QStringLiteral("line.txt"), c.text), c.events).toStdString(),
                  reference.text().toStdString());
    }
}

// The text area of a played window: its scroll bars, right and below, are dark too.
constexpr int kScrollBar = 24;

// The inked columns of rows top..bottom: for each x, whether some pixel is far from white.
std::vector<bool> inkColumns(const QImage& image, int top, int bottom) {
    std::vector<bool> ink(static_cast<size_t>(image.width()), false);
    for (int y = std::max(top, 0); y < std::min(bottom, image.height() - kScrollBar); ++y)
        for (int x = 0; x < image.width() - kScrollBar; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink[static_cast<size_t>(x)] = true;
    return ink;
}

// The rows holding ink, and the first and last inked column.
struct Ink {
    int top = -1, bottom = -1, left = -1, right = -1;
};

Ink inkOf(const QImage& image) {
    Ink ink;
    for (int y = 0; y < image.height() - kScrollBar; ++y)
        for (int x = 0; x < image.width() - kScrollBar; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (ink.top < 0)
                    ink.top = y;
                ink.bottom = y + 1;
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
            }
    return ink;
}

// Shift+Right from the end of a right-to-left line selects its last word, at the left; the
// highlight lies over exactly the glyphs that Backspace then removes (the rest stays put,
// the line being flush with the right margin).
TEST_F(FtdocBidiTest, HighlightCoversWhatBackspaceRemoves) {
    const QString file = write(QStringLiteral("line.txt"), kArabic);
    QStringList select{QStringLiteral("key End ctrl")};
    for (int i = 0; i < 9; ++i)
        select << QStringLiteral("key Right shift");
    const QImage before = image(file, {});
    const QImage selected = image(file, select);
    const QImage after = image(file, select + QStringList{QStringLiteral("key Backspace")});
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(played(file, select + QStringList{QStringLiteral("key Backspace")}).toStdString(),
              QStringLiteral(u"نشرة الأخبار").toStdString());

    const Ink line = inkOf(before);
    ASSERT_GE(line.top, 0);
    const std::vector<bool> was = inkColumns(before, line.top, line.bottom);
    const std::vector<bool> is = inkColumns(after, line.top, line.bottom);
    // The highlight: pixels of the selected picture that are in neither of the others.
    int h0 = -1, h1 = -1;
    for (int x = 0; x < selected.width(); ++x)
        for (int y = line.top; y < line.bottom; ++y) {
            const QRgb p = selected.pixel(x, y);
            if (p != before.pixel(x, y) && p != after.pixel(x, y) && qGray(p) >= 100) {
                h0 = h0 < 0 ? x : h0;
                h1 = x + 1;
                break;
            }
        }
    ASSERT_GE(h0, 0) << "no highlight drawn";
    int removed0 = -1, removed1 = -1;
    for (int x = 0; x < static_cast<int>(was.size()); ++x)
        if (was[static_cast<size_t>(x)] && !is[static_cast<size_t>(x)]) {
            removed0 = removed0 < 0 ? x : removed0;
            removed1 = x + 1;
        }
    ASSERT_GE(removed0, 0) << "Backspace removed nothing drawn";
    // Side bearings let ink stand a pixel or two outside its glyph's advance.
    EXPECT_LE(h0, removed0 + 2);
    EXPECT_GE(h1, removed1 - 2);
    for (int x = h0 + 2; x < h1 - 2; ++x)
        EXPECT_FALSE(is[static_cast<size_t>(x)]) << "the highlight at x " << x << " covers a glyph that stays";
}

// A selection from a Latin word into Arabic is one stretch of characters but two stretches
// on the screen: the highlight is drawn in both, and nowhere between.
TEST_F(FtdocBidiTest, HighlightOverADirectionChangeIsInPieces) {
    const QString file = write(QStringLiteral("mixed.txt"), QStringLiteral(u"Tonight نشرة الأخبار at nine"));
    QStringList select{QStringLiteral("key Home ctrl")};
    for (int i = 0; i < 5; ++i)
        select << QStringLiteral("key Right");
    for (int i = 0; i < 6; ++i)
        select << QStringLiteral("key Right shift");
    const QImage before = image(file, {});
    const QImage selected = image(file, select);
    const Ink line = inkOf(before);
    ASSERT_GE(line.top, 0);
    std::vector<bool> lit(static_cast<size_t>(selected.width()), false);
    for (int x = 0; x < selected.width(); ++x)
        for (int y = line.top; y < line.bottom; ++y)
            if (selected.pixel(x, y) != before.pixel(x, y) && qGray(selected.pixel(x, y)) >= 100)
                lit[static_cast<size_t>(x)] = true;
    int stretches = 0;
    for (size_t x = 0; x < lit.size(); ++x)
        if (lit[x] && (x == 0 || !lit[x - 1]))
            ++stretches;
    EXPECT_EQ(stretches, 2);
}

// A click lands between the letters clicked: 2 pixels inside the left end of the first (right)
// word of an Arabic line puts the caret after that word; left of the line, at the line's end.
TEST_F(FtdocBidiTest, ClickTypesBetweenTheLettersClicked) {
    const QString file = write(QStringLiteral("line.txt"), kArabic);
    const QImage shown = image(file, {});
    const Ink line = inkOf(shown);
    ASSERT_GE(line.top, 0);
    const std::vector<bool> ink = inkColumns(shown, line.top, line.bottom);
    // The first word from the right ends at the first blank gap of 2 or more columns.
    int x = line.right - 1;
    while (x > line.left && !(!ink[static_cast<size_t>(x)] && !ink[static_cast<size_t>(x - 1)]))
        --x;
    while (x < line.right && !ink[static_cast<size_t>(x)])
        ++x;
    const int y = (line.top + line.bottom) / 2;
    EXPECT_EQ(played(file, {QStringLiteral("click %1 %2").arg(x + 2).arg(y), QStringLiteral("type Q")}).toStdString(),
              QStringLiteral(u"نشرةQ الأخبار المسائية").toStdString());
    EXPECT_EQ(played(file, {QStringLiteral("click %1 %2").arg(line.left - 20).arg(y), QStringLiteral("type Q")})
                  .toStdString(),
              (kArabic + QLatin1Char('Q')).toStdString());
}

// On the page (and so in print) each line of an Arabic or Hebrew paragraph ends at the right
// margin, whatever its length; the lines start where their lengths put them.
TEST_F(FtdocBidiTest, RightToLeftLinesEndAtTheRightMargin) {
    for (const char* name : {"ar-news.txt", "he-news.txt"}) {
        SCOPED_TRACE(name);
        const QString png = dir.filePath(QStringLiteral("page.png"));
        QFile::remove(png);
        const FtdocRun r = runFtdoc({QStringLiteral("render"), QStringLiteral(ORLENTA_TEST_DATA "/scripts-world/") + name,
                                     QStringLiteral("--page"), QStringLiteral("0"), QStringLiteral("--out"), png},
                                    dir.path());
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QImage page = QImage(png).convertToFormat(QImage::Format_RGB32);
        // Each band of inked rows is a line (dots above and below its letters may stand a blank
        // row or two apart); its first and last inked columns.
        std::vector<std::pair<int, int>> lines;
        int lastInked = -100;
        for (int y = 0; y < page.height(); ++y) {
            int left = -1, right = -1;
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) {
                    left = left < 0 ? x : left;
                    right = x;
                }
            if (left < 0)
                continue;
            if (y - lastInked > 3)
                lines.emplace_back(left, right);
            lines.back() = {std::min(lines.back().first, left), std::max(lines.back().second, right)};
            lastInked = y;
        }
        ASSERT_GE(lines.size(), 3u);
        int shortest = page.width(), longest = 0;
        for (const auto& [left, right] : lines) {
            // A line's last glyph may stand a pixel or two inside its advance.
            EXPECT_NEAR(right, lines.front().second, 3);
            shortest = std::min(shortest, right - left);
            longest = std::max(longest, right - left);
        }
        EXPECT_GT(longest - shortest, 40) << "lines of different lengths start at different places";
    }
}

} // namespace
