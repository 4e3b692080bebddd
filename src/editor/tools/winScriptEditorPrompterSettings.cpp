// The Prompter page's setting buttons: six toggles, the timer-type menu, four value menus and
// the Control Settings window, and the page's pictures.
#include "editor/window/winScriptEditor.h"

#include "common/FLM_Preferences.h"
#include "common/FLM_Resources.h"
#include "scripts/clsScript.h"
#include "common/mPreferences.h"
#include "editor/window/clsEditorPictureButton.h"
#include "platform/Numbers.h"
#include "platform/PopupChoice.h"
#include "platform/SheetDialog.h"
#include "preferences/winPreferencesControlSettings.h"
#include "prompter/windows/ccPrompterDirect.h"

#include <QDebug>

namespace {

// Builds the resource path from the name and the state: "Margins" pressed gives
// MiniPrompter/PROMPTER_Margins_g.png. A missing picture is logged with its path and returned as
// null, so the page still loads.
std::shared_ptr<Picture> loadPrompterPicture(const QString& name, bool pressed) {
    const QString path = QStringLiteral("MiniPrompter/PROMPTER_%1%2").arg(name, pressed ? "_g.png" : ".png");
    auto picture = FLM_Resources::GetPNG(path);
    if (!picture)
        qWarning().noquote() << QStringLiteral("Editor icons: missing picture \"%1\"").arg(path);
    return picture;
}

// A number as the menus show it: "1" for 1.0, "1.5", "30".
QString numberText(double value) { return formatNumber(value); }

const QStringList& cueShapes() {
    // The position of a name is the number stored as "PrompterCue", for example 2 for "Arrow". New
    // shapes belong at the end; inserting or reordering would give saved settings another shape.
    static const QStringList names = {
        QStringLiteral("None"),         QStringLiteral("Full-Outline"),       QStringLiteral("Arrow"),
        QStringLiteral("Single-Line"),  QStringLiteral("Moving Full-Outline"), QStringLiteral("Moving Arrow"),
        QStringLiteral("Moving Single-Line"), QStringLiteral("Moving Ball"),  QStringLiteral("Moving Box"),
        QStringLiteral("Vertical-Line"), QStringLiteral("Highlight-Word")};
    return names;
}

} // namespace

// The six colour pictures have to be loaded before RebuildColorButtons, which tints copies of
// them. The rebuild is forced because the pictures are new even where the colours are not.
void winScriptEditor::SetMiniPrompterIcons() {
    m_picCueColor = loadPrompterPicture(QStringLiteral("CueColors"), false);
    m_picCueColorPressed = loadPrompterPicture(QStringLiteral("CueColors"), true);
    m_picBackColor = loadPrompterPicture(QStringLiteral("BackgroundColor"), false);
    m_picBackColorPressed = loadPrompterPicture(QStringLiteral("BackgroundColor"), true);
    m_picFontColor = loadPrompterPicture(QStringLiteral("TypeColor"), false);
    m_picFontColorPressed = loadPrompterPicture(QStringLiteral("TypeColor"), true);
    RebuildColorButtons(true);
    // Each button is paired with the middle part of its picture's file name. The five arrow
    // buttons share one name and so look the same.
    const std::pair<clsEditorPictureButton*, const char*> rows[] = {
        {btnPrompt, "Prompter"},
        {btnMargins, "Margins"},
        {btnMarginArrow, "DropDownArrow02"},
        {btnLineSpacing, "LineSpacing"},
        {btnLineSpacingArrow, "DropDownArrow02"},
        {btnCueShape, "CuePoints"},
        {btnCueShapeArrow, "DropDownArrow02"},
        {btnVertical, "FlipV"},
        {btnHorizontal, "FlipH"},
        {btnFullScreen, "FullScreen"},
        {btnDualScreen, "DualScreen"},
        {btnShowTimer, "ShowTimer"},
        {btnShowTimerArrow, "DropDownArrow02"},
        {btnLooping, "Progress"},
        {btnControlSettings, "ControlSettings"},
        {btnFontScale, "TypeIncrease"},
        {btnFontScaleArrow, "DropDownArrow02"},
    };
    for (const auto& [button, name] : rows) {
        button->setIcon(loadPrompterPicture(QString::fromLatin1(name), false));
        button->setPressedIcon(loadPrompterPicture(QString::fromLatin1(name), true));
    }
}

