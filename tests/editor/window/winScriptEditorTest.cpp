/*
 * Tests the editor window as a whole, mostly by opening it through the fixture and comparing what
 * can be seen from outside: places of controls, pixels, timers and captions. One table of stored
 * places with their locked edges feeds the layout test, which works out the expected rectangle for
 * each window size. Other tests follow the window through its life: reading preferences at
 * opening, becoming the manager's current editor, taking documents in, and asking about unsaved
 * changes when closed.
 */
#include "editor/window/winScriptEditor.h"

#include "EditorWindowFixture.h"
#include "common/FLM_Preferences.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptManager.h"
#include "editor/tools/ftcScriptEditor.h"
#include "common/clsPictureButton.h"
#include "editor/window/cCustomTabs.h"
#include "editor/window/ccScriptList.h"
#include "platform/WindowToolbarButton.h"
#include "editor/window/clsEditorPictureButton.h"
#include "editor/window/clsScriptEditorToolbar.h"
#include "platform/Application.h"
#include "platform/ButtonMBS.h"
#include "platform/FTScrollbar.h"
#include "platform/MessageSheet.h"
#include "platform/FileChooser.h"
#include "platform/PagePanel.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/Screens.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTTabStop.h"
#include "support/WindowTestSupport.h"

#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int L = EdgeLocks::Left, T = EdgeLocks::Top, R = EdgeLocks::Right, B = EdgeLocks::Bottom;

struct Place {
    const char* name;
    int left, top, width, height, edges;
};

// Every layout control that is a widget of its own, at the stored size after Open.
const Place kPlaces[] = {
    {"oScriptList", 1103, 73, 253, 453, T | R | B},
    {"cvLogo", 10, 5, 24, 24, L | T},
    {"cvStrikethrough", 1187, 680, 22, 22, L | T},
    {"ccTabMain", 10, 41, 1045, 32, L | T | R},
    {"ppMain", 10, 73, 1045, 453, L | T | R | B},
    {"ccMiniSlider1", 603, 86, 179, 46, L | T},
    {"btnChangeCaseArrow", 492, 97, 16, 16, L | T},
    {"oFileMenu", 20, 150, 1025, 366, L | T | R | B},
    {"btnCuePoint", 839, 89, 24, 24, L | T},
    {"btnReplace", 804, 89, 24, 24, L | T},
    {"btnFind", 780, 89, 24, 24, L | T},
    {"btnRedo", 746, 89, 24, 24, L | T},
    {"btnUndo", 722, 89, 24, 24, L | T},
    {"btnPaste", 688, 89, 24, 24, L | T},
    {"btnCut", 666, 89, 24, 24, L | T},
    {"btnCopy", 644, 89, 24, 24, L | T},
    {"btnIndent", 608, 89, 24, 24, L | T},
    {"btnAlignRight", 584, 89, 24, 24, L | T},
    {"btnAlignCenter", 560, 89, 24, 24, L | T},
    {"btnAlignLeft", 536, 89, 24, 24, L | T},
    {"btnUnderline", 446, 89, 24, 24, L | T},
    {"btnItalic", 422, 89, 24, 24, L | T},
    {"btnBold", 398, 89, 24, 24, L | T},
    {"btnColorArrow", 286, 73, 97, 24, L | T},
    {"cvColor4", 359, 90, 24, 24, L | T},
    {"cvColor3", 335, 90, 24, 24, L | T},
    {"cvColor2", 311, 90, 24, 24, L | T},
    {"cvColor1", 287, 90, 24, 24, L | T},
    {"cvColorDefault", 253, 90, 24, 24, L | T},
    {"cboFontSize", 183, 91, 58, 20, L | T},
    {"cboFont", 20, 91, 151, 20, L | T},
    {"ftcScript", 20, 150, 1025, 364, L | T | R | B},
    {"btnControlSettings", 787, 92, 24, 24, L | T},
    {"btnLooping", 476, 92, 24, 24, L | T},
    {"btnShowTimerArrow", 447, 101, 16, 16, L | T},
    {"btnShowTimer", 425, 93, 24, 24, L | T},
    {"btnDualScreen", 389, 93, 24, 24, L | T},
    {"btnFullScreen", 353, 93, 24, 24, L | T},
    {"btnHorizontal", 317, 93, 24, 24, L | T},
    {"btnVertical", 281, 92, 24, 24, L | T},
    {"btnCueShapeArrow", 217, 100, 16, 16, L | T},
    {"btnCueShape", 194, 92, 24, 24, L | T},
    {"btnLineSpacingArrow", 168, 100, 16, 16, L | T},
    {"btnLineSpacing", 146, 92, 24, 24, L | T},
    {"btnMarginArrow", 118, 100, 16, 16, L | T | B},
    {"btnMargins", 95, 92, 24, 24, L | T},
    {"btnPrompt", 20, 92, 24, 24, L | T},
    {"btnHelp", 988, 83, 24, 24, T | R},
    {"btnInfo", 1024, 83, 24, 24, T | R},
    {"btnChangeCase", 470, 89, 24, 24, L | T},
    {"lnHome", 10, 140, 1045, 1, L | T | R},
    {"lnPrompter", 10, 140, 1045, 1, L | T | R},
    {"btnFontScale", 512, 93, 24, 24, L | T},
    {"btnFontScaleArrow", 535, 101, 16, 16, L | T},
    {"lnFile", 10, 140, 1045, 1, L | T | R},
    {"btnCueColor", 245, 92, 24, 24, L | T},
    {"btnPrompterBackColor", 59, 92, 24, 24, L | T},
    {"btnDefaultFontColor", 563, 92, 24, 24, L | T},
    {"btnScriptList", 1060, 73, 24, 72, T | R},
};

