/*
 * Shows the stored settings in one fixed-size dialog and writes them back when the user confirms.
 * The controls are children of the dialog itself, laid over an empty tab widget, and showTab makes
 * one tab's controls visible at a time. LoadPreferences copies the store into the controls and,
 * for colors, sizes and the font name, into members that the change handlers keep current.
 * OkAction takes up unfinished entries, validates typed numbers and only then writes, so a refused
 * entry leaves the store untouched. The constructor loads nothing, so a Display call has to
 * precede showing.
 */
#include "preferences/winPreferences.h"

#include "common/FLM_Preferences.h"
#include "common/FLM_Resources.h"
#include "common/FLM_ccOKCancel.h"
#include "common/IApplicationServices.h"
#include "common/SystemFonts.h"
#include "common/clsPictureButton.h"
#include "common/mPreferences.h"
#include "common/mScriptEditorUtil.h"
#include "editor/tools/cboFontComboBox.h"
#include "platform/ColorPicker.h"
#include "platform/MessageDialog.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/WindowList.h"
#include "preferences/ccPreferenceControls.h"
#include "preferences/ccStandbyImage.h"
#include "prompter/windows/winPrompterFullScreen.h"
#include "prompter/windows/winPrompterStandby.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>

namespace {

// The values index m_tabWidgets, and the first five are also the page numbers of tbPrefs, so both
// orders have to agree. kHidden has no page: showTab never gets 5, and what is filed there stays
// invisible.
enum Tab { kSettings = 0, kStyle = 1, kControls = 2, kStandby = 3, kAutoUpdate = 4, kHidden = 5 };

// The row number is what PrompterCue stores, 0 for None up to 10 for Highlight-Word; reordering
// the names would change the meaning of stored settings.
const char* const kCuePointers[] = {"None",          "Full-Outline",       "Arrow",     "Single-Line",
                                    "Moving Full-Outline", "Moving Arrow", "Moving Single-Line",
                                    "Moving Ball",   "Moving Box",         "Vertical-Line", "Highlight-Word"};

// The user's number in the C locale, "," taken as the decimal point; nullopt for no number.
std::optional<double> boxNumber(QString text) {
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return parseLeadingNumber(text);
}

// The whole number a size box shows, or 0 for none and for one outside low..high.
int boxSize(const QString& text, int low, int high) {
    const std::optional<double> v = boxNumber(text);
    if (!v)
        return 0;
    // The range is tested after truncation, so 12.7 counts as 12. Callers pass a low of at least
    // 1, which keeps 0 free to mean no usable size.
    const int n = truncateToInt(*v);
    return n >= low && n <= high ? n : 0;
}

// NoInsert keeps typed text out of the list, and without a completer a typed "1" is not filled up
// to "10" from the rows.
QComboBox* editableBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    return box;
}

} // namespace

// Files the widget under its tab so that showTab can find it. Coordinates are the dialog's, not a
// tab page's, because callers create the widget with the dialog as parent; the dialog owns it and
// the list only points to it.
template <typename W> W* winPreferences::place(int tab, W* widget, int x, int y, int w, int h) {
    widget->setGeometry(x, y, w, h);
    m_tabWidgets[tab].push_back(widget);
    return widget;
}

// m_tabWidgets needs one list for each Tab value, kHidden included, since place indexes it without
// a check.
winPreferences::winPreferences(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_tabWidgets(6) {
    setWindowTitle(QStringLiteral("Preferences"));
    setFixedSize(kWidth, kHeight);
    setModal(true);
    setFont(SystemFonts::System());

    // Created before the controls: siblings stack in creation order, so the controls lie on top of
    // the tab widget and its empty pages.
    tbPrefs = new QTabWidget(this);
    tbPrefs->setGeometry(20, 14, 633, 450);
    for (const char* name : {"Settings", "Style", "Controls", "Standby", "Auto Update"})
        tbPrefs->addTab(new QWidget, QString::fromLatin1(name));

    buildSettingsTab();
    buildStyleTab();
    ccPreferenceControls1 = place(kControls, new ccPreferenceControls(this), 45, 39, 597, 408);
    oStandbyImage = place(kStandby, new ccStandbyImage(this), 29, 53, 615, 363);
    buildAutoUpdateTab();
    buildHidden();

    FLM_ccOKCancel1 = new FLM_ccOKCancel(this);
    FLM_ccOKCancel1->setGeometry(481, 492, 172, 27);
    FLM_ccOKCancel1->OKClicked = [this](FLM_ccOKCancel*) { OkAction(); };
    FLM_ccOKCancel1->CancelClicked = [this](FLM_ccOKCancel*) { CancelAction(); };
    FLM_ccOKCancel1->open();

    connect(tbPrefs, &QTabWidget::currentChanged, this, [this](int index) { showTab(index); });
    // The first page is already current after addTab, so setCurrentIndex emits no signal here and
    // showTab has to be called directly.
    tbPrefs->setCurrentIndex(kSettings);
    showTab(kSettings);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centers the window in the usable part of the screen: in a 1920 by 1080 area at the
        // origin it goes to 623, 270.
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - kWidth) / 2, area.top() + (area.height() - kHeight) / 2);
    }
}

