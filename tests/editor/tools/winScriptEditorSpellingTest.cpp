// Live spelling of an editor window with the real checker and a tiny fixture dictionary as
// en_US: the Spell Check switch and its check mark, the live tick, a failing tick, and a word
// learnt in one run accepted in the next.
#include "common/FLM_Preferences.h"
#include "app/Telvane.h"
#include "app/TelvaneMenuBar.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptManager.h"
#include "app/winSplash.h"
#include "editor/tools/SpellCheckUtilities.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/winScriptEditor.h"
#include "platform/MessageDialog.h"
#include "platform/MessageSheet.h"
#include "platform/RuntimeException.h"
#include "services/FLM_clsBugReporter.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/paragraph/FTParagraph.h"
#include "support/DocumentPoints.h"
#include "support/ProgramFixture.h"
#include "support/WindowTestSupport.h"
#include "support/Waiting.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The fixture dictionary as the only en_US, in the user's own data folder.
class FixtureDictionary {
public:
    FixtureDictionary() {
        oldDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_DIRS", QDir(home.path()).filePath("none").toLocal8Bit());
        folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("hunspell");
        QDir().mkpath(folder);
        for (const char* name : {"en_US.aff", "en_US.dic"}) {
            QFile::remove(folder + "/" + name);
            QFile::copy(QString(ORLENTA_TEST_DATA) + "/hunspell/" + name, folder + "/" + name);
        }
    }
    ~FixtureDictionary() {
        QDir(folder).removeRecursively();
        qputenv("XDG_DATA_DIRS", oldDirs);
    }

private:
    QTemporaryDir home;
    QByteArray oldDirs;
    QString folder;
};

// "[word]" for each marked run of paragraph 0.
std::string marks(FTDocument& doc) {
    std::string out;
    for (const auto& item : doc.getParagraph(0)->items)
        if (const auto* run = dynamic_cast<const FTStyleRun*>(item.get()))
            if (run->misspelled)
                out += "[" + toQString(run->getText(true)).toStdString() + "]";
    return out;
}

// "[word]" for each marked run of every paragraph, " | " between paragraphs.
std::string allMarks(FTDocument& doc) {
    std::string out;
    for (int i = 0; i < doc.getParagraphCount(); ++i) {
        if (i > 0)
            out += " | ";
        for (const auto& item : doc.getParagraph(i)->items)
            if (const auto* run = dynamic_cast<const FTStyleRun*>(item.get()))
                if (run->misspelled)
                    out += "[" + toQString(run->getText(true)).toStdString() + "]";
    }
    return out;
}

// Pixels of the mark's colour (FF7F7F) in what the control shows now.
int markPixels(QWidget* canvas) {
    const QImage shot = canvas->grab().toImage();
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == qRgb(0xFF, 0x7F, 0x7F))
                ++n;
    return n;
}

