// Prompting from the editor: the preview, Prompt, the speed sliders and the end of prompting.
#include "PrompterPageFixture.h"

#include "common/mPreferences.h"

#include "platform/PagePanel.h"
#include "platform/Screens.h"
#include "platform/RuntimeException.h"
#include "prompter/engine/clsPrompterTimer.h"
#include "prompter/windows/clsPrompterSlider.h"
#include "prompter/windows/clsPrompterToolbar.h"
#include "prompter/windows/winPrompter.h"
#include "prompter/windows/winPrompterDirect.h"
#include "prompter/windows/winPrompterFullScreenDirect.h"
#include "textengine/document/FTInsertionOffset.h"
#include "support/Waiting.h"

namespace {

// A script whose prompter window fails while it is being shown, the first time only.
class FailingScript : public clsScript {
public:
    int failures = 1;
    void ShowPrompter() override {
        if (failures > 0) {
            --failures;
            throw NilObjectException(QStringLiteral("no screen"));
        }
        clsScript::ShowPrompter();
    }
};

ccScriptPrompter& containerOf(IPrompterWindow* window) {
    if (auto* direct = dynamic_cast<winPrompterDirect*>(window))
        return direct->ccPrompter();
    return dynamic_cast<winPrompter*>(window)->ccPrompter();
}

// The operator's move of a strip's speed slider to value.
void moveStripSlider(clsPrompter& engine, double value) {
    engine.Toolbar()->Slider()->setValue(value);
    engine.Toolbar()->ControlAction(clsPrompterToolbar::SpeedSlider);
}

} // namespace

using Prompting = PrompterPageFixture;

TEST_F(Prompting, PreviewMadeOncePerScriptOverTheFileArea) {
    ASSERT_TRUE(preview());
    EXPECT_TRUE(preview()->bMiniPrompter);
    EXPECT_EQ(preview()->parentWidget(), editor->ppMain->page(2));
    EXPECT_EQ(editor->PlaceOf(preview()), QRect(20, 150, 1025, 366));
    ccPrompterDirect* first = preview();
    editor->CreateMiniPrompter();
    editor->setScript(script);
    EXPECT_EQ(preview(), first);
    // It follows the window's size like the file panel.
    editor->resize(editor->width() + 100, editor->height() + 40);
    QApplication::processEvents();
    EXPECT_EQ(editor->PlaceOf(preview()), QRect(20, 150, 1125, 406));
    EXPECT_EQ(editor->Controls().size(), 60u) << "the preview is no layout control";
}

TEST_F(Prompting, PrompterTabAndActivationDisplayThePreview) {
    EXPECT_EQ(preview()->ccPrompter().Script(), nullptr);
    showPrompterPage();
    EXPECT_EQ(preview()->ccPrompter().Script(), script);
    EXPECT_TRUE(preview()->ccPrompter().PrompterTimer());
    mark();
    editor->SetTabPanel(1);
    EXPECT_EQ(refreshed(), "none") << "leaving the page";
    editor->SetTabPanel(2);
    EXPECT_EQ(refreshed(), "DisplayScript");
}

TEST_F(Prompting, ActivationWithThePrompterPageRedisplays) {
    showPrompterPage();
    QWidget other;
    other.resize(200, 100);
    ASSERT_TRUE(testsupport::showActive(&other));
    QApplication::processEvents();
    mark();
    ASSERT_TRUE(testsupport::showActive(editor));
    QApplication::processEvents();
    EXPECT_EQ(refreshed(), "DisplayScript");
    // On the Home page activation leaves the preview alone.
    editor->SetTabPanel(1);
    ASSERT_TRUE(testsupport::showActive(&other));
    mark();
    ASSERT_TRUE(testsupport::showActive(editor));
    QApplication::processEvents();
    EXPECT_EQ(refreshed(), "none");
}

TEST_F(Prompting, ClosedEditorLetsGoOfThePreview) {
    std::shared_ptr<clsScript> kept = script;
    ASSERT_TRUE(kept->MiniPrompter);
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(kept->MiniPrompter, nullptr);
}

