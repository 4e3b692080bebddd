// The font command of the font box and of the application's Format > Font menu.
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/winScriptEditor.h"
#include "textengine/control/FormattedTextCanvas.h"

void winScriptEditor::changeFont(const QString& fontName) {
    FixEmptySelection();
    m_ftcScript->changeFont(fontName);
    if (ftcScriptCanvas)
        ftcScriptCanvas->setFocus(Qt::OtherFocusReason);
}
