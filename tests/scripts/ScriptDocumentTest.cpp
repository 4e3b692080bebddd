// The script document: opening, importing, saving, reverting and the prompter window.
#include "ScriptFixture.h"

#include "common/FileTypeSets.h"
#include "platform/AtomicWrite.h"
#include "textengine/document/FTInsertionOffset.h"
#include "platform/OpenGLSupport.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTParagraph.h"
#include "platform/Picture.h"
#include "support/PictureTestSupport.h"
#include "prompter/windows/winPrompter.h"
#include "prompter/windows/winPrompterDirect.h"
#include "prompter/windows/winPrompterFullScreen.h"
#include "prompter/windows/winPrompterFullScreenDirect.h"

#include <QDir>
#include <QWindow>
#include <QProcess>
#include <QRegularExpression>

#include <cerrno>

namespace {

// The two alerts differ by one verb and are compared whole, so a test also proves which of the two
// paths, open or import, reported the failure.
const std::string kOpenAlert = "Unable to open the selected file. It is in an unrecognized format.";
const std::string kImportAlert = "Unable to import the selected file. It is in an unrecognized format.";

// Adds nothing to the fixture and only names the suite. The tests steer it through members such as
// chosen and answer, and read back what was asked through messages and choosers.
class ScriptDocument : public ScriptFixture {};

} // namespace

// Opens each file into a fresh script and checks return value, window, script list and alerts
// together. The return value alone does not say that a script is open: the broken XML row returns
// true, yet shows an alert and keeps no window.
TEST_F(ScriptDocument, OpenRows) {
    const QByteArray script = fixture("script-all-content.xml");
    ASSERT_FALSE(script.isEmpty());
    QByteArray lower = script;
    // Leaves the marker in lower case only: a comment holding "ftdocument" goes in after the root
    // tag, and the real element is cut to "<FTDoc". The open can then succeed only if the marker
    // is looked for without regard to case.
    lower.replace("<root>", "<root><!-- ftdocument -->").replace("<FTDocument", "<FTDoc");
    struct Row {
        const char* name;
        FileReference file;
        bool result;
        bool window; // a listed editor window stays
        std::vector<std::string> alerts;
    };
    // The write calls run while the array is built, so every file exists before the first open. A
    // missing file, an empty reference and a file without the marker fail silently; just the
    // broken XML raises an alert.
    const Row rows[] = {
        {"script file", write("Show.ol5s", script), true, true, {}},
        {"marker in lower case", write("lower.ol5s", lower), true, true, {}},
        {"UTF-8 BOM first", write("bom.ol5s", "\xEF\xBB\xBF" + script), true, true, {}},
        {"no marker", write("plain.ol5s", "just words"), false, false, {}},
        {"missing", FileReference(dir.path() + "/missing.ol5s"), false, false, {}},
        {"none", FileReference(), false, false, {}},
        {"broken XML", write("broken.tl5s", fixture("broken-script.tl5s")), true, false, {kOpenAlert}},
    };
    for (const Row& r : rows) {
        // Messages pile up in the fixture, so they are emptied here; otherwise a later row would
        // be compared with the alerts of earlier ones as well.
        messages.clear();
        auto s = newScript();
        EXPECT_EQ(s->OnOpen(r.file), r.result) << r.name;
        EXPECT_EQ(!s->Editor.isNull(), r.window) << r.name;
        EXPECT_EQ(manager.ScriptList().ItemCount(), r.window ? 1 : 0) << r.name;
        EXPECT_EQ(messageTexts(), r.alerts) << r.name;
        if (r.window) {
            EXPECT_EQ(s->Title(), r.file.name()) << r.name;
            EXPECT_FALSE(s->Modified()) << r.name;
            EXPECT_TRUE(s->IsSaved()) << r.name;
            EXPECT_EQ(s->Editor->TabPanel(), 1) << r.name;
            EXPECT_FALSE(text(s).isEmpty()) << r.name;
            // windowTitle gives back the raw string with Qt's "[*]" placeholder, for example
            // "Show.ol5s[*]". Qt turns it into a visible mark only while the window is modified.
            EXPECT_EQ(s->Editor->windowTitle(), r.file.name() + "[*]") << r.name;
        } else {
            EXPECT_FALSE(s->IsSaved()) << r.name;
        }
        // The count of 1 expected above holds only if each row starts from an empty list, so this
        // row's windows go before the next script is made.
        closeAll();
        EXPECT_EQ(manager.ScriptList().ItemCount(), 0) << r.name;
    }
}

