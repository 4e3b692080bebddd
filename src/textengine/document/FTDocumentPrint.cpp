// Printing: the document is laid out again for the printer's printable area, its pages drawn
// onto the printer's graphics, and the screen layout put back.
#include "textengine/document/FTDocument.h"

#include "platform/Graphics.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTPage.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cstdlib>

void FTDocument::print(Graphics& graphics, const FTPrinterSetup& setup, int firstPage, int lastPage) {
    FormattedText& control = *requireObject(parentControl, "control");
    const double r = setup.horizontalResolution > 0 ? setup.horizontalResolution : 72.0;

    printer = std::make_unique<FTPrinterSetup>(setup);
    const bool wasInhibited = control.setInhibitUpdates(true);
    const FTUtilities::DocumentMargins savedPage = docMargins;
    const double savedScale = control.getScale();
    const FTUtilities::DisplayMargins savedMargins = margins;

    // Whatever happens while printing, the printer's geometry must not stay in the document
    // (it would be saved into the script) nor the control stay frozen.
    auto restore = [&] {
        setPageSize(savedPage.pageWidth, savedPage.pageHeight);
        setMargins(savedMargins.left, savedMargins.right, savedMargins.top, savedMargins.bottom);
        control.setInhibitUpdates(wasInhibited);
        control.setScale(savedScale, true);
        printer.reset();
    };

    try {
        control.setScale(1.0, false);
        setPageSize(setup.printableWidth / r, setup.printableHeight / r);
        const double left = std::abs(setup.pageLeft) / r;
        const double top = std::abs(setup.pageTop) / r;
        setMargins(
            printOffset.left + (savedMargins.left - left),
            printOffset.right + (savedMargins.right -
                                 (setup.pageWidth - setup.printableWidth - std::abs(setup.pageLeft)) / r),
            printOffset.top + (savedMargins.top - top),
            printOffset.bottom + (savedMargins.bottom -
                                  (setup.pageHeight - setup.printableHeight - std::abs(setup.pageTop)) / r));
        markAllParagraphsDirty();
        compose(0);

        firstPage = std::max(firstPage, 0);
        lastPage = std::min(lastPage, getNumberOfPages() - 1);
        for (int i = firstPage; i <= lastPage; ++i) {
            if (i > firstPage)
                graphics.nextPage();
            if (const std::shared_ptr<FTPage>& page = pages[static_cast<size_t>(i)])
                page->drawPageViewMode(graphics, *this, setup.pageLeft, setup.pageTop, nullptr, true,
                                       r / 72.0);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void FTDocument::print(QPrinter& device, int firstPage, int lastPage) {
    const FTPrinterSetup setup = FTPrinterSetup::fromPrinter(device);
    Graphics graphics(&device);
    // Qt's PDF output stores pictures as JPEG unless told otherwise; a script's pictures
    // print as they are.
    if (QPainter* painter = graphics.painter())
        painter->setRenderHint(QPainter::LosslessImageRendering, true);
    print(graphics, setup, firstPage, lastPage);
}
