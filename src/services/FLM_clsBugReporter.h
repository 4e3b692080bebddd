#pragma once
// Turns an exception that nothing handled into a report the user sends by e-mail: an error
// dialog naming the exception, then on request the "Report This Error" window, whose text
// goes to the user's mail program as a mailto: address. Nothing is sent by the program.
//
// Report never throws: it runs while an error is already being handled.
#include <QString>
#include <QStringList>
#include <QUrl>

#include <exception>
#include <functional>

class FLM_clsBugReporter {
public:
    QString sCompanyName;
    QString sEmailAddress;
    QString sProductName; // with its version, "Orlenta 5.0.3"

    // Reports an exception that happened at location; extra, when not empty, goes on the
    // explanation. frames: the stack as captureStack gives it (C++ frames, or frames in the
    // runtime's symbol form, which the stack cleaner renders).
    void Report(const std::exception& exception, const QString& location, const QString& extra,
                const QStringList& frames);
    // The same with the stack of the caller.
    void Report(const std::exception& exception, const QString& location, const QString& extra);
    // A report without an exception: the dialog shows title and explanation, the e-mail carries
    // explanation as the location and details as the stack.
    void Report(const QString& title, const QString& explanation, const QString& details);

    // The support address of this build (a build setting), for sEmailAddress.
    static QString supportAddress();

    // The exception's class: the kind of a RuntimeException ("NilObjectException"), else
    // the demangled C++ type.
    static QString TypeOfException(const std::exception& exception);
    // "N: message", then each readable stack line and a line end (the first line follows the
    // message directly).
    static QString Details(int errorNumber, const QString& message, const QStringList& frames);

    // Seams, so that tests answer the dialogs and see the address instead of a mail program.
    // The error dialog: 1 "OK", 3 "Email Report...", 0 when closed without a button.
    static std::function<int(const QString& message, const QString& explanation)> errorMessageHook;
    // Hands the mailto: address to the system's handler (xdg-open, never a shell).
    static std::function<bool(const QUrl& url)> openUrlHook;

private:
    int ErrorMessage(const QString& message, const QString& explanation);
    void runWindow(const QString& title, const QString& location, const QString& stack);
};