// Here the script already has a window before the broken file arrives. Unlike the same file in
// OpenRows, the window and its "Untitled 1" title must survive, but the old words must not: the
// document ends up empty.
TEST_F(ScriptDocument, BrokenFileIntoReusedUntitled) {
    manager.FileNewAction();
    const std::shared_ptr<clsScript> s = manager.ScriptList().Item(0);
    s->Editor->setText("old words");
    EXPECT_TRUE(s->OnOpen(write("broken.tl5s", fixture("broken-script.tl5s"))));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kOpenAlert});
    ASSERT_TRUE(s->Editor);
    EXPECT_EQ(s->Title(), "Untitled 1");
    EXPECT_FALSE(s->IsSaved());
    EXPECT_EQ(text(s), "");
    EXPECT_EQ(manager.ScriptList().ItemCount(), 1);
}

// An import yields a new, unsaved document titled after the file name without its last extension:
// "a.b.rtf" becomes "a.b", and "README" stays whole. A failed import leaves no editor behind.
TEST_F(ScriptDocument, ImportRows) {
    QByteArray oldScript = fixture("script-all-content.xml");
    // Cuts out the self-closing marker element, giving well-formed XML that lacks the marker. The
    // assertion below stops the test if any trace is left, since the old-script row would then
    // prove nothing.
    oldScript = QString::fromUtf8(oldScript).remove(QRegularExpression("<FTDocument[^>]*/>")).toUtf8();
    ASSERT_FALSE(oldScript.contains("FTDocument"));
    struct Row {
        const char* name;
        FileReference file;
        bool result;
        const char* title;
        const char* text; // start of the document's text; "" for a failed import
        std::vector<std::string> alerts;
    };
    // Line ends come back as "\r", whatever the source used to part its lines. "plain.ol5s" holds
    // no marker and is refused by OnOpen in OpenRows, but is taken here as plain text. In the
    // Windows-1252 RTF row the bytes E9, 93 and 94 must become é and the two curly quotes.
    const Row rows[] = {
        {"upper-case extension", write("Notes.TXT", "Line one\nLine two"), true, "Notes", "Line one\rLine two", {}},
        {"no dot", write("README", "read me"), true, "README", "read me", {}},
        {"Windows-1252 text", write("cp.txt", fixture("text-windows1252.txt")), true, "cp",
         "Café naïve \u201Cquoted\u201D\rsecond line", {}},
        {"UTF-8 kept, BOM dropped", write("u.txt", "\xEF\xBB\xBFZ\xC3\xBCrich"), true, "u", "Zürich", {}},
        {"script type without marker as text", write("plain.ol5s", "plain words"), true, "plain", "plain words", {}},
        {"old script without marker as XML", write("old.tl5s", oldScript), true, "old", "Hello, world bold", {}},
        {"broken old script", write("broken.tl5s", fixture("broken-script.tl5s")), false, "", "", {kImportAlert}},
        {"RTF, title less the last extension", write("a.b.rtf", "{\\rtf1 hello {\\b bold}\\par world}"), true, "a.b",
         "hello bold\rworld", {}},
        {"RTF with Windows-1252 bytes",
         write("w.rtf", "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 caf\xe9 \x93q\x94\\par}"), true,
         "w", "café “q”", {}},
        {"missing", FileReference(dir.path() + "/gone.txt"), false, "", "", {}},
    };
    for (const Row& r : rows) {
        messages.clear();
        auto s = newScript();
        EXPECT_EQ(s->OnImport(r.file), r.result) << r.name;
        EXPECT_EQ(messageTexts(), r.alerts) << r.name;
        // False after a successful import too: the text has been read in but not yet saved as a
        // script, which is why a success is also expected to be marked as modified.
        EXPECT_FALSE(s->IsSaved()) << r.name;
        if (r.result) {
            ASSERT_TRUE(s->Editor) << r.name;
            EXPECT_TRUE(s->Modified()) << r.name;
            EXPECT_TRUE(s->Editor->isWindowModified()) << r.name;
            EXPECT_EQ(s->Title().toStdString(), r.title) << r.name;
            // Compares the beginning only, so a row can use a large fixture and name just its
            // first words. The expected text is UTF-8 and has to be decoded as such for the
            // accented rows to match.
            EXPECT_TRUE(text(s).startsWith(QString::fromUtf8(r.text))) << r.name << ": " << text(s).toStdString();
            EXPECT_EQ(manager.ScriptList().ItemCount(), 1) << r.name;
        } else {
            EXPECT_FALSE(s->Editor) << r.name;
            closeAll();
            EXPECT_EQ(manager.ScriptList().ItemCount(), 0) << r.name;
        }
        closeAll();
    }
}