class EditorSpelling : public ::testing::Test {
protected:
    void SetUp() override {
        FLM_Preferences::Clear();
        // Closing a changed script asks: "Don't Save".
        setMessageSheetHandler([](const MessageSheetRequest&) { return 3; });
        SpellCheckUtilities::resetForTesting();
        QDir().mkpath(data.path());
        SpellCheckUtilities::setUserDictionary(FileReference(data.filePath("user.tlx")));
        SpellCheckUtilities::setIgnoreDictionary(FileReference(data.filePath("ignore.tlx")));
        MessageDialog::setResponderForTesting([this](const MessageDialog& d) {
            messages << d.message + " | " + d.explanation;
            return std::optional<MessageDialog::Result>(MessageDialog::Result::Action);
        });
        auto script = std::make_shared<clsScript>();
        script->ScriptManager = &manager;
        script->setTitle("Untitled 1");
        w = winScriptEditor::Create();
        w->setScript(script);
        script->Editor = w;
        manager.AddOpenScript(script);
        ASSERT_TRUE(testsupport::showActive(w));
    }
    void TearDown() override {
        if (w)
            w->close();
        if (other)
            other->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SpellCheckUtilities::resetForTesting();
        SpellCheckUtilities::setUserDictionary(FileReference());
        SpellCheckUtilities::setIgnoreDictionary(FileReference());
        MessageDialog::setResponderForTesting(nullptr);
        setMessageSheetHandler({});
        FLM_Preferences::Clear();
        EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    }
    // Another editor window of the same manager, shown.
    winScriptEditor* another(const QString& text) {
        auto script = std::make_shared<clsScript>();
        script->ScriptManager = &manager;
        script->setTitle("Untitled 2");
        other = winScriptEditor::Create();
        other->setScript(script);
        script->Editor = other;
        manager.AddOpenScript(script);
        other->setText(text);
        return other;
    }
    // The contextual menu of a right click at control point p, as the control builds it.
    QStringList menuAt(QPoint p) {
        menu = std::make_unique<QMenu>();
        w->ftcScript()->ConstructContextualMenuHandler(menu.get(), p.x(), p.y());
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << (a->isSeparator() ? "-" : a->text());
        return texts;
    }
    void choose(const QString& text) {
        for (QAction* a : menu->actions())
            if (a->text() == text) {
                w->ftcScript()->ContextualMenuActionHandler(a);
                return;
            }
        ADD_FAILURE() << "no menu item " << text.toStdString();
    }
    bool checked() {
        TelvaneMenuBar::Instance().UpdateMenus();
        return TelvaneMenuBar::Instance().Item("EditSpellCheck")->isChecked();
    }

    FixtureDictionary dictionary;
    QTemporaryDir data;
    clsScriptManager manager;
    QPointer<winScriptEditor> w;
    QPointer<winScriptEditor> other;
    std::unique_ptr<QMenu> menu;
    QStringList messages;
};

TEST_F(EditorSpelling, SpellCheckTwiceComesBack) {
    ASSERT_TRUE(w->ftcScript()->SpellCheckEnabled);
    ASSERT_EQ(w->tmrSpellCheck.mode(), Timer::Mode::Multiple);
    EXPECT_TRUE(checked());
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("EditSpellCheck"));
    EXPECT_FALSE(w->ftcScript()->SpellCheckEnabled);
    EXPECT_FALSE(FLM_Preferences::BooleanValue("SpellCheckEnabled", true));
    EXPECT_EQ(w->tmrSpellCheck.mode(), Timer::Mode::Off);
    EXPECT_FALSE(checked());
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("EditSpellCheck"));
    EXPECT_TRUE(w->ftcScript()->SpellCheckEnabled);
    EXPECT_TRUE(FLM_Preferences::BooleanValue("SpellCheckEnabled", false));
    EXPECT_EQ(w->tmrSpellCheck.mode(), Timer::Mode::Multiple);
    EXPECT_TRUE(w->tmrSpellCheck.isActive());
    EXPECT_TRUE(checked());
}

// The American dictionary judges Latin words only: Arabic, Hebrew and Chinese stay unmarked.
// Switched off, every mark of every open script goes at once.
TEST_F(EditorSpelling, TickMarksLatinAndSwitchOffClearsAtOnce) {
    w->setText(QString::fromUtf8("the cet sat \u0646\u0634\u0631\u0629 \u05E9\u05DC\u05D5\u05DD\r"
                                 "\u4ECA\u5929\u5929\u6C14\u5F88\u597D qwzzy"));
    FTDocument& doc = *w->getDoc();
    FTDocument& otherDoc = *another("cet on zat")->getDoc();
    w->tmrSpellCheck.trigger();
    // The pass runs on the document's own 1 ms timer, one paragraph a tick.
    testsupport::waitUntil([&] { return allMarks(doc) == "[cet] | [qwzzy]"; });
    EXPECT_EQ(allMarks(doc), "[cet] | [qwzzy]");
    other->ftcScript()->checkSpelling(false);
    ASSERT_EQ(allMarks(otherDoc), "[cet][zat]");
    w->ftcScript()->update(true, true, 0);
    ASSERT_GT(markPixels(w->ftcScriptCanvas), 0);
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("EditSpellCheck"));
    EXPECT_EQ(allMarks(doc), " | ");
    EXPECT_EQ(allMarks(otherDoc), "");
    EXPECT_EQ(markPixels(w->ftcScriptCanvas), 0);
}

