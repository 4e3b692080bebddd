/*
 * Opens, imports, saves and reverts one script, and keeps its title, file, modified mark, editor
 * and prompter in step. The editor and prompter windows are worked through IScriptWindows, whose
 * editor steps need Editor set, so the code tests or makes it first. Loading reads the whole file
 * into memory and hands the bytes to the editor; saving streams the editor's document back, both
 * under one size limit. The object must be held by a shared_ptr, because methods that may lose
 * their last owner while a window closes keep themselves alive with shared_from_this.
 */
#include "scripts/clsScript.h"

#include "common/FileTypeSets.h"
#include "scripts/IScriptWindows.h"
#include "scripts/clsScriptManager.h"
#include "scripts/mRecents.h"
#include "scripts/mScriptUtil.h"
#include "scripts/mWord.h"
#include "platform/AtomicWrite.h"
#include "platform/FileChooser.h"
#include "platform/MessageSheet.h"
#include "platform/PrivateFolder.h"
#include "platform/RuntimeException.h"
#include "platform/TextCodec.h"
#include "textengine/document/FTDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <iterator>

namespace {

const QString kUnrecognizedOpen = QStringLiteral("Unable to open the selected file. It is in an unrecognized format.");
const QString kUnrecognizedImport =
    QStringLiteral("Unable to import the selected file. It is in an unrecognized format.");

// The caution alert of open and import failures: application-modal, one OK button.
void alertCaution(const QString& message) {
    MessageSheetRequest request;
    request.icon = MessageSheetRequest::Icon::Caution;
    request.message = message;
    request.actionCaption = QStringLiteral("OK");
    showMessageSheet(request);
}

// One limit for the whole process: reading tests it directly and OnSave passes it on through
// MaxFileSize, so both sides stay equal when a test changes it.
qint64 g_maxFileSize = clsScript::kMaxFileSize;

// TooLarge is kept apart from Unreadable because the user gets a message of its own for it.
enum class ReadFailure { None, Unreadable, TooLarge };

// The whole file, or nullopt with the reason. Only a regular file is read: a pipe would block
// and a device never ends.
std::optional<QByteArray> readWholeFile(const FileReference& file, ReadFailure& failure) {
    // Set first, so that each early return below reports Unreadable unless it says otherwise.
    failure = ReadFailure::Unreadable;
    if (!file.isFile())
        return std::nullopt;
    QFile f(file.absolutePath());
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (f.size() > g_maxFileSize) {
        failure = ReadFailure::TooLarge;
        return std::nullopt;
    }
    // One byte more than allowed is asked for, so a file that grew after the size test, or
    // reported too small a size, is still caught. With a limit of 100, a result of 101 bytes means
    // too large, while exactly 100 passes.
    QByteArray data = f.read(g_maxFileSize + 1);
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    if (data.size() > g_maxFileSize) {
        failure = ReadFailure::TooLarge;
        return std::nullopt;
    }
    failure = ReadFailure::None;
    return data;
}

// Why a save failed and what the user can do, in the sheet's words: %1 is the folder or the
// file's name, %2 the system's reason.
QString saveFailure(const FileWriteException& error) {
    // One row per cause: namesFolder chooses whether %1 becomes the folder's path or the bare file
    // name.
    struct Wording {
        WriteFailure cause;
        bool namesFolder;
        const char* text;
    };
    static const Wording wordings[] = {
        {WriteFailure::FolderMissing, true,
         "The folder \"%1\" does not exist and cannot be made. Use Save As to save the script in another folder."},
        {WriteFailure::FolderReadOnly, true,
         "The folder \"%1\" is read-only. Use Save As to save the script in another folder."},
        {WriteFailure::FileReadOnly, false,
         "The file \"%1\" is read-only. Use Save As to save the script under another name or in another folder."},
        {WriteFailure::FileLocked, false,
         "The file \"%1\" is locked or in use by another program. Use Save As to save the script under another "
         "name or in another folder."},
        {WriteFailure::DiskReadOnly, true,
         "The disk that holds \"%1\" is read-only. Use Save As to save the script on another disk."},
        {WriteFailure::DiskFull, true,
         "The disk that holds \"%1\" is full. Use Save As to save the script on another disk, or make room on "
         "this one."},
        {WriteFailure::Other, false,
         "The file \"%1\" could not be written (%2). Use Save As to save the script elsewhere."},
    };
    const QFileInfo file(error.path());
    // Starts at the last row, Other, so a cause without a row still gets a message. Other must
    // therefore stay last in the table.
    const Wording* wording = &wordings[std::size(wordings) - 1];
    for (const Wording& w : wordings)
        if (w.cause == error.cause())
            wording = &w;
    const QString place = wording->namesFolder ? QDir::toNativeSeparators(file.absolutePath()) : file.fileName();
    const QString reason = error.reason().isEmpty() ? QStringLiteral("unknown error") : error.reason();
    const QString text = QString::fromUtf8(wording->text);
    // Only the Other text has a %2. The two-argument arg fills both places in one pass, so a file
    // name that itself contains "%2" is not filled in by mistake.
    const QString says = error.cause() == WriteFailure::Other ? text.arg(place, reason) : text.arg(place);
    return says + QStringLiteral(" Your changes are still open.");
}

// verb is put into the sentence as it stands: OnOpen passes "open" and OnImport passes "import".
QString tooLarge(const char* verb) {
    return QStringLiteral("Unable to %1 the selected file. It is larger than %2 MB.")
        .arg(QLatin1String(verb))
        .arg(clsScript::kMaxFileSize / (1024 * 1024));
}

} // namespace

