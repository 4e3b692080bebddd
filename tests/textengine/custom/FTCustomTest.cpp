// The custom object's painting and the local points it hands its subclass.
#include "../objects/ItemFixture.h"

#include "platform/Numbers.h"
#include "textengine/document/FTDocument.h"

#include <QCoreApplication>

#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "textengine/custom/FTCustom.h"
#include "textengine/custom/FTCustomTimer.h"

#include <memory>
#include <string>

namespace {

class FTCustomTest : public ItemFixture {};

TEST_F(FTCustomTest, OpenPaintsTheOriginalFromWhite) {
    FTCustom custom(&control, 2, 40, true);
    // The width asked for was 2, and it is raised to the minimum.
    ASSERT_EQ(custom.getOriginalPicture()->width(), 3);  // at least 3 pixels a side
    int opened = 0;
    custom.Open = [&] { ++opened; };
    custom.Paint = [&](Graphics& g, bool printing, double scale) {
        EXPECT_FALSE(printing);
        EXPECT_DOUBLE_EQ(scale, 1);
        g.setForeColor(Color(0, 128, 0));
        g.fillRect(0, 0, 1, 1);
    };
    // A pixel planted outside the area that Paint fills. It must be white after open(), which
    // shows that painting starts from a cleared picture and not from the old contents.
    custom.getOriginalPicture()->setPixel(2, 2, Color(9, 9, 9));
    custom.open();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(custom.getOriginalPicture()->pixel(0, 0), Color(0, 128, 0));
    EXPECT_EQ(custom.getOriginalPicture()->pixel(2, 2), Color::white());
}

TEST_F(FTCustomTest, MouseEventsGetPointsRelativeToThePicture) {
    FTCustom custom(&control, 30, 20, true);
    auto canvas = std::make_shared<Picture>(200, 200);
    // Drawn with its left edge at 50 and its bottom on the baseline 100: top-left (50, 80).
    custom.drawForeground(*canvas->graphics(), 0, 50, 100, 0, 200, 0, 0, false, 1);
    int lx = -1;
    int ly = -1;
    custom.MouseDown = [&](int x, int y) { lx = x, ly = y; };
    // 55 - 50 = 5 and 85 - 80 = 5: the top comes from the baseline 100 less the height 20.
    custom.callMouseDown(55, 85);
    EXPECT_EQ(lx, 5);
    EXPECT_EQ(ly, 5);
    // The hook answers true only for the expected point and deltas, so a true result shows that
    // both arrived and that the answer was passed back. The point (50, 100) becomes (0, 20).
    custom.MouseWheel = [&](int x, int y, int dx, int dy) { return x == 0 && y == 20 && dx == 1 && dy == -2; };
    EXPECT_TRUE(custom.callMouseWheel(50, 100, 1, -2));
}

TEST_F(FTCustomTest, PrintingPaintsAFreshSheetAtThePrintSize) {
    FTCustom custom(&control, 30, 20, true);
    int sheetWidth = 0;
    bool printed = false;
    custom.Paint = [&](Graphics& g, bool printing, double) {
        printed = printing;
        // The width is taken inside Paint because the sheet exists only for this printing: 30 * 2
        // = 60, where the object's own picture is 30 wide.
        sheetWidth = g.width();
        g.setForeColor(Color(0, 0, 200));
        g.fillRect(0, 0, g.width(), g.height());
    };
    auto page = std::make_shared<Picture>(100, 100);
    custom.drawForeground(*page->graphics(), 0, 10, 50, 0, 100, 0, 0, true, 2);
    EXPECT_TRUE(printed);
    EXPECT_EQ(sheetWidth, 60);
    // The print is 60 by 40 with its left edge at 10, so it covers columns 10..69. Two opposite
    // corners and the first column beyond fix its place and width.
    EXPECT_EQ(page->pixel(10, 10), Color(0, 0, 200));  // bottom on the baseline: rows 10..49
    EXPECT_EQ(page->pixel(69, 49), Color(0, 0, 200));
    EXPECT_EQ(page->pixel(70, 49), Color::white());
}

// Records what the object hears, as "Name(x,y)" words.
struct Recorder {
    std::string log;
    void add(const std::string& word) { log += (log.empty() ? "" : " ") + word; }
    // The hooks keep a pointer to this recorder, so it must stay where it is and live for as long
    // as the object may call them.
    void attach(FTCustom& c) {
        c.MouseDown = [this](int x, int y) { add(pt("Down", x, y)); };
        // The drag is recorded but answered with false, so the object does not claim it.
        c.MouseDrag = [this](int x, int y) {
            add(pt("Drag", x, y));
            return false;
        };
        c.MouseMove = [this](int x, int y) { add(pt("Move", x, y)); };
        c.MouseUp = [this](int x, int y) { add(pt("Up", x, y)); };
        c.MouseEnter = [this] { add("Enter"); };
        c.MouseExit = [this] { add("Exit"); };
    }
    static std::string pt(const char* name, int x, int y) {
        return std::string(name) + "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
};

TEST_F(FTCustomTest, UnhandledObjectIsWhiteAndConsumesNothing) {
    FTCustom custom(&control, 20, 10, true);
    custom.getOriginalPicture()->setPixel(1, 1, Color(0, 0, 0));
    custom.open();
    // Without a Paint hook the picture is still cleared, so the black pixel set before open() is
    // gone.
    EXPECT_EQ(custom.getOriginalPicture()->pixel(1, 1), Color::white());
    EXPECT_FALSE(custom.callKeyDown(QStringLiteral("a")));
    EXPECT_FALSE(custom.callMouseDrag(1, 1));
    EXPECT_FALSE(custom.callMouseWheel(1, 1, 0, 1));
    EXPECT_FALSE(custom.callSaveXML());
    custom.callGotFocus();
    // The idle timer depends on a GotFocus hook giving a period. With no hook, focus starts
    // nothing.
    EXPECT_FALSE(custom.getIdleTimer());
    custom.callDropObject(nullptr, 1);  // no handler: nothing happens
    EXPECT_EQ(custom.callKeyDown(QString()), false);
}

TEST_F(FTCustomTest, SavedAsAPictureWithPixelsUnlessItWritesItsOwn) {
    FTCustom custom(&control, 4, 3, true);
    custom.Paint = [](Graphics& g, bool, double) {
        g.setForeColor(Color(255, 0, 0));
        g.fillRect(0, 0, 1, 1);
    };
    custom.open();
    auto parent = XmlElement::create(QStringLiteral("p"));
    custom.getXML(parent.get());
    // The parent owns the element, so this pointer stays valid while a second child is added
    // behind it.
    XmlElement* plain = parent->firstChild();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->name(), "FTPicture");
    // "/wAA" is the base64 of the bytes FF 00 00, so the pixel data begins with the first pixel,
    // red channel first.
    EXPECT_TRUE(plain->attribute("d").startsWith("/wAA")) << "red first pixel";
    custom.SaveXML = [] { return XmlElement::create(QStringLiteral("Own")); };
    custom.getXML(parent.get());
    XmlElement* own = plain->nextSibling();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->name(), "Own");
    EXPECT_EQ(own->attribute("d"), "");
    // The hook returned a bare element, so the size was added to it afterwards. Pixels are not
    // added: an object that writes its own element must store what it needs to paint itself again.
    EXPECT_EQ(own->attribute("w"), "4");
}

