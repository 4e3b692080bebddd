/*
 * Builds a row of controls once, in the constructor, and then runs it from input and from redraws.
 * Mouse calls look up the control under the point and pass the event on; ControlAction turns a
 * control ID into a call on the engine, a prompter window or one of the owner's hooks. State
 * changes mark the strip or a control Dirty, and Update repaints the whole picture when it finds
 * such a mark. The slider is the single store of the speed, and m_oActiveControl links a press or
 * hover to the events after it.
 */
#include "prompter/windows/clsPrompterToolbar.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "prompter/engine/IPrompterWindow.h"
#include "prompter/engine/PrompterPictures.h"
#include "prompter/engine/clsPrompter.h"
#include "prompter/windows/clsPrompterButton.h"
#include "prompter/windows/clsPrompterSlider.h"

#include <cmath>

namespace {

const Color kStripBackground(100, 101, 103);
const Color kTooltipFill(255, 254, 212);
const Color kTooltipFrame(187, 187, 187);
constexpr int kControlHeight = 40;

// The texts name what the next click does, so "Turn Cue Off" goes with the picture for a cue that
// is on.
const QString kTurnCueOff = QStringLiteral("Turn Cue Off");
const QString kTurnCueOn = QStringLiteral("Turn Cue On");

std::shared_ptr<Picture> icon(const char* path) {
    return PrompterPictures::GetPNG(QString::fromLatin1(path));
}

// Keeps 0 to 10 and turns the rest into 2, so 10 stays 10 while 11 and -1 both become 2. The
// constructor and setPreferredCue pass through here, which keeps m_iPreferredCue in range.
int validCue(int cue) {
    return cue < 0 || cue > 10 ? 2 : cue;
}

} // namespace

clsPrompterToolbar::clsPrompterToolbar(clsPrompter* prompter, bool isMiniPrompter, int preferredCue)
    : bMiniPrompter(isMiniPrompter), m_iPreferredCue(validCue(preferredCue)), m_oPrompter(prompter) {
    m_pictCueOff = icon("PrompterIcons/picCueOff.png");
    m_pictCueOn = icon("PrompterIcons/picCueOn.png");

    int x = 8;
    // Moves x to the right edge of the control just made, so a changed width shifts what follows.
    // From 8, the three 38-wide buttons end at 46, 84 and 122, Settings at 160, FitToTime at 191,
    // the slider at 345 and the cue button at 376.
    auto next = [&x](clsPrompterControl* c) { x = c->Left() + c->Width(); };
    m_oPlayButton = CreateButton(PlayPause, x, 0, 38, kControlHeight, icon("PrompterIcons/picPlay.png"),
                                 QStringLiteral("Start prompting"));
    next(m_oPlayButton);
    next(CreateButton(GoToBeginning, x, 0, 38, kControlHeight, icon("PrompterIcons/picBeginning.png"),
                      QStringLiteral("Go to the beginning")));
    next(CreateButton(GoToEnd, x, 0, 38, kControlHeight, icon("PrompterIcons/picEnd.png"),
                      QStringLiteral("Go to the end")));
    m_oSettings = CreateButton(Settings, x, 0, 38, kControlHeight, icon("PrompterIcons/picSettings.png"),
                               QStringLiteral("Change settings"));
    next(m_oSettings);
    m_oFitToTime = CreateButton(FitToTime, x, 0, 31, kControlHeight, icon("PrompterIcons/picFitTime.png"),
                                QStringLiteral("Adjust speed to fit remaining time"));
    next(m_oFitToTime);

    auto slider = std::make_unique<clsPrompterSlider>(SpeedSlider);
    slider->setLeft(x);
    slider->setTop(0);
    slider->setWidth(154);
    slider->setHeight(kControlHeight);
    // This range is five times the -1 to 1 of PrompterSpeed; changing it means changing the factor
    // 5 in PrompterSpeed and setPrompterSpeed too.
    slider->setMinimum(-5);
    slider->setMaximum(5);
    slider->setToolTip(QStringLiteral("Adjust prompter speed"));
    m_oSlider = slider.get();
    AddControl(std::move(slider));
    next(m_oSlider);

    // Icon and tool-tip must match the initial m_bCueState of true, because ToggleCueState swaps
    // them without looking at what the button shows.
    m_oToggleCue = CreateButton(ToggleCue, x, 0, 31, kControlHeight, m_pictCueOn, kTurnCueOff);
    next(m_oToggleCue);
    // Needs m_oToggleCue, so it cannot run before the button is created.
    SetCueMenuEnabled();

    // On a preview strip m_oPrevScript and m_oNextScript stay null, and their accessors return
    // null.
    if (!isMiniPrompter) {
        m_oPrevScript =
            CreateButton(PreviousScript, x + 10, 0, 31, kControlHeight, icon("PrompterIcons/picPrevious.png"),
                         QStringLiteral("Go to the previous script"));
        next(m_oPrevScript);
        m_oNextScript = CreateButton(NextScript, x, 0, 31, kControlHeight, icon("PrompterIcons/picNext.png"),
                                     QStringLiteral("Go to the next script"));
        next(m_oNextScript);
        CreateButton(Exit, x + 16, 0, 44, kControlHeight, icon("PrompterIcons/picExit.png"),
                     QStringLiteral("Exit to the editor"));
    }
    m_picLogo = PrompterPictures::GetPNG(QStringLiteral("EditorIcons/TLIcon_Telvane.png"));
    Dirty = true;
}