qint64 clsScript::MaxFileSize() { return g_maxFileSize; }

// Zero or a negative size brings back kMaxFileSize.
void clsScript::setMaxFileSizeForTesting(qint64 size) { g_maxFileSize = size > 0 ? size : kMaxFileSize; }

// The title bar also shows the modified mark, so a change here refreshes it; setting the same
// value again costs no window call.
void clsScript::setModified(bool modified) {
    if (modified == m_bModified)
        return;
    m_bModified = modified;
    UpdateEditorTitle();
}

void clsScript::setTitle(const QString& title) {
    if (title.compare(m_sTitle, Qt::CaseInsensitive) == 0)
        return;
    m_sTitle = title;
    UpdateEditorTitle();
}

void clsScript::UpdateEditorTitle() {
    if (!Editor.isNull())
        IScriptWindows::Get().ShowTitle(*this);
}

// A quick test, not a parse: true means the word FTDocument occurs somewhere in the bytes, in any
// letter case. The file may still fail in SetXMLData, which is why OnOpen catches XmlException.
bool clsScript::ReadDocumentXml(const FileReference& file, QByteArray& data) {
    if (file.isNull() || !file.exists())
        return false;
    ReadFailure failure = ReadFailure::None;
    std::optional<QByteArray> read = readWholeFile(file, failure);
    // Carries the reason out to OnOpen, since the bool result alone cannot tell a file that is too
    // large from one of another kind.
    m_bLastReadTooLarge = failure == ReadFailure::TooLarge;
    if (!read)
        return false;
    // Kept as bytes: the editor decodes them as it reads, not as one more copy of the script.
    data = std::move(*read);
    return QLatin1StringView(data).contains(QLatin1String("FTDocument"), Qt::CaseInsensitive);
}

// Null when there is no editor; the message and save sheets here are then requested without a
// window.
QWidget* clsScript::editorWindow() { return Editor.isNull() ? nullptr : IScriptWindows::Get().Window(*this); }

// The window is made before the script is registered, so the manager receives a script whose
// editor is already in place.
void clsScript::MakeEditor() {
    IScriptWindows::Get().MakeEditor(*this);
    if (ScriptManager)
        ScriptManager->AddOpenScript(shared_from_this());
}