TEST_F(FTCustomTest, IdleTicksFollowTheAnswersUntilFocusIsLost) {
    // Held by pointer so that the object can be destroyed in the middle of the test, with its
    // timer running.
    auto custom = std::make_unique<FTCustom>(&control, 20, 10, true);
    int ticks = 0;
    int answer = 0;
    custom->GotFocus = [] { return 250; };
    custom->Idle = [&] {
        ++ticks;
        return answer;
    };
    custom->callGotFocus();
    // The object owns the timer, so this pointer is of no use once callLostFocus() has removed it.
    FTCustomTimer* timer = custom->getIdleTimer();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->period(), 250);
    EXPECT_EQ(timer->mode(), Timer::Mode::Multiple);
    EXPECT_TRUE(timer->isActive());
    // Runs one tick directly, so the test neither waits nor depends on the clock.
    timer->trigger();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer->period(), 250) << "0 keeps the period";
    answer = 1000;
    timer->trigger();
    EXPECT_EQ(timer->period(), 1000);
    // A negative answer is treated like 0: period and mode stay as they were, and the ticks go on
    // at 1000.
    answer = -5;
    timer->trigger();
    EXPECT_EQ(timer->period(), 1000);
    EXPECT_EQ(timer->mode(), Timer::Mode::Multiple);

    bool lost = false;
    // The state is read inside the hook because the order matters: timer and mouse state must
    // already be cleared when LostFocus is called, not only after it returns.
    custom->LostFocus = [&] { lost = custom->getIdleTimer() == nullptr && !custom->isMouseInsideControl(); };
    custom->callLostFocus();
    EXPECT_TRUE(lost);
    custom->callIdle();  // a tick without a timer changes nothing
    EXPECT_FALSE(custom->getIdleTimer());

    // An object that goes while its timer runs takes the timer with it.
    custom->callGotFocus();
    ASSERT_TRUE(custom->getIdleTimer());
    custom.reset();
    // Lets waiting events run now that the object is gone, so a tick left behind by its timer
    // would show up here.
    QCoreApplication::processEvents();
}