TEST_F(EditorSpelling, RightClickOnAMarkedWordOffersItsSpelling) {
    w->setText("the cet sat");
    FTDocument& doc = *w->getDoc();
    w->tmrSpellCheck.trigger();
    testsupport::waitUntil([&] { return marks(doc) == "[cet]"; });
    EXPECT_EQ(marks(doc), "[cet]");
    doc.setInsertionPoint(0, 11, true); // the caret at the end, away from the word
    const QPoint on = testsupport::pointOnCharacter(doc, 300, 80, 5); // the "e" of "cet"
    ASSERT_GE(on.x(), 0);
    QStringList shown;
    const auto savedExec = FormattedTextCanvas::ExecMenu;
    FormattedTextCanvas::ExecMenu = [&shown](QMenu& menu, const QPoint&) -> QAction* {
        QAction* learn = nullptr;
        for (QAction* a : menu.actions()) {
            shown << (a->isSeparator() ? "-" : a->text());
            if (a->text() == "Learn Word")
                learn = a;
        }
        return learn;
    };
    // Through the window, as a mouse does it: the press opens the contextual menu.
    QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, w->ftcScriptCanvas->mapTo(w, on));
    FormattedTextCanvas::ExecMenu = savedExec;
    EXPECT_EQ(shown, (QStringList{"cat", "-", "Ignore", "Learn Word"}));
    testsupport::waitUntil([&] { return marks(doc) == ""; });
    EXPECT_EQ(marks(doc), "");
    EXPECT_EQ(toQString(doc.getText()), "the cet sat");
}

// Learn Word and Ignore take the word's marks away at once, in every paragraph of every
// open script, on the screen too; the other words keep theirs.
TEST_F(EditorSpelling, LearnAndIgnoreClearEveryMarkAtOnce) {
    w->setText("the cet zat\rzat cet sat");
    FTDocument& doc = *w->getDoc();
    FTDocument& otherDoc = *another("cet on zat")->getDoc();
    w->ftcScript()->checkSpelling(false);
    other->ftcScript()->checkSpelling(false);
    w->ftcScript()->update(true, true, 0);
    ASSERT_EQ(allMarks(doc), "[cet][zat] | [zat][cet]");
    ASSERT_EQ(allMarks(otherDoc), "[cet][zat]");
    ASSERT_GT(markPixels(w->ftcScriptCanvas), 0);

    const QPoint onCet = testsupport::pointOnCharacter(doc, 400, 100, 5);
    ASSERT_TRUE(menuAt(onCet).contains("Learn Word"));
    choose("Learn Word");
    EXPECT_EQ(allMarks(doc), "[zat] | [zat]");
    EXPECT_EQ(allMarks(otherDoc), "[zat]");

    const QPoint onZat = testsupport::pointOnCharacter(doc, 400, 100, 9);
    ASSERT_TRUE(menuAt(onZat).contains("Ignore"));
    choose("Ignore");
    EXPECT_EQ(allMarks(doc), " | ");
    EXPECT_EQ(allMarks(otherDoc), "");
    EXPECT_EQ(markPixels(w->ftcScriptCanvas), 0);
    EXPECT_EQ(toQString(doc.getText()), "the cet zat\rzat cet sat");
}

