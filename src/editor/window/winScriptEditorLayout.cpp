// The editor window's layout: its settings and its 64 controls in creation order, with their
// places (content coordinates at the stored size), edge locks, first states and bindings.
#include "editor/window/winScriptEditor.h"

#include "common/clsPictureButton.h"
#include "editor/tools/cboFontComboBox.h"
#include "editor/tools/cboFontSizeComboBox.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/cCustomTabs.h"
#include "editor/window/ccMiniSlider.h"
#include "editor/window/ccScriptFileMenu.h"
#include "editor/window/ccScriptList.h"
#include "editor/window/clsEditorPictureButton.h"
#include "editor/window/clsScriptEditorToolbar.h"
#include "platform/ButtonMBS.h"
#include "platform/Canvas.h"
#include "platform/FTScrollbar.h"
#include "platform/LineMBS.h"
#include "platform/PagePanel.h"
#include "platform/WindowToolbarButton.h"
#include "textengine/control/FormattedTextCanvas.h"

#include <QMenuBar>

namespace {

// Short names for the edge flags, combined with | in the place calls below. Locking an opposite
// pair, such as L | R, ties both sides of a control to its surroundings, while T | R alone ties it
// to the upper right corner.
constexpr int L = EdgeLocks::Left, T = EdgeLocks::Top, R = EdgeLocks::Right, B = EdgeLocks::Bottom;

} // namespace

// Gives a control its name and hands its rectangle to m_locks; no geometry is set here directly.
// The rectangle is in content coordinates even when the control's parent is a page of ppMain:
// btnBold has top 89 and the panel has top 73, so the button sits 16 pixels below the panel's top
// edge.
void winScriptEditor::place(const QString& name, QWidget* control, int left, int top, int width, int height,
                            int edges) {
    control->setObjectName(name);
    // Controls are listed in the order of the calls, so moving a place call in BuildLayout changes
    // the order of m_aroControls.
    m_aroControls.emplace_back(name, control);
    // The last argument is the content size the rectangle was measured at. It must be the size
    // that BuildLayout gives m_content, or the distances to the right and bottom edges come out
    // wrong.
    m_locks.add(control, QRect(left, top, width, height), edges, QSize(kWidth, kHeight));
}

// Makes, names and places one picture button and returns it, so that the caller can store it in
// its member. The parent widget owns the button, as is usual in Qt, and the handler is passed as a
// member pointer, so one function serves the Home page, the Prompter page and the window itself.
clsEditorPictureButton* winScriptEditor::pictureButton(const QString& name, QWidget* parent, int left, int top,
                                                      int width, int height, int edges, const QString& tooltip,
                                                      void (winScriptEditor::*handler)()) {
    auto* b = new clsEditorPictureButton(parent);
    b->HasBorder = true;
    b->Transparent = false;
    // A click must not take the keyboard focus from the script: after Bold or Paste the user goes
    // on typing where the caret was.
    b->setFocusPolicy(Qt::NoFocus);
    // btnScriptList passes an empty string and gets no tooltip.
    if (!tooltip.isEmpty())
        b->setToolTip(tooltip);
    // The member pointer is copied into the lambda, but the window is held as a plain pointer, so
    // the action may run only while the window lives.
    b->Action = [this, handler] { (this->*handler)(); };
    place(name, b, left, top, width, height, edges);
    return b;
}

