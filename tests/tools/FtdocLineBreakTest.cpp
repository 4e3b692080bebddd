// Chinese and Japanese lines break where Unicode's rules let them, through ftdoc's layout and
// play, as other programs read the tool.
#include "FtdocRun.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs ftdoc as a child process on short Chinese and Japanese texts and checks where lines break
// and what a double click selects. The temporary folder holds the files a test writes and also
// serves as the child's runtime folder. The break test reads line texts from the layout command's
// JSON; the click test plays events twice, first to find where the text is drawn, then to click on
// it.
class FtdocLineBreakTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString write(const QString& name, const QString& text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return f.fileName();
    }

    // Every laid-out line's text, in both views and at both zooms.
    QStringList lines(const QString& file) {
        QStringList all;
        for (const char* view : {"page", "normal"})
            for (const char* scale : {"1", "2"}) {
                // A failed run is recorded but does not stop the loop, so the caller has to check
                // that enough lines came back.
                const FtdocRun r = runFtdoc({"layout", file, "--view", view, "--scale", scale}, dir.path());
                EXPECT_EQ(r.status, 0) << r.err.toStdString();
                for (const QJsonValue p : QJsonDocument::fromJson(r.out).object()["paragraphs"].toArray())
                    for (const QJsonValue line : p.toObject()["lines"].toArray())
                        all << line.toObject()["text"].toString();
            }
        return all;
    }
};

// Marks that must not begin a line; those in kOpening must not end one.
const QString kClosing = QStringLiteral(u"，。、；：！？）」』】”’・");
const QString kOpening = QStringLiteral(u"（「『【“‘");

TEST_F(FtdocLineBreakTest, NoLineStartsWithClosingPunctuation) {
    const QString japanese = QStringLiteral(
        u"今日の夜のニュースです。東京では、午後から強い雨が降り、交通機関に大きな影響が出ました。"
        u"気象庁によりますと、「この雨は明日の朝まで続く見込み」ということです。市民の皆さんは、"
        u"十分に注意してください。続いて、経済のニュースです。円相場は、一時一ドル百五十円台まで下がりました。");
    for (const QString& file : {QStringLiteral(ORLENTA_TEST_DATA "/scripts-world/zh-evening-news.txt"),
                                write(QStringLiteral("ja.txt"), japanese)}) {
        SCOPED_TRACE(file.toStdString());
        const QStringList shown = lines(file);
        // The four layouts share one list, so 9 lines or more mean that at least one layout broke
        // the text into three.
        ASSERT_GT(shown.size(), 8);
        int broken = 0;
        for (int i = 0; i < shown.size(); ++i) {
            // Trimming keeps white space at a line's ends from hiding the mark beside it. Blank
            // lines are skipped because front() and back() need a character.
            const QString line = shown[i].trimmed();
            if (line.isEmpty())
                continue;
            ++broken;
            EXPECT_FALSE(kClosing.contains(line.front())) << "line starts: " << line.left(8).toStdString();
            EXPECT_FALSE(kOpening.contains(line.back())) << "line ends: " << line.right(8).toStdString();
        }
        EXPECT_GT(broken, 8);
    }
}

// A double click in Chinese selects the word under it, not the whole paragraph.
TEST_F(FtdocLineBreakTest, DoubleClickInChineseSelectsAWord) {
    const QString text = QStringLiteral(u"市政府今天下午召开新闻发布会");
    const QString file = write(QStringLiteral("zh.txt"), text);
    const QString png = dir.filePath(QStringLiteral("shown.png"));
    // These events change no text; the run is there for its picture.
    const QString none = write(QStringLiteral("none.txt"), QStringLiteral("view edit\n"));
    ASSERT_EQ(runFtdoc({"play", file, none, "--png", png, "--size", "600", "120"}, dir.path()).status, 0);
    const QImage shown = QImage(png).convertToFormat(QImage::Format_RGB32);
    int left = -1, right = -1, top = -1, bottom = -1;
    // Left of and above the window's scroll bars.
    for (int y = 0; y < shown.height() - 24; ++y)
        for (int x = 0; x < shown.width() - 24; ++x)
            if (qGray(shown.pixel(x, y)) < 128) {
                // Rows are scanned downwards, so the first dark row is the top and the latest one
                // the bottom, while x needs a minimum and maximum over all rows.
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
                top = top < 0 ? y : top;
                bottom = y;
            }
    ASSERT_GE(left, 0);
    const QString events = write(QStringLiteral("events.txt"),
                                 QStringLiteral("view edit\nclick %1 %2 count 2\ntype Q\n")
                                     .arg((left + right) / 2)
                                     .arg((top + bottom) / 2));
    const QString out = dir.filePath(QStringLiteral("out.xml"));
    ASSERT_EQ(runFtdoc({"play", file, events, "--out", out, "--size", "600", "120"}, dir.path()).status, 0);
    const QString after = QString::fromUtf8(runFtdoc({"text", out}, dir.path()).out).trimmed();
    EXPECT_TRUE(after.contains(QLatin1Char('Q'))) << after.toStdString();
    // A Chinese word is a few characters; the rest of the paragraph stays.
    EXPECT_GE(after.size(), text.size() - 3) << after.toStdString();
    // The text has 14 characters and Q replaces n of them, leaving 15 - n. The bounds 11 and 14
    // accept n from 1 to 4: no selection would give 15, the whole paragraph 1.
    EXPECT_LE(after.size(), text.size()) << after.toStdString();
}

} // namespace
