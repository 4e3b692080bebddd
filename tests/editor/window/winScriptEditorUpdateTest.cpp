#include "EditorWindowFixture.h"

#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/ccScriptFileMenu.h"
#include "editor/window/clsEditorPictureButton.h"
#include "editor/window/clsScriptEditorToolbar.h"
#include "platform/PagePanel.h"
#include "platform/Flavours.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"
#include "support/PictureTestSupport.h"
#include "support/Waiting.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using testsupport::PaintCounter;

class InterfaceUpdate : public EditorWindowFixture {
protected:
    void SetUp() override {
        EditorWindowFixture::SetUp();
        w = open();
        QGuiApplication::clipboard()->clear();
    }
    // The enabled states the pass writes, as one readable line.
    std::string states() {
        clsScriptEditorToolbar* t = w->tbr;
        auto b = [](bool on) { return on ? '1' : '0'; };
        std::string s;
        s += "items copy/paste/cut/delete/undo/redo/save/saveAs/revert ";
        for (const auto& item : {t->tiCopy, t->tiPaste, t->tiCut, t->tiDelete, t->tiUndo, t->tiRedo, t->tiSave,
                                 t->tiSaveAs, t->tiRevert})
            s += b(item->Enabled());
        s += " | buttons copy/cut/paste/case/undo/redo ";
        for (auto* button : {w->btnCopy, w->btnCut, w->btnPaste, w->btnChangeCase, w->btnUndo, w->btnRedo})
            s += b(button->isEnabled());
        s += " | panel ";
        s += b(w->oFileMenu->IsSaveEnabled());
        s += b(w->oFileMenu->IsSaveAsEnabled());
        s += b(w->oFileMenu->IsRevertEnabled());
        return s;
    }
    void clipboard(const char* kind) {
        if (QString(kind) == "text") {
            QGuiApplication::clipboard()->setText("words");
        } else if (QString(kind) == "FTCx") {
            auto* data = new QMimeData;
            data->setData(Flavours::mimeTypes("FTCx").first(), "<FTDocument/>");
            QGuiApplication::clipboard()->setMimeData(data);
        } else {
            QGuiApplication::clipboard()->clear();
        }
    }
    winScriptEditor* w = nullptr;
};

TEST_F(InterfaceUpdate, StatesTable) {
    QTemporaryDir dir;
    struct Row {
        const char* name;
        bool select, readOnly, edit, undoIt;
        const char* clip;
        int file; // 0 never saved, 1 saved, 2 saved and modified
        const char* items;   // copy paste cut delete undo redo save saveAs revert
        const char* buttons; // copy cut paste case undo redo
        const char* panel;   // save saveAs revert
    };
    const Row rows[] = {
        {"nothing selected", false, false, false, false, "", 0, "000000110", "000000", "110"},
        {"selection", true, false, false, false, "", 0, "101100110", "110100", "110"},
        {"clipboard text", false, false, false, false, "text", 0, "010000110", "001000", "110"},
        {"clipboard FTCx", false, false, false, false, "FTCx", 0, "010000110", "001000", "110"},
        {"read-only, selection, text", true, true, false, false, "text", 0, "100000110", "100100", "110"},
        {"after an edit", false, false, true, false, "", 0, "000010110", "000010", "110"},
        {"after an undo", false, false, true, true, "", 0, "000001110", "000001", "110"},
        {"read-only after an edit", false, true, true, false, "", 0, "000000110", "000000", "110"},
        {"saved", false, false, false, false, "", 1, "000000010", "000000", "010"},
        {"saved and modified", false, false, false, false, "", 2, "000000111", "000000", "111"},
    };
    for (const Row& r : rows) {
        w->ftcScript()->setReadOnly(false);
        w->setText("one two three");
        w->Script()->setModified(false);
        if (r.edit) {
            // Typed, so that it is an undo step.
            w->ftcScriptCanvas->setFocus();
            QTest::keyClicks(w->ftcScriptCanvas, "x");
        }
        if (r.undoIt)
            w->ftcScript()->editUndoAction();
        if (r.select)
            w->ftcScript()->_EditSelectAll_Action();
        else
            w->getDoc()->deselectAll();
        if (r.file >= 1) {
            chosen = FileReference(dir.path() + "/" + r.name + ".ol5s");
            ASSERT_TRUE(w->Script()->SaveAs()) << r.name;
            w->Script()->setModified(r.file == 2);
        } else {
            w->Script()->setModified(false);
        }
        clipboard(r.clip);
        w->ftcScript()->setReadOnly(r.readOnly);
        w->UpdateUI();
        EXPECT_EQ(states(), std::string("items copy/paste/cut/delete/undo/redo/save/saveAs/revert ") + r.items +
                                " | buttons copy/cut/paste/case/undo/redo " + r.buttons + " | panel " + r.panel)
            << r.name;
        for (const auto& item : {w->tbr->tiPrompt, w->tbr->tiNew, w->tbr->tiOpen, w->tbr->tiPrint, w->tbr->tiFind})
            EXPECT_TRUE(item->Enabled()) << r.name << ": " << item->sCaption.toStdString();
        if (r.file >= 1) {
            // The next row starts from a new script again.
            auto fresh = std::make_shared<clsScript>();
            fresh->ScriptManager = &manager;
            fresh->setTitle("Untitled");
            fresh->Editor = w;
            w->setScript(fresh);
            scripts.push_back(fresh);
        }
    }
}

