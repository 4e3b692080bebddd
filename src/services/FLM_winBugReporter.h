#pragma once
// The "Report This Error" window: asks what the user was doing and hands the report to the
// user's mail program as a mailto: address.
#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QUrl;

class FLM_winBugReporter : public QDialog {
    Q_OBJECT
public:
    explicit FLM_winBugReporter(QWidget* parent = nullptr);

    bool okayToSend = false;
    QString sCompanyName;
    QString sEmailAddress;
    QString sProductName;

    QLabel* iconCanvas = nullptr;
    QLabel* stMessage = nullptr;
    QLabel* stNote = nullptr;
    QPlainTextEdit* userDescription = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;

    void askToSend(const QString& title);
    void askToSend(const QString& title, const QString& location, const QString& stack);
    // Shows the window modally; when the user confirms, the e-mail (subject, location,
    // system, description, stack, other messages) goes to openUrl. The window is closed after.
    void askToSend(const QString& title, const QString& location, const QString& otherMessages,
                   const QString& stack);

    // The mailto: address of a report.
    QString mailtoAddress(const QString& subject, const QString& body) const;
    // "<name>:v<major>.<minor>.<bug-fix>Bug_Report" with every blank removed.
    static QString subject(const QString& applicationName, int major, int minor, int bugFix);
    // Percent-encodes everything but letters, digits and "-._~"; empty text is returned as it is.
    static QString EncodeURL(const QString& text);
    // "OS version: ..." and "CPU type: ...", one blank line between them.
    static QString GetSystemInformation();
    // Stands for another platform; always empty.
    static QString GetWindowsVersion() { return QString(); }
    // The name of a processor type code; "unknown" outside the table.
    static QString typeOfCPU(int code);

    // Seam for the "No Description." alert: 1 "Cancel" (back to the window), else "Submit".
    static std::function<int()> noDescriptionHook;
    // Where the finished address goes; the reporter sets it.
    std::function<bool(const QUrl&)> openUrl;

private:
    void ok_Action();
    void cancel_Action();
};
