/*
 * Collects the user's description in a modal dialog and turns it, with the error data, into a
 * mailto: address. The askToSend overloads funnel into the one with four arguments, which fills in
 * the product names, runs the dialog and then reads okayToSend. ok_Action sets that flag and
 * cancel_Action leaves it alone; both end the dialog by hiding it. The finished address goes to
 * the openUrl callback, which has to be set beforehand along with the name and address fields.
 */
#include "services/FLM_winBugReporter.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QSysInfo>
#include <QUrl>

namespace {

const QLatin1String kLineEnd("\n");

// Returns 1 to go back to the window; ok_Action takes every other value as consent to send without
// a description.
int askNoDescription() {
    QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("No Description."));
    box.setInformativeText(
        QStringLiteral("To help improve our products, please help us out by telling us what you "
                       "were doing leading up to the error."));
    box.setTextFormat(Qt::PlainText);
    QPushButton* action = box.addButton(QStringLiteral("Cancel"), QMessageBox::AcceptRole);
    QPushButton* submit = box.addButton(QStringLiteral("Submit"), QMessageBox::RejectRole);
    box.setDefaultButton(action);
    box.exec();
    if (box.clickedButton() == action)
        return 1;
    return box.clickedButton() == submit ? 2 : 0;
}

// "5.0.3" as three numbers; missing parts are 0.
void versionNumbers(int& major, int& minor, int& bugFix) {
    // value() gives an empty string past the end of the list, and toInt gives 0 for text that is
    // not a number: "5.1" becomes 5, 1, 0 and "5.1.2b" becomes 5, 1, 0 as well.
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    major = parts.value(0).toInt();
    minor = parts.value(1).toInt();
    bugFix = parts.value(2).toInt();
}

} // namespace

std::function<int()> FLM_winBugReporter::noDescriptionHook = askNoDescription;

FLM_winBugReporter::FLM_winBugReporter(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Report This Error"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    setModal(true);
    resize(480, 288);
    setMinimumSize(64, 64);
    // The white background needs both the fill flag and the changed palette entry.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    iconCanvas = new QLabel(this);
    iconCanvas->setGeometry(20, 20, 64, 64);
    iconCanvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    iconCanvas->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(64, 64));

    stMessage = new QLabel(this);
    // Positions are fixed pixels in the 480 by 288 window with a margin of 20: this label ends at
    // 96 + 364 = 460, as do the text field (20 + 440) and the right-hand button (320 + 140).
    stMessage->setGeometry(96, 20, 364, 64);
    stMessage->setWordWrap(true);
    stMessage->setTextFormat(Qt::PlainText);
    stMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The two names between dollar signs are placeholders that askToSend replaces; their spelling
    // must match there exactly.
    stMessage->setText(
        QStringLiteral("$ProductName$ has encountered a serious error.  Please e-mail $CompanyName$ "
                       "with details of how and where this problem occurred, so that it can be "
                       "fixed in a future release."));

    stNote = new QLabel(this);
    stNote->setGeometry(20, 90, 303, 32);
    stNote->setWordWrap(true);
    stNote->setTextFormat(Qt::PlainText);
    stNote->setText(
        QStringLiteral("What you were doing when the problem occurred?  Please be as detailed as possible:"));
    QFont small = stNote->font();
    small.setPixelSize(11);
    stNote->setFont(small);

    userDescription = new QPlainTextEdit(this);
    userDescription->setGeometry(20, 122, 440, 114);
    // Tab moves on to the buttons instead of entering a tab character, so the window can be used
    // from the keyboard.
    userDescription->setTabChangesFocus(true);
    userDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setGeometry(239, 248, 69, 20);
    // Keeps Cancel from becoming the default button when it has the focus; the e-mail button is
    // the default one.
    cancel->setAutoDefault(false);
    ok = new QPushButton(QStringLiteral("E-mail Bug Report"), this);
    ok->setGeometry(320, 248, 140, 20);
    ok->setDefault(true);

    setTabOrder(userDescription, cancel);
    setTabOrder(cancel, ok);
    connect(ok, &QPushButton::clicked, this, [this] { ok_Action(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancel_Action(); });
}

void FLM_winBugReporter::askToSend(const QString& title) {
    askToSend(title, QString(), QString());
}

void FLM_winBugReporter::askToSend(const QString& title, const QString& location, const QString& stack) {
    // The stack moves from third to fourth place here, and the other messages are left empty.
    askToSend(title, location, QString(), stack);
}