// Defined here because the header just forward-declares the control type, and the unique_ptr
// elements need the complete type to delete it.
clsPrompterToolbar::~clsPrompterToolbar() = default;

// Stores the value and nothing more: the button's enabled state follows at the next
// SetCueMenuEnabled, the engine's pointer when ToggleCueState next switches the cue on.
void clsPrompterToolbar::setPreferredCue(int cue) {
    m_iPreferredCue = validCue(cue);
}

void clsPrompterToolbar::setHeight(int value) {
    if (value != mHeight) {
        mHeight = value;
        Dirty = true;
    }
}

void clsPrompterToolbar::setWidth(int value) {
    if (value != mWidth) {
        mWidth = value;
        Dirty = true;
    }
}

double clsPrompterToolbar::CurrentSpeed() const {
    return m_oSlider->Value();
}

void clsPrompterToolbar::setCurrentSpeed(double value) {
    if (value != m_oSlider->Value())
        m_oSlider->setValue(value);
}

// Converts the slider's scale to the one engine.Speed is given: 5 becomes 1 and -5 becomes -1.
double clsPrompterToolbar::PrompterSpeed() const {
    return m_oSlider->Value() / 5;
}

void clsPrompterToolbar::setPrompterSpeed(double value) {
    m_oSlider->setValue(value * 5);
}

// Takes ownership and sets the back reference. The position in the list decides both drawing order
// and which control HitItem finds first.
void clsPrompterToolbar::AddControl(std::unique_ptr<clsPrompterControl> control) {
    control->Toolbar = this;
    m_aroControl.push_back(std::move(control));
}

clsPrompterButton* clsPrompterToolbar::CreateButton(int controlID, int left, int top, int width, int height,
                                                    const std::shared_ptr<Picture>& picture,
                                                    const QString& tooltip) {
    auto button = std::make_unique<clsPrompterButton>(controlID, picture);
    button->setLeft(left);
    button->setTop(top);
    button->setWidth(width);
    button->setHeight(height);
    button->setToolTip(tooltip);
    // The raw pointer is taken before ownership moves away. It stays valid when the vector grows,
    // since that moves the unique_ptr and not the button.
    clsPrompterButton* made = button.get();
    AddControl(std::move(button));
    return made;
}

void clsPrompterToolbar::Close() {
    for (const auto& control : m_aroControl)
        control->Close();
}

