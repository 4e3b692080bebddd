// What an editor window puts on the screen and how windows stand: a loaded script drawn at once,
// every page printed, the logo and the frame as the X server holds them (read back from the
// screen, where left-over pixels show, unlike a fresh grab()), the toolbar's captions, and the
// front-to-back order that Bring All to Front and Quit go by.
#include "EditorWindowFixture.h"

#include "app/Telvane.h"
#include "app/TelvaneMenuBar.h"
#include "app/WindowMenuManager.h"
#include "editor/tools/cboFontComboBox.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/cCustomTabs.h"
#include "editor/window/clsEditorPictureButton.h"
#include "editor/window/clsScriptEditorToolbar.h"
#include "platform/ButtonMBS.h"
#include "common/SystemFonts.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/WindowList.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "support/Waiting.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// What the X server shows of widget now (after the pending paints).
QImage onScreen(QWidget* widget) {
    QApplication::processEvents();
    QApplication::processEvents();
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Dark pixels (each channel below 100) in a band of rows.
int darkPixels(const QImage& image, int top, int bottom) {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() < 100 && c.green() < 100 && c.blue() < 100;
        }
    return n;
}

// One bold 36-point line as engine XML, written by a scratch window's control.
QString boldLine() {
    static QString xml;
    if (xml.isEmpty()) {
        auto* scratch = winScriptEditor::Create();
        scratch->setText("Shown at once");
        scratch->ftcScript()->selectAll();
        scratch->ftcScript()->changeBoldStyle();
        scratch->ftcScript()->changeSize(36);
        xml = scratch->getXML();
        scratch->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return xml;
}

class EditorScreen : public BasicEditorWindowFixture<clsScriptManager> {
protected:
    void SetUp() override {
        BasicEditorWindowFixture::SetUp();
        // No blinking caret in the font box between two readings of the screen.
        flash = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    }
    void TearDown() override {
        QApplication::setCursorFlashTime(flash);
        BasicEditorWindowFixture::TearDown();
    }
    FileReference write(const QString& name, const QString& text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return FileReference(f.fileName());
    }
    QTemporaryDir dir;
    int flash = 0;
};

} // namespace

TEST_F(EditorScreen, OpenedScriptShowsItsTextAtOnce) {
    const FileReference file = write("shown.ol5s", boldLine());
    struct Row {
        const char* name;
        std::function<winScriptEditor*()> load;
    };
    const Row rows[] = {
        {"new window",
         [&] {
             auto script = std::make_shared<clsScript>();
             script->ScriptManager = &manager;
             EXPECT_TRUE(script->OnOpen(file));
             scripts.push_back(script);
             windows.push_back(script->Editor.data());
             return script->Editor.data();
         }},
        {"reused window, the focus in the font box",
         [&] {
             winScriptEditor* w = open();
             w->cboFont->setFocus();
             QApplication::processEvents();
             EXPECT_TRUE(scripts.back()->OnOpen(file));
             return w;
         }},
    };
    for (const Row& r : rows) {
        winScriptEditor* w = r.load();
        ASSERT_TRUE(w) << r.name;
        ASSERT_TRUE(testsupport::showActive(w)) << r.name;
        // The window that shows the file takes the keyboard into its text.
        EXPECT_TRUE(w->ftcScriptCanvas->hasFocus()) << r.name;
        // A 36-point line: dark pixels in the top 60 rows of the text area.
        EXPECT_GT(darkPixels(onScreen(w->ftcScriptCanvas), 0, 60), 100) << r.name;
        w->close();
    }
}

