#pragma once
// The small window that says a Word document is being converted, with a Cancel button; it is
// application-modal while shown, so nothing else is opened or edited meanwhile.
#include <QDialog>

#include <functional>

class QLabel;

class winWordConversion : public QDialog {
public:
    // name: the Word file's display name, as the window says it.
    explicit winWordConversion(const QString& name, QWidget* parent = nullptr);
    // Shows the window; cancel runs when the user presses Cancel, Escape or closes it.
    void Show(std::function<void()> cancel);

protected:
    void reject() override;

private:
    std::function<void()> m_oCancel;
};