TEST_F(Prompting, PromptTwiceMakesOneWindow) {
    showPrompterPage();
    editor->btnPrompt_Action();
    IPrompterWindow* window = script->Prompter;
    ASSERT_TRUE(dynamic_cast<winPrompterDirect*>(window));
    EXPECT_TRUE(dynamic_cast<QWidget*>(window)->isVisible());
    EXPECT_EQ(containerOf(window).Script(), script);
    EXPECT_FALSE(preview()->ccPrompter().PrompterTimer()) << "the preview stops while prompting";
    EXPECT_FALSE(preview()->ccPrompter().CopyReleased()) << "a window beside the preview leaves its copy";
    // Again: the same window to the front, not given the script again.
    containerOf(window).oPrompter().Speed = 0.3;
    editor->btnPrompt_Action();
    EXPECT_EQ(script->Prompter, window);
    EXPECT_DOUBLE_EQ(containerOf(window).oPrompter().Speed, 0.3);
    int prompters = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        prompters += dynamic_cast<IPrompterWindow*>(w) && w->isVisible();
    EXPECT_EQ(prompters, 1);
}

// Under a full-screen prompter the preview holds no copy of the script; shown again, it lays
// the script out again and shows the frame it showed.
TEST_F(Prompting, FullScreenPromptLetsThePreviewCopyGo) {
    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), true);
    showPrompterPage();
    clsPrompterDoc& copy = *preview()->ccPrompter().PrompterDoc();
    // Prompting ends as the operator ends it: the page shows the script again.
    editor->btnPrompt_Action();
    ASSERT_TRUE(dynamic_cast<winPrompterFullScreenDirect*>(script->Prompter));
    EXPECT_LE(copy.getParagraphCount(), 1);
    script->StopPrompting();
    showPrompterPage();
    EXPECT_FALSE(preview()->ccPrompter().CopyReleased());
    ASSERT_GT(copy.getParagraphCount(), 1);

    // The editor's interface pass brings its setting buttons to the preferences and shows the
    // preview anew at the caret for each one it changes. Caught up now, so that no later
    // pass moves the preview while this test looks at it.
    editor->UpdateUI();
    previewEngine().setPosition(70);
    preview()->Render();
    QApplication::processEvents();
    const QImage before = preview()->grab().toImage();
    editor->btnPrompt_Action();
    auto* window = dynamic_cast<winPrompterFullScreenDirect*>(script->Prompter);
    ASSERT_TRUE(window);
    ASSERT_TRUE(testsupport::waitActive(window));
    EXPECT_TRUE(preview()->ccPrompter().CopyReleased());
    EXPECT_LE(copy.getParagraphCount(), 1);
    // Drawn while covered, or given another width and back (its window resized), it stays
    // without a copy.
    preview()->Render();
    preview()->resize(preview()->width() + 40, preview()->height());
    preview()->resize(preview()->width() - 40, preview()->height());
    QApplication::processEvents();
    EXPECT_LE(copy.getParagraphCount(), 1);

    // The editor brought to the front over the prompter.
    ASSERT_TRUE(testsupport::showActive(editor));
    QApplication::processEvents();
    preview()->Render();
    QApplication::processEvents();
    EXPECT_FALSE(preview()->ccPrompter().CopyReleased());
    EXPECT_GT(copy.getParagraphCount(), 1);
    EXPECT_DOUBLE_EQ(previewEngine().Position(), 70);
    EXPECT_TRUE(preview()->grab().toImage() == before) << "the preview shows the frame it showed";
}