TEST_F(EditorScreen, PrintCommandPrintsEveryPage) {
    // Printing takes the application's page setup.
    Telvane app;
    app.Register(false);
    winScriptEditor* w = open();
    // Forty paragraphs of two 24-point lines: three pages of A4.
    QStringList paragraphs;
    for (int i = 1; i <= 40; ++i)
        paragraphs << QString("Paragraph %1 runs on for a while so that it fills a line and a little more.").arg(i);
    w->setText(paragraphs.join('\n'));
    w->ftcScript()->selectAll();
    w->ftcScript()->changeSize(24);
    const QString pdf = dir.filePath("all.pdf");
    winScriptEditor::printDialog = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPrintRange(QPrinter::AllPages); // what the dialog's "All" gives
        printer.setFromTo(0, 0);
        return true;
    };
    ASSERT_TRUE(TelvaneMenuBar::Instance().Dispatch("FilePrint"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    const qsizetype pages = data.count("/Type /Page") - data.count("/Type /Pages");
    EXPECT_EQ(pages, 3);
}

TEST_F(EditorScreen, LogoStandsOnTheWindowsBackground) {
    winScriptEditor* w = open();
    const QColor background = w->Content()->palette().color(QPalette::Window);
    // The logo's top-left corner is transparent.
    auto corner = [&] { return onScreen(w->cvLogo).pixelColor(0, 0); };
    EXPECT_EQ(corner(), background) << "a new window";
    resizeContent(w, 1200, 600);
    w->cvLogo->repaint();
    EXPECT_EQ(corner(), background) << "after a resize";
    w->ToggleToolbar();
    w->ToggleToolbar();
    EXPECT_EQ(corner(), background) << "after the toolbar came and went";
}

TEST_F(EditorScreen, ToolbarToggleLeavesNoOldFrame) {
    winScriptEditor* w = open();
    auto settled = [&] {
        w->Content()->repaint();
        for (QWidget* child : w->Content()->findChildren<QWidget*>())
            child->repaint();
        return onScreen(w->Content());
    };
    for (const char* state : {"shown", "hidden again"}) {
        w->ToggleToolbar();
        // The interface update would change the toolbar's buttons between the two reads.
        w->UpdateUI();
        const QImage after = onScreen(w->Content());
        EXPECT_TRUE(after == settled()) << "toolbar " << state;
    }
}

TEST_F(EditorScreen, ToolbarCaptionsFitTheirButtons) {
    winScriptEditor* w = open();
    w->ToggleToolbar();
    Picture probe(1, 1);
    auto g = probe.graphics();
    clsToolbar::SetCaptionStyle(*g);
    int previousEnd = 0;
    for (int i = 0; i < w->tbr->Count(); ++i) {
        const auto item = w->tbr->Item(i);
        if (item->eType == clsToolbarItem::Spacer)
            continue;
        const double width = g->stringWidth(item->sCaption);
        const double left = item->iLeft + item->iWidth / 2.0 - width / 2;
        EXPECT_GE(left, item->iLeft) << item->sCaption.toStdString();
        EXPECT_LE(left + width, item->iLeft + item->iWidth) << item->sCaption.toStdString();
        EXPECT_GE(item->iLeft, previousEnd) << item->sCaption.toStdString();
        previousEnd = item->iLeft + item->iWidth;
    }
}

namespace {

// The box of the pixels in area of image whose every channel is above 180: light text on the
// editor's darker grounds. Empty when there are none.
QRect lightInk(const QImage& image, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::min({c.red(), c.green(), c.blue()}) > 180)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The same box for text drawn in font, ink on ground, alone on a picture.
QRect referenceInk(const QString& text, const QFont& font, QColor ink, QColor ground) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() + 20, QImage::Format_RGB32);
    image.fill(ground);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(10, 10 + metrics.ascent(), text);
    p.end();
    return lightInk(image, image.rect());
}

} // namespace