// The text from a normal open is the yardstick; the same XML without its marker must import to
// equal text under both old extensions. "Y.TL4S" checks that the extension is matched in either
// case.
TEST_F(ScriptDocument, OldScriptImportKeepsTheText) {
    QString xml = QString::fromUtf8(fixture("script-all-content.xml"));
    auto opened = newScript();
    ASSERT_TRUE(opened->OnOpen(write("x.ol5s", xml.toUtf8())));
    // Taken as a string now, because the first closeAll in the loop below also closes the script
    // it came from.
    const QString expected = text(opened);
    xml.remove(QRegularExpression("<FTDocument[^>]*/>"));
    for (const char* name : {"y.tl5s", "y.tl4s", "Y.TL4S"}) {
        auto imported = newScript();
        ASSERT_TRUE(imported->OnImport(write(name, xml.toUtf8()))) << name;
        EXPECT_EQ(text(imported), expected) << name;
        closeAll();
    }
}

TEST_F(ScriptDocument, RtfImportReadsBinaryPictures) {
    const QByteArray png = testsupport::solidPng(40, 20, Color(0, 0, 255));
    // After "\bin" come the byte count, one space and then exactly that many raw bytes. The PNG
    // data may hold braces, backslashes or zero bytes, so a reader must skip by count and not
    // parse them. QByteArray keeps embedded zeros when joined.
    const QByteArray rtf = "{\\rtf1\\ansi A{\\pict\\pngblip\\picw40\\pich20\\bin" + QByteArray::number(png.size()) + " " + png
                           + "}B\\par}";
    auto s = newScript();
    ASSERT_TRUE(s->OnImport(write("pic.rtf", rtf)));
    const auto paragraph = s->Editor->getDoc()->getParagraph(0);
    // "A", the picture and "B": a picture takes up one character position in its paragraph.
    ASSERT_EQ(paragraph->getLength(), 3);
    FTPicture* picture = nullptr;
    // Searches the items instead of relying on an index, since how the paragraph splits its text
    // into items is not what this test is about.
    for (int i = 0; i < paragraph->getItemCount() && !picture; ++i)
        picture = dynamic_cast<FTPicture*>(paragraph->getItem(i).get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getOriginalPicture()->width(), 40);
    EXPECT_EQ(picture->getOriginalPicture()->pixel(3, 3), Color(0, 0, 255));
}

// The first save has to ask for a file and the second must not. Both are checked on disk, first
// against the editor's XML and then by opening the file in another script.
TEST_F(ScriptDocument, SaveAsThenSave) {
    manager.FileNewAction();
    const std::shared_ptr<clsScript> s = manager.ScriptList().Item(0);
    s->Editor->setText("Speech text");
    s->setModified(true);
    // This is the answer the file chooser will give, so it must be set before Save. Left unset,
    // the chooser counts as cancelled, as SuggestedNames relies on.
    chosen = FileReference(dir.path() + "/Speech.ol5s");
    ASSERT_TRUE(s->Save()); // no file yet: Save As
    ASSERT_EQ(choosers.size(), 1u);
    // Refers into the choosers list, so it is good only until another request is added or the list
    // is cleared.
    const FileChooserRequest& r = choosers[0];
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.title, "Save");
    EXPECT_EQ(r.suggestedName, "Untitled 1.ol5s");
    EXPECT_EQ(r.defaultSuffix, "ol5s");
    EXPECT_EQ(r.window, s->Editor.data());
    EXPECT_TRUE(QDir(r.folder).exists());
    EXPECT_EQ(s->Title(), "Speech.ol5s");
    EXPECT_FALSE(s->Modified());
    EXPECT_FALSE(s->Editor->isWindowModified());
    // The list is reached through mRecents and not through the fixture, so the count of one also
    // needs it to have been empty when the test began.
    ASSERT_EQ(mRecents::aroRecents().size(), 1u);
    EXPECT_EQ(mRecents::aroRecents()[0]->fRecent, *chosen);
    QFile saved(chosen->absolutePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), s->Editor->getXML());

    s->Editor->setText("More");
    s->setModified(true);
    EXPECT_TRUE(s->Save());
    EXPECT_EQ(choosers.size(), 1u); // no dialog for a script with a file
    EXPECT_EQ(s->Title(), "Speech.ol5s");
    EXPECT_FALSE(s->Modified());
    // Calling OnOpen directly on a new script reads the file again even though the first script
    // still has it open, so the text seen here comes from disk.
    auto back = newScript();
    ASSERT_TRUE(back->OnOpen(*chosen));
    EXPECT_EQ(text(back), "More");
}