// Works out where a control must be once the content is dw wider and dh higher. Locks on both
// sides stretch it, a lock on the right alone moves it, and otherwise it stays. With dw 130,
// ppMain grows from 1045 to 1175 wide, while btnScriptList moves from 1060 to 1190.
QRect expected(const Place& p, int dw, int dh) {
    QRect r(p.left, p.top, p.width, p.height);
    if ((p.edges & L) && (p.edges & R))
        r.setWidth(r.width() + dw);
    else if (p.edges & R)
        r.moveLeft(r.left() + dw);
    // The same choice for the height: with dh 70, oScriptList, locked at top and bottom, goes from
    // 453 to 523 high but keeps its top at 73.
    if ((p.edges & T) && (p.edges & B))
        r.setHeight(r.height() + dh);
    else if (p.edges & B)
        r.moveTop(r.top() + dh);
    return r;
}

std::string str(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).toStdString();
}

// An editor whose interface update can be made to fail.
class FailingEditor : public winScriptEditor {
public:
    bool fail = false;
    // Makes UpdateUI throw something the timer action does not handle, so it reaches the caller.
    // fail is tested first and wins when both are set.
    bool failOther = false;
    int passes = 0;
    void UpdateUI() override {
        ++passes;
        if (fail)
            throw NilObjectException(QStringLiteral("test"));
        if (failOther)
            throw std::logic_error("other");
    }
};

// Windows over the real script manager; the tests leave the script lists to it.
class EditorWindow : public BasicEditorWindowFixture<clsScriptManager> {
protected:
    EditorWindow() { refreshScriptList = false; }
    // The screens and the stand-by hook are static, so a value set by one test would otherwise
    // reach the next.
    void TearDown() override {
        BasicEditorWindowFixture::TearDown();
        Screens::setForTesting(std::nullopt);
        winScriptEditor::showStandBy = nullptr;
    }
    // The ASSERT returns from this helper only, so the calling test carries on after a missing
    // control.
    void checkPlaces(winScriptEditor* w, int dw, int dh, const char* when) {
        for (const Place& p : kPlaces) {
            QWidget* c = w->Control(QString::fromLatin1(p.name));
            ASSERT_TRUE(c) << p.name;
            EXPECT_EQ(str(w->PlaceOf(c)), str(expected(p, dw, dh))) << when << ": " << p.name;
        }
    }
};

