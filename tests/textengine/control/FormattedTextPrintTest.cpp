// Printing a control's document: page ranges, the view put back, and real PDF output.
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTPage.h"
#include "textengine/document/FTPrinterSetup.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 72-dpi letter printer with a quarter inch it cannot print on every side.
FTPrinterSetup letter72() {
    // The sheet is 612 by 792 dots, 8.5 by 11 inches at 72 dpi. The 18 dots off each side are a
    // quarter inch, which leaves 576 by 756 printable dots, or 8 by 10.5 inches. The width and
    // margin checks below rest on these numbers.
    FTPrinterSetup s;
    s.horizontalResolution = 72;
    s.verticalResolution = 72;
    s.pageWidth = 612;
    s.pageHeight = 792;
    s.pageLeft = -18;
    s.pageTop = -18;
    s.printableWidth = 612 - 36;
    s.printableHeight = 792 - 36;
    return s;
}

// Counts page objects in the raw bytes. The character after "/Page" must not be an "s", so the
// "/Type /Pages" tree node is left out. Latin-1 maps every byte to one character, so binary
// streams do no harm. A file that cannot be opened gives -1, which matches no page count.
int pdfPages(const QString& file) {
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    return QString::fromLatin1(pdf.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]"));
}

class ControlPrintTest : public ::testing::Test {
protected:
    FormattedText control;
    // Page indexes from 0, in the order they were drawn. The hook set in SetUp fills it, so a test
    // that installs its own PrePageDraw leaves it empty.
    std::vector<int> printed;
    QTemporaryDir dir;

    void SetUp() override {
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(12);
        control.Mode = 0;
        control.open();
        QStringList lines;
        // Enough lines for at least three pages, which the range tests need; the PDF test asserts
        // it.
        for (int i = 0; i < 120; ++i)
            lines << QStringLiteral("Line %1 of the script").arg(i);
        control.setText(lines.join(QLatin1Char('\r')));
        // The hook also takes screen draws, so the printing flag keeps those out of the list.
        control.PrePageDraw = [this](Graphics&, FTPage* page, bool printing, double) {
            if (printing)
                printed.push_back(page->getAbsolutePage());
        };
    }
    FTDocument& doc() { return *control.getDoc(); }
    std::string pages() {
        std::string out;
        for (int p : printed)
            out += (out.empty() ? "" : " ") + std::to_string(p);
        return out;
    }
    // The screen state printing must give back.
    std::string state() {
        // Tests compare this text from before and after a print as a whole, so a printer setup
        // left attached or a changed inhibitUpdates fails them just as a changed margin does.
        const auto m = doc().getDisplayMargins();
        return QString("mode %1 page %2x%3 m %4 %5 %6 %7 held %8 printer %9")
            .arg(control.Mode)
            .arg(doc().getPageWidth())
            .arg(doc().getPageHeight())
            .arg(m.left)
            .arg(m.right)
            .arg(m.top)
            .arg(m.bottom)
            .arg(control.inhibitUpdates)
            .arg(doc().getPrinterSetup() != nullptr)
            .toStdString();
    }
    // A PDF printer whose sheet is the document's page, without printer margins.
    void preparePdf(QPrinter& printer, const QString& file) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // Page sizes are in inches and a point is 1/72 inch, hence the factor. ExactMatch keeps Qt
        // from swapping in a standard size that is merely close.
        const QPageSize size(QSizeF(doc().getPageWidth() * 72.0, doc().getPageHeight() * 72.0), QPageSize::Point,
                             QString(), QPageSize::ExactMatch);
        printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        printer.setFullPage(true);
    }
};

TEST_F(ControlPrintTest, PdfHoldsEveryPageOrTheDialogsRange) {
    const int n = doc().getNumberOfPages();
    ASSERT_GE(n, 3);
    const QString all = dir.filePath("all.pdf");
    {
        // The inner block destroys the printer before the file is read, so the PDF is finished on
        // disk when its pages are counted.
        QPrinter printer(QPrinter::HighResolution);
        preparePdf(printer, all);
        control.print(printer, 1, -1);
    }
    EXPECT_EQ(pdfPages(all), n);
    EXPECT_EQ(doc().getNumberOfPages(), n);

    // The dialog's pages 2 to 3 reach the print through the printer.
    printed.clear();
    const QString range = dir.filePath("range.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        preparePdf(printer, range);
        // The printer's range counts from 1. Passing -1 for both ends makes the control take it
        // from the printer, so pages 2 to 3 arrive in the hook as indexes 1 and 2.
        printer.setFromTo(2, 3);
        control.print(printer, -1, -1);
    }
    EXPECT_EQ(pdfPages(range), 2);
    EXPECT_EQ(pages(), "1 2");
}

TEST_F(ControlPrintTest, UnwritablePdfIsAnError) {
    QPrinter printer(QPrinter::HighResolution);
    // Nothing creates the subfolder, so the output file cannot be opened. The print has to throw
    // and still leave the view as it was.
    preparePdf(printer, dir.filePath("no-such-folder/out.pdf"));
    const std::string before = state();
    EXPECT_THROW(control.print(printer, 1, -1), RuntimeException);
    EXPECT_EQ(state(), before);
}

struct RangeRow {
    const char* name;
    int first, last;
    const char* expected; // "all": every page; "all_but_0": every page from index 1
};

