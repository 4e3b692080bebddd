#pragma once
// The talent window of the full-screen prompter without OpenGL: a frameless black window
// over the talent screen whose canvas shows the mirrored frame without the strip. It holds
// the operator window's container (not owned) and sends its presses, wheel and keys there.
#include <QWidget>

class ccScriptPrompter;
class clsPrompterCanvas;
class PrompterKeyField;

class winPrompterTalentScreenDirect : public QWidget {
    Q_OBJECT
public:
    winPrompterTalentScreenDirect();
    ~winPrompterTalentScreenDirect() override;

    // The operator window's container; set by that window, which outlives this one.
    ccScriptPrompter* ccPrompter = nullptr;
    // The prompter area, set by the operator window.
    int iPrompterHeight = 0;
    int iPrompterWidth = 0;

    // The canvas to (0, 0) at the prompter area's size.
    void PositionControls();

    clsPrompterCanvas& cvPrompter() { return *m_cvPrompter; }
    PrompterKeyField& efKeyPress() { return *m_efKeyPress; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    clsPrompterCanvas* m_cvPrompter;
    PrompterKeyField* m_efKeyPress;
};