// Gives the twenty entries "10%" to "200%" in steps of ten. The second percent sign has no digit
// after it, so arg() leaves it in the text.
std::vector<QString> winScriptEditor::FontScale() {
    std::vector<QString> scales;
    for (int percent = 10; percent <= 200; percent += 10)
        scales.push_back(QStringLiteral("%1%").arg(percent));
    return scales;
}

// ---- Toggles ----

namespace {

enum class Preview { None, Display, Reload };

// Brings the small preview in line with a changed setting, either by a reload or by showing the
// script again. Without a script or its MiniPrompter there is nothing to refresh.
void refreshPreview(winScriptEditor& editor, Preview how) {
    const std::shared_ptr<clsScript> script = editor.Script();
    if (how == Preview::None || !script || !script->MiniPrompter)
        return;
    if (how == Preview::Reload)
        script->MiniPrompter->Reload();
    else
        script->MiniPrompter->DisplayScript(script, editor.getDoc());
}

// Stores the opposite of the current setting and then sets the button to that stored value, so the
// button follows the setting and not its own earlier state. The preview comes last, after
// mPreferences has been updated.
void toggle(winScriptEditor& editor, clsEditorPictureButton* button, const QString& key, bool current,
            Preview preview) {
    const bool value = !current;
    FLM_Preferences::SetBooleanValue(key, value);
    mPreferences::Update();
    // The button is disabled only while its value is set, and it ends enabled whatever its state
    // was before.
    button->setEnabled(false);
    button->setValue(value);
    button->setEnabled(true);
    refreshPreview(editor, preview);
}

} // namespace

void winScriptEditor::btnLooping_Action() {
    toggle(*this, btnLooping, QStringLiteral("ContinuousLoop"), mPreferences::ContinuousLoop(), Preview::Display);
}

void winScriptEditor::btnShowTimer_Action() {
    toggle(*this, btnShowTimer, QStringLiteral("ShowTimer"), mPreferences::ShowTimer(), Preview::Display);
}

void winScriptEditor::btnDualScreen_Action() {
    // This toggle and the full screen one pass Preview::None, so the preview is left as it is.
    toggle(*this, btnDualScreen, QStringLiteral("DualScreenMode"), mPreferences::DualScreenMode(), Preview::None);
}

void winScriptEditor::btnFullScreen_Action() {
    toggle(*this, btnFullScreen, QStringLiteral("FullScreenMode"), mPreferences::FullScreenMode(), Preview::None);
}

void winScriptEditor::btnHorizontal_Action() {
    toggle(*this, btnHorizontal, QStringLiteral("HorizontalMirror"), mPreferences::HorizontalMirror(),
           Preview::Display);
}

void winScriptEditor::btnVertical_Action() {
    toggle(*this, btnVertical, QStringLiteral("VerticalMirror"), mPreferences::VerticalMirror(), Preview::Display);
}

// ---- Menus ----

void winScriptEditor::btnShowTimerArrow_Action() {
    const QStringList items = {QStringLiteral("Time elapsed"), QStringLiteral("Time remaining")};
    // The item order fixes the meaning of the result: 0 is elapsed and 1 is remaining. A negative
    // result means that nothing was chosen.
    const int chosen = popUpChoice(items, mPreferences::ShowTimeRemaining() ? 1 : 0, this);
    if (chosen < 0)
        return;
    // Elapsed and remaining are stored as two settings that must be opposites, so each branch
    // writes both. Choosing "Time remaining" stores true for it and false for the other.
    const bool elapsed = chosen == 0;
    if (elapsed) {
        FLM_Preferences::SetBooleanValue(QStringLiteral("ShowTimeElapsed"), true);
        FLM_Preferences::SetBooleanValue(QStringLiteral("ShowTimeRemaining"), false);
    } else {
        FLM_Preferences::SetBooleanValue(QStringLiteral("ShowTimeRemaining"), true);
        FLM_Preferences::SetBooleanValue(QStringLiteral("ShowTimeElapsed"), false);
    }
    // One update follows after both values are written, so the pair is taken up together.
    mPreferences::Update();
    refreshPreview(*this, Preview::Display);
}