void FLM_winBugReporter::askToSend(const QString& title, const QString& location,
                                   const QString& otherMessages, const QString& stack) {
    int major = 0, minor = 0, bugFix = 0;
    versionNumbers(major, minor, bugFix);
    const QString subjectText = subject(QCoreApplication::applicationName(), major, minor, bugFix);
    // Replaces the placeholders in the label itself, so they are gone after the first call.
    // Together with okayToSend, which is not reset here, this makes one window object good for one
    // report.
    QString message = stMessage->text();
    message.replace(QLatin1String("$ProductName$"), sProductName);
    message.replace(QLatin1String("$CompanyName$"), sCompanyName);
    stMessage->setText(message);

    // Blocks until the window is hidden. The return value is of no use, since both buttons hide
    // the window rather than accept or reject it; okayToSend carries the answer, and closing the
    // window by other means leaves it false.
    exec();
    if (okayToSend) {
        const QString body = title + kLineEnd + QStringLiteral("Location: ") + location + kLineEnd +
                             kLineEnd + GetSystemInformation() + kLineEnd + kLineEnd +
                             QStringLiteral("User description: ") + userDescription->toPlainText() +
                             kLineEnd + kLineEnd + QStringLiteral("Stack: ") + kLineEnd + stack + kLineEnd +
                             kLineEnd + kLineEnd + QStringLiteral("Other Messages: ") + otherMessages;
        // The address is already percent-encoded, hence fromEncoded, which keeps the escapes
        // instead of encoding them again. Encoded text is pure ASCII, so toLatin1 loses nothing.
        if (openUrl)
            openUrl(QUrl::fromEncoded(mailtoAddress(subjectText, body).toLatin1(), QUrl::StrictMode));
    }
    close();
}

QString FLM_winBugReporter::mailtoAddress(const QString& subjectText, const QString& body) const {
    // Each part is encoded on its own, before joining. A "&" or "?" in the body becomes %26 or %3F
    // and cannot be read as the start of another field; a line end becomes %0A.
    return QStringLiteral("mailto:") + EncodeURL(sEmailAddress) + QStringLiteral("?subject=") +
           EncodeURL(subjectText) + QStringLiteral("&body=") + EncodeURL(body);
}

QString FLM_winBugReporter::subject(const QString& applicationName, int major, int minor, int bugFix) {
    // The name is joined on after the arg calls, so a percent sign in it is not mistaken for a
    // place marker. "My App" with 5, 0, 3 gives "MyApp:v5.0.3Bug_Report".
    QString s = applicationName + QStringLiteral(":v%1.%2.%3").arg(major).arg(minor).arg(bugFix) +
                QStringLiteral("Bug_Report");
    s.remove(QLatin1Char(' '));
    return s;
}

QString FLM_winBugReporter::EncodeURL(const QString& text) {
    // Characters outside ASCII are encoded as their UTF-8 bytes, so one "é" becomes "%C3%A9" and
    // the address grows accordingly.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(text));
    return encoded.isEmpty() ? text : encoded;
}

QString FLM_winBugReporter::GetSystemInformation() {
    QString info;
    const QString os = QSysInfo::prettyProductName();
    if (!os.isEmpty())
        info = QStringLiteral("OS version: ") + os + QStringLiteral(", kernel ") + QSysInfo::kernelVersion() +
               kLineEnd;
    const QString cpu = QSysInfo::currentCpuArchitecture();
    if (!cpu.isEmpty()) {
        // The system line already ends with a line end, so this second one makes the blank line;
        // without a system name the CPU line comes first.
        if (!info.isEmpty())
            info += kLineEnd;
        info += QStringLiteral("CPU type: ") + cpu;
    }
    return info;
}

QString FLM_winBugReporter::typeOfCPU(int code) {
    // A plain lookup, not a range: gaps such as 5 to 256, 258, 261 and 267 fall through to
    // "unknown".
    switch (code) {
    case 0:
        return QStringLiteral("68000");
    case 1:
        return QStringLiteral("68010");
    case 2:
        return QStringLiteral("68020");
    case 3:
        return QStringLiteral("68030");
    case 4:
        return QStringLiteral("68040");
    case 257:
        return QStringLiteral("PowerPC 601");
    case 259:
        return QStringLiteral("PowerPC 603");
    case 260:
        return QStringLiteral("PowerPC 604");
    case 262:
        return QStringLiteral("PowerPC 603e");
    case 263:
        return QStringLiteral("PowerPC 603ev");
    case 264:
        return QStringLiteral("G3");
    case 265:
        return QStringLiteral("PowerPC 604e");
    case 266:
        return QStringLiteral("PowerPC 604ev");
    case 268:
        return QStringLiteral("G4");
    case 272:
        return QStringLiteral("G4 Version 2.0");
    case 316:
        return QStringLiteral("G5");
    default:
        return QStringLiteral("unknown");
    }
}

void FLM_winBugReporter::ok_Action() {
    // The alert is asked for just when the text is blank, as the conditions are tested from left
    // to right. An answer of 1 returns with the window still open and the text kept; without a
    // hook the report goes out undescribed.
    if (userDescription->toPlainText().trimmed().isEmpty() && noDescriptionHook && noDescriptionHook() == 1)
        return;
    // Must be set before hide(), which ends the exec() in askToSend that reads the flag next.
    okayToSend = true;
    hide();
}

void FLM_winBugReporter::cancel_Action() {
    hide();
}
