// Printing the control's document: one document page per printer page, laid out in page view
// on the printer's paper whatever the control shows, and the control put back afterwards.
#include "textengine/control/FormattedText.h"

#include "platform/Graphics.h"
#include "platform/RuntimeException.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTPrinterSetup.h"
#include "textengine/objects/FTUtilities.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <limits>

void FormattedText::print(Graphics& g, const FTPrinterSetup* setup, int firstPage, int lastPage) {
    if (!setup)
        return;
    FTDocument& d = *requireObject(doc.get(), "document");
    const int view = Mode;
    const bool fieldView = view == 2 || view == 3;
    const FTUtilities::DisplayMargins savedMargins = d.getDisplayMargins();
    const double savedWidth = d.getPageWidth();
    const double savedHeight = d.getPageHeight();
    bool wasHeld = inhibitUpdates;
    bool holding = false;

    // A failed print must not leave the printer's paper in the document (it would be saved
    // with the script) nor a frozen control: everything is put back on every exit.
    auto restore = [&] {
        d.setPageSize(savedWidth, savedHeight);
        if (view == 0) {
            setPageViewMode();
        } else if (view == 1) {
            setNormalViewMode();
        } else if (view == 3) {
            setSingleViewMode(savedMargins.left, savedMargins.right, savedMargins.top, savedMargins.bottom);
        } else if (view == 2) {
            setEditViewMode(savedMargins.left, savedMargins.right, savedMargins.top, savedMargins.bottom);
        }
        if (holding)
            setInhibitUpdates(wasHeld);
        updateFull();
    };

    try {
        if (fieldView)
            d.setMargins(EditViewPrintMargin, EditViewPrintMargin, EditViewPrintMargin, EditViewPrintMargin);
        wasHeld = setInhibitUpdates(true);
        holding = true;
        setPageViewMode();
        d.markAllParagraphsDirty();
        d.compose(0);
        const double vertical = setup->verticalResolution > 0 ? setup->verticalResolution : 72.0;
        const double horizontal = setup->horizontalResolution > 0 ? setup->horizontalResolution : 72.0;
        d.setPageWidth(setup->printableWidth / horizontal);
        d.setPageHeight(setup->printableHeight / vertical);

        if (firstPage < 0) {
            firstPage = g.firstPage();
            lastPage = g.lastPage();
        }
        // The page count is known only once the document is laid out on the printer's paper,
        // which the document's print does: "to the end" stays open until then.
        const int first = std::max(firstPage - 1, 0);
        const int last = lastPage > 0 ? lastPage - 1 : std::numeric_limits<int>::max();
        d.print(g, *setup, first, last);
    } catch (...) {
        try {
            restore();
        } catch (...) {
            // The print's own failure is the one to report.
        }
        throw;
    }
    restore();
}

void FormattedText::print(QPrinter& printer, int firstPage, int lastPage) {
    const FTPrinterSetup setup = FTPrinterSetup::fromPrinter(printer);
    Graphics graphics(&printer);
    // A printer that cannot start (an unwritable PDF file, a vanished queue) must not pass
    // for a finished print.
    QPainter* painter = graphics.painter();
    if (!painter)
        throw RuntimeException(QStringLiteral("The printer could not be started."));
    // Qt's PDF output stores pictures as JPEG unless told otherwise; a script's pictures
    // print as they are.
    painter->setRenderHint(QPainter::LosslessImageRendering, true);
    print(graphics, &setup, firstPage, lastPage);
}
