#pragma once
// The preferences window, in the form the application's commands need: the time of the last
// update check and the button that starts one.
#include <QDialog>

class QLabel;
class QPushButton;

class winPreferences : public QDialog {
public:
    explicit winPreferences(QWidget* parent = nullptr);
    // Loads every setting into the controls.
    void Display();

    QLabel* lblLastThisCheck;
    QPushButton* btnCheckNow;
};