// Lets GoogleTest show a failing row by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const RangeRow& r) { return os << r.name; }

class ControlPrintRanges : public ControlPrintTest, public ::testing::WithParamInterface<RangeRow> {};

TEST_P(ControlPrintRanges, PrintsThePages) {
    const RangeRow& r = GetParam();
    const FTPrinterSetup setup = letter72();
    Picture sheet(612, 792);
    Graphics g(sheet);
    control.print(g, &setup, r.first, r.last);
    std::string expected = r.expected;
    // How many pages the text fills depends on the layout, so these two lists are built from the
    // document's own count: with three pages, "all" becomes "0 1 2" and "all_but_0" becomes "1 2".
    if (expected == "all" || expected == "all_but_0") {
        const int from = expected == "all" ? 0 : 1;
        expected.clear();
        for (int p = from; p < doc().getNumberOfPages(); ++p)
            expected += (p > from ? " " : "") + std::to_string(p);
    }
    EXPECT_EQ(pages(), expected);
}

// The first and last arguments count from 1 while the expected text counts from 0. A last page of
// -1 or one past the end runs to the final page, and a first page of 0 is taken as 1. The row
// names become test names, so they hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, ControlPrintRanges,
                         ::testing::Values(RangeRow{"from_1_to_the_end", 1, -1, "all"},
                                           RangeRow{"page_0_and_1_both_mean_the_first", 0, 1, "0"},
                                           RangeRow{"second_to_third", 2, 3, "1 2"},
                                           RangeRow{"last_beyond_the_document", 2, 999, "all_but_0"},
                                           RangeRow{"first_after_last_prints_nothing", 3, 2, ""},
                                           RangeRow{"no_printer_range_means_all", -1, -1, "all"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlPrintTest, NoSetupPrintsNothing) {
    Picture sheet(10, 10);
    Graphics g(sheet);
    // Without a setup, print must return with no page drawn and the view unchanged; it does not
    // throw.
    const std::string before = state();
    control.print(g, nullptr, 1, -1);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(state(), before);
}

TEST_F(ControlPrintTest, PageViewKeepsItsPageAndMargins) {
    doc().setMargins(1, 1, 1, 1);
    const std::string before = state();
    const FTPrinterSetup setup = letter72();
    Picture sheet(612, 792);
    Graphics g(sheet);
    double widthWhilePrinting = 0;
    // Reads the width in the middle of the print, when the document is laid out for the printable
    // area instead of the 8.5 inch sheet. Once print returns, that width is gone again.
    control.PrePageDraw = [&](Graphics&, FTPage*, bool printing, double) {
        if (printing)
            widthWhilePrinting = doc().getPageWidth();
    };
    control.print(g, &setup, 1, 1);
    EXPECT_DOUBLE_EQ(widthWhilePrinting, 8.0); // the printable 576 dots at 72 dpi
    EXPECT_EQ(state(), before);
}

TEST_F(ControlPrintTest, EditViewPrintsWithItsPrintMarginAndComesBack) {
    control.setEditViewMode(0.06);
    // Differs from the 0.06 given to the edit view, so the margins seen by the hook show which of
    // the two the print used.
    control.EditViewPrintMargin = 0.5;
    const std::string before = state();
    const FTPrinterSetup setup = letter72();
    Picture sheet(612, 792);
    Graphics g(sheet);
    std::string margins;
    // Starts at a value the check below does not accept, so a hook that never ran cannot pass for
    // mode 0.
    int modeWhilePrinting = -1;
    control.PrePageDraw = [&](Graphics&, FTPage*, bool printing, double) {
        if (!printing)
            return;
        const auto m = doc().getDisplayMargins();
        margins = QString("%1 %2 %3 %4").arg(m.left).arg(m.right).arg(m.top).arg(m.bottom).toStdString();
        modeWhilePrinting = control.Mode;
    };
    control.print(g, &setup, 1, 1);
    // Half an inch less the printer's quarter inch on each side.
    EXPECT_EQ(margins, "0.25 0.25 0.25 0.25");
    EXPECT_EQ(modeWhilePrinting, 0);
    EXPECT_EQ(state(), before);
}

TEST_F(ControlPrintTest, SingleViewComesBackAsSingleView) {
    control.setSingleViewMode(0.1);
    const std::string before = state();
    const FTPrinterSetup setup = letter72();
    Picture sheet(612, 792);
    Graphics g(sheet);
    control.print(g, &setup, 1, 1);
    EXPECT_EQ(state(), before);
}

TEST_F(ControlPrintTest, FailedPrintPutsEverythingBack) {
    control.setNormalViewMode();
    doc().setMargins(0.7, 0.7, 0.7, 0.7);
    const std::string before = state();
    // Throws on the first page drawn, while the print layout is in force. The exception must reach
    // the caller, and the mode, page size, margins, update hold and printer setup must all be back
    // by then.
    control.PrePageDraw = [](Graphics&, FTPage*, bool, double) { throw RuntimeException(QStringLiteral("paper jam")); };
    const FTPrinterSetup setup = letter72();
    Picture sheet(612, 792);
    Graphics g(sheet);
    EXPECT_THROW(control.print(g, &setup, 1, -1), RuntimeException);
    EXPECT_EQ(state(), before);
}

} // namespace
