/*
 * Asks for a time and fits the prompter's speed to it. Display fills the fields from the remaining
 * time and keeps the prompter; OK reads them back through TimeFromFields and passes the result to
 * the engine. Every way of ending the dialog calls RestartPrompting, because the caller has frozen
 * the prompter, so that callback must be set before the dialog opens.
 */
#include "prompter/windows/winTime.h"

#include "platform/Numbers.h"
#include "prompter/engine/clsPrompter.h"
#include "prompter/windows/CNumbersOnly.h"

#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

QFont systemFont(bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(bold);
    return font;
}

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height,
              Qt::Alignment alignment, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(left, top, width, height);
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->setFont(systemFont(bold));
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Accepts a decimal comma as well as a point, so "1,5" reads as 1.5.
double readNumber(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return toDouble(t, 0);
}

} // namespace

winTime::winTime(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Time"));
    // Only a title is asked for, so the dialog is left through its buttons or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(361, 160);
    setFont(systemFont());

    // The OK and Cancel pair at 169, 121, 172 x 27: Cancel on the left, OK on the right.
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setGeometry(169, 121, 82, 27);
    // Otherwise Cancel would become the default button when focused, and Enter would no longer
    // mean OK.
    btnCancel->setAutoDefault(false);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setGeometry(259, 121, 82, 27);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, [this] { FLM_ccOKCancel1_OKClicked(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { FLM_ccOKCancel1_CancelClicked(); });

    efMinutes = new CNumbersOnly(this);
    efMinutes->setGeometry(145, 78, 53, 22);
    label(this, QStringLiteral("Time (mm:ss):"), 20, 78, 113, 20, Qt::AlignRight);
    label(this, QStringLiteral("Time remaining:"), 20, 46, 113, 20, Qt::AlignRight);
    label(this, QStringLiteral("Fit to Time Remaining"), 20, 14, 215, 20, Qt::AlignLeft, true);
    stTimeRemaining = label(this, QStringLiteral("00:00"), 145, 46, 143, 20, Qt::AlignLeft);
    efSeconds = new CNumbersOnly(this);
    efSeconds->setGeometry(210, 78, 53, 22);
    setTabOrder(efMinutes, efSeconds);
    setTabOrder(efSeconds, btnCancel);
    setTabOrder(btnCancel, btnOK);
}

QString winTime::FormatTime(int seconds) {
    if (seconds < 0) {
        // Widened before negating, because the lowest int has no positive counterpart; its
        // magnitude is then cut to INT_MAX.
        const qint64 magnitude = -static_cast<qint64>(seconds);
        return QStringLiteral("-") + FormatTime(static_cast<int>(std::min<qint64>(magnitude, INT_MAX)));
    }
    auto two = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    QString text;
    // Hours appear only when there are some: 125 gives "02:05", 3725 gives "01:02:05" and -65
    // gives "-01:05".
    if (seconds / 3600 > 0)
        text = two(seconds / 3600) + QLatin1Char(':');
    return text + two((seconds % 3600) / 60) + QLatin1Char(':') + two(seconds % 60);
}

int winTime::TimeFromFields(const QString& minutes, const QString& seconds) {
    const double m = readNumber(minutes);
    const double s = readNumber(seconds);
    // Minutes may be fractional and seconds may exceed 59: "1,5" and "30" give 90 + 30 = 120. The
    // clamp keeps huge entries within int.
    return clampToInt(std::round(m * 60) + s);
}

void winTime::Display(clsPrompter* prompter, QWidget* window) {
    // Stopped at the end (speed 0), the time is the one Play would take from here.
    const int secs = prompter ? prompter->TimeRemainingAt(prompter->HeldSpeed()) : 0;
    stTimeRemaining->setText(FormatTime(secs));
    // There is no field for hours, so 3725 seconds fill in as 62 and 5, though the label reads
    // "01:02:05".
    efMinutes->setText(QString::number(secs / 60));
    efMinutes->selectAll();
    efMinutes->setFocus();
    efSeconds->setText(QString::number(secs % 60));
    m_oPrompter = prompter;
    m_wPrompter = window;
}

// A time of zero or less keeps the dialog open and asks again.
void winTime::FLM_ccOKCancel1_OKClicked() {
    iTimeSec = TimeFromFields(efMinutes->text(), efSeconds->text());
    if (iTimeSec > 0) {
        // A time shorter than the top speed gives is not met: the speed goes to the top and
        // the operator is told what that gives.
        // With nothing left (at the end) no speed gives it, and the speed stays.
        const bool nothingLeft = m_oPrompter && m_oPrompter->RestToFit() <= 0;
        // Both values are read before the speed changes, and the messages below rely on them.
        // Asked for 60 with a fastest time of 90, the operator is told "01:00" and "01:30".
        const int fastest = m_oPrompter ? m_oPrompter->FastestTimeSec() : 0;
        if (m_oPrompter)
            m_oPrompter->FitSpeedToTimeRemaining(iTimeSec);
        // The members used below outlive this call, since Qt leaves the deletion of a closed
        // dialog to the event loop.
        done(QDialog::Accepted);
        if (nothingLeft)
            Tell(QStringLiteral("The time asked, %1, cannot be fitted: nothing of the script is left to "
                                "prompt. The speed stays as it was.")
                     .arg(FormatTime(iTimeSec)));
        else if (iTimeSec < fastest)
            Tell(QStringLiteral("The time asked, %1, needs more than the top speed: at the top speed the "
                                "rest of the script takes %2.")
                     .arg(FormatTime(iTimeSec), FormatTime(fastest)));
        // Runs after Tell, whose message box blocks, so the output window does not return until
        // the message has been dismissed.
        RestartPrompting();
        return;
    }
    Tell(QStringLiteral("Please enter a value for the time"));
    efMinutes->setFocus();
    efMinutes->selectAll();
}

// Alert, when set, takes the message in place of the box.
void winTime::Tell(const QString& message) {
    if (Alert) {
        Alert(message);
        return;
    }
    QMessageBox box(QMessageBox::Information, QString(), message, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void winTime::FLM_ccOKCancel1_CancelClicked() {
    done(QDialog::Rejected);
    RestartPrompting();
}

// Qt calls this for Escape. Sending it through Cancel restarts the prompter, which would otherwise
// stay frozen; done() does not call reject(), so there is no loop.
void winTime::reject() {
    FLM_ccOKCancel1_CancelClicked();
}
