/*
 * Drives a modal time dialog against a live prompter engine and checks how a typed time becomes a
 * scroll speed. The fixture composes a script of thirty paragraphs and owns a host window with the
 * dialog as its child. Callbacks on the dialog write into alerts and restarts, so a test can count
 * messages and restarts of the prompting. Tests of the buttons first set a speed with a known
 * remaining time, then open the dialog, fill its fields, press a button and read back the engine.
 * Others check formatting, parsing and the key filter on their own.
 */
#include "../engine/PrompterFixture.h"

#include "prompter/windows/CNumbersOnly.h"
#include "prompter/windows/winTime.h"
#include "support/Waiting.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <vector>

namespace {

class FitToTimeTest : public PrompterFixture {
protected:
    void SetUp() override {
        PrompterFixture::SetUp();
        for (int i = 0; i < 30; ++i)
            add("Paragraph " + std::to_string(i) + " of the evening news.");
        compose();
        host.resize(400, 300);
        host.show();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs against a window that never appeared.
        ASSERT_TRUE(testsupport::waitExposed(&host));
        dialog = new winTime(&host);
        dialog->Alert = [this](const QString& message) { alerts.push_back(message); };
        dialog->RestartPrompting = [this] { ++restarts; };
    }
    // The dialog goes while its parent host still exists, and Qt removes it from the host's
    // children, so the host does not delete it again. It is still null if SetUp stopped early, and
    // deleting null does nothing.
    void TearDown() override { delete dialog; }

    // A speed at which the rest of the script takes about seconds.
    void remaining(int seconds) {
        // Turns time = height() / (Speed * 187.2) round to get the speed. The engine answers in
        // whole seconds, so the check below makes sure the number asked comes back. A failed
        // ASSERT returns from this helper only; the calling test goes on.
        engine.Speed = height() / (seconds * 187.2);
        ASSERT_EQ(engine.TimeRemainingSec(), seconds);
    }
    void open() {
        dialog->Display(&engine, &host);
        dialog->open();
        ASSERT_TRUE(testsupport::waitExposed(dialog));
    }