TEST_F(EditorWindow, PlacesAtStoredSizeAndAfterResizes) {
    winScriptEditor* w = open();
    EXPECT_EQ(w->Content()->size(), QSize(1091, 547));
    EXPECT_EQ(w->Controls().size(), 60u);
    checkPlaces(w, 0, 0, "stored");
    resizeContent(w, 1091 + 130, 547 + 70);
    ASSERT_EQ(w->Content()->size(), QSize(1221, 617));
    checkPlaces(w, 130, 70, "grown");
    // Both values are below the minimum, so the content stops at 1091 by 64. That is 483 less than
    // the stored height and more than the whole 453 of ppMain.
    resizeContent(w, 600, 20);
    EXPECT_EQ(w->Content()->size(), QSize(1091, 64)) << "the minimum holds";
    // Returning to the stored size must give the stored places exactly. A layout that took heights
    // cut off at zero as its new base would come back too tall.
    resizeContent(w, 1091, 547);
    checkPlaces(w, 0, 0, "back from the minimum");
}

TEST_F(EditorWindow, CreationOrderIsStackingOrder) {
    winScriptEditor* w = open();
    const auto controls = w->Controls();
    const QStringList names = {"tbr", "oScriptList", "cvLogo", "cvStrikethrough", "ccTabMain", "ppMain"};
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(controls[static_cast<size_t>(i)].first, names[i]);
    EXPECT_EQ(controls.back().first, "btnScriptList");
    // A swatch lies above the lowest pixels of the colour arrow: a click there reaches it.
    QWidget* home = w->ppMain->page(1);
    EXPECT_EQ(home->childAt(w->cvColor1->geometry().center().x(), 94 - 73), w->cvColor1);
    EXPECT_EQ(home->childAt(300 - 10, 80 - 73), w->btnColorArrow);
    int swatchClicks = 0, arrowClicks = 0;
    w->cvColor1->Action = [&] { ++swatchClicks; };
    w->btnColorArrow->Action = [&](int, int) { ++arrowClicks; };
    // The click goes to the native window, so Qt itself picks the widget under the point. Sent
    // straight to a widget, it would skip the stacking order this test is about.
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                      w->Content()->mapTo(w, QPoint(300, 94)));
    EXPECT_EQ(swatchClicks, 1);
    EXPECT_EQ(arrowClicks, 0);
}

TEST_F(EditorWindow, FirstStatesOfTheWindow) {
    winScriptEditor* w = open();
    EXPECT_FALSE(w->tbr->isVisible());
    EXPECT_FALSE(w->oScriptList->isVisible());
    EXPECT_FALSE(w->cvStrikethrough->isVisible());
    EXPECT_EQ(w->PlaceOf(w->tbr).topLeft(), QPoint(0, 0)) << "the toolbar places itself at the top";
    EXPECT_EQ(w->PlaceOf(w->tbr).width(), 1091);
    EXPECT_EQ(w->ppMain->PanelCount(), 3);
    EXPECT_EQ(w->ccTabMain->TabCount(), 3);
    EXPECT_EQ(w->ccTabMain->Value(), 1);
    EXPECT_EQ(w->ppMain->Value(), 1);
    EXPECT_EQ(w->windowTitle(), "Untitled 1[*]");
    EXPECT_EQ(w->Content()->palette().color(QPalette::Window), QColor(0x50, 0x51, 0x53));
    EXPECT_EQ(w->cvColor1->toolTip(), "Markup color #1");
    EXPECT_EQ(w->btnMarginArrow->toolTip(), "Select your margin-width here");
    // The toolbar button is not among the named controls, so it is reached through its member. Its
    // right side is at 1057 + 24 = 1081, 10 short of the content's edge.
    EXPECT_EQ(w->Control("toolbarButton"), nullptr);
    EXPECT_TRUE(w->toolbarButton->isVisible());
    EXPECT_EQ(w->PlaceOf(w->toolbarButton), QRect(1057, 12, 24, 16));
}