// True means the file was dealt with, not that it was opened: a failure the user has been told
// about also returns true. False means nothing was said, as for a readable file without the
// FTDocument word, and leaves the next step to the caller.
bool clsScript::OnOpen(const FileReference& file) {
    const std::shared_ptr<clsScript> keep = shared_from_this(); // closing the editor may drop the last owner
    QByteArray data;
    bool created = false;
    bool reported = false;
    IScriptWindows& windows = IScriptWindows::Get();
    if (ReadDocumentXml(file, data)) {
        if (Editor.isNull()) {
            MakeEditor();
            created = true;
            windows.SetTabPanel(*this, 1);
        }
        try {
            windows.SetXMLData(*this, data);
            // The file and title are taken over only after the content has loaded; when SetXMLData
            // throws, the script keeps its earlier ones.
            m_fFile = file;
            setTitle(file.displayName());
            setModified(false);
            windows.SetTabPanel(*this, 1);
            // Opened, handed over or reused: the window that shows the file comes forward.
            windows.ShowEditor(*this);
            return true;
        } catch (const XmlException&) {
            alertCaution(kUnrecognizedOpen);
            reported = true;
        }
    } else if (m_bLastReadTooLarge) {
        // Said as such, and no import is tried after it.
        alertCaution(tooLarge("open"));
        reported = true;
    }
    setModified(false);
    // Only a window made by this call is closed again. One that was there before stays open and
    // goes back to panel 1.
    if (created && !Editor.isNull()) {
        windows.CloseEditor(*this);
        Editor.clear();
    }
    if (!Editor.isNull())
        windows.SetTabPanel(*this, 1);
    return reported;
}

// Reads first and makes a window only when there are bytes, so an unreadable file opens nothing.
// It shows no message itself: OnImport chooses the words, which differ for Word documents.
bool clsScript::ImportReadFile(const FileReference& file, const QString& extension) {
    ReadFailure failure = ReadFailure::None;
    const std::optional<QByteArray> data = readWholeFile(file, failure);
    m_bLastReadTooLarge = failure == ReadFailure::TooLarge;
    if (!data)
        return false;
    IScriptWindows& windows = IScriptWindows::Get();
    bool created = false;
    if (Editor.isNull()) {
        MakeEditor();
        created = true;
    }
    try {
        windows.ImportContent(*this, *data, extension);
    } catch (const RuntimeException&) {
        // A file that does not read as its kind: no half-filled window is left behind, and
        // closing it asks nothing (the failed load is no change of the user's).
        if (created && !Editor.isNull()) {
            setModified(false);
            windows.CloseEditor(*this);
            Editor.clear();
        }
        return false;
    }
    windows.ShowEditor(*this);
    return true;
}

// Word documents go through a temporary RTF file, other kinds are read directly. m_fFile is left
// as it is, so a script that has no file yet asks for one at its first Save.
bool clsScript::OnImport(const FileReference& file) {
    const std::shared_ptr<clsScript> keep = shared_from_this();
    if (file.isNull() || !file.exists())
        return false;
    if (!file.isFile()) {
        // A folder, pipe or device: refused before anything reads it or hands it on.
        alertCaution(kUnrecognizedImport);
        return false;
    }
    const QString extension = mScriptUtil::GetFileTypeExtension(file);
    if (extension.compare(QLatin1String("doc"), Qt::CaseInsensitive) == 0 ||
        extension.compare(QLatin1String("docx"), Qt::CaseInsensitive) == 0) {
        // The converted file lives in a private folder that goes when the import is done.
        const PrivateFolder folder;
        const FileReference rtf(folder.isValid() ? folder.subPath(QStringLiteral("converted.rtf")) : QString());
        bool cancelled = false;
        if (rtf.isNull() || !mWord::ConvertWordToRTF(file, rtf, &cancelled)) {
            // The user's own cancel needs no message.
            if (!cancelled)
                alertCaution(QStringLiteral("Unable to read the Word document (1)"));
            return false;
        }
        if (!ImportReadFile(FileReference(rtf.absolutePath()), QStringLiteral("rtf"))) {
            alertCaution(QStringLiteral("Unable to read the Word document (2)"));
            return false;
        }
    } else if (!ImportReadFile(file, extension)) {
        // ImportReadFile sets the flag anew on each call, so here it speaks of this very file.
        alertCaution(m_bLastReadTooLarge ? tooLarge("import") : kUnrecognizedImport);
        return false;
    }
    // The imported content is not yet saved as a script, so it counts as a change.
    setModified(true);
    const QString name = file.displayName();
    // The extension comes without its dot. For "Notes.RTF" and "rtf" the suffix is ".rtf", 4 of
    // the name's 9 characters, which leaves the title "Notes".
    const QString suffix = QLatin1Char('.') + extension;
    if (!extension.isEmpty() && name.endsWith(suffix, Qt::CaseInsensitive))
        setTitle(name.left(name.size() - suffix.size()));
    else
        setTitle(name);
    return true;
}