TEST_F(EditorScreen, HomeCaptionsFitAtTheSystemFonts) {
    winScriptEditor* w = open();
    w->SetTabPanel(1);
    const QImage shown = w->Content()->grab().toImage();
    QFont bold = SystemFonts::System();
    bold.setBold(true);
    struct Row {
        QString text;
        QRect area; // the part of its control where the caption shows, window pixels
        QFont font;
        QColor ink, ground;
    };
    // The markup band shows above the swatches, left of its arrow.
    const QRect band = w->PlaceOf(w->btnColorArrow);
    std::vector<Row> rows = {{"MARKUP", QRect(band.left(), band.top(), 84, w->PlaceOf(w->cvColor1).top() - band.top()),
                              SystemFonts::SmallSystem(), QColor(230, 231, 232), QColor(0x50, 0x51, 0x53)}};
    const QRect strip = w->PlaceOf(w->ccTabMain);
    const char* tabs[] = {"File", "Home", "Prompter"};
    for (int tab = 0; tab < 3; ++tab) {
        int left = -1, right = -1;
        for (int x = 0; x < strip.width(); ++x)
            if (w->ccTabMain->TabAt(x) == tab) {
                left = left < 0 ? x : left;
                right = x;
            }
        rows.push_back({tabs[tab], QRect(strip.left() + left, strip.top(), right - left + 1, strip.height()), bold,
                        QColor(240, 240, 240), QColor(130, 150, 130)});
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text.toStdString());
        const QRect ink = lightInk(shown, r.area);
        const QRect expected = referenceInk(r.text, r.font, r.ink, r.ground);
        ASSERT_FALSE(ink.isEmpty());
        // Drawn whole at its font: as wide and as high as the text in that font, and clear of
        // every edge of where it shows.
        EXPECT_NEAR(ink.width(), expected.width(), 2);
        EXPECT_NEAR(ink.height(), expected.height(), 2);
        EXPECT_TRUE(r.area.adjusted(1, 1, -1, -1).contains(ink))
            << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    }
}

namespace {

// Three windows A, B, C, front to back; a prompt answers Cancel.
class WindowOrder : public BasicEditorWindowFixture<clsScriptManager> {
protected:
    void SetUp() override {
        BasicEditorWindowFixture::SetUp();
        answer = 2;
        c = open(true, "C");
        b = open(true, "B");
        a = open(true, "A");
        TelvaneMenuBar::Instance().Quit = [this] { ++quits; };
    }
    void TearDown() override {
        TelvaneMenuBar::Instance().Quit = [] { QCoreApplication::quit(); };
        BasicEditorWindowFixture::TearDown();
    }
    // Activates C, B, then A until the window list reads A, B, C (an activation the window
    // system reports late can put a window back in front).
    bool arrange() {
        int turns = 0;
        return testsupport::waitUntil([&] {
            if (turns++ % 100 == 0)
                for (winScriptEditor* w : {c.data(), b.data(), a.data()})
                    if (!testsupport::showActive(w))
                        return false;
            return front() == "ABC";
        });
    }
    QString front() const {
        QString out;
        for (QWidget* w : WindowList::windows())
            if (auto* e = qobject_cast<winScriptEditor*>(w); e && e->isVisible())
                out += e->Title();
        return out;
    }
    QPointer<winScriptEditor> a, b, c;
    int quits = 0;
};

} // namespace

TEST_F(WindowOrder, BringAllToFrontKeepsTheOrder) {
    ASSERT_TRUE(arrange()) << front().toStdString();
    TelvaneMenuBar::Instance().Item("WindowBringalltoFront")->trigger();
    ASSERT_TRUE(testsupport::waitActive(a));
    testsupport::waitUntil([this] { return front() == "ABC"; });
    EXPECT_EQ(front(), "ABC");
    EXPECT_TRUE(a->isActiveWindow());
}

TEST_F(WindowOrder, QuitAsksFrontToBack) {
    struct Row {
        const char* modified;
        const char* left; // open after Cancel on its prompt
    };
    const Row rows[] = {{"A", "ABC"}, {"B", "BC"}, {"C", "C"}};
    for (const Row& r : rows) {
        // Three windows, A in front.
        for (QPointer<winScriptEditor>* w : {&c, &b, &a})
            if (!*w || !(*w)->isVisible())
                *w = open(true, w == &a ? "A" : w == &b ? "B" : "C");
        ASSERT_TRUE(arrange()) << r.modified << ": " << front().toStdString();
        for (winScriptEditor* w : {a.data(), b.data(), c.data()})
            w->Script()->setModified(w->Title() == QLatin1String(r.modified));
        EXPECT_FALSE(TelvaneMenuBar::Instance().QuitApplication()) << r.modified;
        EXPECT_EQ(front(), r.left) << r.modified << " modified";
        EXPECT_EQ(quits, 0);
        for (QPointer<winScriptEditor>& w : windows)
            if (w && w->Script())
                w->Script()->setModified(false);
    }
}
