#pragma once
// One open script: its file, title and unsaved-changes flag, its editor window, the editor's
// preview and the prompter window it plays in. Reads, imports and writes script files and asks
// the user in sheets on its editor window.
#include "platform/FileReference.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class FTInsertionOffset;
class IPrompterWindow;
class QWidget;
class ccPrompterDirect;
class clsScriptManager;
class winScriptEditor;

class clsScript : public std::enable_shared_from_this<clsScript> {
public:
    virtual ~clsScript() = default;

    // The editor window; cleared when it closes. Reached through IScriptWindows here.
    QPointer<winScriptEditor> Editor;
    // Set and used by the editor window only.
    ccPrompterDirect* MiniPrompter = nullptr;
    // The window prompting the script (a window with its own lifetime); null when none.
    IPrompterWindow* Prompter = nullptr;
    // The manager that made the script; it outlives every script.
    clsScriptManager* ScriptManager = nullptr;

    bool Modified() const { return m_bModified; }
    // A change shows at once in the editor's title bar.
    void setModified(bool modified);
    QString Title() const { return m_sTitle; }
    // Nothing when title equals the present one but for letter case.
    void setTitle(const QString& title);
    // The file the script came from or was saved to; none for new and imported scripts.
    FileReference File() const { return m_fFile; }

    // True when the script has a file.
    virtual bool IsSaved() const { return !m_fFile.isNull(); }
    // Loads a script file into the editor (made when missing). True when loaded, and also when
    // it held the script marker but was broken XML (the message has been shown and a window
    // made for it closed); false when missing, unreadable or without the marker.
    virtual bool OnOpen(const FileReference& file);
    // Imports a file by its extension: Word through the converter, "rtf" as RTF, "tl4s" and
    // "tl5s" as engine XML, anything else as text. True on success; the script is then
    // modified, has no file and is titled with the file's name less its extension.
    virtual bool OnImport(const FileReference& file);
    // Writes to the file, or Save As without one. True when written.
    virtual bool Save();
    // Asks for a file and writes there. True when written.
    virtual bool SaveAs();
    // After the user confirms, reads the file again; true when there was nothing to revert.
    virtual bool Revert();
    // Makes the prompter window once, of the class the preferences choose.
    virtual void CreatePrompter();
    virtual void ShowPrompter();
    virtual void StopPrompting();
    // Forgets the prompter window; with a position (not null) the editor's caret goes there.
    virtual void OnPrompterClose(const FTInsertionOffset* position);
    virtual void OnEditorClose();

    // Files larger than this are refused as too large: 256 MB. A save that would write more is
    // refused too, so that every script saved opens again.
    static constexpr qint64 kMaxFileSize = qint64(256) * 1024 * 1024;
    // The limit in force: kMaxFileSize unless a test lowered it (0 restores it).
    static qint64 MaxFileSize();
    static void setMaxFileSizeForTesting(qint64 size);

private:
    IPrompterWindow* CreatePrompterWindow();
    bool ImportReadFile(const FileReference& file, const QString& extension);
    bool OnSave(const FileReference& file);
    std::optional<FileReference> PromptForSave();
    // The save-failed sheet; explanation says why and what to do.
    void PromptSaveFailed(const QString& explanation);
    // The stop sheet of a save refused because the script would take size bytes.
    void PromptSaveTooLarge(qint64 size);
    bool ReadDocumentXml(const FileReference& file, QByteArray& data);
    void UpdateEditorTitle();
    // The editor window for sheets and choosers; null without one.
    QWidget* editorWindow();
    void MakeEditor();

    bool m_bModified = false;
    // The last read refused its file as larger than kMaxFileSize.
    bool m_bLastReadTooLarge = false;
    FileReference m_fFile;
    QString m_sTitle;
};