// Only writes the document and reports failures. Save and SaveAs update the file, title and
// modified mark themselves, and only after a true result.
bool clsScript::OnSave(const FileReference& file) {
    if (Editor.isNull()) {
        PromptSaveFailed(QStringLiteral("The script has no window to save from."));
        return false;
    }
    // Type and creator codes are kept as data only (DocumentFileType): nothing to set here.
    // Streamed, and never beyond what opening reads: a script saved must open again.
    try {
        // The text control owns the document; the pointer is borrowed for the length of this
        // write.
        FTDocument* doc = requireObject(IScriptWindows::Get().Document(*this), "document");
        writeFileAtomically(
            file.absolutePath(),
            [doc](QIODevice& device) {
                // A false result is turned into an exception, so that an incomplete document does
                // not pass for a finished write.
                if (!doc->writeXML(device))
                    throw RuntimeException(QStringLiteral("the script could not be written"));
            },
            MaxFileSize());
    } catch (const FileTooLargeException& error) {
        PromptSaveTooLarge(error.size());
        return false;
    } catch (const FileWriteException& error) {
        PromptSaveFailed(saveFailure(error));
        return false;
    } catch (const RuntimeException& error) {
        PromptSaveFailed(QStringLiteral("The script could not be written (%1). Use Save As to save it elsewhere. "
                                        "Your changes are still open.")
                             .arg(error.message()));
        return false;
    }
    if (ScriptManager)
        ScriptManager->RefreshScriptList();
    return true;
}

// After a failed write the modified mark stays, so the changes still count as unsaved.
bool clsScript::Save() {
    if (m_fFile.isNull())
        return SaveAs();
    if (!OnSave(m_fFile))
        return false;
    setModified(false);
    return true;
}

bool clsScript::SaveAs() {
    const std::optional<FileReference> file = PromptForSave();
    if (!file)
        return false;
    if (!OnSave(*file))
        return false;
    // Reached only after a successful write: a cancelled or failed Save As leaves the script tied
    // to its earlier file.
    m_fFile = *file;
    setModified(false);
    setTitle(file->displayName());
    mRecents::AddRecent(*file, true);
    // OnSave refreshed the list while the script still had its old title and file, so it is
    // refreshed once more.
    if (ScriptManager)
        ScriptManager->RefreshScriptList();
    return true;
}

std::optional<FileReference> clsScript::PromptForSave() {
    const FileType& type = OrlentaFileTypes::Orlenta5Script();
    const QString extension = type.Extensions; // ".ol5s"
    QString name = m_sTitle;
    // The extension is taken out of the title before it is added below, so "Talk.ol5s" is
    // suggested as "Talk.ol5s" and not with the ending twice.
    name.replace(extension, QString(), Qt::CaseInsensitive);
    // Falls back to the home folder when the system names no documents folder or the named one
    // does not exist.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    FileChooserRequest request;
    request.save = true;
    request.window = editorWindow();
    request.title = QStringLiteral("Save");
    request.folder = folder;
    request.suggestedName = name + extension;
    request.filter = type.toString();
    // The default suffix goes without its dot: ".ol5s" becomes "ol5s".
    request.defaultSuffix = extension.mid(1);
    return chooseFile(request);
}

