/*
 * Builds a grid of rows for binding keys and mouse gestures and passes the user's choices to
 * mKeys. A row's number is also the action number given to mKeys, and the lambdas carry it to the
 * handlers. Each handler writes to the store first and then calls LoadKeys, which reads every row
 * back, so the controls show what was stored and not what was clicked. A key has to pass
 * MayTakeKey before it is written; a gesture is written without a question.
 */
#include "preferences/ccPreferenceControls.h"

#include "common/SystemFonts.h"
#include "common/mKeys.h"
#include "platform/MessageDialog.h"
#include "platform/SheetDialog.h"
#include "preferences/winKeyCode.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The order must follow the action numbers of mKeys, since the position here picks the binding.
// ActionName reuses these texts in messages.
const char* const kCaptions[ccPreferenceControls::kRows] = {
    "Stop/Exit Prompt-Mode:", "Pause/Resume:", "Scroll Forward:",     "Scroll Backward:",
    "Reverse Scroll:",        "Previous Line:", "Next Line:",         "Previous Cue-Point:",
    "Next Cue-Point",         "Jump to Start:", "Jump to End:",       "Show/Hide Cue-Point:"};

} // namespace

// A name's position is the gesture number read and written through mKeys, so reordering the list
// would change what stored bindings mean.
const QStringList& ccPreferenceControls::MouseNames() {
    static const QStringList names = {QStringLiteral("None"), QStringLiteral("Left-Click"),
                                      QStringLiteral("Right-Click"), QStringLiteral("Scroll-Wheel Down"),
                                      QStringLiteral("Scroll-Wheel Up")};
    return names;
}

ccPreferenceControls::ccPreferenceControls(QWidget* parent) : QWidget(parent) {
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
    setFont(SystemFonts::System());

    StaticText21 = new QLabel(QStringLiteral("Keystroke Commands"), this);
    StaticText21->setAlignment(Qt::AlignCenter);
    StaticText21->setGeometry(151, 6, 153, 20);
    StaticText24 = new QLabel(QStringLiteral("Mouse Commands"), this);
    StaticText24->setAlignment(Qt::AlignCenter);
    StaticText24->setGeometry(331, 6, 143, 20);

    QWidget* previous = nullptr;
    for (int i = 0; i < kRows; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kCaptions[i]), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Rows are 31 pixels apart: row 0 stands at 39 and row 11 at 39 + 341 = 380.
        const int y = 39 + 31 * i;
        // The first caption is wider but ends at the same x, 0 + 164 = 19 + 145, so the
        // right-aligned texts line up.
        if (i == 0)
            label->setGeometry(0, y, 164, 20);
        else
            label->setGeometry(19, y, 145, 20);
        StaticText[i] = label;

        auto* key = new QPushButton(QStringLiteral("Untitled"), this);
        key->setGeometry(176, i == 11 ? 378 : y, 102, 22);
        key->setFocusPolicy(Qt::NoFocus);
        // In a dialog, an auto-default button could be pressed by Enter.
        key->setAutoDefault(false);
        key->setToolTip(QStringLiteral("Set keyboard shortcut"));
        // i is captured by value: each button keeps its own row after the loop variable has moved
        // on.
        connect(key, &QPushButton::clicked, this, [this, i] { bbKey_Action(i); });
        bbKey[i] = key;

        auto* mouse = new QComboBox(this);
        // Filled before the signal is connected. The first item added moves the index from -1 to
        // 0, which would otherwise reach pmMouse_Change and overwrite the stored gesture.
        mouse->addItems(MouseNames());
        mouse->setCurrentIndex(0);
        mouse->setGeometry(316, 38 + 31 * i, 172, 20);
        mouse->setToolTip(QStringLiteral("Set mouse shortcut"));
        // Code sets the pop-ups under a signal blocker: only the user's changes arrive here.
        connect(mouse, &QComboBox::currentIndexChanged, this, [this, i] { pmMouse_Change(i); });
        pmMouse[i] = mouse;

        if (previous)
            setTabOrder(previous, key);
        setTabOrder(key, mouse);
        previous = mouse;
    }

    pbKeyDefaults = new QPushButton(QStringLiteral("Defaults"), this);
    pbKeyDefaults->setGeometry(508, 39, 80, 20);
    pbKeyDefaults->setAutoDefault(false);
    pbKeyDefaults->setDefault(false);
    pbKeyDefaults->setToolTip(QStringLiteral("Restore default shortcuts"));
    connect(pbKeyDefaults, &QPushButton::clicked, this, [this] { pbKeyDefaults_Action(); });
    setTabOrder(previous, pbKeyDefaults);
}

