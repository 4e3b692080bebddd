/*
 * Runs a modal dialog in which four colours are edited in a working array and reach the
 * preferences only on OK. The constructor fills that array from the stored colours; a swatch click
 * or Defaults then changes it and redraws the icons. OK and Cancel both record the outcome in
 * Cancelled and raise m_bClosing before done(), so that reject() can tell a window-manager close
 * from a closing already under way.
 */
#include "editor/tools/winScriptMarkupColor.h"

#include "common/FLM_Preferences.h"
#include "common/FLM_ccOKCancel.h"
#include "common/SystemFonts.h"
#include "common/clsPictureButton.h"
#include "common/mScriptEditorUtil.h"
#include "platform/ColorPicker.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Keys count from one while indexes count from zero: index 0 is stored as "Markup1", index 3 as
// "Markup4".
QString key(int index) { return QStringLiteral("Markup%1").arg(index + 1); }
} // namespace

Color winScriptMarkupColor::DefaultMarkup(int index) {
    static const Color defaults[4] = {Color(255, 0, 0), Color(0, 0, 0), Color(0, 255, 0), Color(255, 255, 0)};
    return defaults[index];
}

Color winScriptMarkupColor::StoredMarkup(int index) {
    return FLM_Preferences::ColorValue(key(index), DefaultMarkup(index));
}

winScriptMarkupColor::winScriptMarkupColor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Markup Colors"));
    setFixedSize(kWidth, kHeight);
    setModal(true);
    setFont(SystemFonts::System());

    struct Place {
        int buttonX, y;
    };
    // The places run column by column: colours 1 and 2 stand at the left, 3 and 4 at the right.
    // The same i picks the swatch, its label and its cMarkup entry, so the arrays must keep one
    // order.
    const Place places[4] = {{20, 14}, {20, 48}, {182, 14}, {182, 48}};
    clsPictureButton** buttons[4] = {&cvColor1, &cvColor2, &cvColor3, &cvColor4};
    QLabel** labels[4] = {&StaticText1, &StaticText2, &StaticText3, &StaticText4};
    for (int i = 0; i < 4; ++i) {
        auto* button = new clsPictureButton(this);
        button->setGeometry(places[i].buttonX, places[i].y, 22, 22);
        button->setToolTip(QStringLiteral("Select color #%1").arg(i + 1));
        button->Action = [this, i] { cvColor_Action(i); };
        *buttons[i] = button;
        auto* label = new QLabel(QStringLiteral("Color #%1").arg(i + 1), this);
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(places[i].buttonX + 34, places[i].y, 100, 20);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        *labels[i] = label;
    }
    pbDefaults = new QPushButton(QStringLiteral("Defaults"), this);
    pbDefaults->setGeometry(20, 92, 80, 20);
    pbDefaults->setAutoDefault(false);
    connect(pbDefaults, &QPushButton::clicked, this, [this] { pbDefaults_Action(); });
    FLM_ccOKCancel1 = new FLM_ccOKCancel(this);
    FLM_ccOKCancel1->setGeometry(228, 92, FLM_ccOKCancel::kWidth, FLM_ccOKCancel::kHeight);
    FLM_ccOKCancel1->OKClicked = [this](FLM_ccOKCancel*) { OkAction(); };
    FLM_ccOKCancel1->CancelClicked = [this](FLM_ccOKCancel*) { CancelAction(); };
    FLM_ccOKCancel1->open();

    for (int i = 0; i < 4; ++i)
        cMarkup[i] = StoredMarkup(i);
    // Needs both the buttons and the filled cMarkup, so it comes after the two loops.
    SetColorIcons();
}

clsPictureButton* winScriptMarkupColor::swatch(int index) const {
    clsPictureButton* const buttons[4] = {cvColor1, cvColor2, cvColor3, cvColor4};
    return buttons[index];
}

void winScriptMarkupColor::SetColorIcons() {
    for (int i = 0; i < 4; ++i)
        if (const auto icon = mScriptEditorUtil::ColorIcon(cMarkup[i], 16, 16))
            swatch(i)->setIcon(icon);
}

void winScriptMarkupColor::cvColor_Action(int index) {
    // A picker left without a choice gives no value, and the colour stays as it was.
    if (const std::optional<Color> chosen = selectColor(QStringLiteral("Color #%1").arg(index + 1), cMarkup[index], this)) {
        cMarkup[index] = *chosen;
        SetColorIcons();
    }
}

void winScriptMarkupColor::pbDefaults_Action() {
    // Only the working array changes here; Cancel afterwards still leaves the stored colours
    // alone.
    for (int i = 0; i < 4; ++i)
        cMarkup[i] = DefaultMarkup(i);
    SetColorIcons();
}

void winScriptMarkupColor::OkAction() {
    for (int i = 0; i < 4; ++i)
        FLM_Preferences::SetColorValue(key(i), cMarkup[i]);
    Cancelled = false;
    // Raised before done(): a reject() during the close would otherwise run CancelAction and turn
    // Cancelled back to true after an OK.
    m_bClosing = true;
    done(QDialog::Accepted);
}

void winScriptMarkupColor::CancelAction() {
    Cancelled = true;
    m_bClosing = true;
    done(QDialog::Rejected);
}

void winScriptMarkupColor::reject() {
    // A window-manager close (and Qt's own Escape) is Cancel; the closing OK or Cancel
    // started is no new one.
    if (!m_bClosing)
        CancelAction();
}
