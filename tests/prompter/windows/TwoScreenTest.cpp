// End to end on two screens: an X server of the test's own with two monitors (1920 x 1080 at
// 0, 0 and 1280 x 720 at 1920, 0); the windows are checked in child runs of this binary
// connected to it, since the test's own application stays on the shared display.
#include "DirectWindowFixture.h"
#include "CanvasOnScreen.h"
#include "PictureProbe.h"
#include "support/PrivateXServer.h"

#include "prompter/windows/clsPrompterToolbar.h"
#include "prompter/engine/clsDisplayContext.h"
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/windows/winPrompterFullScreen.h"
#include "prompter/windows/winPrompterFullScreenDirect.h"
#include "prompter/windows/winPrompterOpenGLScreen.h"
#include "prompter/windows/winPrompterStandby.h"
#include "prompter/windows/winPrompterTalentScreen.h"
#include "prompter/windows/winPrompterTalentScreenDirect.h"

#include "platform/SharedImages.h"
#include "prompter/engine/clsPrompterDoc.h"
#include "support/Waiting.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

namespace {
// Tells the two kinds of run apart: the parent sets it for its children, the parent test skips
// when it is set, and the child tests skip when it is not, so they don't run on the shared
// display.
const char* kChildVariable = "ORLENTA_TWO_SCREEN_CHILD";

// Runs a program on the given display and waits for it to end. The output, standard error merged
// in, is handed over on failure too, so a caller can show it.
bool run(const QString& program, const QStringList& args, const QString& display, QString* output = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool done = testsupport::waitForExit(p);
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    // The exit status is checked as well as the code, because Qt's exit code means nothing after a
    // crash.
    return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

TEST(TwoScreenPrompting, WindowsOnBothScreens) {
    // The children's filters already leave this test out; the skip also stops a run with the
    // variable set by hand from starting a server of its own.
    if (qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "the child run";
    const QString xrandr = QStandardPaths::findExecutable(QStringLiteral("xrandr"));
    // A machine without these tools skips the test and does not fail it.
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() || xrandr.isEmpty())
        GTEST_SKIP() << "Xvfb or xrandr missing";
    // One screen wide enough for both monitors side by side, 1920 + 1280 = 3200, and as high as
    // the taller one.
    PrivateXServer server(QStringLiteral("3200x1080x24"));
    ASSERT_FALSE(server.display().isEmpty()) << "the test's own X server gave no display number";
    const QString& display = server.display();
    // The form is pixels/millimetres for width and height, then the offset. 1920 pixels over 508
    // mm is 96 dots per inch, and the right monitor's 1280 over 339 comes to nearly the same. The
    // first monitor takes the server's output, named screen; the second has none to take.
    EXPECT_TRUE(run(xrandr, {"--setmonitor", "LEFT", "1920/508x1080/286+0+0", "screen"}, display));
    EXPECT_TRUE(run(xrandr, {"--setmonitor", "RIGHT", "1280/339x720/190+1920+0", "none"}, display));

    // The same two monitors at scale 1, then at device-pixel ratio 2.
    const struct {
        const char* filter;
        const char* scale;
        // Skipped tests also leave an exit code of 0, so the summary line has to show how many
        // really passed. A test added to either child class changes the number expected here.
        const char* passed;
    } runs[] = {{"TwoScreenChild.*", "1", "[  PASSED  ] 2 tests"}, {"TwoScreenScaledChild.*", "2", "[  PASSED  ] 1 test"}};
    for (const auto& r : runs) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Qt reads the scale factor when the application starts, so each scale needs a process of
        // its own.
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(r.scale));
        env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The link names the running binary whatever the current directory is.
        child.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                    {QStringLiteral("--gtest_filter=") + QString::fromLatin1(r.filter)});
        const bool finished = testsupport::waitForExit(child);
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_TRUE(finished && child.exitCode() == 0) << r.filter << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains(QString::fromLatin1(r.passed))) << r.filter << "\n" << output.toStdString();
    }
}