// The engine may be null, in which case its actions do nothing. The script and exit actions go to
// hooks and work without an engine.
void clsPrompterToolbar::ControlAction(int controlID) {
    clsPrompter* engine = m_oPrompter;
    switch (controlID) {
    case GoToBeginning:
        if (engine)
            engine->GotoBeginning();
        break;
    case PlayPause:
        if (engine)
            engine->PromptToggle();
        break;
    case GoToEnd:
        if (engine)
            engine->GotoEnd();
        break;
    case SlowerAction:
        if (engine)
            engine->Slower();
        break;
    case SpeedSlider:
        // The engine gets the same position on both scales: with the slider at 5, Speed becomes 1
        // and the current speed 5.
        if (engine) {
            engine->Speed = PrompterSpeed();
            engine->setCurrentSpeed(CurrentSpeed());
        }
        break;
    case FasterAction:
        if (engine)
            engine->Faster();
        break;
    case Settings:
    case FitToTime: {
        // A preview strip asks for the preview window, the full strip for the prompter window.
        // Without a window the click has no effect.
        IPrompterWindow* window = bMiniPrompter ? GetMiniPrompterWindow() : GetPrompterWindow();
        if (!window)
            break;
        if (controlID == Settings)
            window->ShowSettings();
        else
            window->ShowFitToTime();
        break;
    }
    case PreviousScript:
        PromptPreviousScript();
        break;
    case NextScript:
        PromptNextScript();
        break;
    case Exit:
        StopPrompting();
        break;
    case ToggleCue:
        ToggleCueState();
        break;
    default:
        break;
    }
}

// Empties and rewinds the engine before the hook runs, so the manager meets an engine that no
// longer holds the old script's place. The hook runs even when there is no engine.
void clsPrompterToolbar::PromptNextScript() {
    if (m_oPrompter) {
        m_oPrompter->Clear();
        m_oPrompter->GotoBeginning();
    }
    PromptNextScriptOfManager();
}

void clsPrompterToolbar::PromptPreviousScript() {
    if (m_oPrompter) {
        m_oPrompter->Clear();
        m_oPrompter->GotoBeginning();
    }
    PromptPreviousScriptOfManager();
}

void clsPrompterToolbar::HideTooltip() {
    if (!m_sTooltip.isEmpty()) {
        m_sTooltip.clear();
        Dirty = true;
    }
}

// One dirty control is enough, since Update repaints the whole strip and not single controls.
bool clsPrompterToolbar::IsUpdateRequired() const {
    if (Dirty)
        return true;
    for (const auto& control : m_aroControl)
        if (control->Dirty)
            return true;
    return false;
}

// Returns the first match in list order, or null over a gap such as the 10 pixels before the
// previous-script button.
clsPrompterControl* clsPrompterToolbar::HitItem(int x, int y) const {
    for (const auto& control : m_aroControl)
        if (control->ContainsPoint(x, y))
            return control.get();
    return nullptr;
}

// A control that declines the press does not become active, and m_oActiveControl keeps its former
// value.
bool clsPrompterToolbar::MouseDown(int x, int y) {
    clsPrompterControl* hit = HitItem(x, y);
    if (hit && hit->MouseDown(x, y)) {
        m_oActiveControl = hit;
        return true;
    }
    return false;
}

void clsPrompterToolbar::MouseDrag(int x, int y) {
    if (m_oActiveControl)
        m_oActiveControl->MouseDrag(x, y);
}

void clsPrompterToolbar::MouseExit() {
    if (m_oActiveControl)
        m_oActiveControl->MouseExit();
    m_oActiveControl = nullptr;
}

// The old control gets its MouseExit before the new one gets a move. Over a gap the hit is null,
// so the old control is left and nothing takes its place.
void clsPrompterToolbar::MouseMove(int x, int y) {
    clsPrompterControl* hit = HitItem(x, y);
    if (hit != m_oActiveControl) {
        if (m_oActiveControl)
            m_oActiveControl->MouseExit();
        m_oActiveControl = hit;
    }
    if (m_oActiveControl)
        m_oActiveControl->MouseMove(x, y);
}