winPreferences::~winPreferences() = default;

// Hides the other tabs' widgets as well as showing its own. It has to run once before the window
// appears, or the controls of all tabs would lie over each other.
void winPreferences::showTab(int index) {
    for (int tab = 0; tab < int(m_tabWidgets.size()); ++tab)
        for (QWidget* w : m_tabWidgets[tab])
            w->setVisible(tab == index);
}

void winPreferences::buildSettingsTab() {
    auto check = [this](const char* caption, int x, int y, int w) {
        return place(kSettings, new QCheckBox(QString::fromLatin1(caption), this), x, y, w);
    };
    ckOpenGL = check("Use OpenGL", 36, 64, 204);
    ckFullScreenMode = check("Full-Screen Mode", 36, 96, 204);
    ckHorizontalMirror = check("Horizontal Mirror", 265, 96, 204);
    ckDualScreenMode = check("Dual-Screen Mode", 75, 128, 178);
    ckDualScreenMode->setEnabled(false);
    ckVerticalMirror = check("Vertical Mirror", 265, 128, 204);
    ckShowTimer = check("Show Timer", 36, 160, 204);
    // The two radio buttons are the only ones with this parent's group: one clears the other.
    rdTimeElapsed = place(kSettings, new QRadioButton(QStringLiteral("Time elapsed"), this), 75, 192, 133);
    rdTimeRemaining = place(kSettings, new QRadioButton(QStringLiteral("Time remaining"), this), 75, 224, 133);
    rdTimeElapsed->setChecked(true);
    rdTimeElapsed->setEnabled(false);
    rdTimeRemaining->setEnabled(false);
    ckShowProgress = check("Show Progress Indicator", 36, 256, 204);
    ckContinuousLoop = check("Continuous Loop", 36, 288, 204);
    // toggled also fires when setChecked changes a box, so loading and clicking both keep the
    // dependent controls in step.
    connect(ckFullScreenMode, &QCheckBox::toggled, this, [this] { ckFullScreenMode_Action(); });
    connect(ckShowTimer, &QCheckBox::toggled, this, [this] { ckShowTimer_Action(); });
}