// The suggestion ends in exactly one lower-case ".ol5s". An existing one is not repeated, whatever
// its case, and "a.ol5s.ol5s" shrinks to "a.ol5s". A foreign extension counts as part of the name,
// so "Notes.txt" gives "Notes.txt.ol5s".
TEST_F(ScriptDocument, SuggestedNames) {
    struct Row {
        const char* title;
        const char* suggested;
    };
    for (const Row r : {Row{"Show.OL5S", "Show.ol5s"}, Row{"Speech", "Speech.ol5s"}, Row{"a.ol5s.ol5s", "a.ol5s"},
                        Row{"Notes.txt", "Notes.txt.ol5s"}}) {
        choosers.clear();
        auto s = newScript();
        s->setTitle(r.title);
        EXPECT_FALSE(s->SaveAs()); // cancelled
        ASSERT_EQ(choosers.size(), 1u);
        EXPECT_EQ(choosers[0].suggestedName.toStdString(), r.suggested) << r.title;
    }
}

// A Save As that fails must leave the script as it was: still modified, still untitled, without a
// file and without an entry in the recent list.
TEST_F(ScriptDocument, SaveIntoUnwritableFolderFails) {
    manager.FileNewAction();
    const std::shared_ptr<clsScript> s = manager.ScriptList().Item(0);
    s->Editor->setText("Keep me");
    s->setModified(true);
    // A plain file takes the name the folder would need. No folder can be made there by any user,
    // root included, so the failure does not depend on permissions.
    write("plain", "a file where a folder should be");
    chosen = FileReference(dir.path() + "/plain/Show.ol5s");
    EXPECT_FALSE(s->SaveAs());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, "Save Failed");
    EXPECT_EQ(messages[0].explanation.toStdString(),
              "The folder \"" + QDir::toNativeSeparators(dir.path() + "/plain").toStdString() +
                  "\" does not exist and cannot be made. Use Save As to save the script in another folder. "
                  "Your changes are still open.");
    EXPECT_EQ(messages[0].icon, MessageSheetRequest::Icon::Stop);
    EXPECT_EQ(messages[0].window, s->Editor.data());
    EXPECT_TRUE(messages[0].cancelCaption.isEmpty());
    EXPECT_TRUE(s->Modified());
    EXPECT_TRUE(s->Editor->isWindowModified());
    EXPECT_FALSE(s->IsSaved());
    EXPECT_EQ(s->Title(), "Untitled 1");
    EXPECT_TRUE(mRecents::aroRecents().empty());
}

namespace {

bool canWriteInto(const QString& folder) {
    // Tries a real write because permission bits say little about what root may do. The folder
    // must not already hold a file called "probe": it would be truncated and then removed.
    QFile probe(folder + "/probe");
    const bool ok = probe.open(QIODevice::WriteOnly);
    if (ok)
        probe.remove();
    return ok;
}

// Makes folder read-only, also for a user who writes into read-only folders (the immutable
// flag); false when neither works here.
bool lockFolder(const QString& folder, bool lock) {
    // The order matters: while the immutable flag is set, the permissions cannot be changed.
    // Taking the flag off a folder that never had it does no harm, so callers can unlock without
    // knowing which lock took hold.
    if (!lock) {
        QProcess::execute("chattr", {"-i", folder});
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return true;
    }
    // Read and execute stay on so that the folder can still be entered and the script's file still
    // be read; only adding and removing entries is stopped.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    if (!canWriteInto(folder))
        return true;
    // Setting the flag needs rights and a file system that supports it. The command's own result
    // is ignored, and the second probe decides whether the lock worked.
    QProcess::execute("chattr", {"+i", folder});
    return !canWriteInto(folder);
}

} // namespace

