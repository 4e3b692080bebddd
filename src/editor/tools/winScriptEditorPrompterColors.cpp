// The Prompter page's colour buttons: the cue, background and text colours, each shown as a
// swatch tinted into its icon.
#include "editor/window/winScriptEditor.h"

#include "common/FLM_Preferences.h"
#include "common/PictureIcons.h"
#include "scripts/clsScript.h"
#include "common/mPreferences.h"
#include "editor/window/clsEditorPictureButton.h"
#include "platform/ColorPicker.h"
#include "platform/Picture.h"
#include "prompter/windows/ccPrompterDirect.h"

#include <QColor>

namespace {

// The swatch area of the three colour icons is drawn in exactly this colour.
constexpr QRgb kPlaceholder = 0x1A1919;

// QImage::pixel returns the alpha in the top byte, 0xFF for an opaque pixel, so it is masked off
// before comparing: 0xFF1A1919 matches.
bool isPlaceholder(QRgb pixel) { return (pixel & 0xFFFFFF) == kPlaceholder; }

} // namespace

// Works on a copy, so the loaded picture keeps its placeholder area and can be tinted again with
// another colour. A missing picture gives a null icon.
std::shared_ptr<Picture> winScriptEditor::MakeColorIcon(const std::shared_ptr<Picture>& picture, Color color) {
    if (!picture)
        return nullptr;
    std::shared_ptr<Picture> copy = PictureIcons::CopyPicture(picture.get());
    // A picture without a mask gets an all-black one of its own size, so the loop below can read a
    // mask pixel for every picture pixel. Black is not the placeholder, so this mask is not
    // altered.
    if (!copy->hasMask()) {
        QImage opaque(copy->width(), copy->height(), QImage::Format_RGB32);
        opaque.fill(Qt::black);
        copy->setMask(opaque);
    }
    QImage mask = copy->mask();
    bool maskChanged = false;
    // The same colour as kPlaceholder in the other type; the two must be changed together.
    const Color placeholder(0x1A, 0x19, 0x19);
    const QRgb tint = qRgb(color.red, color.green, color.blue);
    for (int x = 0; x < copy->width(); ++x) {
        for (int y = 0; y < copy->height(); ++y) {
            // Only an exact match is recoloured, so a neighbouring shade such as 0x1B1919 stays as
            // drawn.
            if (copy->pixel(x, y) == placeholder)
                copy->setPixel(x, y, color);
            if (isPlaceholder(mask.pixel(x, y))) {
                mask.setPixel(x, y, tint);
                maskChanged = true;
            }
        }
    }
    // The mask was edited in a local image and reaches the picture only when it is set again.
    if (maskChanged)
        copy->setMask(mask);
    return copy;
}

void winScriptEditor::RebuildColorButtons(bool force) {
    struct Row {
        Color current;
        // A reference to the window's member, so the assignment at the end of the loop updates the
        // window even though the row is const.
        Color& shown;
        clsEditorPictureButton* button;
        const std::shared_ptr<Picture>& normal;
        const std::shared_ptr<Picture>& pressed;
    };
    const Row rows[] = {
        {mPreferences::CueColor(), m_cCueColor, btnCueColor, m_picCueColor, m_picCueColorPressed},
        {mPreferences::PrompterBackgroundColor(), m_cBackgroundColor, btnPrompterBackColor, m_picBackColor,
         m_picBackColorPressed},
        {mPreferences::PrompterTextColor(), m_cFontColor, btnDefaultFontColor, m_picFontColor, m_picFontColorPressed},
    };
    for (const Row& r : rows) {
        // Unforced calls rebuild only the buttons whose colour differs from the one last shown.
        // Force is needed when the pictures themselves were loaded anew, as the colours may then
        // be equal.
        if (!force && r.current == r.shown)
            continue;
        r.button->setIcon(MakeColorIcon(r.normal, r.current));
        r.button->setPressedIcon(MakeColorIcon(r.pressed, r.current));
        r.shown = r.current;
    }
}

namespace {

enum class Refresh { Reload, Display };

} // namespace

static void pickPrompterColor(winScriptEditor& editor, const QString& key, Color current, const QString& prompt,
                              Refresh refresh) {
    // A cancelled picker leaves the setting, the buttons and the preview untouched.
    const std::optional<Color> chosen = selectColor(prompt, current, &editor);
    if (!chosen)
        return;
    // The colour is stored before the buttons are rebuilt, because RebuildColorButtons takes its
    // colours from mPreferences and not from this function.
    FLM_Preferences::SetColorValue(key, *chosen);
    editor.RebuildColorButtons(true);
    mPreferences::Update();
    // The setting is already saved by now; without a script or its MiniPrompter only the preview
    // step is dropped.
    const std::shared_ptr<clsScript> script = editor.Script();
    if (!script || !script->MiniPrompter)
        return;
    if (refresh == Refresh::Reload)
        script->MiniPrompter->Reload();
    else
        script->MiniPrompter->DisplayScript(script, editor.getDoc());
}

void winScriptEditor::btnCueColor_Action() {
    // The key and the getter must belong to the same setting: the getter supplies the picker's
    // starting colour, and the key receives the choice.
    pickPrompterColor(*this, QStringLiteral("CueColor"), mPreferences::CueColor(), QStringLiteral("Cue Color"),
                      Refresh::Reload);
}

void winScriptEditor::btnPrompterBackColor_Action() {
    pickPrompterColor(*this, QStringLiteral("BackgroundColor"), mPreferences::PrompterBackgroundColor(),
                      QStringLiteral("Background Color"), Refresh::Reload);
}

void winScriptEditor::btnDefaultFontColor_Action() {
    // The text colour is stored under "StyleColor" and shows the script again, where the other two
    // colours reload the preview.
    pickPrompterColor(*this, QStringLiteral("StyleColor"), mPreferences::PrompterTextColor(),
                      QStringLiteral("Font Color"), Refresh::Display);
}