// Undo and Redo check again the paragraphs they touch: a word right again loses its mark,
// one wrong again gets it back, without waiting for the live tick.
TEST_F(EditorSpelling, UndoAndRedoRecheckWhatTheyTouch) {
    struct Row {
        const char* name;
        const char* text;
        int paragraph, offset;
        Qt::Key key;
        const char* edited;
        const char* marked;
        const char* undone;
    };
    const Row rows[] = {
        {"a letter typed into a word", "the cat", 0, 5, Qt::Key_X, "the cxat", "[cxat]", ""},
        {"two paragraphs joined", "the\rcat sat", 0, 3, Qt::Key_Delete, "thecat sat", "[thecat]", " | "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        w->setText(r.text);
        FTDocument& doc = *w->getDoc();
        w->ftcScriptCanvas->setFocus();
        doc.setInsertionPoint(r.paragraph, r.offset, true);
        QTest::keyClick(w->ftcScriptCanvas, r.key);
        ASSERT_EQ(toQString(doc.getText()), r.edited);
        w->ftcScript()->checkSpelling(false);
        ASSERT_EQ(allMarks(doc), r.marked);
        ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("EditUndo"));
        ASSERT_EQ(toQString(doc.getText()), r.text);
        EXPECT_EQ(allMarks(doc), r.undone);
        ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("EditRedo"));
        EXPECT_EQ(allMarks(doc), r.marked);
    }
}

// Only a word under the pointer offers its spelling: right of a line's end, above the first
// line and on a blank the editing menu comes, whatever word the caret is beside.
TEST_F(EditorSpelling, RightClickOffAWordShowsTheEditingMenu) {
    w->setText("cet zat");
    FTDocument& doc = *w->getDoc();
    w->ftcScript()->checkSpelling(false);
    const QPoint onC = testsupport::pointOnCharacter(doc, 400, 100, 0);
    const QPoint onBlank = testsupport::pointOnCharacter(doc, 400, 100, 3);
    ASSERT_GE(onC.x(), 0);
    ASSERT_EQ(menuAt(onC).first(), "cat") << "the word's own spelling menu";
    const QPoint points[] = {{900, onC.y()}, {900, 2}, {onC.x(), 2}, onBlank};
    for (const QPoint& p : points) {
        doc.setInsertionPoint(0, 2, true); // the caret inside a wrong word
        EXPECT_EQ(menuAt(p).first(), "Undo") << p.x() << ", " << p.y();
    }
}

TEST_F(EditorSpelling, FailingTickStopsLiveSpellingForGood) {
    // A control without its document: the tick's check fails.
    w->ftcScript()->close();
    EXPECT_THROW(w->tmrSpellCheck.trigger(), RuntimeException);
    EXPECT_FALSE(w->tmrSpellCheck.enabled());
    EXPECT_FALSE(w->tmrSpellCheck.isActive());
    // Activation and the switch set the mode only: the timer stays still.
    QWidget other;
    ASSERT_TRUE(testsupport::showActive(&other));
    EXPECT_EQ(w->tmrSpellCheck.mode(), Timer::Mode::Off);
    ASSERT_TRUE(testsupport::showActive(w));
    EXPECT_EQ(w->tmrSpellCheck.mode(), Timer::Mode::Multiple);
    EXPECT_FALSE(w->tmrSpellCheck.isActive());
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("EditSpellCheck"));
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("EditSpellCheck"));
    EXPECT_FALSE(w->tmrSpellCheck.isActive());
    w->tmrSpellCheck.setMode(Timer::Mode::Off);
}