// Uses a folder that really refuses writes, where FailedSaveNamesItsCause injects most of its
// errors. The old file must come through byte for byte and nothing may be left beside it.
TEST_F(ScriptDocument, FailedSaveKeepsTheOldFile) {
    auto s = newScript();
    const QByteArray original = fixture("script-all-content.xml");
    const QString folder = dir.path() + "/locked";
    QDir().mkpath(folder);
    const FileReference file(folder + "/Show.ol5s");
    {
        // The enclosing block closes f, and so flushes it, before the script opens the same file.
        QFile f(file.absolutePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    ASSERT_TRUE(s->OnOpen(file));
    s->Editor->setText("changed");
    s->setModified(true);
    if (!lockFolder(folder, true)) {
        // A failed lock has still taken away the write permission, so it is undone before
        // skipping; otherwise the folder could not be cleaned up.
        lockFolder(folder, false);
        GTEST_SKIP() << "no way to make a folder read-only here";
    }
    // The result is kept and the folder unlocked before anything is checked, because a failing
    // ASSERT leaves the test at once and would leave the folder locked.
    const bool saved = s->Save();
    lockFolder(folder, false);
    EXPECT_FALSE(saved);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Save Failed"});
    EXPECT_TRUE(s->Modified());
    QFile f(file.absolutePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
    // Hidden files are listed too, since a temporary whose name starts with a dot would otherwise
    // escape the count.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary left
}

// The write's own error decides what the sheet says. Permission bits do not stop root, so the
// seam answers the system's error where chmod alone would not fail.
TEST_F(ScriptDocument, FailedSaveNamesItsCause) {
    struct Row {
        const char* name;
        WriteStep step;
        int error;          // answered at step; 0: the file itself is made read-only
        const char* says;   // the cause as the sheet puts it
    };
    // The same error can mean different things at different steps: EPERM while making the
    // temporary blames the folder, but EPERM while replacing blames a locked file. ENOSPC reads
    // the same whether it comes from the write or the final sync.
    const Row rows[] = {
        {"read-only folder", WriteStep::MakeTemporary, EACCES, "The folder \"%1\" is read-only."},
        {"immutable folder", WriteStep::MakeTemporary, EPERM, "The folder \"%1\" is read-only."},
        {"read-only file", WriteStep::Write, 0, "The file \"Show.ol5s\" is read-only."},
        {"full disk", WriteStep::Write, ENOSPC, "The disk that holds \"%1\" is full."},
        {"full disk at the end", WriteStep::Sync, ENOSPC, "The disk that holds \"%1\" is full."},
        {"quota used up", WriteStep::Write, EDQUOT, "The disk that holds \"%1\" is full."},
        {"read-only file system", WriteStep::MakeTemporary, EROFS, "The disk that holds \"%1\" is read-only."},
        {"locked file", WriteStep::Replace, EPERM,
         "The file \"Show.ol5s\" is locked or in use by another program."},
        {"file in use", WriteStep::Replace, EBUSY,
         "The file \"Show.ol5s\" is locked or in use by another program."},
        {"input/output error", WriteStep::Write, EIO,
         "The file \"Show.ol5s\" could not be written (Input/output error)."},
    };
    const QByteArray original = fixture("script-all-content.xml");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        messages.clear();
        // Each row gets its own folder, so the file count at the end sees that row's files alone.
        // "input/output error" contains a slash and becomes two nested folders, which is why
        // mkpath is used.
        const QString folder = dir.path() + "/" + row.name;
        QDir().mkpath(folder);
        const FileReference file(folder + "/Show.ol5s");
        {
            QFile f(file.absolutePath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(original);
        }
        auto s = newScript();
        ASSERT_TRUE(s->OnOpen(file));
        s->Editor->setText("changed");
        s->setModified(true);
        // With error 0 no fault is injected and the file's own permission bits must be enough to
        // refuse the save. In the other rows the hook answers the error at the row's step and 0,
        // meaning carry on, at the rest. It captures the row by value.
        if (row.error == 0)
            QFile::setPermissions(file.absolutePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        else
            setWriteFaultsForTesting([row](WriteStep step) { return step == row.step ? row.error : 0; });
        const bool saved = s->Save();
        // The hook outlives this scope, so it is removed before any check can end the test; left
        // in place, it would make later saves fail too.
        setWriteFaultsForTesting({});
        QFile::setPermissions(file.absolutePath(), QFile::ReadOwner | QFile::WriteOwner);

        EXPECT_FALSE(saved);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].message, "Save Failed");
        // Sentences about the folder or disk have a %1 for the path. Those that name "Show.ol5s"
        // have none, and arg then returns them unchanged, with just a warning from Qt.
        const QString says = QString::fromUtf8(row.says).arg(QDir::toNativeSeparators(folder));
        // Only the start is compared, because the advice about Save As follows the cause in the
        // same explanation.
        EXPECT_TRUE(messages[0].explanation.startsWith(says)) << messages[0].explanation.toStdString();
        EXPECT_TRUE(messages[0].explanation.contains("Use Save As to save the script"))
            << messages[0].explanation.toStdString();
        // Nothing is lost: the script stays open and modified, the old file as it was.
        EXPECT_TRUE(s->Modified());
        EXPECT_TRUE(s->Editor->isWindowModified());
        EXPECT_EQ(text(s), "changed");
        EXPECT_EQ(s->File(), file);
        QFile f(file.absolutePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), original);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary left
    }
}

// Revert asks only when there is something to lose: untitled and unmodified scripts return true
// without a message. Cancelling returns false and keeps the edits, while confirming reloads the
// file and clears the modified state.
TEST_F(ScriptDocument, Revert) {
    auto s = newScript();
    EXPECT_TRUE(s->Revert()); // untitled: nothing to do
    const FileReference file = write("Show.ol5s", fixture("script-all-content.xml"));
    ASSERT_TRUE(s->OnOpen(file));
    const QString original = text(s);
    EXPECT_TRUE(s->Revert()); // not modified
    EXPECT_TRUE(messages.empty());

    s->Editor->setText("changed");
    s->setModified(true);
    // The reply is set before the call that asks: 2 presses Cancel here, and 1 further down
    // presses Revert.
    answer = 2;
    EXPECT_FALSE(s->Revert());
    ASSERT_EQ(messages.size(), 1u);
    // Valid only until the next message is recorded, so all its checks come before the second
    // Revert, which asks again.
    const MessageSheetRequest& r = messages[0];
    EXPECT_EQ(r.icon, MessageSheetRequest::Icon::Question);
    EXPECT_EQ(r.message, "Do you want to revert to the last saved version of \"Show.ol5s\"?");
    EXPECT_EQ(r.explanation, "Your current changes will be lost.");
    EXPECT_EQ(r.actionCaption, "Revert");
    EXPECT_EQ(r.cancelCaption, "Cancel");
    EXPECT_EQ(r.window, s->Editor.data());
    EXPECT_EQ(text(s), "changed");
    EXPECT_TRUE(s->Modified());

    answer = 1;
    EXPECT_TRUE(s->Revert());
    EXPECT_EQ(text(s), original);
    EXPECT_FALSE(s->Modified());
    EXPECT_FALSE(s->Editor->isWindowModified());
}

TEST_F(ScriptDocument, TitleAndModifiedMark) {
    manager.FileNewAction();
    const std::shared_ptr<clsScript> s = manager.ScriptList().Item(0);
    // Set on the window directly, past the script, so that any rewrite of the title by the next
    // call would wipe it out and be noticed.
    s->Editor->setWindowTitle("sentinel");
    s->setTitle("UNTITLED 1"); // same but for case: nothing at all
    EXPECT_EQ(s->Editor->windowTitle(), "sentinel");
    // Qt treats "[*]" in a window title as the place for the modified mark, so a title that
    // contains it literally must be escaped on its way to the window.
    s->setTitle("My [*] show");
    EXPECT_EQ(s->Editor->Title(), "My [*] show");
    // The window handle exists only once the native window has been created. Its title is the text
    // after Qt has resolved the placeholder, which windowTitle would not show.
    ASSERT_TRUE(s->Editor->windowHandle());
    EXPECT_EQ(s->Editor->windowHandle()->title(), "My [*] show"); // the literal mark stays text
    s->setModified(true);
    EXPECT_TRUE(s->Editor->isWindowModified());
    EXPECT_TRUE(s->Editor->windowHandle()->title().startsWith("My [*] show"));
    // Requires only that something was added after the title, since how the modified mark looks
    // depends on the platform.
    EXPECT_NE(s->Editor->windowHandle()->title(), "My [*] show");
}

// The two preferences and the renderer name pick one of four window classes. OpenGL switched on
// with "llvmpipe" gives the same Direct class as OpenGL switched off, while the full-screen choice
// is unaffected by the renderer.
TEST_F(ScriptDocument, CreatePrompterForEachPreferencePair) {
    struct Row {
        bool openGL;
        bool fullScreen;
        const char* renderer;
        const char* kind;
        bool placed;
    };
    // The OpenGL preference gives way where OpenGL would draw on the CPU.
    const Row rows[] = {
        {true, true, "Mesa Intel(R) UHD Graphics", "winPrompterFullScreen", true},
        {true, false, "Mesa Intel(R) UHD Graphics", "winPrompter", false},
        {true, true, "llvmpipe (LLVM 15.0.6, 256 bits)", "winPrompterFullScreenDirect", true},
        {true, false, "llvmpipe (LLVM 15.0.6, 256 bits)", "winPrompterDirect", false},
        {false, true, "Mesa Intel(R) UHD Graphics", "winPrompterFullScreenDirect", true},
        {false, false, "Mesa Intel(R) UHD Graphics", "winPrompterDirect", false},
    };
    // The variable is taken out of the environment for the duration of the rows, so that a value
    // set outside cannot influence them, and put back at the end. A null array means it was not
    // set at all, in which case it is left that way.
    const QByteArray forced = qgetenv("ORLENTA_FORCE_GL");
    qunsetenv("ORLENTA_FORCE_GL");
    manager.FileNewAction();
    const std::shared_ptr<clsScript> s = manager.ScriptList().Item(0);
    // An unusual position, so that the placement check below cannot pass by chance with a window
    // at its default spot.
    s->Editor->move(123, 145);
    for (const Row& r : rows) {
        const QString renderer = QString::fromLatin1(r.renderer);
        // The probe stays installed after this statement, so it holds its own copy of the name and
        // no reference to the loop's variable.
        OpenGLSupport::setProbeForTesting([renderer] { return std::optional<QString>(renderer); });
        FLM_Preferences::SetBooleanValue("OpenGL", r.openGL);
        FLM_Preferences::SetBooleanValue("FullScreenMode", r.fullScreen);
        s->CreatePrompter();
        IPrompterWindow* first = s->Prompter;
        ASSERT_TRUE(first) << r.kind;
        // A second call while a prompter exists must keep that window and not create another; the
        // pointer comparison proves it.
        s->CreatePrompter();
        EXPECT_EQ(s->Prompter, first) << r.kind;
        auto* widget = dynamic_cast<QWidget*>(first);
        ASSERT_TRUE(widget) << r.kind;
        // Compares the exact class name from Qt's meta object. A cast would also accept a derived
        // class and could not tell the variants apart.
        EXPECT_STREQ(widget->metaObject()->className(), r.kind);
        if (r.placed) {
            EXPECT_EQ(widget->pos(), QPoint(s->Editor->Left(), s->Editor->Top())) << r.kind;
        }
        first->DisplayScript(s, s->Editor->getDoc());
        s->ShowPrompter();
        EXPECT_TRUE(widget->isVisible()) << r.kind;
        // Moves off panel 1 first, so that the return to it when prompting stops can be seen.
        s->Editor->SetTabPanel(3);
        s->StopPrompting();
        EXPECT_EQ(s->Prompter, nullptr) << r.kind;
        EXPECT_EQ(s->Editor->TabPanel(), 1) << r.kind;
        // An object passed to deleteLater goes away only when its DeferredDelete event is
        // delivered, and no event loop is running here. Delivering those events now keeps one
        // row's window from lingering into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    OpenGLSupport::setProbeForTesting({});
    if (!forced.isNull())
        qputenv("ORLENTA_FORCE_GL", forced);
    s->StopPrompting(); // without a prompter: nothing
}

TEST_F(ScriptDocument, PrompterCloseWithPositionMovesTheCaret) {
    manager.FileNewAction();
    const std::shared_ptr<clsScript> s = manager.ScriptList().Item(0);
    s->Editor->setText("one\ntwo\nthree");
    // Linked to the script by hand instead of through CreatePrompter, which fixes the window class
    // whatever the preferences are.
    winPrompterDirect* window = new winPrompterDirect;
    s->Prompter = window;
    window->DisplayScript(s, s->Editor->getDoc());
    EXPECT_EQ(window->windowTitle(), "Untitled 1");
    // Paragraphs count from 0, so this is the position in "three" after "thre". It differs from
    // the start of the text, so the caret must really have moved to match.
    const FTInsertionOffset end(s->Editor->getDoc(), 2, 4, true);
    s->OnPrompterClose(&end);
    // Cuts the script's link without destroying the window, which is why window can still be
    // closed further down.
    EXPECT_EQ(s->Prompter, nullptr);
    const FTInsertionOffset caret = s->Editor->getDoc()->getInsertionOffset();
    EXPECT_EQ(caret.paragraph, 2);
    EXPECT_EQ(caret.offset, 4);
    window->close(); // no longer the script's: the link stays cut
    EXPECT_EQ(s->Prompter, nullptr);
}

TEST_F(ScriptDocument, EditorCloseLeavesTheList) {
    manager.FileNewAction();
    const std::shared_ptr<clsScript> s = manager.ScriptList().Item(0);
    // Makes this editor the current one first, so that the null expected after closing shows that
    // it was really cleared.
    manager.Activate(s->Editor);
    s->Editor->close();
    // The shared pointer keeps the script alive after it has left the list, so its Editor can
    // still be read and must have become null.
    EXPECT_FALSE(s->Editor);
    EXPECT_EQ(manager.ScriptList().ItemCount(), 0);
    EXPECT_EQ(manager.GetCurrentEditor(), nullptr);

    manager.FileNewAction(); // deleted without closing: the same
    const std::shared_ptr<clsScript> t = manager.ScriptList().Item(0);
    delete t->Editor.data();
    EXPECT_FALSE(t->Editor);
    EXPECT_EQ(manager.ScriptList().ItemCount(), 0);
}

// The combined sets end in a semicolon, so joining a further type neither doubles the separator
// nor leaves one at the end.
TEST(FileTypes, SetsAndFilters) {
    EXPECT_EQ(ImportFileTypes::All(), "text/plain;Rich Text Format (RTF);Word 97 Format (doc);Word 2007 Format (docx);");
    EXPECT_EQ(ImageFileTypes::All(), "image/jpeg;image/png;");
    const QString open = JoinFilter(ImportFileTypes::All(), OrlentaFileTypes::Orlenta5Script());
    EXPECT_EQ(open, "text/plain;Rich Text Format (RTF);Word 97 Format (doc);Word 2007 Format (docx);Orlenta 5 Script");
    EXPECT_FALSE(open.contains("Tel-Vane"));
    const FileType& t = TelvaneFileTypes::Telvane5Script();
    EXPECT_EQ(t.Extensions, ".tl5s");
    EXPECT_EQ(t.MacType, "TL5S");
    EXPECT_EQ(t.MacCreator, "vKTe");
    EXPECT_EQ(ImportFileTypes::pTextRTF().MacType, "RTF");
    EXPECT_EQ(ImportFileTypes::pWord97().MacCreator, "MSWD");
    EXPECT_EQ(ImageFileTypes::pJpeg().Extensions, ".jfif;.jpe;.jpeg;.jpg");
    EXPECT_EQ(OrlentaFileTypes::Orlenta5Script().MacCreator, "vKOl");

    // Counted after the types above have been used, so that what follows is measured alone:
    // turning a type into text or joining it again must not register it a second time.
    const int registrations = fileChooserRegistrationCount();
    (void)OrlentaFileTypes::Orlenta5Script().toString();
    (void)JoinFilter(ImageFileTypes::All(), ImageFileTypes::pPng());
    EXPECT_EQ(fileChooserRegistrationCount(), registrations);
    EXPECT_TRUE(ImageFileTypes::pPng().isRegistered());

    // The first entry gathers the patterns of all the types, then one entry follows for each.
    // Extensions such as ".jfif;.jpe" turn into "*.jfif *.jpe", and the set's closing semicolon
    // adds no empty entry.
    const QStringList filters = fileChooserNameFilters(ImageFileTypes::All());
    EXPECT_EQ(filters, (QStringList{"All Supported Files (*.jfif *.jpe *.jpeg *.jpg *.png)",
                                    "image/jpeg (*.jfif *.jpe *.jpeg *.jpg)", "image/png (*.png)"}));
}
