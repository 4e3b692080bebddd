// Live spelling in a control in a real window: the owner judges words, the control marks them.
#include "support/ControlWindowFixture.h"
#include "support/RejectedWords.h"

#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

const QRgb kMarkColour = qRgb(255, 127, 127);

class ControlSpellingTest : public ControlWindowFixture {
protected:
    ControlSpellingTest() : ControlWindowFixture(200, 24) {}

    QSet<QString> rejected{QStringLiteral("teh"), QStringLiteral("wrnog"), QStringLiteral("a")};
    QStringList asked;

    void SetUp() override {
        ControlWindowFixture::SetUp();
        control.SpellCheckWhileTyping = true;
        control.SpellCheckWord = [this](const QString& word) {
            asked << word;
            return rejected.contains(word.toLower());
        };
        showControl();
    }

    // Composing an edited paragraph checks it whole while live spelling is on: an owner that
    // rejects words answers that question too, else the composition takes the marks away.
    void answerParagraphsToo() {
        control.SpellCheckParagraph = [this](const QString& text) {
            return testsupport::rejectedWords(text, rejected);
        };
    }

    void type(const QString& text) { QTest::keyClicks(canvas, text); }
    // Paragraph 0's runs, marked ones in brackets, runs merged first.
    std::string marks() {
        const auto paragraph = doc().getParagraph(0);
        paragraph->optimizeParagraph();
        std::string out;
        for (const auto& item : paragraph->items) {
            if (const auto* run = dynamic_cast<const FTStyleRun*>(item.get())) {
                const std::string t = toQString(run->getText(true)).toStdString();
                out += run->misspelled ? "[" + t + "]" : t;
            }
        }
        return out;
    }
    int markPixels() {
        control.update(true, true, 0);
        QApplication::processEvents();
        const QImage image = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == kMarkColour)
                    ++n;
        return n;
    }
};

TEST_F(ControlSpellingTest, TypedMisspellingIsMarked) {
    type(QStringLiteral("teh "));
    EXPECT_EQ(asked, QStringList{QStringLiteral("teh")});
    EXPECT_EQ(marks(), "[teh] ");
}

TEST_F(ControlSpellingTest, TypedMisspellingDrawsTheLine) {
    answerParagraphsToo();
    type(QStringLiteral("teh "));
    // Two rows under the word (pen height 2), as wide as the word.
    const int pixels = markPixels();
    EXPECT_GE(pixels, 2 * 30);
    EXPECT_LE(pixels, 2 * 60);
}

// A word marked when the caret leaves it without an edit (a click elsewhere) is drawn too,
// also when marking it cuts no run.
TEST_F(ControlSpellingTest, LeavingAWordDrawsItsLine) {
    // The word is its paragraph's only run, so marking it cuts nothing.
    control.setText(QStringLiteral("wrnog\rok"));
    ASSERT_EQ(markPixels(), 0);
    control.setInsertionPoint(0, 2, true);
    control.setInsertionPoint(1, 1, true);
    ASSERT_EQ(marks(), "[wrnog]");
    EXPECT_GE(markPixels(), 2 * 40);
}

TEST_F(ControlSpellingTest, AcceptedWordsDrawNoLine) {
    type(QStringLiteral("the cat "));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("the"), QStringLiteral("cat")}));
    EXPECT_EQ(marks(), "the cat ");
    EXPECT_EQ(markPixels(), 0);
}

TEST_F(ControlSpellingTest, WhatIsCheckedAndWhatIsNot) {
    // A one-letter word is never checked live.
    type(QStringLiteral("a "));
    EXPECT_TRUE(asked.isEmpty()) << asked.join(',').toStdString();
    // Moving inside a word checks nothing; leaving it checks it.
    type(QStringLiteral("wrnog"));
    QTest::keyClick(canvas, Qt::Key_Left);
    QTest::keyClick(canvas, Qt::Key_Left);
    EXPECT_TRUE(asked.isEmpty());
    control.setInsertionPoint(0, 0, true);
    asked.removeDuplicates(); // both neighbours of the old place lie in the word
    EXPECT_EQ(asked, QStringList{QStringLiteral("wrnog")});
    EXPECT_EQ(marks(), "a [wrnog]");
}

TEST_F(ControlSpellingTest, NothingIsCheckedWhenOffOrSelected) {
    control.SpellCheckWhileTyping = false;
    type(QStringLiteral("teh "));
    control.SpellCheckWhileTyping = true;
    doc().selectSegment(FTInsertionOffset(&doc(), 0, 0, false), FTInsertionOffset(&doc(), 0, 2, false));
    control.setInsertionPoint(0, 4, true);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(marks(), "teh ");
}

TEST_F(ControlSpellingTest, UnansweredOrFailingOwner) {
    type(QStringLiteral("teh "));
    ASSERT_EQ(marks(), "[teh] ");
    // An owner that fails leaves the marks as they were, and typing goes on.
    control.SpellCheckWord = [](const QString&) -> bool { throw RuntimeException(QStringLiteral("engine gone")); };
    control.setInsertionPoint(0, 2, true);
    control.setInsertionPoint(0, 4, true);
    EXPECT_EQ(marks(), "[teh] ");
    // An owner that does not answer: the word counts as spelt right.
    control.SpellCheckWord.clear();
    control.setInsertionPoint(0, 2, true);
    control.setInsertionPoint(0, 4, true);
    EXPECT_EQ(marks(), "teh ");
}

TEST_F(ControlSpellingTest, ClearingRemovesEveryMarkAndMergesRuns) {
    type(QStringLiteral("teh wrnog "));
    ASSERT_EQ(marks(), "[teh] [wrnog] ");
    control.clearMisspelledIndicators();
    EXPECT_EQ(doc().getParagraph(0)->items.size(), 1u);
    EXPECT_EQ(marks(), "teh wrnog ");
    EXPECT_EQ(markPixels(), 0);
    EXPECT_EQ(control.getWordCount(), 2);
}

TEST_F(ControlSpellingTest, WholeDocumentCheckAsksTheParagraphHook) {
    control.setText(QStringLiteral("one teh\rtwo"));
    QStringList texts;
    control.SpellCheckParagraph = [&texts](const QString& text) {
        texts << text;
        return text.startsWith(QLatin1String("one")) ? std::vector<FTSpellCheckWord>{{5, 7}}
                                                     : std::vector<FTSpellCheckWord>{};
    };
    control.checkSpelling(false);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("one teh"), QStringLiteral("two")}));
    EXPECT_EQ(marks(), "one [teh]");
}

} // namespace