    QWidget host;
    winTime* dialog = nullptr;
    std::vector<QString> alerts;
    int restarts = 0;
};

TEST_F(FitToTimeTest, DisplayShowsTheRemainingTime) {
    struct Row {
        int seconds;
        const char* label;
        const char* minutes;
        const char* secs;
    };
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The label shows the hour, but the dialog
    // has fields for minutes and seconds only, so the minutes field holds 62 (62 * 60 + 5 = 3725).
    // The fields are not padded with zeros.
    for (const Row& r : std::vector<Row>{{125, "02:05", "2", "5"}, {3725, "01:02:05", "62", "5"}}) {
        SCOPED_TRACE(r.label);
        remaining(r.seconds);
        dialog->Display(&engine, &host);
        EXPECT_EQ(dialog->stTimeRemaining->text(), r.label);
        EXPECT_EQ(dialog->efMinutes->text(), r.minutes);
        EXPECT_EQ(dialog->efSeconds->text(), r.secs);
        EXPECT_EQ(dialog->efMinutes->selectedText(), r.minutes);
    }
    // A negative time gets one sign in front of the whole, not one on each part.
    EXPECT_EQ(winTime::FormatTime(-125), "-02:05");
    EXPECT_EQ(dialog->windowTitle(), "Time");
    EXPECT_EQ(dialog->size(), QSize(361, 160));
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
}

TEST_F(FitToTimeTest, TimeFromTheFields) {
    struct Row {
        const char* minutes;
        const char* seconds;
        int time;
    };
    // Fractions count in the minutes, with a full stop or a comma: 1.5 is 90 seconds. The sum is
    // cut to whole seconds, so 10.9 gives 10, and the parts may differ in sign: -60 + 90 = 30. An
    // empty field counts as 0, and a value too large for an int stops at INT_MAX.
    const std::vector<Row> rows = {
        {"1.5", "0", 90}, {"1,5", "0", 90}, {"0", "10.9", 10}, {"-1", "90", 30},
        {"", "", 0},      {"0", "0", 0},    {"2", "", 120},    {"99999999999", "0", INT_MAX},
    };
    for (const Row& r : rows)
        EXPECT_EQ(winTime::TimeFromFields(r.minutes, r.seconds), r.time) << r.minutes << " | " << r.seconds;
}

TEST_F(FitToTimeTest, OkFitsTheSpeedAndCloses) {
    remaining(125);
    open();
    dialog->efMinutes->setText(QStringLiteral("1.5"));
    dialog->efSeconds->setText(QStringLiteral("0"));
    QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    EXPECT_EQ(dialog->iTimeSec, 90);
    EXPECT_EQ(engine.TimeRemainingSec(), 90);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(FitToTimeTest, BeyondTheTopSpeedGoesToTheTopAndSaysSo) {
    remaining(125);
    // The shortest time that can be reached is the one at Speed 1.0, the top of the range. It has
    // to exceed 2 so that fastest - 1 is a row of its own, different from the row that asks for 1
    // second.
    const int fastest = static_cast<int>(std::lround(height() / 187.2));
    ASSERT_GT(fastest, 2);
    struct Row {
        int asked;
        bool told;
    };
    for (const Row& r : std::vector<Row>{{1, true}, {fastest - 1, true}, {fastest, false}}) {
        SCOPED_TRACE(r.asked);
        // The row before left the engine at or near the top speed, so each row starts again from
        // 125 seconds with empty records.
        remaining(125);
        alerts.clear();
        restarts = 0;
        open();
        dialog->efMinutes->setText(QStringLiteral("0"));
        dialog->efSeconds->setText(QString::number(r.asked));
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(restarts, 1);
        EXPECT_EQ(engine.TimeRemainingSec(), fastest);
        // Asking for exactly fastest gives no alert even if rounding hides a speed just above 1.0.
        // Were the true time 10.4 seconds, fastest would be 10 and the clock would show 10 at the
        // top speed.
        if (!r.told) {
            EXPECT_TRUE(alerts.empty()) << "the clock shows the time asked";
            continue;
        }
        EXPECT_DOUBLE_EQ(engine.Speed, 1.0) << "the top of the range";
        ASSERT_EQ(alerts.size(), 1u);
        const QString told = QStringLiteral("The time asked, %1, needs more than the top speed: at the top "
                                            "speed the rest of the script takes %2.");
        EXPECT_EQ(alerts[0], told.arg(winTime::FormatTime(r.asked), winTime::FormatTime(fastest)));
    }
}

TEST_F(FitToTimeTest, AfterAnEndStopShowsTheTimeAtThePlaySpeed) {
    remaining(125);
    engine.Resume();
    // A step this large runs past the end of the script, where the engine stops itself by setting
    // Speed to 0. The 125 seconds expected below can then come only from the speed used before
    // that stop.
    engine.AdvancePrompter(1e9);
    ASSERT_EQ(engine.Speed, 0.0) << "stopped at the end";
    engine.GotoBeginning();
    engine.Stop();
    dialog->Display(&engine, &host);
    EXPECT_EQ(dialog->stTimeRemaining->text(), "02:05");
    EXPECT_EQ(dialog->efMinutes->text(), "2");
    EXPECT_EQ(dialog->efSeconds->text(), "5");
}

TEST_F(FitToTimeTest, AtTheEndKeepsThePlaySpeedAndSaysSo) {
    remaining(125);
    const double speed = engine.Speed;
    engine.Resume();
    engine.AdvancePrompter(1e9);
    ASSERT_EQ(engine.Speed, 0.0) << "stopped at the end";
    engine.Stop();
    open();
    // Nothing is left to prompt, so no speed can make the rest last 60 seconds. The dialog has to
    // say so and close without writing a new speed.
    EXPECT_EQ(dialog->stTimeRemaining->text(), "00:00");
    dialog->efMinutes->setText(QStringLiteral("1"));
    dialog->efSeconds->setText(QStringLiteral("0"));
    QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(restarts, 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "The time asked, 01:00, cannot be fitted: nothing of the script is left to prompt. "
                         "The speed stays as it was.");
    // Home and Play go on at the speed the end stop took away.
    engine.GotoBeginning();
    engine.Resume();
    EXPECT_DOUBLE_EQ(engine.Speed, speed);
}

TEST_F(FitToTimeTest, EmptyTimeAlertsAndStays) {
    remaining(125);
    const double speed = engine.Speed;
    open();
    dialog->efMinutes->clear();
    dialog->efSeconds->clear();
    QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "Please enter a value for the time");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(engine.Speed, speed);
    EXPECT_EQ(restarts, 0);
    dialog->efMinutes->setText(QStringLiteral("0"));
    dialog->efSeconds->setText(QStringLiteral("0"));
    // Zero in both fields is refused just as empty fields are. The handler is called directly
    // here, so the focus checked below comes from the handler and not from a mouse click.
    dialog->FLM_ccOKCancel1_OKClicked();
    EXPECT_EQ(alerts.size(), 2u);
    EXPECT_EQ(dialog->focusWidget(), dialog->efMinutes);
    EXPECT_EQ(dialog->efMinutes->selectedText(), "0");
}

TEST_F(FitToTimeTest, CancelAndEscapeChangeNothing) {
    remaining(125);
    const double speed = engine.Speed;
    open();
    dialog->efMinutes->setText(QStringLiteral("9"));
    QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(engine.Speed, speed);
    // RestartPrompting runs on closing by Cancel and by Escape too, not only after OK; the refused
    // time in the test above, which leaves the dialog open, does not run it.
    EXPECT_EQ(restarts, 1);
    open();
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(restarts, 2);
}

TEST_F(FitToTimeTest, ReturnIsOk) {
    remaining(125);
    open();
    dialog->efMinutes->setText(QStringLiteral("3"));
    dialog->efSeconds->setText(QStringLiteral("0"));
    QTest::keyClick(dialog->efSeconds, Qt::Key_Return);
    EXPECT_EQ(dialog->iTimeSec, 180);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(FitToTimeTest, KeyFilter) {
    open();
    struct Row {
        const char* name;
        const char* before;
        char key;
        const char* after;
    };
    const std::vector<Row> rows = {
        {"digit", "1", '7', "17"},
        {"first full stop", "1", '.', "1."},
        {"first comma", "1", ',', "1,"},
        {"full stop after a comma", "1,5", '.', "1,5"},
        {"comma after a full stop", "2.5", ',', "2.5"},
        {"minus anywhere, twice", "-5", '-', "-5-"},
        {"letter", "5", 'a', "5"},
        {"other punctuation", "5", '+', "5"},
        {"space", "5", ' ', "5"},
    };
    // Each row puts the caret at the end without a selection and types one key. The filter looks
    // at the text already there: the first separator passes, a second of either kind does not, and
    // a minus passes at any place.
    CNumbersOnly* field = dialog->efSeconds;
    field->setFocus();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        field->setText(QString::fromLatin1(r.before));
        field->end(false);
        QTest::keyClick(field, r.key);
        EXPECT_EQ(field->text(), r.after);
    }
    // A separator already there blocks another one even while it is selected.
    field->setText(QStringLiteral("1.5"));
    field->selectAll();
    QTest::keyClick(field, ',');
    EXPECT_EQ(field->text(), "1.5");
    // Control keys pass: backspace and the arrows edit as usual.
    field->setText(QStringLiteral("12"));
    field->end(false);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "1");
    QTest::keyClick(field, Qt::Key_Left);
    EXPECT_EQ(field->cursorPosition(), 0);
    // The owner's own KeyDown answers first.
    field->KeyDown = [](const QString& key) { return key == QLatin1String("3"); };
    QTest::keyClick(field, '3');
    EXPECT_EQ(field->text(), "1");
}

} // namespace