TEST_F(InterfaceUpdate, DisabledButtonsArePutUp) {
    w->setText("one two");
    w->getDoc()->deselectAll();
    for (auto* b : {w->btnCopy, w->btnCut, w->btnPaste, w->btnUndo, w->btnRedo, w->btnChangeCase})
        b->setValue(true);
    w->UpdateUI();
    for (auto* b : {w->btnCopy, w->btnCut, w->btnPaste, w->btnUndo, w->btnRedo}) {
        EXPECT_FALSE(b->isEnabled()) << b->toolTip().toStdString();
        EXPECT_FALSE(b->Value()) << b->toolTip().toStdString() << " is put up";
    }
    EXPECT_FALSE(w->btnChangeCase->isEnabled());
    EXPECT_TRUE(w->btnChangeCase->Value()) << "Change Case is disabled without being put up";
}

TEST_F(InterfaceUpdate, PrompterButtonsFollowThePreferences) {
    w->UpdateUI();
    struct Row {
        clsEditorPictureButton* button;
        bool down;
    };
    // No preferences file: the defaults.
    for (const Row& r : {Row{w->btnVertical, false}, Row{w->btnHorizontal, true}, Row{w->btnFullScreen, true},
                         Row{w->btnDualScreen, true}, Row{w->btnShowTimer, true}, Row{w->btnLooping, false}}) {
        EXPECT_EQ(r.button->Value(), r.down) << r.button->toolTip().toStdString();
        EXPECT_TRUE(r.button->isEnabled()) << r.button->toolTip().toStdString();
    }
    EXPECT_TRUE(w->btnShowTimerArrow->isEnabled());
    // A preference changed elsewhere shows within one pass; the arrow follows the timer.
    FLM_Preferences::SetBooleanValue("ShowTimer", false);
    FLM_Preferences::SetBooleanValue("VerticalMirror", true);
    FLM_Preferences::SetBooleanValue("DualScreenMode", false);
    w->SetTabPanel(2);
    w->UpdateUI();
    EXPECT_FALSE(w->btnShowTimer->Value());
    EXPECT_FALSE(w->btnShowTimerArrow->isEnabled());
    EXPECT_TRUE(w->btnShowTimer->isEnabled());
    EXPECT_TRUE(w->btnVertical->Value());
    EXPECT_FALSE(w->btnDualScreen->Value());
    FLM_Preferences::SetBooleanValue("ShowTimer", true);
    w->UpdateUI();
    EXPECT_TRUE(w->btnShowTimerArrow->isEnabled());
}

