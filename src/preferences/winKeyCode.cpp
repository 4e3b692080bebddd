/*
 * Captures one key press in a modal dialog and leaves the result in public members for the opener
 * to read. Presses arrive by two routes, through a child widget that holds the focus and through
 * the dialog's own keyPressEvent; both translate the Qt key with KeyCodes::fromQt and end in
 * Event_KeyDown, which keeps the code and shows its name. Each further usable press replaces the
 * last one until a button or a window-manager close ends the dialog.
 */
#include "preferences/winKeyCode.h"

#include "common/FLM_ccOKCancel.h"
#include "common/SystemFonts.h"
#include "common/mKeys.h"
#include "platform/KeyCodes.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Takes every key, Tab and the window's shortcuts (Return, Esc) included, and hands it to
// the dialog; draws nothing.
class KeyTarget : public QWidget {
public:
    KeyTarget(winKeyCode* dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Works in event() and not in keyPressEvent() because QWidget::event spends Tab and Backtab on
    // moving the focus before a key handler sees them.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            // So that the OK/Cancel pair's Return and Esc shortcuts never take the key.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (const auto old = KeyCodes::fromQt(key->key(), key->modifiers(), key->text()))
                dialog_->Event_KeyDown(old->key);
            // Accepted even when fromQt finds no key, so the press does not travel on to the
            // dialog and get handled there again.
            event->accept();
            return true;
        }
        return QWidget::event(event);
    }

private:
    winKeyCode* dialog_;
};

} // namespace

winKeyCode::winKeyCode(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Key"));
    setFixedSize(kWidth, kHeight);
    setModal(true);
    setFont(SystemFonts::System());

    KeyAccept_Label = new QLabel(QStringLiteral("Press the key for this action"), this);
    QFont bold = SystemFonts::System();
    bold.setBold(true);
    KeyAccept_Label->setFont(bold);
    KeyAccept_Label->setAlignment(Qt::AlignCenter);
    KeyAccept_Label->setGeometry(0, 14, 349, 22);

    stKey = new QLabel(QStringLiteral("<key>"), this);
    stKey->setTextFormat(Qt::PlainText);
    stKey->setAlignment(Qt::AlignCenter);
    stKey->setGeometry(20, 48, 309, 20);

    pbNone = new QPushButton(QStringLiteral("None"), this);
    pbNone->setGeometry(20, 91, 80, 20);
    // An auto-default button in a QDialog can be clicked by Return, which here has to stay a key
    // to capture.
    pbNone->setAutoDefault(false);
    pbNone->setDefault(false);
    pbNone->setToolTip(QStringLiteral("Remove shortcut for this action"));
    connect(pbNone, &QPushButton::clicked, this, [this] { pbNone_Action(); });

    FLM_ccOKCancel1 = new FLM_ccOKCancel(this);
    FLM_ccOKCancel1->setGeometry(164, 91, FLM_ccOKCancel::kWidth, FLM_ccOKCancel::kHeight);
    FLM_ccOKCancel1->Open = [this](FLM_ccOKCancel*) { FLM_ccOKCancel1_Open(); };
    FLM_ccOKCancel1->OKClicked = [this](FLM_ccOKCancel*) { OkAction(); };
    FLM_ccOKCancel1->CancelClicked = [this](FLM_ccOKCancel*) { CancelAction(); };
    FLM_ccOKCancel1->open();

    Canvas1 = new KeyTarget(this, this);
    Canvas1->setGeometry(12, 6, 36, 39);

    // Canvas1 comes last and keeps Tab for itself, so tabbing ends there.
    setTabOrder(pbNone, FLM_ccOKCancel1->CancelButton());
    setTabOrder(FLM_ccOKCancel1->CancelButton(), FLM_ccOKCancel1->OkButton());
    setTabOrder(FLM_ccOKCancel1->OkButton(), Canvas1);
}

winKeyCode::~winKeyCode() = default;

void winKeyCode::Display(int code) {
    stKey->setText(mKeys::GetKeyName(code));
    iKeyCode = code;
}

void winKeyCode::SetAction(const QString& name) { setWindowTitle(QStringLiteral("Key for %1").arg(name)); }

void winKeyCode::Event_Open() { Canvas1->setFocus(); }

void winKeyCode::FLM_ccOKCancel1_Open() {
    // With neither a default nor a cancel button, Return and Esc are keys like any other.
    FLM_ccOKCancel1->OkButton()->setDefault(false);
    FLM_ccOKCancel1->CancelButton()->setCancel(false);
}

bool winKeyCode::Event_KeyDown(const QString& key) {
    if (key.isEmpty())
        return false;
    // UCS-4 keeps a character outside the basic plane whole, where the first QChar would be half a
    // surrogate pair; "a" gives 97.
    const QList<uint> codes = key.toUcs4();
    if (codes.isEmpty())
        return false;
    iKeyCode = int(codes.first());
    stKey->setText(mKeys::GetKeyName(iKeyCode));
    return true;
}

void winKeyCode::OkAction() { done(QDialog::Accepted); }

void winKeyCode::pbNone_Action() {
    // Accepted with -1: the opener sees a confirmed choice of no key, not a cancel.
    iKeyCode = -1;
    done(QDialog::Accepted);
}

// Leaves iKeyCode at the last key pressed, so the opener has to test bCancelled before using it.
// The flag is set before done(), which emits the finished signals.
void winKeyCode::CancelAction() {
    bCancelled = true;
    done(QDialog::Rejected);
}

void winKeyCode::reject() { CancelAction(); }

void winKeyCode::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show hands the focus to Canvas1; a later one leaves it where it is.
    if (!m_bOpened) {
        m_bOpened = true;
        Event_Open();
    }
}

void winKeyCode::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the dialog itself (the focus elsewhere) are captured too; Esc never
    // rejects and Return never clicks a button.
    if (const auto old = KeyCodes::fromQt(event->key(), event->modifiers(), event->text()))
        Event_KeyDown(old->key);
    event->accept();
}