void clsScript::PromptSaveFailed(const QString& explanation) {
    MessageSheetRequest request;
    request.window = editorWindow();
    request.icon = MessageSheetRequest::Icon::Stop;
    request.message = QStringLiteral("Save Failed");
    request.explanation = explanation;
    request.actionCaption = QStringLiteral("OK");
    showMessageSheet(request);
}

void clsScript::PromptSaveTooLarge(qint64 size) {
    MessageSheetRequest request;
    request.window = editorWindow();
    request.icon = MessageSheetRequest::Icon::Stop;
    request.message = QStringLiteral("The script is too large to save.");
    // The size is rounded up to whole megabytes and the limit down, so a size above the limit
    // never reads as equal to it: 2,621,440 bytes (2.5 MB) is shown as 3 MB.
    request.explanation =
        QStringLiteral("It would take %1 MB, and a script larger than %2 MB cannot be opened again. "
                       "Make its pictures smaller or split it into several scripts. The file was not changed.")
            .arg((size + 1024 * 1024 - 1) / (1024 * 1024))
            .arg(kMaxFileSize / (1024 * 1024));
    request.actionCaption = QStringLiteral("OK");
    showMessageSheet(request);
}

// Without a file or without changes there is nothing to go back to, and that counts as success.
bool clsScript::Revert() {
    if (m_fFile.isNull() || !m_bModified)
        return true;
    MessageSheetRequest request;
    request.window = editorWindow();
    request.icon = MessageSheetRequest::Icon::Question;
    request.message = QStringLiteral("Do you want to revert to the last saved version of \"%1\"?").arg(m_sTitle);
    request.explanation = QStringLiteral("Your current changes will be lost.");
    request.actionCaption = QStringLiteral("Revert");
    request.cancelCaption = QStringLiteral("Cancel");
    // A result of 2 is the Cancel button; it leaves the changes untouched.
    if (showMessageSheet(request) == 2)
        return false;
    // OnOpen loads into the editor window that is already there and clears the modified mark once
    // the content is in.
    return OnOpen(m_fFile);
}

IPrompterWindow* clsScript::CreatePrompterWindow() { return IScriptWindows::Get().MakePrompter(*this); }

// A script has at most one prompter: the pointer stays set until OnPrompterClose clears it, and
// until then a second call does nothing.
void clsScript::CreatePrompter() {
    if (!Prompter)
        Prompter = CreatePrompterWindow();
}

void clsScript::ShowPrompter() {
    if (!Prompter)
        return;
    IScriptWindows::Get().ShowPrompter(*Prompter);
}

// Does not clear Prompter itself; that is left to OnPrompterClose.
void clsScript::StopPrompting() {
    if (!Prompter)
        return;
    const std::shared_ptr<clsScript> keep = shared_from_this();
    IScriptWindows& windows = IScriptWindows::Get();
    if (!Editor.isNull())
        windows.SetTabPanel(*this, 1);
    windows.ClosePrompter(*Prompter);
    // Tested again because closing the prompter may have changed the script's state, and the steps
    // below need an editor.
    if (!Editor.isNull()) {
        windows.ShowEditor(*this);
        windows.DonePrompting(*this);
    }
}

// position is where the prompter stopped; with null the editor stays where it is. Prompter is
// cleared first, so CreatePrompter can make a new window from here on.
void clsScript::OnPrompterClose(const FTInsertionOffset* position) {
    Prompter = nullptr;
    if (position && !Editor.isNull())
        IScriptWindows::Get().ScrollToOffset(*this, *position);
}

void clsScript::OnEditorClose() {
    // The manager may hold the last owner, and removing the script from its list would then
    // destroy the object inside its own method.
    const std::shared_ptr<clsScript> keep = shared_from_this();
    // Cleared before the manager is told, so anything it calls back finds no editor and leaves the
    // closing window alone.
    Editor.clear();
    if (ScriptManager)
        ScriptManager->RemoveOpenScript(this);
}
