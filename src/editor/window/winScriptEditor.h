#pragma once
// The script editor window, one per open script: the script's text in the text control under
// a picture tab strip over the File, Home and Prompter pages, beside the script list panel.
// It loads and gives out its script's content, reports activation and closing to the script
// documents, asks before a modified script closes, and polls its command controls while
// active.
//
// Places are in the coordinates of the content area below the menu bar (1091 × 547 at the
// stored size). Creation: the constructor builds the controls in their layout order; Create
// (or the first show) opens them in that order and runs Open; then the creator sets Script.
#include "common/WindowMenuWindow.h"
#include "platform/Color.h"
#include "platform/EdgeLocks.h"
#include "platform/FileReference.h"
#include "platform/Timer.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ButtonMBS;
class Canvas;
class FTDocument;
class FTInsertionOffset;
class FTParagraphStyle;
class FTScrollbar;
class FormattedText;
class FormattedTextCanvas;
class Graphics;
class LineMBS;
class PagePanel;
class Picture;
class QPrinter;
class QWidget;
class WindowToolbarButton;
class cCustomTabs;
class cboFontComboBox;
class cboFontSizeComboBox;
class ccMiniSlider;
class ccScriptFileMenu;
class ccScriptList;
class clsEditorPictureButton;
class clsPictureButton;
class clsScript;
class clsScriptEditorToolbar;
class clsScriptManager;
class clsToolbarButtonListener;
class ftcScriptEditor;

class winScriptEditor : public WindowMenuWindow {
    Q_OBJECT
public:
    // The stored size of the content area and its limits.
    static constexpr int kWidth = 1091, kHeight = 547, kMinWidth = 1091, kMinHeight = 64, kMaxSide = 32000;
    // The frame and separator colour.
    static constexpr Color kFrameColor{0x87, 0x87, 0x87};

    // Builds the window and its controls (not opened, not shown).
    winScriptEditor();
    ~winScriptEditor() override;
    // A new editor window: controls opened, Open run, shown. It deletes itself when closed.
    static winScriptEditor* Create();

    // ---- Document hand-off ----
    std::shared_ptr<clsScript> Script() const { return m_oScript; }
    // Stores script; a script (not none) gives the window its title and its preview.
    void setScript(std::shared_ptr<clsScript> script);
    // Replaces the content by engine XML; on an XML error the control is emptied again and the
    // error passes on with the interface update stopped.
    void setXML(const QString& xml);
    // The same from a script file's bytes.
    void setXMLData(const QByteArray& data);
    // Replaces the content by RTF / plain text; an error passes on, the update stopped.
    void setRTF(const QString& rtf);
    // A file's content as Import reads it (FormattedText::importContent).
    void importContent(const QByteArray& data, const QString& extension);
    void setText(const QString& text);
    // The whole document as engine XML.
    QString getXML();
    // The text control's live document (owned by the control).
    FTDocument* getDoc() const;
    // Selects tab index when 0 ≤ index < the page count (1 is Home); else nothing.
    void SetTabPanel(int index);
    int TabPanel() const;

    // ---- Window ----
    // The script's title as shown (without the modified mark).
    QString Title() const { return m_sTitle; }
    // Shows title as it is (a literal "[*]" stays text) followed by the modified mark.
    void setTitle(const QString& title);
    void SetWindowModified(bool modified) { setWindowModified(modified); }
    int Top() const { return geometry().top(); }
    int Left() const { return geometry().left(); }
    void setTop(int top);
    void setLeft(int left);
    // Brings the window to the front with the keyboard in its text.
    void Show();
    // The keyboard focus to the script's text, when its page is the one shown.
    void TakeKeyboard();
    // The content area all places are given in.
    QWidget* Content() const { return m_content; }
    // A control's place in content coordinates.
    QRect PlaceOf(const QWidget* control) const { return m_locks.placeOf(control); }
    EdgeLocks& Locks() { return m_locks; }

