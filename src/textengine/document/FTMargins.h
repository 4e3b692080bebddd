#pragma once
// The page setup records a document keeps and hands out by value. Lengths in inches.

namespace FTUtilities {

// The four page margins.
struct DisplayMargins {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// The page size.
struct DocumentMargins {
    double pageWidth = 0;
    double pageHeight = 0;
};

// Offsets printing adds to the four margins; the document's stay 0.
struct PrintMarginOffset {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// Largest page side a file may set, inches.
constexpr double kMaxPageSide = 200.0;
// Smallest text area (width and height) a file's margins may leave, inches.
constexpr double kMinTextArea = 1.0;

// Brings a page setup read from a file into range: a side that is not positive (or not a
// number) becomes the default 8.5 x 11 side, a side above kMaxPageSide becomes it; negative
// margins become 0, and margins that leave less than kMinTextArea (or the whole side when
// the side is smaller) are shrunk in proportion until they leave that much. A setup already
// in range is returned unchanged.
void clampPageSetup(DocumentMargins& page, DisplayMargins& margins);

} // namespace FTUtilities