// The whole program: start, learn a word from the contextual menu, quit; the next start
// accepts it from "user.tlx".
class LearnWordAcrossRuns : public ::testing::Test {
protected:
    void SetUp() override {
        closeAll();
        FLM_Preferences::Clear();
        QFile::remove(FLM_Preferences::FilePath());
        QDir(Telvane::UserDataFolder()).removeRecursively();
        SpellCheckUtilities::resetForTesting();
        Telvane::showSplashHook = [](winSplash&) {};
        setMessageSheetHandler([](const MessageSheetRequest&) { return 3; });
        Telvane::quitHook = [] {};
        FLM_clsBugReporter::errorMessageHook = [this](const QString& message, const QString&) {
            reports << message;
            return 1;
        };
        MessageDialog::setResponderForTesting([this](const MessageDialog& d) {
            reports << d.message;
            return std::optional<MessageDialog::Result>(MessageDialog::Result::Action);
        });
    }
    void TearDown() override {
        closeAll();
        app.reset();
        SpellCheckUtilities::resetForTesting();
        SpellCheckUtilities::setUserDictionary(FileReference());
        SpellCheckUtilities::setIgnoreDictionary(FileReference());
        MessageDialog::setResponderForTesting(nullptr);
        setMessageSheetHandler({});
        FLM_clsBugReporter::errorMessageHook = nullptr;
        Telvane::showSplashHook = [](winSplash& splash) { splash.ShowModal(); };
        QDir(Telvane::UserDataFolder()).removeRecursively();
        FLM_Preferences::Clear();
        QFile::remove(FLM_Preferences::FilePath());
    }
    static void closeAll() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() || qobject_cast<winScriptEditor*>(widget))
                widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Starts the program (no update check) and answers its one editor window.
    winScriptEditor* start() {
        app = testsupport::makeProgram();
        app->Open();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<winScriptEditor*>(widget); editor && editor->isVisible())
                return editor;
        return nullptr;
    }
    // Quits as the program does, then forgets what only the process kept.
    void quit() {
        closeAll();
        app->Close();
        app.reset();
        SpellCheckUtilities::resetForTesting();
    }
    // The contextual menu for a right click on character index, built by the control.
    QStringList menuAt(winScriptEditor* editor, int index) {
        editor->getDoc()->deselectAll();
        const QPoint p = testsupport::pointOnCharacter(*editor->getDoc(), 400, 100, index);
        EXPECT_GE(p.x(), 0) << "no point on character " << index;
        menu = std::make_unique<QMenu>();
        editor->ftcScript()->ConstructContextualMenuHandler(menu.get(), p.x(), p.y());
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text();
        return texts;
    }
    QAction* item(const QString& text) {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    FixtureDictionary dictionary;
    std::unique_ptr<Telvane> app;
    std::unique_ptr<QMenu> menu;
    QStringList reports;
};

TEST_F(LearnWordAcrossRuns, LearntWordSurvivesARestart) {
    winScriptEditor* first = start();
    ASSERT_NE(first, nullptr);
    first->setText("the cet sat");
    ASSERT_TRUE(menuAt(first, 5).contains("Learn Word"));
    first->ftcScript()->ContextualMenuActionHandler(item("Learn Word"));
    quit();
    QFile user(QDir(Telvane::UserDataFolder()).filePath("user.tlx"));
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    EXPECT_EQ(user.readAll(), "cet\n");
    user.close();
    EXPECT_TRUE(QFile::exists(QDir(Telvane::UserDataFolder()).filePath("ignore.tlx")));

    winScriptEditor* second = start();
    ASSERT_NE(second, nullptr);
    second->setText("the cet sat");
    EXPECT_EQ(menuAt(second, 5).first(), "Undo");
    EXPECT_TRUE(second->ftcScript()->SpellCheckParagraphHandler("the cet sat").empty());
    // A word never learnt is still flagged.
    EXPECT_EQ(second->ftcScript()->SpellCheckParagraphHandler("the qwzzy").size(), 1u);
    quit();
    EXPECT_TRUE(reports.isEmpty()) << reports.join(" | ").toStdString();
}

TEST_F(LearnWordAcrossRuns, QuitWithoutSpellingWritesNothing) {
    ASSERT_NE(start(), nullptr);
    quit();
    EXPECT_FALSE(QFile::exists(QDir(Telvane::UserDataFolder()).filePath("user.tlx")));
    EXPECT_FALSE(QFile::exists(QDir(Telvane::UserDataFolder()).filePath("ignore.tlx")));
}

} // namespace