TEST_F(FTCustomTest, XmlObjectSeesOpenXmlScaleChangedOpenThenPaint) {
    XmlDocument xml = XmlDocument::fromText(QStringLiteral(R"(<Custom w="12" h="8" own="yes"/>)"));
    FTCustom custom(&control, xml.documentElement(), true);
    Recorder r;
    // The hooks are set after construction and still hear everything, because the constructor
    // raises none of these events; open() does, and is given the element again for OpenXML.
    custom.OpenXML = [&](XmlElement* e) { r.add("OpenXML:" + e->attribute("own").toStdString()); };
    custom.ScaleChanged = [&](Graphics& g) { r.add("ScaleChanged:" + std::to_string(g.width())); };
    custom.Open = [&] { r.add("Open"); };
    custom.Paint = [&](Graphics& g, bool printing, double scale) {
        r.add("Paint:" + std::to_string(g.width()) + (printing ? ":print" : "") + ":" + std::to_string(int(scale)));
    };
    custom.open(xml.documentElement());
    EXPECT_EQ(r.log, "OpenXML:yes ScaleChanged:12 Open Paint:12:1");
    // From here only updateContents() is recorded: it paints again without repeating the opening
    // events and asks the control for an update.
    r.log.clear();
    custom.updateContents();
    EXPECT_EQ(r.log, "Paint:12:1");
    EXPECT_GT(control.updateRequests, 0);
}

TEST_F(FTCustomTest, MovementRaisesEnterAndExitAtThePictureEdges) {
    control.Mode = 1;  // normal view at scale 1: control points are page points
    FTCustom custom(&control, 30, 20, true);
    auto canvas = std::make_shared<Picture>(200, 200);
    custom.drawForeground(*canvas->graphics(), 0, 50, 100, 0, 200, 0, 0, false, 1);  // top-left (50, 80)
    Recorder r;
    r.attach(custom);
    // 10 - 50 = -40 and 10 - 80 = -70. Move is raised outside the picture too, but with no Enter
    // or Exit, since the pointer was not inside before.
    custom.callMouseMovement(10, 10);
    // The local point (30, 20) equals the size of the picture and still counts as inside. One
    // pixel further, at 31, the pointer has left.
    custom.callMouseMovement(80, 100);  // exactly the right and bottom edges
    EXPECT_TRUE(custom.isMouseInsideControl());
    custom.callMouseMovement(81, 100);
    EXPECT_EQ(r.log, "Move(-40,-70) Enter Move(30,20) Exit Move(31,20)");
    int x = 81, y = 100;
    // Changes both variables in place and gives the same local point as the last Move.
    custom.convertToLocalCoordinates(x, y);
    EXPECT_EQ(x, 31);
    EXPECT_EQ(y, 20);
}

TEST_F(FTCustomTest, PageViewMovementOnAnotherPageRaisesNothing) {
    control.Mode = 0;
    FTCustom custom(&control, 30, 20, true);
    auto canvas = std::make_shared<Picture>(200, 200);
    custom.drawForeground(*canvas->graphics(), 0, 50, 100, 0, 200, 0, 0, false, 1);
    Recorder r;
    r.attach(custom);
    // The distance from the top of one page to the top of the next, gap included.
    const int pitch = truncateToInt(control.getDoc()->getPageHeightLength() + control.getDoc()->getPageSpace());
    // Measured from the top of its own page this point would be inside the picture, at local (10,
    // 10). Since the picture was drawn on page 0, not even Move is raised.
    custom.callMouseMovement(60, pitch + 90);
    EXPECT_EQ(r.log, "");
    custom.callMouseMovement(60, 90);
    EXPECT_EQ(r.log, "Enter Move(10,10)");
}

TEST_F(FTCustomTest, PressDragReleaseHookOrder) {
    control.Mode = 1;
    FTCustom custom(&control, 30, 20, true);
    auto canvas = std::make_shared<Picture>(200, 200);
    custom.drawForeground(*canvas->graphics(), 0, 50, 100, 0, 200, 0, 0, false, 1);
    Recorder r;
    r.attach(custom);
    // As the control routes them: the press to its target, each drag to the resize picture,
    // the release's pointer update, then the release to the target.
    custom.callMouseDown(55, 85);
    custom.callMouseDrag(56, 86);
    // 90 - 50 = 40 is beyond the width of 30, so this drag raises Exit. It is still delivered,
    // because a drag goes on outside the picture.
    custom.callMouseDrag(90, 86);
    custom.callMouseDrag(60, 90);
    // A movement alone adds Move without Drag, and no second Enter because the pointer was already
    // inside.
    custom.callMouseMovement(60, 90);
    custom.callMouseUp(60, 90);
    EXPECT_EQ(r.log,
              "Down(5,5) Enter Move(6,6) Drag(6,6) Exit Move(40,6) Drag(40,6) Enter Move(10,10) Drag(10,10) "
              "Move(10,10) Up(10,10)");
}

} // namespace