using canvasonscreen::onScreen;
using canvasonscreen::painted;

// The child tests skip in their bodies, after SetUp has run, so SetUp must also work in a process
// that has no second monitor.
class TwoScreenChild : public DirectWindowFixture {
protected:
    void SetUp() override {
        DirectWindowFixture::SetUp();
        // 200 x 150 at the prompting size, on the cue line as prompting starts.
        pictureprobe::putPicture(editor, 0, 24, 18);
    }
    // The picture's pixels on a frame, its left edge where the text column starts or, on a
    // mirrored frame, as far from the right edge.
    static void expectPicture(const QImage& frame, clsPrompter& engine, bool mirrored) {
        int count = 0;
        const QRect bounds = pictureprobe::blue(frame, count);
        // 200 * 150 * 95 / 100 is 28500 of the 30000 pixels, which leaves room for blended edges.
        EXPECT_GE(count, 200 * 150 * 95 / 100) << (mirrored ? "talent" : "operator");
        EXPECT_NEAR(bounds.width(), 200, 2);
        const int left = static_cast<int>(engine.LeftMarginWidth() + engine.Document()->getLeftMarginWidth());
        // Measures from the right edge when mirrored: a picture starting at column 100 of a 1280
        // wide frame ends, mirrored, at column 1179, and 1280 - 1 - 1179 gives 100 again.
        EXPECT_NEAR(mirrored ? frame.width() - 1 - bounds.right() : bounds.left(), left, 2);
    }
    // A frame that moved a pixel reaches both screens by the server's copy, neither window
    // painting it; the backing stores catch up, so an exposure shows it too.
    void expectFramesOnTheScreens(winPrompterFullScreenDirect& w, winPrompterTalentScreenDirect& talent) {
        // Asserted first, since the presented counts below rest on the shared memory path.
        ASSERT_TRUE(SharedImages::available()) << "a local X server shares memory";
        clsPrompter& engine = w.ccPrompter().oPrompter();
        clsPrompterCanvas& op = w.cvPrompter();
        clsPrompterCanvas& seen = talent.cvPrompter();
        // Earlier frames have been counted already, so the checks compare with these values and
        // not with zero.
        const int presented = op.FramesPresented(), presentedToTalent = seen.FramesPresented();
        engine.setPosition(engine.Position() + 1);
        // An advance of zero time takes up the new position without adding movement of its own.
        engine.AdvancePrompter(0);
        w.Render();
        EXPECT_EQ(op.FramesPresented(), presented + 1);
        EXPECT_EQ(seen.FramesPresented(), presentedToTalent + 1);
        EXPECT_TRUE(op.StoreBehind());
        EXPECT_EQ(onScreen(op), painted(op));
        EXPECT_EQ(onScreen(seen), painted(seen));

        // Frames stop: once caught up, a window over the prompter and gone leaves the frame.
        op.Settle();
        EXPECT_FALSE(op.StoreBehind());
        QWidget cover;
        cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        // Frameless, the cover takes exactly these 400 x 200 pixels, which lie inside the
        // operator's 1280 x 720 canvas.
        cover.setGeometry(300, 300, 400, 200);
        cover.show();
        ASSERT_TRUE(testsupport::waitExposed(&cover));
        cover.hide();
        // The exposure after hide() arrives through the event loop, so the screen may lag for a
        // moment. The wait's own result is dropped; the comparison after it decides.
        testsupport::waitUntil([&] { return onScreen(op) == painted(op); });
        EXPECT_EQ(onScreen(op), painted(op));
    }
};