// Builds the window from the outside in: the content widget and its size, then the controls, then
// the focus order and the menu handlers. The order of creation matters, because a page must exist
// before its children and, among siblings in Qt, a later widget lies above an earlier one. Later
// code uses the member pointers filled here, so this has to run before the tab, list and menu
// functions.
void winScriptEditor::BuildLayout() {
    // The shared menu bar is the base's; then the window settings.
    setWindowTitle(QStringLiteral("Telvane4 "));
    // The main window takes ownership of m_content, which has to exist by now.
    setCentralWidget(m_content);
    m_content->setObjectName(QStringLiteral("content"));
    // The limits are set on the content rather than on the window, so they hold for the area the
    // controls share, without the menu bar.
    m_content->setMinimumSize(kMinWidth, kMinHeight);
    m_content->setMaximumSize(kMaxSide, kMaxSide);
    // The same size that place passes to m_locks as the reference for its rectangles.
    m_content->resize(kWidth, kHeight);
    // From here on the window's event filter sees the content's events before the content itself
    // does.
    m_content->installEventFilter(this);
    // The window must be taller than the content by the height of the menu bar. The size hint is
    // used because the bar may not have been laid out yet, in which case its actual height would
    // not be the final one.
    resize(kWidth, kHeight + menuBar()->sizeHint().height());

    // Parent of the controls that stay visible whichever page is shown; the others are created on
    // a page of ppMain.
    QWidget* w = m_content;

    // 1
    tmrSpellCheck.setPeriod(2000);
    // The timer is only prepared here. With its mode Off the action does not run until other code
    // switches it on; the same goes for tmrUpdateUI below.
    tmrSpellCheck.setMode(Timer::Mode::Off);
    tmrSpellCheck.Action = [this] { tmrSpellCheck_Action(); };
    // 2
    tbr = new clsScriptEditorToolbar(w);
    tbr->BackColor = Color(0, 0, 0);
    tbr->BorderColor = Color(0, 0, 0);
    tbr->Action = [this](int index) { tbr_Action(index); };
    place(QStringLiteral("tbr"), tbr, 1096, 585, 322, 59, L | T);
    tbr->hide();
    // 3
    tmrUpdateUI.setPeriod(250);
    tmrUpdateUI.setMode(Timer::Mode::Off);
    tmrUpdateUI.Action = [this] { tmrUpdateUI_Action(); };
    // 4
    oScriptList = new ccScriptList(w);
    place(QStringLiteral("oScriptList"), oScriptList, 1103, 66, 253, 468, T | R | B);
    // The list starts closed, and this place supplies its width, 253, and its vertical position.
    // At the stored size ScriptListShow moves its left edge to 1060 - 253 = 807, against
    // btnScriptList, and narrows ppMain to 1045 - 253 - 10 = 782. ScriptListHide adds the same 263
    // pixels back.
    oScriptList->hide();
    // 5
    cvLogo = new Canvas(w);
    // The logo is partly transparent: the window's background is painted under it first.
    cvLogo->setAttribute(Qt::WA_OpaquePaintEvent, false);
    // A picture: keys typed while it had the focus would go nowhere.
    cvLogo->setFocusPolicy(Qt::NoFocus);
    cvLogo->Paint = [this](Graphics& g) { cvLogo_Paint(g); };
    place(QStringLiteral("cvLogo"), cvLogo, 10, 5, 24, 24, L | T);
    // 6
    cvStrikethrough = new clsPictureButton(w);
    cvStrikethrough->setToolTip(QStringLiteral("Strikethrough"));
    cvStrikethrough->Action = [this] { cvStrikethrough_Action(); };
    place(QStringLiteral("cvStrikethrough"), cvStrikethrough, 1187, 680, 22, 22, L | T);
    cvStrikethrough->hide();
    // 7
    ccTabMain = new cCustomTabs(w);
    ccTabMain->Change = [this] { ccTabMain_Change(); };
    // The strip ends at 41 + 32 = 73, exactly where ppMain begins, and shares its left edge and
    // width. ScriptListShow and ScriptListHide keep the two widths equal, so a change to one place
    // needs the same change to the other.
    place(QStringLiteral("ccTabMain"), ccTabMain, 10, 41, 1045, 32, L | T | R);
    // 8
    ppMain = new PagePanel(3, w);
    place(QStringLiteral("ppMain"), ppMain, 10, 73, 1045, 453, L | T | R | B);
    // Page numbers start at 0: File, Home, Prompter. The three pointers serve as parents below, so
    // a control made with the wrong one appears on the wrong tab.
    QWidget* file = ppMain->page(0);
    QWidget* home = ppMain->page(1);
    QWidget* prompter = ppMain->page(2);

    // 9
    ccMiniSlider1 = new ccMiniSlider(prompter);
    ccMiniSlider1->setToolTip(QStringLiteral("Adjust prompter speed"));
    ccMiniSlider1->ValueChanged = [this] { ccMiniSlider1_ValueChanged(); };
    place(QStringLiteral("ccMiniSlider1"), ccMiniSlider1, 603, 86, 179, 46, L | T);
    // 10
    btnChangeCaseArrow = pictureButton(QStringLiteral("btnChangeCaseArrow"), home, 492, 97, 16, 16, L | T,
                                       QStringLiteral("Change Case"), &winScriptEditor::btnChangeCaseArrow_Action);
    // 11
    oFileMenu = new ccScriptFileMenu(file);
    // These callbacks end in the same functions as the File menu: oFileMenu_Save and
    // _FileSave_Action, for instance, both call FileSaveAction. A change to a command therefore
    // belongs there and not in a callback.
    oFileMenu->Save = [this] { oFileMenu_Save(); };
    oFileMenu->SaveAs = [this] { oFileMenu_SaveAs(); };
    oFileMenu->Revert = [this] { oFileMenu_Revert(); };
    oFileMenu->OpenFile = [this] { oFileMenu_OpenFile(); };
    oFileMenu->CloseFile = [this] { oFileMenu_CloseFile(); };
    oFileMenu->NewScript = [this] { oFileMenu_NewScript(); };
    oFileMenu->PrintScript = [this] { oFileMenu_PrintScript(); };
    place(QStringLiteral("oFileMenu"), oFileMenu, 20, 150, 1025, 366, L | T | R | B);

    // 12–26: the Home page's command buttons.
    struct Row {
        // Latin-1 text that becomes the object name. For the Prompter page's rows it also decides
        // the button's size.
        const char* name;
        int left, top;
        const char* tooltip;
        void (winScriptEditor::*handler)();
        // Address of the window's member pointer, through which the loop stores the new button. A
        // row with the wrong address would leave its own member unset and overwrite another.
        clsEditorPictureButton** member;
    };
    // The rows run from right to left, which is the creation order. Sorting them by position or
    // name would change the order in m_aroControls.
    const Row homeButtons[] = {
        {"btnCuePoint", 839, 89, "Insert Bookmark", &winScriptEditor::btnCuePoint_Action, &btnCuePoint},
        {"btnReplace", 804, 89, "Replace", &winScriptEditor::btnReplace_Action, &btnReplace},
        {"btnFind", 780, 89, "Find", &winScriptEditor::btnFind_Action, &btnFind},
        {"btnRedo", 746, 89, "Redo", &winScriptEditor::btnRedo_Action, &btnRedo},
        {"btnUndo", 722, 89, "Undo", &winScriptEditor::btnUndo_Action, &btnUndo},
        {"btnPaste", 688, 89, "Paste", &winScriptEditor::btnPaste_Action, &btnPaste},
        {"btnCut", 666, 89, "Cut", &winScriptEditor::btnCut_Action, &btnCut},
        {"btnCopy", 644, 89, "Copy", &winScriptEditor::btnCopy_Action, &btnCopy},
        {"btnIndent", 608, 89, "Indent Paragraph", &winScriptEditor::btnIndent_Action, &btnIndent},
        {"btnAlignRight", 584, 89, "Align text to right", &winScriptEditor::btnAlignRight_Action, &btnAlignRight},
        {"btnAlignCenter", 560, 89, "Center text", &winScriptEditor::btnAlignCenter_Action, &btnAlignCenter},
        {"btnAlignLeft", 536, 89, "Align text to left", &winScriptEditor::btnAlignLeft_Action, &btnAlignLeft},
        {"btnUnderline", 446, 89, "Underline", &winScriptEditor::btnUnderline_Action, &btnUnderline},
        {"btnItalic", 422, 89, "Italic", &winScriptEditor::btnItalic_Action, &btnItalic},
        {"btnBold", 398, 89, "Bold", &winScriptEditor::btnBold_Action, &btnBold},
    };
    for (const Row& r : homeButtons)
        *r.member = pictureButton(QString::fromLatin1(r.name), home, r.left, r.top, 24, 24, L | T,
                                  QString::fromLatin1(r.tooltip), r.handler);
    // 27
    btnColorArrow = new ButtonMBS(home);
    btnColorArrow->setToolTip(QStringLiteral("Change markup colors"));
    btnColorArrow->Action = [this](int x, int y) { btnColorArrow_Action(x, y); };
    place(QStringLiteral("btnColorArrow"), btnColorArrow, 286, 73, 97, 24, L | T);
    // 28–32: the markup swatches, above the lowest 7 pixels of btnColorArrow.
    const Row swatches[] = {
        {"cvColor4", 359, 90, "Markup color #4", &winScriptEditor::cvColor4_Action, &cvColor4},
        {"cvColor3", 335, 90, "Markup color #3", &winScriptEditor::cvColor3_Action, &cvColor3},
        {"cvColor2", 311, 90, "Markup color #2", &winScriptEditor::cvColor2_Action, &cvColor2},
        {"cvColor1", 287, 90, "Markup color #1", &winScriptEditor::cvColor1_Action, &cvColor1},
        {"cvColorDefault", 253, 90, "Default color", &winScriptEditor::cvColorDefault_Action, &cvColorDefault},
    };
    for (const Row& r : swatches)
        *r.member = pictureButton(QString::fromLatin1(r.name), home, r.left, r.top, 24, 24, L | T,
                                  QString::fromLatin1(r.tooltip), r.handler);
    // 33
    cboFontSize = new cboFontSizeComboBox(home);
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(11);
        // The qualified call goes straight to QWidget's setFont, so it sets the font of the box
        // itself and not the font size chosen in it.
        cboFontSize->QWidget::setFont(f);
    }
    cboFontSize->setToolTip(QStringLiteral("Font Size"));
    cboFontSize->FontSizeChanged = [this] { cboFontSize_FontSizeChanged(); };
    place(QStringLiteral("cboFontSize"), cboFontSize, 183, 91, 58, 20, L | T);
    // 34
    cboFont = new cboFontComboBox(home);
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(11);
        cboFont->QWidget::setFont(f);
    }
    cboFont->setToolTip(QStringLiteral("Font"));
    cboFont->FontChanged = [this] { cboFont_FontChanged(); };
    place(QStringLiteral("cboFont"), cboFont, 20, 91, 151, 20, L | T);

    // 35: the text control, settings in their order.
    m_ftcScript = std::make_unique<ftcScriptEditor>();
    // The control is not the widget: m_ftcScript holds the text and its settings, and the
    // FormattedTextCanvas made below from a reference to it is what sits on the page. The control
    // therefore has to exist first, and the window owns it through the unique_ptr.
    ftcScriptEditor& c = *m_ftcScript;
    c.attach();
    c.setDefaultTabStop(0.5);
    c.EditViewMargin = 0.1;
    c.EditViewPrintMargin = 0.5;
    c.PageHeight = 11.0;
    c.PageWidth = 8.5;
    c.AllowBackgroundUpdates = true;
    c.AllowPictures = true;
    c.BackgroundColor = Color(0xA0, 0xAD, 0xCD);
    c.BorderColor = Color(0xA0, 0xA0, 0xA0);
    c.DrawControlBorder = true;
    c.CaretColor = Color(0, 0, 0);
    c.setDefaultFont(QStringLiteral("Arial"));
    c.setDefaultFontSize(12);
    c.DefaultTextColor = Color(0, 0, 0);
    c.DisplayAlignment = 0;
    c.DragAndDrop = true;
    c.InhibitSelections = false;
    c.InvisiblesColor = Color(0x52, 0x6A, 0xFF);
    c.MarginGuideColor = Color(0xCA, 0xCA, 0xCA);
    c.Mode = 2;
    c.ReadOnly = false;
    c.ShowInvisibles = false;
    c.ShowMarginGuides = false;
    c.ShowPilcrows = false;
    // EnableMenuItems shows this flag as the tick of EditSpellCheck, so the item starts ticked
    // even though checking while typing is off.
    c.SpellCheckEnabled = true;
    c.SpellCheckWhileTyping = false;
    c.UndoLimit = 128;
    c.updateFlag = false;
    auto* canvas = new FormattedTextCanvas(c, home);
    ftcScriptCanvas = canvas;
    // Unlike the buttons, the script takes the focus both by click and by Tab; the tab order set
    // at the end relies on this.
    canvas->setFocusPolicy(Qt::StrongFocus);
    // The canvas, not the control, carries the name ftcScript. Code that looks the object up by
    // name gets the widget.
    place(QStringLiteral("ftcScript"), canvas, 20, 150, 1025, 364, L | T | R | B);
    // The Edit menu items bound to the control: its own six, and Select All through the editor's.
    canvas->menuHandlers().Register(QStringLiteral("EditSelectAll"), [this] { return m_ftcScript->_EditSelectAll_Action(); });
    // The bars themselves are created a few lines further down. That works because the lambda only
    // calls into the window when the control asks for a bar.
    c.GetHorizontalScrollbar = [this] { return ftcScript_GetHorizontalScrollbar(); };
    c.GetVerticalScrollbar = [this] { return ftcScript_GetVerticalScrollbar(); };
    c.TextChanged = [this] { ftcScript_TextChanged(); };
    c.DefaultParagraphStyle = [this] { return ftcScript_DefaultParagraphStyle(); };
    // 36, 37: design places only; the control places its bars along its edges.
    m_vScroll = std::make_unique<FTScrollbar>(Qt::Vertical);
    m_hScroll = std::make_unique<FTScrollbar>(Qt::Horizontal);
    for (auto* bar : {m_vScroll.get(), m_hScroll.get()}) {
        bar->setMinimum(0);
        bar->setMaximum(100);
        bar->setValue(0);
        bar->setLineStep(1);
        bar->setPageStep(20);
    }
    m_vScroll->setLeft(124);
    m_vScroll->setTop(236);
    m_vScroll->setWidth(16);
    m_vScroll->setHeight(100);
    m_hScroll->setLeft(159);
    m_hScroll->setTop(422);
    m_hScroll->setWidth(365);
    m_hScroll->setHeight(16);

    // 38–52: the Prompter page.
    const Row prompterButtons[] = {
        {"btnControlSettings", 787, 92, "Control Settings", &winScriptEditor::btnControlSettings_Action,
         &btnControlSettings},
        {"btnLooping", 476, 92, "Continuous Loop", &winScriptEditor::btnLooping_Action, &btnLooping},
        {"btnShowTimerArrow", 447, 101, "Timer Type", &winScriptEditor::btnShowTimerArrow_Action, &btnShowTimerArrow},
        {"btnShowTimer", 425, 93, "Show Timer", &winScriptEditor::btnShowTimer_Action, &btnShowTimer},
        {"btnDualScreen", 389, 93, "Dual-Screen Mode", &winScriptEditor::btnDualScreen_Action, &btnDualScreen},
        {"btnFullScreen", 353, 93, "Full-Screen Mode", &winScriptEditor::btnFullScreen_Action, &btnFullScreen},
        {"btnHorizontal", 317, 93, "Horizontal Mirror", &winScriptEditor::btnHorizontal_Action, &btnHorizontal},
        {"btnVertical", 281, 92, "Vertical Mirror", &winScriptEditor::btnVertical_Action, &btnVertical},
        {"btnCueShapeArrow", 217, 100, "Select your type of pointer here", &winScriptEditor::btnCueShapeArrow_Action,
         &btnCueShapeArrow},
        {"btnCueShape", 194, 92, "Select your type of pointer here", &winScriptEditor::btnCueShape_Action,
         &btnCueShape},
        {"btnLineSpacingArrow", 168, 100, "Select your line-spacing here",
         &winScriptEditor::btnLineSpacingArrow_Action, &btnLineSpacingArrow},
        {"btnLineSpacing", 146, 92, "Select your line-spacing here", &winScriptEditor::btnLineSpacing_Action,
         &btnLineSpacing},
        {"btnMarginArrow", 118, 100, "Select your margin-width here", &winScriptEditor::btnMarginArrow_Action,
         &btnMarginArrow},
        {"btnMargins", 95, 92, "Select your margin-width here", &winScriptEditor::btnMargins_Action, &btnMargins},
        {"btnPrompt", 20, 92, "Prompt", &winScriptEditor::btnPrompt_Action, &btnPrompt},
    };
    for (const Row& r : prompterButtons) {
        const QString name = QString::fromLatin1(r.name);
        // The name decides the size: btnCueShapeArrow ends in Arrow and gets 16 by 16, btnCueShape
        // gets 24 by 24. Renaming a row can therefore resize its button.
        const bool arrow = name.endsWith(QLatin1String("Arrow"));
        // The margin arrow alone is locked to the bottom too.
        const int edges = name == QLatin1String("btnMarginArrow") ? (L | T | B) : (L | T);
        *r.member = pictureButton(name, prompter, r.left, r.top, arrow ? 16 : 24, arrow ? 16 : 24, edges,
                                  QString::fromLatin1(r.tooltip), r.handler);
    }
    // 53, 54
    btnHelp = new ButtonMBS(file);
    // A ButtonMBS action passes the click position, unlike that of a picture button, hence the two
    // arguments. The handlers of Help and Info ignore them.
    btnHelp->Action = [this](int x, int y) { btnHelp_Action(x, y); };
    place(QStringLiteral("btnHelp"), btnHelp, 988, 83, 24, 24, T | R);
    btnInfo = new ButtonMBS(file);
    btnInfo->Action = [this](int x, int y) { btnInfo_Action(x, y); };
    place(QStringLiteral("btnInfo"), btnInfo, 1024, 83, 24, 24, T | R);
    // 55
    btnChangeCase = pictureButton(QStringLiteral("btnChangeCase"), home, 470, 89, 24, 24, L | T,
                                  QStringLiteral("Change Case"), &winScriptEditor::btnChangeCase_Action);
    // 56, 57
    auto line = [this](const QString& name, QWidget* page, void (winScriptEditor::*handler)()) {
        auto* l = new LineMBS(page);
        l->BorderWidth = 1;
        l->LineColor = Color(0, 0, 0);
        l->Mirror = false;
        // The handler is captured by value, because Open may be called after this helper and its
        // arguments are gone.
        l->Open = [this, handler] { (this->*handler)(); };
        // The rule spans the panel's full width, 10 to 1055, and lies 10 pixels above the script
        // and the File menu, which both start at 150. The same place on each page keeps it still
        // when the tab changes.
        place(name, l, 10, 140, 1045, 1, L | T | R);
        return l;
    };
    lnHome = line(QStringLiteral("lnHome"), home, &winScriptEditor::lnHome_Open);
    lnPrompter = line(QStringLiteral("lnPrompter"), prompter, &winScriptEditor::lnPrompter_Open);
    // 58, 59
    btnFontScale = pictureButton(QStringLiteral("btnFontScale"), prompter, 512, 93, 24, 24, L | T,
                                 QStringLiteral("Font Size"), &winScriptEditor::btnFontScale_Action);
    // These two are made by direct calls, so the Arrow rule of the loop above does not apply and
    // the 16 by 16 size is written out.
    btnFontScaleArrow = pictureButton(QStringLiteral("btnFontScaleArrow"), prompter, 535, 101, 16, 16, L | T,
                                      QStringLiteral("Font Size"), &winScriptEditor::btnFontScaleArrow_Action);
    // 60
    lnFile = line(QStringLiteral("lnFile"), file, &winScriptEditor::lnFile_Open);
    // 61–63
    btnCueColor = pictureButton(QStringLiteral("btnCueColor"), prompter, 245, 92, 24, 24, L | T,
                                QStringLiteral("Select cue color"), &winScriptEditor::btnCueColor_Action);
    btnPrompterBackColor = pictureButton(QStringLiteral("btnPrompterBackColor"), prompter, 59, 92, 24, 24, L | T,
                                         QStringLiteral("Select background color"),
                                         &winScriptEditor::btnPrompterBackColor_Action);
    btnDefaultFontColor = pictureButton(QStringLiteral("btnDefaultFontColor"), prompter, 563, 92, 24, 24, L | T,
                                        QStringLiteral("Default color"), &winScriptEditor::btnDefaultFontColor_Action);
    // 64
    btnScriptList = pictureButton(QStringLiteral("btnScriptList"), w, 1060, 73, 24, 72, T | R, QString(),
                                  &winScriptEditor::btnScriptList_Action);

    // Focus order of the Home page.
    QWidget::setTabOrder(cboFont, ftcScriptCanvas);
    // Continues the chain: Tab goes from the font box to the script and then to the size box. The
    // pairs must be given in this order, since each call puts its second widget right after its
    // first.
    QWidget::setTabOrder(ftcScriptCanvas, cboFontSize);

    // The title bar's toolbar button has no place in a Linux title bar: the window carries it.
    toolbarButton = new WindowToolbarButton(w);
    toolbarButton->setObjectName(QStringLiteral("toolbarButton"));
    // Added to m_locks directly rather than through place, so the button keeps to the upper right
    // corner but is not listed in m_aroControls.
    m_locks.add(toolbarButton, QRect(1057, 12, 24, 16), T | R, QSize(kWidth, kHeight));
    toolbarButton->hide();

    // Comes last, when the controls that the menu commands act on have been built.
    AddMenuHandlers();
}