void clsPrompterToolbar::MouseUp(int x, int y) {
    // The release may end in an action that changes the strip; the control is forgotten first.
    clsPrompterControl* active = m_oActiveControl;
    m_oActiveControl = nullptr;
    if (active)
        active->MouseUp(x, y);
}

void clsPrompterToolbar::SetCueMenuEnabled() {
    m_oToggleCue->setEnabled(m_iPreferredCue != 0);
}

// Compares texts, not controls, so repeated calls for the tip on show cause no redraw.
void clsPrompterToolbar::ShowTooltip(clsPrompterControl* control) {
    if (!control || control->ToolTip() == m_sTooltip)
        return;
    m_sTooltip = control->ToolTip();
    m_iTooltipX = control->Left();
    Dirty = true;
    // Comes last, so an owner that redraws from within the hook already finds the new text,
    // position and Dirty mark.
    ChangedByItself();
}

// Acts on the state before the call: with the cue on, PointerType becomes 0 and the button offers
// to turn it on again. The flag flips even without an engine.
void clsPrompterToolbar::ToggleCueState() {
    if (m_bCueState) {
        if (m_oPrompter)
            m_oPrompter->PointerType = 0;
        m_oToggleCue->setIcon(m_pictCueOff);
        m_oToggleCue->setToolTip(kTurnCueOn);
    } else {
        if (m_oPrompter)
            m_oPrompter->PointerType = m_iPreferredCue;
        m_oToggleCue->setIcon(m_pictCueOn);
        m_oToggleCue->setToolTip(kTurnCueOff);
    }
    m_bCueState = !m_bCueState;
}

void clsPrompterToolbar::DrawTooltip(Graphics& g, const QString& text, int x) {
    // The font must be set before measuring, or the box would be sized for another font.
    clsPrompterControl::setSmallSystemFont(g, 0);
    const int w = static_cast<int>(std::ceil(g.stringWidth(text)));
    const int h = static_cast<int>(g.textHeight());
    // Leaves 3 pixels above and below the text and puts the box on the strip's bottom edge. With a
    // height of 40 and text 14 high, top is 20 and the box is 20 high.
    const int top = mHeight - h - 6;
    g.setForeColor(kTooltipFill);
    g.fillRect(x, top, w + 6, h + 6);
    g.setForeColor(kTooltipFrame);
    g.drawRect(x, top, w + 6, h + 6);
    g.setForeColor(Color::black());
    g.drawString(text, x + 3, top + 3 + g.textAscent());
}

void clsPrompterToolbar::Update() {
    if (!IsUpdateRequired())
        return;
    // A new picture is made when the size differs; otherwise the same one is painted over. A
    // holder of DisplayPicture therefore cannot tell a change from the pointer and has to compare
    // Version.
    if (!m_pictBuffer || m_pictBuffer->width() != mWidth || m_pictBuffer->height() != mHeight)
        m_pictBuffer = std::make_shared<Picture>(mWidth, mHeight);
    {
        // The inner block releases the Graphics before the version rises, so drawing has ended
        // when the new number appears.
        std::unique_ptr<Graphics> g = m_pictBuffer->graphics();
        g->setForeColor(kStripBackground);
        g->fillRect(0, 0, mWidth, mHeight);
        for (const auto& control : m_aroControl) {
            control->Render(*g);
            control->Dirty = false;
        }
        if (!m_sTooltip.isEmpty())
            DrawTooltip(*g, m_sTooltip, m_iTooltipX);
        // Drawn last, so the logo covers a tool-tip that reaches it. On a strip 600 wide, a logo
        // 100 wide starts at 490.
        if (m_picLogo)
            g->drawPicture(*m_picLogo, mWidth - m_picLogo->width() - 10, 10);
    }
    ++m_iVersion;
    Dirty = false;
}