TEST_F(TwoScreenChild, FullScreenPromptingAndStandby) {
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "runs inside TwoScreenPrompting.WindowsOnBothScreens";
    const std::vector<ScreenInfo> screens = Screens::list();
    // The size is asserted before the entries are read, as a single monitor would leave screens[1]
    // out of range.
    ASSERT_EQ(screens.size(), 2u);
    ASSERT_EQ(screens[0].bounds, QRect(0, 0, 1920, 1080));
    ASSERT_EQ(screens[1].bounds, QRect(1920, 0, 1280, 720));
    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), true);
    FLM_Preferences::SetBooleanValue(QStringLiteral("DualScreenMode"), true);
    // With two screens the mirroring falls on the talent's frame; the operator's stays plain, as
    // the picture checks below expect.
    FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), true);

    QWidget editorWindow;
    editorWindow.setGeometry(200, 150, 900, 600);
    editorWindow.show();
    ASSERT_TRUE(testsupport::waitExposed(&editorWindow));
    mPrompter::ShowStandBy(&editorWindow);
    winPrompterStandby* standby = mPrompter::StandBy();
    ASSERT_NE(standby, nullptr);
    ASSERT_TRUE(testsupport::waitExposed(standby));
    // The editor stands on the left monitor, so standby has to fill the right one.
    EXPECT_EQ(standby->geometry(), QRect(1920, 0, 1280, 720));
    EXPECT_EQ(standby->screen(), QGuiApplication::screens().value(1));

    auto* w = new winPrompterFullScreenDirect;
    // The prompter starts from the editor's corner, so its full screen belongs on the left monitor
    // and the talent window on the right.
    w->setTop(editorWindow.y());
    w->setLeft(editorWindow.x());
    w->DisplayScript(script, editor.getDoc());
    w->Show();
    w->PositionControls();
    winPrompterTalentScreenDirect* talent = w->TalentWindow();
    ASSERT_NE(talent, nullptr);
    ASSERT_TRUE(testsupport::waitExposed(w));
    ASSERT_TRUE(testsupport::waitExposed(talent));
    // Exposure alone doesn't prove the final size: the server's answers to the full-screen
    // requests can come later.
    testsupport::waitUntil([&] {
        return w->geometry() == QRect(0, 0, 1920, 1080) && talent->geometry() == QRect(1920, 0, 1280, 720);
    });
    EXPECT_EQ(w->geometry(), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(talent->geometry(), QRect(1920, 0, 1280, 720));
    // The operator's canvas has the talent screen's size, not that of its own 1920 x 1080 window,
    // so both canvases hold frames that can be compared pixel by pixel.
    EXPECT_EQ(w->cvPrompter().geometry(), QRect(0, 0, 1280, 720));
    EXPECT_EQ(talent->cvPrompter().geometry(), QRect(0, 0, 1280, 720));

    w->ccPrompter().StopAnimation();
    w->Render();
    const int strip = w->ccPrompter().oPrompter().Toolbar()->Height();
    const QImage op = w->cvPrompter().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage seen = talent->cvPrompter().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage back = seen.mirrored(true, false);
    // Turned back, the talent's frame must equal the operator's from the strip's lower edge down:
    // with a strip of 50, rows 50 to 719.
    EXPECT_EQ(back.copy(0, strip, 1280, 720 - strip), op.copy(0, strip, 1280, 720 - strip));
    // If the talent's frame carried the strip too, mirrored with the rest, these rows would be
    // equal; the difference shows that the strip is on one frame alone.
    EXPECT_NE(back.copy(0, 0, 1280, strip), op.copy(0, 0, 1280, strip));
    expectPicture(op, w->ccPrompter().oPrompter(), false);
    expectPicture(seen, w->ccPrompter().oPrompter(), true);
    expectFramesOnTheScreens(*w, *talent);
    w->Close();
}

