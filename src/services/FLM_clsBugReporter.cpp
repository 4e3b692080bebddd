/*
 * Leads an error from exception to e-mail in two steps: a dialog first, then the report window if
 * the user asks for it. The exception overloads work out a type name, a message and a stack text;
 * the one without an exception takes its texts ready-made. Each goes through ErrorMessage, and the
 * answer 3 alone leads on to runWindow. The dialog and the opening of the address sit behind
 * static hooks shared by all reporters, and failures on the way end as a logged warning.
 */
#include "services/FLM_clsBugReporter.h"

#include "platform/RuntimeException.h"
#include "platform/StackTrace.h"
#include "services/FLM_StackCleaner.h"
#include "services/FLM_winBugReporter.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

#include <typeinfo>

#ifndef ORLENTA_SUPPORT_EMAIL
// The setting must expand to a quoted literal, because supportAddress feeds it to QStringLiteral;
// this fallback lets a build without it compile.
#define ORLENTA_SUPPORT_EMAIL ""
#endif

namespace {

// Plain text keeps angle brackets in a message from being taken for markup. The return values are
// the ones Report tests, so 3 must stay tied to the e-mail button.
int showErrorMessage(const QString& message, const QString& explanation) {
    QMessageBox box(QMessageBox::Warning, QString(), message);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(explanation);
    QPushButton* okButton = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* email = box.addButton(QStringLiteral("Email Report..."), QMessageBox::ActionRole);
    box.setDefaultButton(okButton);
    box.exec();
    if (box.clickedButton() == okButton)
        return 1;
    return box.clickedButton() == email ? 3 : 0;
}

// A frame in the runtime's symbol form has at least two "%".
bool isSymbolFrame(const QString& frame) {
    // Matches the three parts CleanMangledFunction demands. Other frames, such as C++ ones, must
    // not go there, since it would drop them.
    return frame.count(QLatin1Char('%')) >= 2;
}

} // namespace

std::function<int(const QString&, const QString&)> FLM_clsBugReporter::errorMessageHook = showErrorMessage;
std::function<bool(const QUrl&)> FLM_clsBugReporter::openUrlHook = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
};

QString FLM_clsBugReporter::supportAddress() { return QStringLiteral(ORLENTA_SUPPORT_EMAIL); }

QString FLM_clsBugReporter::TypeOfException(const std::exception& exception) {
    // The cast comes first because typeid would name the C++ class, not the kind the exception
    // carries. For the rest, typeid on a reference gives the thrown object's own type, not
    // std::exception.
    if (const auto* runtime = dynamic_cast<const RuntimeException*>(&exception))
        return runtime->kind();
    return demangle(typeid(exception).name());
}

QString FLM_clsBugReporter::Details(int errorNumber, const QString& message, const QStringList& frames) {
    QString details = QString::number(errorNumber) + QStringLiteral(": ") + message;
    for (const QString& frame : frames) {
        const QString line = isSymbolFrame(frame) ? FLM_StackCleaner::CleanMangledFunction(frame) : frame;
        // Start-up frames come back empty from the cleaner and leave no blank line.
        if (!line.isEmpty())
            details += line + QLatin1Char('\n');
    }
    return details;
}

void FLM_clsBugReporter::Report(const std::exception& exception, const QString& location,
                                const QString& extra) {
    QStringList frames;
    // Guarded separately, so a failed capture costs the stack and not the report: frames stays
    // empty and the message is still shown.
    try {
        frames = captureStack(1);
    } catch (...) {
    }
    Report(exception, location, extra, frames);
}

void FLM_clsBugReporter::Report(const std::exception& exception, const QString& location,
                                const QString& extra, const QStringList& frames) {
    try {
        const QString type = TypeOfException(exception);
        QString explanation = type + QStringLiteral(" occurred in ") + location;
        if (!extra.isEmpty())
            explanation += QStringLiteral(".  ") + extra;
        const int choice = ErrorMessage(QStringLiteral("An Unknown Error Occurred"), explanation);
        const auto* runtime = dynamic_cast<const RuntimeException*>(&exception);
        const QString message = runtime ? runtime->message() : QString::fromLocal8Bit(exception.what());
        // Our exceptions carry no error number.
        const QString details = Details(0, message, frames);
        if (choice == 3)
            runWindow(QStringLiteral("RuntimeException: ") + type, location, details);
    } catch (const std::exception& e) {
        // The text goes through "%s" so that percent signs in it are not read as format codes.
        qWarning("Bug report failed: %s", e.what());
    } catch (...) {
        qWarning("Bug report failed");
    }
}

void FLM_clsBugReporter::Report(const QString& title, const QString& explanation, const QString& details) {
    try {
        if (ErrorMessage(title, explanation) == 3)
            runWindow(title, explanation, details);
    } catch (const std::exception& e) {
        qWarning("Bug report failed: %s", e.what());
    } catch (...) {
        qWarning("Bug report failed");
    }
}

int FLM_clsBugReporter::ErrorMessage(const QString& message, const QString& explanation) {
    // An unset hook counts as a dialog closed without a button, so no report window follows.
    return errorMessageHook ? errorMessageHook(message, explanation) : 0;
}

void FLM_clsBugReporter::runWindow(const QString& title, const QString& location, const QString& stack) {
    // A fresh window for each report, with its fields filled before askToSend, which reads them.
    // It can live on the stack because askToSend returns after the window is done.
    FLM_winBugReporter window;
    window.sCompanyName = sCompanyName;
    window.sProductName = sProductName;
    window.sEmailAddress = sEmailAddress;
    window.openUrl = openUrlHook;
    window.askToSend(title, location, stack);
}