TEST_F(InterfaceUpdate, IndentButtonShowsTheFirstIndent) {
    w->setText("first\nsecond");
    w->UpdateUI();
    EXPECT_FALSE(w->btnIndent->Value());
    auto second = w->getDoc()->getParagraph(1);
    ASSERT_TRUE(second);
    auto attributes = second->getParagraphAttributes();
    attributes.firstIndent = 0.5;
    second->setParagraphAttributes(attributes);
    w->getDoc()->setInsertionPoint(1, 0, false);
    w->UpdateUI();
    EXPECT_TRUE(w->btnIndent->Value()) << "the caret's paragraph";
    w->getDoc()->setInsertionPoint(0, 0, false);
    w->UpdateUI();
    EXPECT_FALSE(w->btnIndent->Value());
    w->ftcScript()->_EditSelectAll_Action();
    w->UpdateUI();
    EXPECT_FALSE(w->btnIndent->Value()) << "the first selected paragraph decides";
}

TEST_F(InterfaceUpdate, IdlePassWritesAndPaintsNothing) {
    w->setText("one two");
    w->ftcScript()->_EditSelectAll_Action();
    clipboard("text");
    w->UpdateUI();
    QApplication::processEvents();
    PaintCounter counter;
    std::vector<QWidget*> watched = {w->tbr, w->oFileMenu};
    for (const auto& [name, control] : w->Controls())
        if (dynamic_cast<clsEditorPictureButton*>(control))
            watched.push_back(control);
    for (QWidget* c : watched)
        c->installEventFilter(&counter);
    const std::string before = states();
    w->ToggleToolbar(); // so the bar would paint too
    QApplication::processEvents();
    counter.paints = 0;
    for (int i = 0; i < 3; ++i)
        w->UpdateUI();
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(states(), before);
    for (QWidget* c : watched)
        c->removeEventFilter(&counter);
}

TEST_F(InterfaceUpdate, WithoutScriptNothingChanges) {
    w->UpdateUI();
    const std::string before = states();
    std::shared_ptr<clsScript> script = w->Script();
    w->setScript(nullptr);
    w->setText("words");
    w->ftcScript()->_EditSelectAll_Action();
    w->UpdateUI();
    EXPECT_EQ(states(), before);
    w->setScript(script);
    w->UpdateUI();
    EXPECT_TRUE(w->tbr->tiCopy->Enabled());
}

// The paste state follows the clipboard at the next tick: set here, cleared, taken by another
// program, and gone with it.
TEST_F(InterfaceUpdate, PasteFollowsTheClipboard) {
    w->setText("words");
    QClipboard& board = *QGuiApplication::clipboard();
    const auto tick = [this] {
        w->tmrUpdateUI.trigger();
        return std::string(w->btnPaste->isEnabled() ? "1" : "0") + (w->tbr->tiPaste->Enabled() ? "1" : "0");
    };
    EXPECT_EQ(tick(), "00");
    board.setText("x");
    EXPECT_EQ(tick(), "11") << "set here";
    board.clear();
    EXPECT_EQ(tick(), "00") << "cleared";
    QSignalSpy changed(&board, &QClipboard::changed);
    QProcess peer;
    peer.start(QStringLiteral(CLIPBOARD_PEER_PATH), {QStringLiteral("--own"), QStringLiteral("elsewhere")});
    ASSERT_TRUE(testsupport::waitForOutput(peer));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !changed.isEmpty(); })) << "the other program's entry was announced";
    EXPECT_EQ(tick(), "11") << "another program's text";
    changed.clear();
    peer.closeWriteChannel();
    ASSERT_TRUE(testsupport::waitForExit(peer));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !changed.isEmpty(); })) << "the owner's end was announced";
    EXPECT_EQ(tick(), "00") << "its owner ended";
}

TEST_F(InterfaceUpdate, TimerRunsThePass) {
    w->setText("words");
    w->ftcScript()->_EditSelectAll_Action();
    EXPECT_TRUE(w->tmrUpdateUI.isActive());
    w->tmrUpdateUI.trigger();
    EXPECT_TRUE(w->tbr->tiCopy->Enabled());
    EXPECT_EQ(w->tmrUpdateUI.period(), 250);
}

} // namespace