namespace {
// The full-screen OpenGL prompter on the two monitors, the editor on the left one; ticks by hand.
winPrompterFullScreen* startOpenGL(const std::shared_ptr<clsScript>& script, FTDocument* document) {
    // The preferences are set before the window is made and shown, so it starts with both screens
    // and the mirroring in force.
    FLM_Preferences::SetBooleanValue(QStringLiteral("OpenGL"), true);
    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), true);
    FLM_Preferences::SetBooleanValue(QStringLiteral("DualScreenMode"), true);
    FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), true);
    auto* w = new winPrompterFullScreen;
    w->setLeft(100);
    w->setTop(100);
    w->DisplayScript(script, document);
    w->Show();
    w->PositionControls();
    // With the animation stopped, the engine advances when readBothSurfaces tells it to, and a
    // test knows which tick a frame came from.
    w->ccPrompter().StopAnimation();
    return w;
}

// Both surfaces' frames from one tick, read back before their swaps.
std::pair<QImage, QImage> readBothSurfaces(winPrompterFullScreen* w) {
    QImage output, talent;
    clsPrompterSurface* o = w->OutputWindow()->OpenGLSurface1();
    clsPrompterSurface* t = w->TalentWindow()->OpenGLSurface1();
    // A frame is read even when the tick shows nothing new.
    o->InvalidateFrame();
    t->InvalidateFrame();
    // Read before the swap, because the back buffer's content is undefined after it.
    o->BeforeSwap = [&] { output = o->readFramebuffer().convertToFormat(QImage::Format_RGB32); };
    t->BeforeSwap = [&] { talent = t->readFramebuffer().convertToFormat(QImage::Format_RGB32); };
    // One advance and then one render: both surfaces show the same position, so their frames can
    // be compared.
    w->AdvancePrompter(16);
    w->Render();
    // The callbacks hold references to this function's locals. Left in place, they would write to
    // dead images at the next swap.
    o->BeforeSwap = nullptr;
    t->BeforeSwap = nullptr;
    return {output, talent};
}
} // namespace