TEST_F(EditorWindow, FrameAndSeparatorPixels) {
    winScriptEditor* w = open();
    const QImage content = w->Content()->grab().toImage();
    const QColor frame(0x87, 0x87, 0x87);
    EXPECT_EQ(content.pixelColor(10, 300), frame) << "left edge";
    // On the right and at the bottom the frame lies just outside ppMain, which covers x 10 to 1054
    // and y 73 to 525; hence 1055 here and 526 below.
    EXPECT_EQ(content.pixelColor(1055, 300), frame) << "right edge";
    EXPECT_EQ(content.pixelColor(500, 526), frame) << "bottom edge";
    EXPECT_EQ(content.pixelColor(10, 73), frame) << "up to the tab strip";
    EXPECT_NE(content.pixelColor(500, 73), frame) << "the top stays open";
    EXPECT_EQ(content.pixelColor(500, 140), frame) << "Home separator";
    for (int page : {0, 2}) {
        w->SetTabPanel(page);
        EXPECT_EQ(w->Content()->grab().toImage().pixelColor(700, 140), frame) << "page " << page;
    }
}

TEST_F(EditorWindow, TextControlSettings) {
    winScriptEditor* w = open();
    ftcScriptEditor* c = w->ftcScript();
    EXPECT_EQ(c->Mode, 2);
    EXPECT_EQ(c->DefaultFont(), "Arial");
    EXPECT_EQ(c->DefaultFontSize(), 12);
    EXPECT_EQ(c->DefaultTextColor, Color(0, 0, 0));
    EXPECT_DOUBLE_EQ(c->EditViewMargin, 0.1);
    EXPECT_DOUBLE_EQ(c->EditViewPrintMargin, 0.5);
    EXPECT_EQ(c->UndoLimit, 128);
    EXPECT_EQ(c->BackgroundColor, Color(0xA0, 0xAD, 0xCD));
    const auto& stops = w->getDoc()->getDefaultTabStops();
    ASSERT_GE(stops.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(stops[i]->getTabStop(), 0.5 * static_cast<double>(i + 1));
    EXPECT_TRUE(w->vScroll()->Visible());
    EXPECT_FALSE(w->hScroll()->Visible());
    ASSERT_TRUE(w->vScroll()->widget());
    EXPECT_TRUE(w->vScroll()->widget()->isVisible());
    // Any change of the text marks the script modified.
    EXPECT_FALSE(w->Script()->Modified());
    w->ftcScriptCanvas->setFocus();
    QTest::keyClicks(w->ftcScriptCanvas, "Hi");
    EXPECT_TRUE(w->Script()->Modified());
    EXPECT_TRUE(w->isWindowModified());
}

TEST_F(EditorWindow, FirstRunSpellingAndMarkupSwatches) {
    winScriptEditor* w = open();
    EXPECT_TRUE(w->ftcScript()->SpellCheckEnabled);
    EXPECT_TRUE(w->tmrSpellCheck.isActive());
    EXPECT_EQ(w->tmrSpellCheck.period(), 2000);
    const std::vector<Color> markup = {Color(255, 0, 0), Color(0, 0, 0), Color(0, 255, 0), Color(255, 255, 0)};
    EXPECT_EQ(w->MarkupColors(), markup);
    clsEditorPictureButton* swatches[] = {w->cvColor1, w->cvColor2, w->cvColor3, w->cvColor4};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(testsupport::pixelOf(swatches[i], 12, 12), markup[i].toQColor()) << i;
    EXPECT_EQ(testsupport::pixelOf(w->cvColorDefault, 12, 12), QColor(0, 0, 0));
}

TEST_F(EditorWindow, StoredSettingsAtOpening) {
    // The settings have to be stored before open(), as the window picks them up while opening.
    // Markup2 is the second colour and so has index 1 in MarkupColors().
    FLM_Preferences::SetBooleanValue("SpellCheckEnabled", false);
    FLM_Preferences::SetColorValue("Markup2", Color(1, 2, 3));
    winScriptEditor* w = open();
    EXPECT_FALSE(w->ftcScript()->SpellCheckEnabled);
    EXPECT_FALSE(w->tmrSpellCheck.isActive());
    EXPECT_EQ(w->MarkupColors()[1], Color(1, 2, 3));
}

TEST_F(EditorWindow, TimersAndCurrentEditorAcrossTwoWindows) {
    winScriptEditor* a = open();
    EXPECT_TRUE(a->tmrUpdateUI.isActive());
    EXPECT_EQ(a->tmrUpdateUI.mode(), Timer::Mode::Multiple);
    EXPECT_EQ(manager.GetCurrentEditor(), a);
    // Opening the second window makes it the current editor and stops both timers of the first, so
    // the two windows do not keep updating side by side.
    winScriptEditor* b = open();
    EXPECT_EQ(manager.GetCurrentEditor(), b);
    EXPECT_FALSE(a->tmrUpdateUI.isActive());
    EXPECT_FALSE(a->tmrSpellCheck.isActive());
    EXPECT_TRUE(b->tmrUpdateUI.isActive());
    // Deactivation keeps the current editor; only closing clears it.
    ASSERT_TRUE(testsupport::showActive(a));
    EXPECT_EQ(manager.GetCurrentEditor(), a);
    EXPECT_FALSE(b->tmrUpdateUI.isActive());
    // a is the current editor, so closing it leaves none, even though b is still open and its
    // script stays in the manager.
    a->close();
    EXPECT_EQ(manager.GetCurrentEditor(), nullptr);
    EXPECT_EQ(manager.ScriptList().ItemCount(), 1);
}

TEST_F(EditorWindow, UpdateFailuresSlowTheTimer) {
    // The window is built by hand because the failing class is needed. The failure is switched on
    // only after open() and show(), so both run with working updates.
    auto* w = new FailingEditor;
    windows.push_back(w);
    w->open();
    w->show();
    w->fail = true;
    // The action is called directly instead of waiting for the timer. A first failure sets 1500
    // ms, a second leaves it there, and the next good pass returns to 250.
    w->tmrUpdateUI_Action();
    EXPECT_EQ(w->tmrUpdateUI.period(), 1500);
    w->tmrUpdateUI_Action();
    EXPECT_EQ(w->tmrUpdateUI.period(), 1500);
    w->fail = false;
    w->tmrUpdateUI_Action();
    EXPECT_EQ(w->tmrUpdateUI.period(), 250);
    w->failOther = true;
    EXPECT_THROW(w->tmrUpdateUI_Action(), std::logic_error);
}

TEST_F(EditorWindow, ClosePromptTable) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/saved.ol5s";
    // One way of closing and its outcome. button is the answer given to the sheet: 1 for the
    // action button, 2 for Cancel, 3 for Don't Save. Where no sheet is expected, the value must
    // have no effect.
    struct Row {
        const char* name;
        bool saved, modified;
        int button;
        bool cancelChooser;
        bool stays, prompted;
        // The expected caption has dots while the script has no file yet, because a file chooser
        // follows; it is empty where no sheet comes up.
        const char* action;
        bool quittingWithoutQuestions = false;
    };
    const Row rows[] = {
        {"unmodified new", false, false, 2, false, false, false, ""},
        {"unmodified saved", true, false, 2, false, false, false, ""},
        {"new, Save..., chooser cancelled", false, true, 1, true, true, true, "&Save..."},
        {"new, Cancel", false, true, 2, false, true, true, "&Save..."},
        {"new, Don't Save", false, true, 3, false, false, true, "&Save..."},
        {"new, Save..., file chosen", false, true, 1, false, false, true, "&Save..."},
        {"saved, Save", true, true, 1, false, false, true, "&Save"},
        {"saved, Cancel", true, true, 2, false, true, true, "&Save"},
        {"saved, Don't Save", true, true, 3, false, false, true, "&Save"},
        {"new, quit without questions", false, true, 2, false, false, false, "", true},
        {"saved, quit without questions", true, true, 1, false, false, false, "", true},
    };
    for (const Row& r : rows) {
        QFile::remove(path);
        winScriptEditor* w = open(false);
        std::shared_ptr<clsScript> s = w->Script();
        if (r.saved) {
            chosen = FileReference(path);
            ASSERT_TRUE(s->SaveAs()) << r.name;
        }
        // SaveAs has just written the file for the saved rows. It is removed again so that a file
        // found after the close can only come from the close itself.
        QFile::remove(path);
        w->setText("changed");
        s->setModified(r.modified);
        chosen = r.cancelChooser ? std::nullopt : std::optional<FileReference>(FileReference(path));
        sheets.clear();
        answer = r.button;
        QPointer<winScriptEditor> alive(w);
        // Taken before the close, since saving to a chosen file changes the title.
        const std::string title = s->Title().toStdString();
        Application::setQuittingWithoutQuestionsForTesting(r.quittingWithoutQuestions);
        w->close();
        Application::setQuittingWithoutQuestionsForTesting(false);
        // A closed window is deleted through a posted event, which is delivered here so that alive
        // is already null when it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(bool(alive), r.stays) << r.name;
        ASSERT_EQ(sheets.size(), r.prompted ? 1u : 0u) << r.name;
        if (r.prompted) {
            EXPECT_EQ(sheets[0].message.toStdString(), "Do you want to save your changes to \"" + title + "\"?") << r.name;
            EXPECT_EQ(sheets[0].explanation, "Your changes will be lost if you do not save.");
            EXPECT_EQ(sheets[0].actionCaption.toStdString(), r.action) << r.name;
            EXPECT_EQ(sheets[0].cancelCaption, "Cancel");
            EXPECT_EQ(sheets[0].alternateCaption, "&Don't Save");
            EXPECT_EQ(sheets[0].window, w) << r.name;
        }
        // A file is written only after a prompt answered with button 1 and a chooser not
        // cancelled. The last row has button 1 but no prompt, so it writes nothing.
        const bool written = r.prompted && r.button == 1 && !r.cancelChooser;
        EXPECT_EQ(QFile::exists(path), written) << r.name;
        if (r.stays) {
            EXPECT_TRUE(s->Modified()) << r.name;
        }
        // A window that stayed open is closed now. Clearing the flag first keeps the prompt from
        // coming up again.
        if (alive) {
            alive->Script()->setModified(false);
            alive->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EditorWindow, MovedOverTwoScreens) {
    // Two screens side by side, the second starting at x 1600. A window at x 100 or 150 is on
    // screen 0, at 1700 on screen 1.
    Screens::setForTesting(std::vector<ScreenInfo>{{QRect(0, 0, 1600, 1200), QRect(0, 0, 1600, 1200)},
                                                   {QRect(1600, 0, 1600, 1200), QRect(1600, 0, 1600, 1200)}});
    int calls = 0;
    winScriptEditor::showStandBy = [&](QWidget*) { ++calls; };
    winScriptEditor* w = open();
    w->move(100, 100);
    QApplication::processEvents();
    w->Moved();
    // Opening and the first placing may call the hook as well, so later counts are relative to
    // this one.
    const int start = calls;
    EXPECT_EQ(w->Screen(), 0);
    w->move(150, 120);
    w->Moved();
    EXPECT_EQ(calls, start) << "same screen";
    w->move(1700, 100);
    w->Moved();
    EXPECT_EQ(w->Screen(), 1);
    EXPECT_EQ(calls, start + 1);
    w->Moved();
    EXPECT_EQ(calls, start + 1);
    // The only screen is now far away from the window, which gives -1. That counts as a change
    // too, so the hook runs once more.
    Screens::setForTesting(std::vector<ScreenInfo>{{QRect(5000, 5000, 10, 10), QRect(5000, 5000, 10, 10)}});
    w->Moved();
    EXPECT_EQ(w->Screen(), -1);
    EXPECT_EQ(calls, start + 2);
}

TEST_F(EditorWindow, DocumentHandOff) {
    winScriptEditor* w = open(false);
    // An empty string leaves one empty paragraph and restarts the update.
    w->setXML("");
    EXPECT_EQ(w->getDoc()->getParagraphCount(), 1);
    EXPECT_EQ(w->tmrUpdateUI.mode(), Timer::Mode::Multiple);
    w->setText("one\ntwo");
    EXPECT_EQ(w->getDoc()->getParagraphCount(), 2);
    const QString xml = w->getXML();
    // Broken XML throws and leaves a document of one paragraph instead of the former two, with the
    // update timer off.
    EXPECT_THROW(w->setXML("<FTDocument><p"), XmlException);
    EXPECT_EQ(w->getDoc()->getParagraphCount(), 1);
    EXPECT_EQ(w->tmrUpdateUI.mode(), Timer::Mode::Off);
    // Holding updates is a state of the control that a successful setXML must leave as it was.
    // setInhibitUpdates returns the previous value, so passing false both reads the state and
    // clears it.
    for (bool held : {false, true}) {
        w->ftcScript()->setInhibitUpdates(held);
        w->setXML(xml);
        EXPECT_EQ(w->ftcScript()->setInhibitUpdates(false), held);
        EXPECT_THROW(w->setXML("<FTDocument><p"), XmlException);
        w->ftcScript()->setInhibitUpdates(held);
        EXPECT_EQ(w->ftcScript()->setInhibitUpdates(false), held);
    }
    w->setRTF("{\\rtf1 hello\\par}");
    EXPECT_EQ(w->tmrUpdateUI.mode(), Timer::Mode::Multiple);
    EXPECT_EQ(w->getDoc(), w->ftcScript()->getDoc());
    // Setting no script changes neither title nor script.
    const QString title = w->windowTitle();
    w->setScript(nullptr);
    EXPECT_EQ(w->Script(), nullptr);
    EXPECT_EQ(w->windowTitle(), title);
    w->setScript(scripts.back());
}

TEST_F(EditorWindow, SetTabPanelRange) {
    winScriptEditor* w = open(false);
    int changes = 0;
    // Setting Change replaces the handler that was there, so the counter calls ccTabMain_Change
    // itself.
    w->ccTabMain->Change = [&] {
        ++changes;
        w->ccTabMain_Change();
    };
    struct Row {
        int index, tab, changes;
    };
    // changes is a running total, starting from tab 1. The indexes -1 and 3 are out of range and
    // ignored, and asking for the current tab fires nothing; so 0 brings the total to 1, 2 to 2,
    // and the last 1 to 3.
    const Row rows[] = {{-1, 1, 0}, {1, 1, 0}, {0, 0, 1}, {2, 2, 2}, {3, 2, 2}, {1, 1, 3}};
    for (const Row& r : rows) {
        w->SetTabPanel(r.index);
        EXPECT_EQ(w->ccTabMain->Value(), r.tab) << r.index;
        EXPECT_EQ(w->ppMain->Value(), r.tab) << r.index;
        EXPECT_EQ(changes, r.changes) << r.index;
    }
}

TEST_F(EditorWindow, SelectAllGoesToTheEditorControl) {
    winScriptEditor* w = open();
    w->setText("some words");
    w->ftcScriptCanvas->setFocus();
    QApplication::processEvents();
    // The shortcut is typed into the canvas while the check looks at the document, so the key has
    // to arrive there as a real selection.
    QTest::keyClick(w->ftcScriptCanvas, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(w->getDoc()->isSelected(false));
}

} // namespace
