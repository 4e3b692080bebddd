#pragma once
// What printing needs of a printer: its resolution and the geometry of the paper and of the
// printable area, in printer pixels. pageLeft and pageTop are the offsets from the printable
// area's origin to the paper's edge (negative or 0); only their magnitudes are used.
class QPrinter;

struct FTPrinterSetup {
    // Printer pixels per inch, horizontally.
    double horizontalResolution = 72.0;
    // Printer pixels per inch, vertically.
    double verticalResolution = 72.0;
    int printableWidth = 0;
    int printableHeight = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int pageLeft = 0;
    int pageTop = 0;

    // The setup of printer as it stands now (its page layout at its resolution).
    static FTPrinterSetup fromPrinter(QPrinter& printer);
};