    // ---- Public operations of the window ----
    void ChangeCase();
    void ChangeSpeed(double speed);
    int ColorAll(const QString& text, Color color);
    void CreateMiniPrompter();
    Color DefaultColor() const { return m_cDefault; }
    virtual void DonePrompting();
    bool FindNext(const QString& text);
    std::vector<QString> FontScale();
    bool HasIndent();
    void Indent();
    std::vector<Color> MarkupColors() const { return m_arcMarkup; }
    // Takes up changed settings; called by the change broadcast.
    virtual void PreferencesChanged();
    void RebuildColorButtons(bool force);
    // A copy of picture in which every pixel of exactly the placeholder colour #1A1919 (in the
    // picture and in its mask) takes color; nullptr for no picture. The picture is not changed.
    static std::shared_ptr<Picture> MakeColorIcon(const std::shared_ptr<Picture>& picture, Color color);
    // Rebuilds the file panel's recent-files list from mRecents (shown or hidden).
    void RefreshRecents();
    // The file panel's recent-files rows: caption and file of each.
    std::vector<std::pair<QString, FileReference>> RecentRows() const;
    // Rebuilds the script-list panel from the script manager's list, in list order.
    void RefreshScriptList();
    // The scripts of the panel's rows, top to bottom.
    std::vector<std::shared_ptr<clsScript>> ScriptListRows() const;
    void Replace(const QString& find, const QString& replacement);
    int ReplaceAll(const QString& find, const QString& replacement);
    bool ReplaceAndFind(const QString& find, const QString& replacement);
    void ScriptListHide();
    void ScriptListShow();
    // Puts the caret at position (its line place computed anew), redraws and scrolls to it.
    void ScrollToOffset(const FTInsertionOffset& position);
    // Applies the font to the selection (or the word at the caret) and gives the text control
    // the focus.
    void changeFont(const QString& fontName);
    void SetMiniPrompterIcons();
    void SetPalletIcons();
    void SetWindowIcons();
    void ToggleToolbar();
    void UpdateSpeed();

    // Editor commands of the text control that the window's handlers share.
    bool HasEmptySelection();
    void FixEmptySelection();
    void UpdateStyleControls();
    void BeginPrompting();
    void EditSearchAction(bool replace);
    void SetMarkupIcons();

    // ---- File commands ----
    void FileSaveAction();
    void FileSaveAsAction();
    void FileRevertAction();
    // The print dialog for the page setup (application-modal), then the pages chosen there.
    void FilePrintAction();
    bool IsFileSaveActionAvailable() const;
    bool IsFileSaveAsActionAvailable() const { return true; }
    bool IsFileRevertActionAvailable() const;
    // Shows the print dialog for printer; true when the user chose to print. Tests answer it.
    static std::function<bool(QPrinter& printer)> printDialog;
    // The application's page setup, which printing uses; NilObjectException without an
    // application object.
    static QPrinter& PageSetup();

    // ---- Menu handlers ----
    void AddMenuHandlers();
    bool _AlignmentCenter_Action();
    bool _AlignmentLeft_Action();
    bool _AlignmentRight_Action();
    bool _EditFind_Action();
    bool _EditFindAndReplace_Action();
    bool _EditSpellCheck_Action();
    bool _FileClose_Action();
    bool _FilePrint_Action();
    bool _FileReverttoSaved_Action();
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _LineSpacing_1_Action();
    bool _LineSpacing_15_Action();
    bool _LineSpacing_2_Action();
    bool _LineSpacing_25_Action();
    bool _LineSpacing_3_Action();
    bool _Size9_Action();
    bool _Size10_Action();
    bool _Size12_Action();
    bool _Size14_Action();
    bool _Size18_Action();
    bool _Size24_Action();
    bool _Size32_Action();
    bool _Size48_Action();
    bool _Size72_Action();
    bool _StyleBold_Action();
    bool _StyleItalic_Action();
    bool _StylePlain_Action();
    bool _StyleStrikeThrough_Action();
    bool _StyleUnderline_Action();
    // Size, alignment and character-style commands on the selection.
    void changeFontSize(int size);
    void changeAlignment(int alignment);
    void styleCommand(int code, clsEditorPictureButton* button);
    // Every paragraph's line spacing, then a recomposition; no undo step, no TextChanged.
    void setLineSpacing(double spacing);
    // setLineSpacing as one undo step "Line Spacing"; false, with nothing done or recorded,
    // when every paragraph has that spacing already.
    bool lineSpacingStep(double spacing);
    // The Format menu's line spacing: lineSpacingStep, and the script counts as modified.
    void lineSpacingCommand(double spacing);

    // ---- The periodic interface update ----
    virtual void UpdateUI();
    // The handler of tmrUpdateUI: the update, its period 250 ms, or 1500 ms after a runtime
    // exception (absorbed).
    void tmrUpdateUI_Action();
    // The screen index last seen (FLM.CurrentScreen).
    int Screen() const { return m_iScreen; }
    // Places or closes the standby window (mPrompter.ShowStandBy); tests count the calls.
    static std::function<void(QWidget*)> showStandBy;
    // Reports a runtime error of starting prompting (the application's bug reporter); tests
    // count the reports.
    static std::function<void(const std::exception&)> reportBug;

