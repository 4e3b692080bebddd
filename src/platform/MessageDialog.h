#pragma once
// A message dialog: an icon, a message (the emphasised main text), an explanation below it and
// up to three buttons (action, cancel, alternate), each with its own caption and visibility.
// It runs modally and answers which button closed it. Texts are shown as plain text; "&" in a
// caption marks a mnemonic. Tests answer dialogs through the responder instead of the screen.
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class QMessageBox;

class MessageDialog {
public:
    // The old framework's icon kinds; any other number leaves the dialog's default (no icon).
    enum Kind { Stop = 0, Note = 1, Caution = 2, NoIcon = 3, Question = 4 };
    enum class Result { None = 0, Action = 1, Cancel = 2, Alternate = 3 };

    struct Button {
        QString caption;
        bool visible = false;
    };

    int kind = -1;
    QString message;
    QString explanation;
    Button actionButton{QStringLiteral("OK"), true};
    Button cancelButton{QStringLiteral("Cancel"), false};
    Button alternateButton{QString(), false};

    // Application-modal, belonging to no window; blocks until a button closes it.
    Result showModal();
    // Window-modal on window (a "sheet"); blocks until a button closes it.
    Result showSheet(QWidget* window);

    // While set, every dialog asks the responder first; an answer replaces the dialog on the
    // screen, nullopt shows it as usual. Pass nullptr to remove it.
    using Responder = std::function<std::optional<Result>(const MessageDialog&)>;
    static void setResponderForTesting(Responder responder);

    // Object names of the three buttons in the dialog on the screen.
    static constexpr const char* kActionName = "MessageDialogAction";
    static constexpr const char* kCancelName = "MessageDialogCancel";
    static constexpr const char* kAlternateName = "MessageDialogAlternate";

private:
    Result run(QWidget* window);
};
