/*
 * Prints small documents either into a real PDF through QPrinter or onto a Picture with a made-up
 * printer setup, and checks what comes out and what is left behind. The PDF tests read the
 * finished file back as bytes and search it for page objects or an image stream. The others hook
 * the control's PrePageDraw handler, which runs for each page in the middle of a print, so it can
 * record the page and scale, sample the temporary page metrics or throw. Text snapshots of the
 * document's settings, taken before and after, show that a print leaves them as they were.
 */
#include "DrawFixture.h"

#include "platform/Graphics.h"
#include "platform/RuntimeException.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {
// A 300-dpi printer: letter paper with a quarter inch (75 px) unprintable on every side
// except 50 px on the left.
FTPrinterSetup printer300() {
    FTPrinterSetup s;
    s.horizontalResolution = 300;
    s.pageWidth = 2550;
    s.pageHeight = 3300;
    // The offsets are negative: the paper's edge lies 50 px left of and 75 px above the printable
    // area's origin. In inches they are 50 / 300 and 75 / 300, the amounts the margins lose while
    // printing.
    s.pageLeft = -50;
    s.pageTop = -75;
    s.printableWidth = 2550 - 50 - 75;
    s.printableHeight = 3300 - 150;
    return s;
}
} // namespace

// Adds to the drawing fixture a document of known page count, a log of drawn pages and a one-line
// dump of the settings a print changes for its own use.
class FTDocumentPrintTest : public DrawFixture {
protected:
    // Three pages of 600-pixel paragraphs.
    void threePages() {
        for (int i = 0; i < 3; ++i)
            paragraph({picture(100, 600)});
        doc().setPageWidth(8.5);
        composeAndDraw(0, 400, 400);
        // A failed ASSERT returns from this helper only, so the calling test still runs on.
        ASSERT_EQ(doc().getNumberOfPages(), 3);
    }
    std::vector<std::string> printedPages;
    void recordPages() {
        // The handler captures the fixture and appends to printedPages, so a test that prints more
        // than once must clear the list between prints. QString::number keeps six significant
        // digits, which is why 300 / 72 is logged as 4.16667.
        control.PrePageDraw = [this](Graphics&, FTPage* page, bool printing, double scale) {
            printedPages.push_back(std::to_string(page->getAbsolutePage()) +
                                   (printing ? " print " : " screen ") +
                                   QString::number(scale).toStdString());
        };
    }
    // What printing must give back.
    std::string setupDump() {
        // One string lets a single comparison cover all nine values and shows them together on
        // failure. The last one tells only whether a printer setup is present.
        return QString("%1x%2 m %3 %4 %5 %6 s %7 inhibit %8 printer %9")
            .arg(doc().getPageWidth())
            .arg(doc().getPageHeight())
            .arg(doc().getLeftMargin())
            .arg(doc().getRightMargin())
            .arg(doc().getTopMargin())
            .arg(doc().getBottomMargin())
            .arg(control.getScale())
            .arg(control.inhibitUpdates)
            .arg(doc().getPrinterSetup() != nullptr)
            .toStdString();
    }
};

TEST_F(FTDocumentPrintTest, ThreePageDocumentGivesAThreePagePdf) {
    threePages();
    QTemporaryDir dir;
    const QString file = dir.filePath("out.pdf");
    {
        // The inner scope destroys the printer before the file is opened, so the PDF is complete
        // when it is read.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // Last page 99 is beyond the three pages and is cut back to the last one.
        doc().print(printer, 0, 99);
    }
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(pdf.readAll());
    // The class [^s] keeps the page tree's "/Type /Pages" node out of the count, leaving one match
    // for each page.
    EXPECT_EQ(text.count(QRegularExpression("/Type\\s*/Page[^s]")), 3);
}

TEST_F(FTDocumentPrintTest, PageRangesAreClampedAndDrawnAtThePrintScale) {
    struct Row {
        const char* name;
        int first;
        int last;
        std::vector<std::string> pages;
    };
    // Page numbers count from 0, so -3 to 99 becomes 0 to 2 in a three-page document. A range
    // whose end lies before its start is not swapped.
    const Row rows[] = {
        {"reversed range prints nothing", 2, 1, {}},
        {"clamped at both ends", -3, 99, {"0 print 4.16667", "1 print 4.16667", "2 print 4.16667"}},
        {"one page", 1, 1, {"1 print 4.16667"}},
    };
    threePages();
    // Installed after threePages has drawn on screen, so that drawing leaves no "screen" entries
    // in the log.
    recordPages();
    const std::string before = setupDump();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        printedPages.clear();
        Picture sheet(100, 100);
        Graphics g(sheet);
        doc().print(g, printer300(), r.first, r.last);
        EXPECT_EQ(printedPages, r.pages);
        EXPECT_EQ(setupDump(), before);
    }
}