    // ---- Controls, in creation order ----
    Timer tmrSpellCheck;
    clsScriptEditorToolbar* tbr = nullptr;
    Timer tmrUpdateUI;
    ccScriptList* oScriptList = nullptr;
    Canvas* cvLogo = nullptr;
    clsPictureButton* cvStrikethrough = nullptr;
    cCustomTabs* ccTabMain = nullptr;
    PagePanel* ppMain = nullptr;
    ccMiniSlider* ccMiniSlider1 = nullptr;
    clsEditorPictureButton* btnChangeCaseArrow = nullptr;
    ccScriptFileMenu* oFileMenu = nullptr;
    clsEditorPictureButton *btnCuePoint = nullptr, *btnReplace = nullptr, *btnFind = nullptr, *btnRedo = nullptr,
                           *btnUndo = nullptr, *btnPaste = nullptr, *btnCut = nullptr, *btnCopy = nullptr,
                           *btnIndent = nullptr, *btnAlignRight = nullptr, *btnAlignCenter = nullptr,
                           *btnAlignLeft = nullptr, *btnUnderline = nullptr, *btnItalic = nullptr, *btnBold = nullptr;
    ButtonMBS* btnColorArrow = nullptr;
    clsEditorPictureButton *cvColor4 = nullptr, *cvColor3 = nullptr, *cvColor2 = nullptr, *cvColor1 = nullptr,
                           *cvColorDefault = nullptr;
    cboFontSizeComboBox* cboFontSize = nullptr;
    cboFontComboBox* cboFont = nullptr;
    // The text control (the model) and its widget on the Home page.
    ftcScriptEditor* ftcScript() const { return m_ftcScript.get(); }
    FormattedText* TextControl() const;
    FormattedTextCanvas* ftcScriptCanvas = nullptr;
    FTScrollbar* vScroll() const { return m_vScroll.get(); }
    FTScrollbar* hScroll() const { return m_hScroll.get(); }
    clsEditorPictureButton *btnControlSettings = nullptr, *btnLooping = nullptr, *btnShowTimerArrow = nullptr,
                           *btnShowTimer = nullptr, *btnDualScreen = nullptr, *btnFullScreen = nullptr,
                           *btnHorizontal = nullptr, *btnVertical = nullptr, *btnCueShapeArrow = nullptr,
                           *btnCueShape = nullptr, *btnLineSpacingArrow = nullptr, *btnLineSpacing = nullptr,
                           *btnMarginArrow = nullptr, *btnMargins = nullptr, *btnPrompt = nullptr;
    ButtonMBS *btnHelp = nullptr, *btnInfo = nullptr;
    clsEditorPictureButton* btnChangeCase = nullptr;
    LineMBS *lnHome = nullptr, *lnPrompter = nullptr;
    clsEditorPictureButton *btnFontScale = nullptr, *btnFontScaleArrow = nullptr;
    LineMBS* lnFile = nullptr;
    clsEditorPictureButton *btnCueColor = nullptr, *btnPrompterBackColor = nullptr, *btnDefaultFontColor = nullptr;
    clsEditorPictureButton* btnScriptList = nullptr;
    // The stand-in of the title bar's toolbar button.
    WindowToolbarButton* toolbarButton = nullptr;

    // Every layout control by name, in creation order (timers excluded).
    std::vector<std::pair<QString, QWidget*>> Controls() const { return m_aroControls; }
    QWidget* Control(const QString& name) const;

    // ---- Properties ----
    bool m_bScriptListOpened = false;
    Color m_cBackgroundColor;
    std::shared_ptr<Picture> m_picFontColor, m_picFontColorPressed;
    std::shared_ptr<Picture> m_picIcon;
    clsToolbarButtonListener* ToolbarButtonListener() const { return m_oToolbarButtonListenerMacOS.get(); }