void winScriptEditor::btnCueShape_Action() {
    const int current = mPreferences::PrompterCue();
    const int chosen = popUpChoice(cueShapes(), current, this);
    if (chosen < 0)
        return;
    // The chosen item's text names the shape.
    const int shape = int(cueShapes().indexOf(cueShapes()[chosen]));
    // Choosing the shape already in use writes nothing and spares the preview a reload.
    if (shape == current)
        return;
    FLM_Preferences::SetIntegerValue(QStringLiteral("PrompterCue"), shape);
    mPreferences::Update();
    refreshPreview(*this, Preview::Reload);
}

void winScriptEditor::btnCueShapeArrow_Action() { btnCueShape_Action(); }

void winScriptEditor::btnLineSpacing_Action() {
    const QStringList items = {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2"), QStringLiteral("2.5"),
                               QStringLiteral("3")};
    // The current value is matched as text: 1.0 is shown as "1" and ticks the first item, 1.5
    // ticks the second. A value such as 1.7 is not in the list, so indexOf gives -1 and no item is
    // the current one.
    const QString current = numberText(mPreferences::LineSpacing());
    const int chosen = popUpChoice(items, int(items.indexOf(current)), this);
    if (chosen < 0 || items[chosen] == current)
        return;
    // The chosen text is turned back into a number, "2.5" into 2.5. PreferencesChanged reads this
    // same setting when it brings the script's paragraphs up to date.
    FLM_Preferences::SetDoubleValue(QStringLiteral("LineSpacing"), parseLeadingNumber(items[chosen]).value_or(1));
    mPreferences::Update();
    refreshPreview(*this, Preview::Display);
}

void winScriptEditor::btnLineSpacingArrow_Action() { btnLineSpacing_Action(); }

void winScriptEditor::btnMargins_Action() {
    QStringList items;
    // Only these margins are offered. A stored 15 matches none of them and passes -1 as the
    // current item, and it stays stored until another is chosen.
    for (int margin : {0, 2, 5, 10, 20, 30, 40, 50, 100})
        items << QString::number(margin);
    const QString current = numberText(mPreferences::PrompterMargin());
    const int chosen = popUpChoice(items, int(items.indexOf(current)), this);
    // A dismissed menu or the unchanged margin ends here, before anything is written.
    if (chosen < 0 || items[chosen] == current)
        return;
    FLM_Preferences::SetIntegerValue(QStringLiteral("PrompterMargin"), items[chosen].toInt());
    mPreferences::Update();
    refreshPreview(*this, Preview::Display);
}

void winScriptEditor::btnMarginArrow_Action() { btnMargins_Action(); }

void winScriptEditor::btnFontScale_Action() {
    QStringList items;
    for (const QString& scale : FontScale())
        items << scale;
    // The old size is kept for three uses: finding the current item, as the fallback if the text
    // can't be read, and deciding whether to refresh the preview.
    const int before = mPreferences::PrompterFontSize();
    // The percent sign is added so that the number matches the menu's texts: 120 becomes "120%",
    // which is at index 11. A size between the steps, such as 125, has no matching item.
    const int chosen = popUpChoice(items, int(items.indexOf(numberText(before) + QStringLiteral("%"))), this);
    if (chosen < 0)
        return;
    QString text = items[chosen];
    text.remove(QLatin1Char('%'));
    // The sign was removed above, so "120%" is read as 120 and stored as a whole number.
    const int size = truncateToInt(parseLeadingNumber(text).value_or(before));
    FLM_Preferences::SetIntegerValue(QStringLiteral("PrompterFontSize"), size);
    mPreferences::Update();
    // Choosing the same size again is still stored, but it does not redraw the preview.
    if (size != before)
        refreshPreview(*this, Preview::Display);
}

void winScriptEditor::btnFontScaleArrow_Action() { btnFontScale_Action(); }

// ---- Control Settings ----

void winScriptEditor::btnControlSettings_Action() {
    // The command does nothing while its button is hidden or disabled, however it was called.
    if (!btnControlSettings->isVisible() || !btnControlSettings->isEnabled())
        return;
    winPreferencesControlSettings settings(this);
    // The window's values are loaded before it is shown. It lives on the stack, so it is gone as
    // soon as this handler returns from runSheet.
    settings.Load();
    runSheet(settings, this);
}
