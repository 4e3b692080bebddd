#pragma once
// The script editor window, one per open script: a window around the rich-text control that
// loads and gives out its script's content and reports activation and closing to the script
// documents. This is the least form the application core needs; the editor window's own work
// (layout, toolbar, pages, menus) grows on it.
#include "platform/FileReference.h"
#include "platform/Timer.h"

#include <QMainWindow>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class FTDocument;
class FTInsertionOffset;
class FormattedText;
class clsScript;

class winScriptEditor : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs its Open; not yet shown (Create shows it).
    winScriptEditor();
    ~winScriptEditor() override;
    // A new editor window, opened and shown; it deletes itself when closed.
    static winScriptEditor* Create();

    // The script shown; setting it stores it and takes its title as the window's.
    std::shared_ptr<clsScript> Script() const { return m_oScript; }
    void setScript(std::shared_ptr<clsScript> script);

    // The script's title as shown (without the modified mark).
    QString Title() const { return m_sTitle; }
    // Shows title as it is (a literal "[*]" stays text) followed by the modified mark.
    void setTitle(const QString& title);
    // The modified mark of the title bar.
    void SetWindowModified(bool modified) { setWindowModified(modified); }
    int Top() const { return geometry().top(); }
    int Left() const { return geometry().left(); }
    void setTop(int top);
    void setLeft(int left);
    // Brings the window to the front.
    void Show();

    // Replaces the content by engine XML with updates held back; on XmlException the control
    // is cleared again and the error passes on (the interface update then stays stopped).
    void setXML(const QString& xml);
    // Replaces the content by RTF; an error passes on with the control cleared.
    void setRTF(const QString& rtf);
    // Replaces the content by plain text.
    void setText(const QString& text);
    // The document as engine XML.
    QString getXML();
    // The text control's document; owned by the control.
    FTDocument* getDoc() const;
    FormattedText* TextControl() const { return ftcScript.get(); }

    // Switches to the page with that index (1 is Home).
    void SetTabPanel(int index) { m_iTabPanel = index; }
    int TabPanel() const { return m_iTabPanel; }

    // Rebuilds the script-list panel from the script manager's list, in list order.
    void RefreshScriptList();
    const std::vector<std::shared_ptr<clsScript>>& ScriptListRows() const { return m_aroScriptRows; }
    // Rebuilds the recent-files list from mRecents: caption and file of each entry.
    void RefreshRecents();
    const std::vector<std::pair<QString, FileReference>>& RecentRows() const { return m_aroRecentRows; }

    // Takes up changed settings; called by the change broadcast.
    virtual void PreferencesChanged();
    // Puts the caret at position.
    void ScrollToOffset(const FTInsertionOffset& position);
    // Applies the font to the selection and gives the text control the focus.
    void changeFont(const QString& fontName);
    // Prompting of this script ended.
    void DonePrompting();

    // The interface update (every 250 ms while the window works).
    Timer tmrInterfaceUpdate;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void clearControl();
    // Tells the script and the manager that the window is gone; once.
    void notifyClosed();

    std::unique_ptr<FormattedText> ftcScript;
    std::shared_ptr<clsScript> m_oScript;
    QString m_sTitle;
    int m_iTabPanel = 1;
    bool m_bClosed = false;
    std::vector<std::shared_ptr<clsScript>> m_aroScriptRows;
    std::vector<std::pair<QString, FileReference>> m_aroRecentRows;
};