void ccPreferenceControls::LoadKeys() {
    for (int i = 0; i < kRows; ++i) {
        bbKey[i]->setText(mKeys::GetKeyName(mKeys::GetKeyCode(i)));
        const int gesture = mKeys::GetMouseCode(i);
        if (pmMouse[i]->currentIndex() != gesture) {
            // Without the blocker, setting the index would call pmMouse_Change, which writes to
            // the store and enters LoadKeys again in the middle of this loop.
            const QSignalBlocker blocker(pmMouse[i]);
            pmMouse[i]->setCurrentIndex(gesture);
        }
    }
}

QString ccPreferenceControls::ActionName(int index) {
    if (index < 0 || index >= kRows)
        return QString();
    QString name = QString::fromLatin1(kCaptions[index]);
    // Not every caption has a colon: "Pause/Resume:" loses it, "Next Cue-Point" stays whole.
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

void ccPreferenceControls::bbKey_Action(int index) {
    winKeyCode dialog(window());
    dialog.SetAction(ActionName(index));
    dialog.Display(mKeys::GetKeyCode(index));
    runSheet(dialog, window());
    // The cancel test comes first, so a dismissed dialog never leads to the question about
    // reassigning. Until both tests pass, nothing has been written.
    if (dialog.bCancelled || !MayTakeKey(index, dialog.iKeyCode))
        return;
    mKeys::SetKeyCode(index, dialog.iKeyCode);
    LoadKeys();
}

bool ccPreferenceControls::MayTakeKey(int index, int code) {
    // A negative code is not compared with the other rows, so several rows may hold one without a
    // question.
    if (code < 0)
        return true;
    for (int other = 0; other < kRows; ++other) {
        // The row itself is skipped, so choosing its present key again asks nothing.
        if (other == index || mKeys::GetKeyCode(other) != code)
            continue;
        MessageDialog dialog;
        dialog.kind = MessageDialog::Caution;
        dialog.message =
            QStringLiteral("\"%1\" is already the key of \"%2\".").arg(mKeys::GetKeyName(code), ActionName(other));
        dialog.explanation = QStringLiteral("Use it for \"%1\" instead? \"%2\" will then have no key.")
                                 .arg(ActionName(index), ActionName(other));
        dialog.actionButton = {QStringLiteral("Reassign"), true};
        dialog.cancelButton = {QStringLiteral("Cancel"), true};
        // The first row found settles the answer, so the user is asked at most once. Giving row 1
        // the key of row 6 asks about "Next Line"; any result but Action leaves both rows as they
        // are.
        return dialog.showSheet(window()) == MessageDialog::Result::Action;
    }
    return true;
}

void ccPreferenceControls::pmMouse_Change(int index) {
    const int gesture = pmMouse[index]->currentIndex();
    // A combo box reports -1 when nothing is selected, which is no gesture to store.
    if (gesture < 0)
        return;
    mKeys::SetMouseCode(index, gesture);
    LoadKeys();
}

void ccPreferenceControls::pbKeyDefaults_Action() {
    mKeys::RestoreDefaults();
    // RestoreDefaults works on the store, so the rows have to be read again to show the result.
    LoadKeys();
}