TEST_F(TwoScreenChild, OpenGLSurfacesFromOneTick) {
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "runs inside TwoScreenPrompting.WindowsOnBothScreens";
    ASSERT_EQ(Screens::list().size(), 2u);
    winPrompterFullScreen* w = startOpenGL(script, editor.getDoc());
    winPrompterOpenGLScreen* output = w->OutputWindow();
    winPrompterTalentScreen* talent = w->TalentWindow();
    ASSERT_TRUE(output && talent);
    ASSERT_TRUE(testsupport::waitExposed(output->OpenGLSurface1()));
    ASSERT_TRUE(testsupport::waitExposed(talent->OpenGLSurface1()));
    testsupport::waitUntil([&] {
        // The talent window lies one pixel inside its monitor on each side: 1920 + 1, 0 + 1, 1280
        // - 2 and 720 - 2. Its frame is still 1280 x 720, as checked further down.
        return output->geometry() == QRect(0, 0, 1920, 1080) && talent->geometry() == QRect(1921, 1, 1278, 718);
    });
    EXPECT_EQ(output->geometry(), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(talent->geometry(), QRect(1921, 1, 1278, 718));
    EXPECT_EQ(talent->screen(), QGuiApplication::screens().value(1));
    EXPECT_EQ(output->screen(), QGuiApplication::screens().value(0));
    clsPrompter& engine = w->ccPrompter().oPrompter();
    // The engine takes the talent monitor's size, neither the output window's 1920 x 1080 nor the
    // talent window's 1278 x 718.
    EXPECT_EQ(QSize(engine.Width, engine.Height), QSize(1280, 720));

    // The text moves during this test, so two surfaces drawn from different ticks would not match.
    engine.Resume();
    engine.Speed = 0.5;
    // This first pair is dropped: it fills the tile ring, and the second pair is the one compared.
    readBothSurfaces(w);
    const auto [op, seen] = readBothSurfaces(w);
    ASSERT_EQ(op.size(), QSize(1280, 720));
    ASSERT_EQ(seen.size(), QSize(1280, 720));
    const int strip = engine.Toolbar()->Height();
    const int left = static_cast<int>(engine.LeftMarginWidth());
    // The talent's frame turned back is the operator's (two columns over: both viewports sit at
    // x = 1), without the strip.
    const QImage back = seen.mirrored(true, false);
    // Frame column 100 lands on 101 for the operator. Mirrored it is 1179, drawn at 1180, and
    // turning back gives 1279 - 1180 = 99, two columns less. The width of 1276 - left ends the
    // operator's copy at column 1277, inside the frame.
    EXPECT_EQ(back.copy(left, strip, 1276 - left, 720 - strip), op.copy(left + 2, strip, 1276 - left, 720 - strip));
    EXPECT_NE(back.copy(0, 0, 1276, strip), op.copy(2, 0, 1276, strip));
    int text = 0;
    for (int y = strip; y < 720; y += 2)
        for (int x = left; x < 1280; x += 2)
            text += op.pixelColor(x, y) != op.pixelColor(5, 719);
    // Two blank frames would agree as well, so pixels unlike the one near the bottom left corner
    // are counted, at every second row and column.
    EXPECT_GT(text, 100) << "text on both";
    // The viewport's shift of one pixel falls within the tolerance of two, so the same check
    // serves here.
    expectPicture(op, engine, false);
    expectPicture(seen, engine, true);
    // Equal counts show that neither surface uploaded more tiles than the other.
    EXPECT_EQ(output->DisplayContext()->TileUploads, talent->DisplayContext()->TileUploads);
    w->Close();
    // Deletions put off with deleteLater are carried out now, before the fixture's script and
    // editor go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A suite of its own, since the parent's filter picks the tests for each scale by suite name.
class TwoScreenScaledChild : public DirectWindowFixture {};

// At device-pixel ratio 2 the monitors are 960 x 540 and 640 x 360 window pixels (Qt keeps
// each one's top-left where it was): the engine and both frames work at the talent screen's
// device pixels.
TEST_F(TwoScreenScaledChild, OpenGLSurfacesInDevicePixels) {
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "runs inside TwoScreenPrompting.WindowsOnBothScreens";
    const std::vector<ScreenInfo> screens = Screens::list();
    ASSERT_EQ(screens.size(), 2u);
    ASSERT_EQ(screens[0].bounds, QRect(0, 0, 960, 540));
    ASSERT_EQ(screens[1].bounds, QRect(1920, 0, 640, 360));
    winPrompterFullScreen* w = startOpenGL(script, editor.getDoc());
    winPrompterOpenGLScreen* output = w->OutputWindow();
    winPrompterTalentScreen* talent = w->TalentWindow();
    ASSERT_TRUE(output && talent);
    ASSERT_TRUE(testsupport::waitExposed(output->OpenGLSurface1()));
    ASSERT_TRUE(testsupport::waitExposed(talent->OpenGLSurface1()));
    ASSERT_DOUBLE_EQ(talent->devicePixelRatioF(), 2.0);
    clsPrompter& engine = w->ccPrompter().oPrompter();
    // The talent screen's 640 x 360 window pixels times the ratio of 2.
    EXPECT_EQ(QSize(w->PrompterWidth(), w->PrompterHeight()), QSize(1280, 720));
    EXPECT_EQ(QSize(engine.Width, engine.Height), QSize(1280, 720));
    EXPECT_EQ(talent->OpenGLSurface1()->size(), QSize(640, 360));
    EXPECT_EQ(output->OpenGLSurface1()->size(), QSize(640, 360));
    // One read is enough here: the frames' sizes are checked, not their content.
    const auto [op, seen] = readBothSurfaces(w);
    EXPECT_EQ(op.size(), QSize(1280, 720));
    EXPECT_EQ(seen.size(), QSize(1280, 720));
    // A press at window pixel (5, 100) is frame row 200: the cue band.
    QTest::mouseClick(talent->OpenGLSurface1(), Qt::LeftButton, {}, QPoint(5, 100));
    EXPECT_EQ(engine.CuePosition(), 200);
    w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