TEST_F(Prompting, OpenGLWindowFromTheEditor) {
    FLM_Preferences::SetBooleanValue(QStringLiteral("OpenGL"), true);
    // The test display's OpenGL is Mesa's software rasteriser.
    qputenv("ORLENTA_FORCE_GL", "1");
    editor->btnPrompt_Action();
    qunsetenv("ORLENTA_FORCE_GL");
    auto* window = dynamic_cast<winPrompter*>(script->Prompter);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ccPrompter().Script(), script);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(Prompting, EndOfPromptingRestartsThePreview) {
    showPrompterPage();
    editor->btnPrompt_Action();
    ASSERT_TRUE(script->Prompter);
    script->StopPrompting();
    QApplication::processEvents();
    EXPECT_EQ(script->Prompter, nullptr);
    EXPECT_EQ(editor->TabPanel(), 1);
    EXPECT_TRUE(preview()->ccPrompter().PrompterTimer());
}

TEST_F(Prompting, ScrollToOffsetPutsTheCaret) {
    FTDocument* doc = editor->getDoc();
    editor->ScrollToOffset(FTInsertionOffset(doc, 2, 5, false));
    EXPECT_EQ(doc->getInsertionOffset().paragraph, 2);
    EXPECT_EQ(doc->getInsertionOffset().offset, 5);
    // Ending without a position leaves the caret alone.
    script->OnPrompterClose(nullptr);
    EXPECT_EQ(doc->getInsertionOffset().paragraph, 2);
}

TEST_F(Prompting, FailingStartReportsOnceThenPromptWorks) {
    auto failing = std::make_shared<FailingScript>();
    editor = openEditor(failing);
    showPrompterPage();
    editor->btnPrompt_Action();
    QApplication::processEvents();
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(failing->Prompter, nullptr) << "the failed window is forgotten";
    EXPECT_TRUE(preview()->ccPrompter().PrompterTimer()) << "the preview runs again";
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<IPrompterWindow*>(w) && w->isVisible()) << "the failed window closed";
    editor->btnPrompt_Action();
    EXPECT_EQ(reports.size(), 1);
    ASSERT_TRUE(failing->Prompter);
    EXPECT_TRUE(dynamic_cast<QWidget*>(failing->Prompter)->isVisible());
}

TEST_F(Prompting, SliderEqualValuePassesNothing) {
    showPrompterPage();
    editor->btnPrompt_Action();
    clsPrompter& prompter = containerOf(script->Prompter).oPrompter();
    const double before = prompter.Speed;
    editor->ChangeSpeed(editor->ccMiniSlider1->Value());
    EXPECT_DOUBLE_EQ(prompter.Speed, before);
    // A user's move of the editor's slider reaches the preview and the prompter window.
    editor->ccMiniSlider1->setValue(4);
    EXPECT_DOUBLE_EQ(preview()->CurrentSpeed(), 4);
    EXPECT_DOUBLE_EQ(prompter.CurrentSpeed(), 4);
    EXPECT_DOUBLE_EQ(prompter.Speed, 0.8);
    // A disabled slider passes nothing on.
    editor->ccMiniSlider1->setEnabled(false);
    editor->ccMiniSlider1->setValue(1);
    EXPECT_DOUBLE_EQ(prompter.CurrentSpeed(), 4);
}

TEST_F(Prompting, StripSliderToMinusOneReachesEditorAndPreview) {
    showPrompterPage();
    editor->btnPrompt_Action();
    clsPrompter& prompter = containerOf(script->Prompter).oPrompter();
    moveStripSlider(prompter, -1);
    EXPECT_DOUBLE_EQ(prompter.Speed, -0.2);
    EXPECT_DOUBLE_EQ(editor->ccMiniSlider1->Value(), -1);
    EXPECT_DOUBLE_EQ(preview()->CurrentSpeed(), -1);
    // And the preview's strip the other way.
    moveStripSlider(previewEngine(), 3);
    EXPECT_DOUBLE_EQ(editor->ccMiniSlider1->Value(), 3);
    EXPECT_DOUBLE_EQ(prompter.CurrentSpeed(), 3);
    EXPECT_DOUBLE_EQ(prompter.Speed, 0.6);
}