void winPreferences::buildStyleTab() {
    const QFont small = SystemFonts::SmallSystem();
    // Each top equals the y of the controls in that row below, so a label and its controls have to
    // be moved together.
    struct Row {
        const char* text;
        int top;
    };
    for (const Row& r : {Row{"Default Font:", 62}, Row{"Prompter Font Scale Size:", 96}, Row{"Cue:", 128},
                         Row{"Background Color:", 162}, Row{"Margin:", 196}, Row{"Line Spacing:", 228}}) {
        auto* label = place(kStyle, new QLabel(QString::fromLatin1(r.text), this), 31, r.top, 185);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    cboFont = place(kStyle, new cboFontComboBox(this), 228, 62, 151);
    // Qualified to set the font the box is drawn in; the unqualified setFont used in
    // LoadPreferences takes the name of the font to select.
    cboFont->QWidget::setFont(small);
    cboFont->setToolTip(QStringLiteral("Font"));
    cboFont->FontChanged = [this] { cboFont_FontChanged(); };

    cboSize = place(kStyle, editableBox(this), 391, 62, 58);
    cboSize->setFont(small);
    cboSize->setToolTip(QStringLiteral("Font Size"));
    for (int v = 10; v <= 200; v += 10)
        cboSize->addItem(QString::number(v));
    cboSize->setCurrentIndex(-1);

    auto styleButton = [this](int x, const char* tip) {
        auto* b = place(kStyle, new clsPictureButton(this), x, 62, 22, 22);
        b->setToolTip(QString::fromLatin1(tip));
        return b;
    };
    cvBold = styleButton(461, "Bold");
    cvItalic = styleButton(481, "Italic");
    cvUnderline = styleButton(502, "Underline");
    cvStrikethrough = styleButton(523, "Strikethrough");
    // A click only flips the button's value, which OkAction reads later. The lambda copies the
    // pointer b, since the loop variable is gone when a click comes.
    for (clsPictureButton* b : {cvBold, cvItalic, cvUnderline, cvStrikethrough})
        b->Action = [b] { b->setValue(!b->Value()); };

    cvFontColor = place(kStyle, new clsPictureButton(this), 557, 62, 22, 22);
    cvFontColor->setToolTip(QStringLiteral("Default color"));
    cvFontColor->Action = [this] { pickColor(QStringLiteral("Font Color"), m_cFontColor, cvFontColor, 16, 16); };

    cboPrompterSize = place(kStyle, editableBox(this), 228, 96, 58);
    cboPrompterSize->setFont(small);
    cboPrompterSize->setToolTip(QStringLiteral("Font Size"));
    // Filled with bare numbers first; cboPrompterSize_Open then rewrites the rows with a percent
    // sign, so it has to follow this loop.
    for (int v = 10; v <= 200; v += 10)
        cboPrompterSize->addItem(QString::number(v));
    cboPrompterSize_Open();

    pmCuePointer = place(kStyle, new QComboBox(this), 228, 128, 180);
    for (const char* name : kCuePointers)
        pmCuePointer->addItem(QString::fromLatin1(name));
    pmCuePointer->setToolTip(QStringLiteral("Select your type of pointer here"));

    cvCueColor = place(kStyle, new clsPictureButton(this), 420, 128, 38, 22);
    cvCueColor->setToolTip(QStringLiteral("Select cue color"));
    cvCueColor->Action = [this] { pickColor(QStringLiteral("Cue Color"), m_cCueColor, cvCueColor, 32, 16); };
    cvBgColor = place(kStyle, new clsPictureButton(this), 228, 162, 38, 22);
    cvBgColor->setToolTip(QStringLiteral("Select background color"));
    cvBgColor->Action = [this] {
        pickColor(QStringLiteral("Background Color"), m_cBackgroundColor, cvBgColor, 32, 16);
    };

    // Margin and line spacing have no change handler: ValidateEntries reads their text when OK is
    // pressed.
    cboMargin = place(kStyle, editableBox(this), 228, 196, 58);
    for (const char* v : {"0", "2", "5", "10", "20", "30", "40", "50", "100"})
        cboMargin->addItem(QString::fromLatin1(v));
    cboMargin->setToolTip(QStringLiteral("Select your margin-width here"));
    cboLineSpacing = place(kStyle, editableBox(this), 228, 228, 58);
    for (const char* v : {"1", "1.5", "2", "2.5", "3"})
        cboLineSpacing->addItem(QString::fromLatin1(v));
    cboLineSpacing->setToolTip(QStringLiteral("Select your line-spacing here"));

    // A change is a picked row or a finished entry (Return, leaving the box), never a keystroke.
    connect(cboSize, qOverload<int>(&QComboBox::activated), this, [this] { cboSize_Change(); });
    connect(cboSize->lineEdit(), &QLineEdit::editingFinished, this, [this] { cboSize_Change(); });
    connect(cboPrompterSize, qOverload<int>(&QComboBox::activated), this, [this] { cboPrompterSize_Change(); });
    connect(cboPrompterSize->lineEdit(), &QLineEdit::editingFinished, this, [this] { cboPrompterSize_Change(); });
}

void winPreferences::buildAutoUpdateTab() {
    chkSUCheckAtStartup = place(kAutoUpdate, new QCheckBox(QStringLiteral("Automatically check for product updates"), this),
                                49, 63, 394, 18);
    auto* explanation = place(kAutoUpdate,
                              new QLabel(QStringLiteral("Uses the active internet connection, if available, to contact "
                                                        "our web site to inform you if a new version is available."),
                                         this),
                              69, 85, 374, 39);
    explanation->setWordWrap(true);
    explanation->setFont(SystemFonts::SmallSystem());
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    btnUpdateCheck = place(kAutoUpdate, new QPushButton(QStringLiteral("Check Now"), this), 191, 130, 110);
    // Keeps this button from becoming the one that Return clicks, which would start an update
    // check by accident.
    btnUpdateCheck->setAutoDefault(false);
    btnUpdateCheck->setDefault(false);
    connect(btnUpdateCheck, &QPushButton::clicked, this, [this] { btnUpdateCheck_Action(); });
    auto* line = place(kAutoUpdate, new QFrame(this), 49, 167, 560, 2);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* last = place(kAutoUpdate, new QLabel(QStringLiteral("Last check:"), this), 49, 171, 74, 16);
    last->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLastThisCheck = place(kAutoUpdate, new QLabel(QStringLiteral("Not checked."), this), 135, 171, 359, 16);
    lblLastThisCheck->setTextFormat(Qt::PlainText);
}

// Builds the sliders at x 795, beyond the 673 wide window, and files them under kHidden.
// LoadPreferences sets them and OkAction reads them back, so both settings pass through unseen.
void winPreferences::buildHidden() {
    auto slider = [this](int y) {
        auto* s = place(kHidden, new QSlider(Qt::Horizontal, this), 795, y, 182, 16);
        s->setRange(0, 100);
        s->setSingleStep(1);
        s->setPageStep(20);
        s->setValue(50);
        return s;
    };
    sldOverallSpeed = slider(81);
    sldAcceleration = slider(141);
    for (auto [text, x, y] : {std::tuple{"Overall Speed", 795, 61}, std::tuple{"Slower", 795, 99},
                              std::tuple{"Faster", 930, 99}, std::tuple{"Acceleration", 795, 121},
                              std::tuple{"Gradual", 795, 159}, std::tuple{"Abrupt", 930, 159}})
        place(kHidden, new QLabel(QString::fromLatin1(text), this), x, y, 100, 16);
}

void winPreferences::Display() { LoadPreferences(); }

// The disabling follows LoadPreferences because ckFullScreenMode_Action there enables
// ckDualScreenMode when full screen is on. The disabled boxes keep their loaded state, and
// OkAction writes it back.
void winPreferences::DisplayFromPrompter(QWidget* prompter) {
    LoadPreferences();
    ckFullScreenMode->setEnabled(false);
    ckDualScreenMode->setEnabled(false);
    ckOpenGL->setEnabled(false);
    // A QPointer: it turns null if the prompter is destroyed first, and the casts in OkAction and
    // CancelAction then find nothing to restart.
    m_wPrompterWindow = prompter;
}

void winPreferences::LoadPreferences() {
    const std::pair<clsPictureButton*, const char*> icons[] = {
        {cvBold, "StylePalette/picBold.png"},
        {cvItalic, "StylePalette/picItalics.png"},
        {cvStrikethrough, "StylePalette/picStrikethrough.png"},
        {cvUnderline, "StylePalette/picUnderlined.png"}};
    // A missing icon leaves its button without a picture; the setting still works.
    for (const auto& [button, path] : icons)
        if (auto picture = FLM_Resources::GetPNG(QString::fromLatin1(path)))
            button->setIcon(picture);

    ckFullScreenMode->setChecked(mPreferences::FullScreenMode());
    // Called directly because toggled stays silent when the stored value equals the box's present
    // state.
    ckFullScreenMode_Action();
    // The store holds a fraction, the slider whole steps up to its maximum of 100: 0.5 becomes 50,
    // and OkAction divides by the same maximum.
    sldOverallSpeed->setValue(truncateToInt(mPreferences::OverallSpeed() * sldOverallSpeed->maximum()));
    sldAcceleration->setValue(truncateToInt(mPreferences::Acceleration() * sldAcceleration->maximum()));
    ckOpenGL->setChecked(mPreferences::OpenGL());
    ckContinuousLoop->setChecked(mPreferences::ContinuousLoop());
    ckShowProgress->setChecked(mPreferences::ShowProgress());
    ckShowTimer->setChecked(mPreferences::ShowTimer());
    ckShowTimer_Action();
    // Each button takes its key; when both hold, "Time remaining" ends selected, and when
    // neither does, neither is.
    rdTimeElapsed->setAutoExclusive(false);
    // With auto-exclusion on, Qt would refuse to clear the checked button, so a stored pair of
    // false and false could not be shown.
    rdTimeRemaining->setAutoExclusive(false);
    rdTimeElapsed->setChecked(mPreferences::ShowTimeElapsed());
    rdTimeRemaining->setChecked(mPreferences::ShowTimeRemaining());
    if (rdTimeRemaining->isChecked())
        rdTimeElapsed->setChecked(false);
    rdTimeElapsed->setAutoExclusive(true);
    rdTimeRemaining->setAutoExclusive(true);
    ckDualScreenMode->setChecked(mPreferences::DualScreenMode());
    ckHorizontalMirror->setChecked(mPreferences::HorizontalMirror());
    ckVerticalMirror->setChecked(mPreferences::VerticalMirror());

    m_sFont = mPreferences::FontName();
    m_iSize = mPreferences::FontSize();
    m_cFontColor = mPreferences::PrompterTextColor();
    cvBold->setValue(mPreferences::Bold());
    cvItalic->setValue(mPreferences::Italic());
    cvStrikethrough->setValue(mPreferences::Strikethrough());
    cvUnderline->setValue(mPreferences::Underline());
    m_cCueColor = mPreferences::CueColor();
    m_cBackgroundColor = mPreferences::PrompterBackgroundColor();
    m_iPrompterSize = mPreferences::PrompterFontSize();

    const int cue = mPreferences::PrompterCue();
    // A stored cue outside 0 to 10 shows as row 2, Arrow, and OK then stores that 2 unless another
    // row is picked.
    pmCuePointer->setCurrentIndex(cue >= 0 && cue <= 10 ? cue : 2);
    // findText gives -1 for a value without a row, such as 15, which leaves no row chosen. The
    // text is set second, because choosing a row replaces it.
    cboMargin->setCurrentIndex(cboMargin->findText(QString::number(mPreferences::PrompterMargin())));
    cboMargin->setEditText(QString::number(mPreferences::PrompterMargin()));
    const QString spacing = formatNumber(mPreferences::LineSpacing());
    cboLineSpacing->setCurrentIndex(cboLineSpacing->findText(spacing));
    cboLineSpacing->setEditText(spacing);

    cboFont->setFont(m_sFont);
    cboSize->setCurrentIndex(cboSize->findText(QString::number(m_iSize)));
    cboSize->setEditText(QString::number(m_iSize));
    // The rows carry the percent sign since cboPrompterSize_Open, so 100 has to be looked up as
    // "100%".
    const QString prompterSize = QString::number(m_iPrompterSize) + QLatin1Char('%');
    cboPrompterSize->setCurrentIndex(cboPrompterSize->findText(prompterSize));
    cboPrompterSize->setEditText(prompterSize);

    cvFontColor->setIcon(mScriptEditorUtil::ColorIcon(m_cFontColor, 16, 16));
    cvCueColor->setIcon(mScriptEditorUtil::ColorIcon(m_cCueColor, 32, 16));
    cvBgColor->setIcon(mScriptEditorUtil::ColorIcon(m_cBackgroundColor, 32, 16));

    oStandbyImage->load();
    chkSUCheckAtStartup->setChecked(mPreferences::CheckUpdatesAtStartup());
    lblLastThisCheck->setText(mPreferences::SoftwareUpdateLastCheck());
    ccPreferenceControls1->LoadKeys();
}

// Only the enabled state follows full screen; the dual-screen tick stays and is stored even while
// grayed out.
void winPreferences::ckFullScreenMode_Action() { ckDualScreenMode->setEnabled(ckFullScreenMode->isChecked()); }

void winPreferences::ckShowTimer_Action() {
    rdTimeRemaining->setEnabled(ckShowTimer->isChecked());
    rdTimeElapsed->setEnabled(ckShowTimer->isChecked());
}

void winPreferences::cboFont_FontChanged() { m_sFont = cboFont->Font(); }

// An entry without a number from 1 to 1000 leaves m_iSize at the last good size. ValidateEntries
// does not look at this box, so OK stores that size.
void winPreferences::cboSize_Change() {
    if (const int size = boxSize(cboSize->currentText(), 1, 1000))
        m_iSize = size;
}

// The box is disabled while its rows are rebuilt, and cboPrompterSize_Change returns at once for a
// disabled box, so the passing contents are not taken as a choice. Row 0, "10%", shows until
// LoadPreferences runs.
void winPreferences::cboPrompterSize_Open() {
    cboPrompterSize->setEnabled(false);
    QStringList rows;
    for (int i = 0; i < cboPrompterSize->count(); ++i)
        rows << cboPrompterSize->itemText(i) + QLatin1Char('%');
    cboPrompterSize->clear();
    cboPrompterSize->addItems(rows);
    cboPrompterSize->setCurrentIndex(0);
    cboPrompterSize->setEnabled(true);
}

void winPreferences::cboPrompterSize_Change() {
    if (!cboPrompterSize->isEnabled())
        return;
    QString text = cboPrompterSize->currentText();
    text.remove(QLatin1Char('%'));
    if (const int size = boxSize(text, kMinPrompterSize, kMaxPrompterSize))
        m_iPrompterSize = size;
}

// The result replaces member, which the caller passes by reference, and reaches the store only
// through OkAction. Without a pick, member and icon stay as they are; width and height size the
// icon, not the button.
void winPreferences::pickColor(const QString& prompt, Color& member, clsPictureButton* button, int width,
                               int height) {
    const std::optional<Color> picked = selectColor(prompt, member, this);
    if (!picked)
        return;
    member = *picked;
    button->setIcon(mScriptEditorUtil::ColorIcon(member, width, height));
}

void winPreferences::btnUpdateCheck_Action() {
    if (IApplicationServices* services = IApplicationServices::Get())
        services->CheckForUpdates(true);
}

void winPreferences::CommitBoxes() {
    // Leaving a box is how it reports what it shows.
    if (focusWidget())
        FLM_ccOKCancel1->OkButton()->setFocus(Qt::OtherFocusReason);
    // Called directly too, so the members are right even if the focus move reported nothing, for
    // instance when no box had the focus.
    cboSize_Change();
    cboPrompterSize_Change();
}

// Checks scale, margin and line spacing in that order and stops at the first bad one. The results
// are written only after all three have passed, so a refusal leaves the caller's variables alone.
bool winPreferences::ValidateEntries(int& prompterSize, int& margin, double& lineSpacing) {
    auto refuse = [this](const QString& message, QComboBox* box) {
        // The Style tab has to come up first: the box is hidden under any other tab and could not
        // take the focus.
        tbPrefs->setCurrentIndex(kStyle);
        MessageDialog dialog;
        dialog.kind = MessageDialog::Caution;
        dialog.message = message;
        dialog.showSheet(this);
        box->setFocus();
        box->lineEdit()->selectAll();
        return false;
    };
    // Reads the box, not m_iPrompterSize, since cboPrompterSize_Change silently keeps the old
    // number for a bad entry.
    QString scale = cboPrompterSize->currentText();
    scale.remove(QLatin1Char('%'));
    const std::optional<double> p = boxNumber(scale);
    // Far larger text breaks words in the prompter and leaves the preview an empty field.
    if (!p || *p < kMinPrompterSize || *p > kMaxPrompterSize)
        return refuse(PrompterSizeMessage(), cboPrompterSize);
    const std::optional<double> m = boxNumber(cboMargin->currentText());
    if (!m || *m < 0 || *m > 1000)
        return refuse(MarginMessage(), cboMargin);
    const std::optional<double> s = boxNumber(cboLineSpacing->currentText());
    if (!s || !(*s > 0) || *s > 10)
        return refuse(LineSpacingMessage(), cboLineSpacing);
    // Truncated after the test: a margin of "12,5" is read as 12.5 and stored as 12, while line
    // spacing keeps its fraction.
    prompterSize = truncateToInt(*p);
    margin = truncateToInt(*m);
    lineSpacing = *s;
    return true;
}

// Runs in a fixed order: take up entries, validate, write the store, refresh the prompter and
// standby windows, broadcast, close. Returning early on a bad entry keeps the dialog open with
// nothing written.
void winPreferences::OkAction() {
    using namespace FLM_Preferences;
    CommitBoxes();
    int prompterSize = 100;
    int margin = 0;
    double lineSpacing = 1;
    if (!ValidateEntries(prompterSize, margin, lineSpacing))
        return;
    m_iPrompterSize = prompterSize;
    SetBooleanValue(QStringLiteral("FullScreenMode"), ckFullScreenMode->isChecked());
    // The cast avoids integer division, which would turn 50 / 100 into 0 instead of 0.5.
    SetDoubleValue(QStringLiteral("OverallSpeed"), double(sldOverallSpeed->value()) / sldOverallSpeed->maximum());
    SetDoubleValue(QStringLiteral("Acceleration"), double(sldAcceleration->value()) / sldAcceleration->maximum());
    SetBooleanValue(QStringLiteral("OpenGL"), ckOpenGL->isChecked());
    SetBooleanValue(QStringLiteral("DualScreenMode"), ckDualScreenMode->isChecked());
    SetBooleanValue(QStringLiteral("ShowTimer"), ckShowTimer->isChecked());
    SetBooleanValue(QStringLiteral("ShowTimeRemaining"), rdTimeRemaining->isChecked());
    SetBooleanValue(QStringLiteral("ShowTimeElapsed"), rdTimeElapsed->isChecked());
    SetBooleanValue(QStringLiteral("ShowProgress"), ckShowProgress->isChecked());
    SetBooleanValue(QStringLiteral("ContinuousLoop"), ckContinuousLoop->isChecked());
    SetBooleanValue(QStringLiteral("HorizontalMirror"), ckHorizontalMirror->isChecked());
    SetBooleanValue(QStringLiteral("VerticalMirror"), ckVerticalMirror->isChecked());
    SetStringValue(QStringLiteral("StyleFont"), m_sFont);
    SetIntegerValue(QStringLiteral("StyleTextSize"), m_iSize);
    SetColorValue(QStringLiteral("StyleColor"), m_cFontColor);
    SetBooleanValue(QStringLiteral("StyleBold"), cvBold->Value());
    SetBooleanValue(QStringLiteral("StyleItalic"), cvItalic->Value());
    SetBooleanValue(QStringLiteral("StyleStrikethrough"), cvStrikethrough->Value());
    SetBooleanValue(QStringLiteral("StyleUnderline"), cvUnderline->Value());
    SetColorValue(QStringLiteral("CueColor"), m_cCueColor);
    SetColorValue(QStringLiteral("BackgroundColor"), m_cBackgroundColor);
    SetIntegerValue(QStringLiteral("PrompterFontSize"), m_iPrompterSize);
    SetIntegerValue(QStringLiteral("PrompterCue"), pmCuePointer->currentIndex());
    SetIntegerValue(QStringLiteral("PrompterMargin"), margin);
    SetDoubleValue(QStringLiteral("LineSpacing"), lineSpacing);
    oStandbyImage->Save();
    SetBooleanValue(QStringLiteral("CheckUpdatesAtStartup"), chkSUCheckAtStartup->isChecked());

    // The cast gives null after Display, for a destroyed prompter or for a window of another
    // class, and nothing restarts. The restart comes after the writes, so the new values are
    // already in the store.
    if (auto* fullScreen = dynamic_cast<winPrompterFullScreen*>(m_wPrompterWindow.data()))
        fullScreen->RestartPrompting();
    for (QWidget* window : WindowList::windows())
        if (auto* standby = dynamic_cast<winPrompterStandby*>(window)) {
            standby->LoadImage();
            standby->PositionControls();
        }
    mPreferences::Update();
    Cancelled = false;
    // Set before done(), so a reject() arriving during the close is ignored and cannot turn OK
    // into a Cancel.
    m_bClosing = true;
    done(QDialog::Accepted);
}

// Writes nothing to the store. The prompter is restarted after done(), and the member is read
// then, so a handler of the finished signals must not delete this window directly.
void winPreferences::CancelAction() {
    Cancelled = true;
    m_bClosing = true;
    done(QDialog::Rejected);
    if (auto* fullScreen = dynamic_cast<winPrompterFullScreen*>(m_wPrompterWindow.data()))
        fullScreen->RestartPrompting();
}

void winPreferences::reject() {
    // The closing that OK or Cancel started is no new Cancel.
    if (!m_bClosing)
        CancelAction();
}
