#pragma once
// The script editor's text control: the rich-text control with the live spelling switch and
// its own Select All.
#include "textengine/control/FormattedText.h"

class ftcScriptEditor : public FormattedText {
public:
    ftcScriptEditor() = default;

    // While true the background spelling pass marks misspelled words.
    bool SpellCheckEnabled = true;

    // Edit > Select All: selects the whole text and redraws; an empty script has nothing to
    // select. True: handled.
    bool _EditSelectAll_Action();
};