TEST_F(Prompting, UpdateSpeedFollowsThePreviewsLastSpeed) {
    FLM_Preferences::SetDoubleValue(QStringLiteral("LastSpeed"), 0.5);
    showPrompterPage();
    editor->ccMiniSlider1->setValue(-2);
    preview()->DisplayScript(script, editor->getDoc());
    EXPECT_DOUBLE_EQ(preview()->CurrentSpeed(), 2.5);
    editor->UpdateSpeed();
    EXPECT_DOUBLE_EQ(editor->ccMiniSlider1->Value(), 2.5);
}

TEST_F(Prompting, FollowingThePreviewNeverMovesThePrompter) {
    FLM_Preferences::SetDoubleValue(QStringLiteral("LastSpeed"), 0.5);
    showPrompterPage();
    editor->btnPrompt_Action();
    clsPrompter& prompter = containerOf(script->Prompter).oPrompter();
    // The preview's strip shows another speed than the editor's slider, as after the engine
    // changed it itself (no user's move of a slider).
    previewEngine().Speed = 0.9;
    previewEngine().InitSpeedSlider();
    editor->UpdateSpeed();
    EXPECT_DOUBLE_EQ(editor->ccMiniSlider1->Value(), 4.5);
    EXPECT_DOUBLE_EQ(prompter.Speed, 0.5);
    EXPECT_DOUBLE_EQ(prompter.CurrentSpeed(), 2.5);
}

TEST_F(Prompting, MirrorToggleWhilePromptingKeepsPrompterSpeed) {
    FLM_Preferences::SetDoubleValue(QStringLiteral("LastSpeed"), 0.5);
    showPrompterPage();
    // The operator set the preview to 4 before prompting; the prompter starts at "LastSpeed".
    editor->ccMiniSlider1->setValue(4);
    editor->btnPrompt_Action();
    clsPrompter& prompter = containerOf(script->Prompter).oPrompter();
    ASSERT_DOUBLE_EQ(prompter.Speed, 0.5);
    ASSERT_TRUE(prompter.MirrorHorizontal);
    editor->btnHorizontal_Action();
    editor->UpdateSpeed();
    EXPECT_FALSE(prompter.MirrorHorizontal) << "the prompter window took the new mirror";
    EXPECT_DOUBLE_EQ(prompter.Speed, 0.5);
    EXPECT_DOUBLE_EQ(prompter.CurrentSpeed(), 2.5);
    EXPECT_DOUBLE_EQ(preview()->CurrentSpeed(), 4) << "the preview only draws while prompting";
    EXPECT_DOUBLE_EQ(editor->ccMiniSlider1->Value(), 4);
}

TEST_F(Prompting, WindowedPrompterOpensInsideItsScreen) {
    // A small screen under the editor, with a panel along its top; the primary elsewhere.
    const QPoint centre = editor->geometry().center();
    const QRect small(centre.x() - 350, centre.y() - 240, 700, 480);
    const QRect available = small.adjusted(0, 30, 0, 0);
    Screens::setForTesting(std::vector<ScreenInfo>{{QRect(4000, 0, 1920, 1080), QRect(4000, 0, 1920, 1080)},
                                                   {small, available}});
    struct Restore {
        ~Restore() {
            Screens::setForTesting(std::nullopt);
            qunsetenv("ORLENTA_FORCE_GL");
        }
    } restore;
    for (const bool openGL : {false, true}) {
        SCOPED_TRACE(openGL ? "OpenGL" : "picture");
        FLM_Preferences::SetBooleanValue(QStringLiteral("OpenGL"), openGL);
        // The test display's OpenGL is Mesa's software rasteriser: without the override the
        // OpenGL row would make the picture window again.
        if (openGL)
            qputenv("ORLENTA_FORCE_GL", "1");
        editor->btnPrompt_Action();
        qunsetenv("ORLENTA_FORCE_GL");
        auto* window = dynamic_cast<QWidget*>(script->Prompter);
        ASSERT_TRUE(window);
        EXPECT_STREQ(window->metaObject()->className(), openGL ? "winPrompter" : "winPrompterDirect");
        ASSERT_TRUE(testsupport::waitExposed(window));
        QApplication::processEvents();
        EXPECT_TRUE(available.contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
        script->StopPrompting();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
