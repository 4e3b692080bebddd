#pragma once
// The key and mouse binding panel: one row per prompter action (caption, key button, gesture
// pop-up) and a Defaults button. It keeps no state: every choice goes at once through mKeys
// into the store and all twelve rows are read again, so a row that lost its key or gesture
// shows it at once. The change broadcast is left to the host's OK.
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

class ccPreferenceControls : public QWidget {
public:
    explicit ccPreferenceControls(QWidget* parent = nullptr);

    static constexpr int kWidth = 597;
    static constexpr int kHeight = 419;
    static constexpr int kRows = 12;

    // Brings every row up to date from the store: each key caption set anew, a pop-up changed
    // only when it shows another gesture than the stored one (no change is reported then).
    void LoadKeys();

    // The gesture names, in mKeys::enMouse order.
    static const QStringList& MouseNames();
    // The action of row index as its caption names it, without the colon.
    static QString ActionName(int index);

    std::array<QLabel*, kRows> StaticText{};
    std::array<QPushButton*, kRows> bbKey{};
    std::array<QComboBox*, kRows> pmMouse{};
    QLabel* StaticText21;
    QLabel* StaticText24;
    QPushButton* pbKeyDefaults;

    // Handlers (index: the row, the mKeys action).
    void bbKey_Action(int index);
    void pmMouse_Change(int index);
    void pbKeyDefaults_Action();

private:
    // True when row index may have code: a key another row holds is given up by that row
    // only when the user agrees.
    bool MayTakeKey(int index, int code);
};