    // ---- Handlers bound by the layout ----
    void tmrSpellCheck_Action();
    void tbr_Action(int index);
    void cvLogo_Paint(Graphics& g);
    void cvStrikethrough_Action();
    void ccTabMain_Change();
    void ccMiniSlider1_ValueChanged();
    void btnChangeCaseArrow_Action();
    void oFileMenu_Save();
    void oFileMenu_SaveAs();
    void oFileMenu_Revert();
    void oFileMenu_OpenFile();
    void oFileMenu_CloseFile();
    void oFileMenu_NewScript();
    void oFileMenu_PrintScript();
    void btnCuePoint_Action();
    void btnReplace_Action();
    void btnFind_Action();
    void btnRedo_Action();
    void btnUndo_Action();
    void btnPaste_Action();
    void btnCut_Action();
    void btnCopy_Action();
    void btnIndent_Action();
    void btnAlignRight_Action();
    void btnAlignCenter_Action();
    void btnAlignLeft_Action();
    void btnUnderline_Action();
    void btnItalic_Action();
    void btnBold_Action();
    void btnColorArrow_Action(int x, int y);
    void cvColor4_Action();
    void cvColor3_Action();
    void cvColor2_Action();
    void cvColor1_Action();
    void cvColorDefault_Action();
    void cboFontSize_FontSizeChanged();
    void cboFont_FontChanged();
    FTScrollbar* ftcScript_GetHorizontalScrollbar();
    FTScrollbar* ftcScript_GetVerticalScrollbar();
    void ftcScript_TextChanged();
    std::shared_ptr<FTParagraphStyle> ftcScript_DefaultParagraphStyle();
    void btnControlSettings_Action();
    void btnLooping_Action();
    void btnShowTimerArrow_Action();
    void btnShowTimer_Action();
    void btnDualScreen_Action();
    void btnFullScreen_Action();
    void btnHorizontal_Action();
    void btnVertical_Action();
    void btnCueShapeArrow_Action();
    void btnCueShape_Action();
    void btnLineSpacingArrow_Action();
    void btnLineSpacing_Action();
    void btnMarginArrow_Action();
    void btnMargins_Action();
    void btnPrompt_Action();
    void btnHelp_Action(int x, int y);
    void btnInfo_Action(int x, int y);
    void btnChangeCase_Action();
    void lnHome_Open();
    void lnPrompter_Open();
    void btnFontScale_Action();
    void btnFontScaleArrow_Action();
    void lnFile_Open();
    void btnCueColor_Action();
    void btnPrompterBackColor_Action();
    void btnDefaultFontColor_Action();
    void btnScriptList_Action();

    // ---- Window events (public for the menu bar's quit and for tests) ----
    // True keeps the window open (the closing prompt's answer).
    bool CancelClose(bool appQuitting);
    // The window moved: a change of screen places or closes the standby window.
    void Moved();

protected:
    void Open() override;
    void EnableMenuItems() override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Activation and deactivation steps.
    void Activate();
    void Deactivate();
    void Close();

    Color m_cCueColor;
    std::shared_ptr<Picture> m_picBackColor, m_picBackColorPressed;
    std::shared_ptr<Picture> m_picCueColor, m_picCueColorPressed;

private:
    // A whole new content loaded with the update timer off and updates held; a damaged
    // script leaves the control empty. Errors pass on.
    void loadHeld(const std::function<void()>& load);
    void BuildLayout();
    void OpenControls();
    void Resize();
    void PaintFrame(QWidget* content);
    clsScriptManager* ScriptManager() const;
    // Registers a control under name at its window place with its edge locks.
    void place(const QString& name, QWidget* control, int left, int top, int width, int height, int edges);
    clsEditorPictureButton* pictureButton(const QString& name, QWidget* parent, int left, int top, int width,
                                          int height, int edges, const QString& tooltip, void (winScriptEditor::*handler)());
    void notifyClosed();
    // Re-places the page panel's controls after the panel moved or changed size from before
    // (content coordinates), as their edge locks say, and records their new places.
    void FollowPagePanel(const QRect& before);

    // Declared before the text control: the control forgets its bars when it goes.
    std::unique_ptr<FTScrollbar> m_vScroll, m_hScroll;
    std::unique_ptr<ftcScriptEditor> m_ftcScript;
    std::unique_ptr<clsToolbarButtonListener> m_oToolbarButtonListenerMacOS;
    QWidget* m_content = nullptr;
    EdgeLocks m_locks;
    std::vector<std::pair<QString, QWidget*>> m_aroControls;

    // The first occurrence of find in document between start and end, else a copy of end.
    FTInsertionOffset Find(FTDocument& document, const FTInsertionOffset& start, const FTInsertionOffset& end,
                           const QString& find);
    // Where a forward search starts: the selection's end, else the caret.
    FTInsertionOffset GetSearchStartOffset();
    // m_cDefault black, m_arcMarkup from the settings.
    void LoadMarkupColors();
    // Gives style the style settings' font, size, styles and line spacing (out-of-range sizes
    // and spacings take their defaults).
    void ApplyDefaultParagraphStyle(FTParagraphStyle& style);
    // The line spacing the style settings last gave this window's text.
    double m_dLineSpacingApplied = 1.0;
    std::vector<Color> m_arcMarkup;
    Color m_cDefault;
    Color m_cFontColor;
    int m_iScreen = 0;
    std::shared_ptr<clsScript> m_oScript;
    QString m_sTitle;
    bool m_bClosed = false;
    bool m_bControlsOpened = false;
    bool m_bActive = false;
};
