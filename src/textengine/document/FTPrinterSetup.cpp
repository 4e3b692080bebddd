/*
 * Converts a printer's page layout into whole pixels at the printer's single resolution, measuring
 * the paper and the printable area from the same origin.
 */
#include "textengine/document/FTPrinterSetup.h"

#include <QPageLayout>
#include <QPrinter>

FTPrinterSetup FTPrinterSetup::fromPrinter(QPrinter& printer) {
    FTPrinterSetup setup;
    const int dpi = printer.resolution();
    setup.horizontalResolution = dpi > 0 ? dpi : 72.0;
    setup.verticalResolution = setup.horizontalResolution;
    const QPageLayout layout = printer.pageLayout();
    const QRect paper = layout.fullRectPixels(dpi);
    const QRect printable = layout.paintRectPixels(dpi);
    setup.pageWidth = paper.width();
    setup.pageHeight = paper.height();
    setup.printableWidth = printable.width();
    setup.printableHeight = printable.height();
    // A printable area that starts 75 pixels in from the paper's edge gives -75 here.
    setup.pageLeft = -printable.left();
    setup.pageTop = -printable.top();
    return setup;
}