TEST_F(FTDocumentPrintTest, MarginsLoseTheUnprintableStripWhilePrinting) {
    paragraph({run("a")});
    composeAndDraw(0, 400, 400);
    double left = 0, top = 0, pageWidth = 0;
    // The metrics are sampled inside the handler because they hold the printer's values only
    // during the print.
    control.PrePageDraw = [&](Graphics&, FTPage*, bool, double) {
        left = doc().getLeftMargin();
        top = doc().getTopMargin();
        pageWidth = doc().getPageWidth();
    };
    Picture sheet(10, 10);
    Graphics g(sheet);
    doc().print(g, printer300(), 0, 0);
    // The one-inch margin shrinks by the strip the printer cannot reach: 1 - 50 / 300 = 0.833 in
    // on the left, 1 - 75 / 300 = 0.75 in at the top. The page becomes the printable width, 2425 /
    // 300 = 8.083 in.
    EXPECT_DOUBLE_EQ(left, 1 - 50.0 / 300);
    EXPECT_DOUBLE_EQ(top, 1 - 75.0 / 300);
    EXPECT_DOUBLE_EQ(pageWidth, 2425.0 / 300);
    EXPECT_EQ(doc().getPrinterSetup(), nullptr);
}

// A draw handler that fails mid-print must not leave the printer's page in the document
// (it would be saved into the script) nor the control's updates suspended.
TEST_F(FTDocumentPrintTest, FailedPrintRestoresTheDocument) {
    threePages();
    control.zoomScale = 1.5;
    const std::string before = setupDump();
    const std::string layoutBefore = std::to_string(doc().getNumberOfPages());
    // Page 0 gets through and page 1 throws, so the failure comes when the printer's metrics are
    // already in force and page 2 is still to do.
    control.PrePageDraw = [](Graphics&, FTPage* page, bool, double) {
        if (page->getAbsolutePage() == 1)
            throw RuntimeException("printer gone");
    };
    Picture sheet(10, 10);
    Graphics g(sheet);
    EXPECT_THROW(doc().print(g, printer300(), 0, 2), RuntimeException);
    EXPECT_EQ(setupDump(), before);
    // Composing again checks that the layout also comes back to the same page count, not just the
    // settings.
    doc().compose(0);
    EXPECT_EQ(std::to_string(doc().getNumberOfPages()), layoutBefore);
}

// Pictures go into the PDF without loss: no JPEG stream, and the stored pixels are the
// picture's own.
TEST_F(FTDocumentPrintTest, PicturesPrintLosslessly) {
    auto pixels = std::make_shared<Picture>(48, 32);
    // Neighbouring pixels differ strongly, for example (0, 0, 0) beside (37, 5, 7), so lossy
    // compression would show up as changed values.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            pixels->setPixel(x, y, Color((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x ^ y) * 7 % 256));
    paragraph({std::make_shared<FTPicture>(&control, pixels, true, false)});
    doc().setPageWidth(8.5);
    composeAndDraw(0, 400, 400);
    QTemporaryDir dir;
    const QString file = dir.filePath("out.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        doc().print(printer, 0, 0);
    }
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_FALSE(bytes.contains("/DCTDecode")) << "a picture was stored as JPEG";

    // The 48 x 32 image stream, inflated, holds exactly the picture's RGB bytes.
    const QRegularExpression image(
        "/Width 48\\s*/Height 32[^>]*/ColorSpace /DeviceRGB[^>]*/Filter /FlateDecode\\s*>>\\s*stream\\r?\\n");
    // Latin-1 turns each byte into one character, so match positions in this string are also valid
    // offsets into bytes.
    const QString latin = QString::fromLatin1(bytes);
    const QRegularExpressionMatch m = image.match(latin);
    ASSERT_TRUE(m.hasMatch()) << "no 48 x 32 Flate image in the PDF";
    const qsizetype end = bytes.indexOf("endstream", m.capturedEnd());
    ASSERT_GT(end, 0);
    // zlib stops at the stream's end: the line end before "endstream" does no harm.
    QByteArray packed = bytes.mid(m.capturedEnd(), end - m.capturedEnd());
    // qUncompress wants the unpacked size as four big-endian bytes ahead of the zlib data. The
    // size is 4608 = 0x1200, and prepending the lowest byte first leaves 00 00 12 00 at the front.
    const quint32 expected = 48 * 32 * 3;
    packed.prepend(static_cast<char>(expected & 0xff));
    packed.prepend(static_cast<char>((expected >> 8) & 0xff));
    packed.prepend(static_cast<char>((expected >> 16) & 0xff));
    packed.prepend(static_cast<char>(expected >> 24));
    const QByteArray rgb = qUncompress(packed);
    ASSERT_EQ(rgb.size(), static_cast<qsizetype>(expected));
    int worst = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            const Color c = pixels->pixel(x, y);
            // Rows follow each other without padding, three bytes a pixel. The largest channel
            // difference is kept so that a mismatch gives one failure, not thousands.
            const auto* p = reinterpret_cast<const unsigned char*>(rgb.constData()) + (y * 48 + x) * 3;
            worst = std::max({worst, std::abs(p[0] - c.red), std::abs(p[1] - c.green), std::abs(p[2] - c.blue)});
        }
    EXPECT_EQ(worst, 0);
}
