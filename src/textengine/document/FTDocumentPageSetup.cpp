/*
 * Keeps the page's size and margins, in inches, and the values derived from them: pixel lengths,
 * border shades and the clipping picture. The page size setters refit that picture only when one
 * exists, while setMargins marks the paragraphs dirty instead. adjustClippingPage sizes the
 * picture from the page in page view and from the control's display area otherwise. clampPageSetup
 * stands apart from the document and brings a page and its margins into a range that leaves room
 * for text.
 */
#include "textengine/document/FTDocument.h"

#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <cmath>

void FTDocument::setPageSize(double width, double height) {
    docMargins.pageWidth = width;
    docMargins.pageHeight = height;
    // The page picture is made when a page is first drawn: a document that is only read,
    // written or laid out holds none. Once made, it follows the page.
    if (clippingPage)
        adjustClippingPage();
}

void FTDocument::setDocumentMargins(const FTUtilities::DocumentMargins& value) {
    docMargins = value;
    if (clippingPage)
        adjustClippingPage();
}

// Marks the paragraphs only after all four sides are stored.
void FTDocument::setMargins(double left, double right, double top, double bottom) {
    setLeftMargin(left);
    setRightMargin(right);
    setTopMargin(top);
    setBottomMargin(bottom);
    markAllParagraphsDirty();
}

void FTDocument::setMargins(const FTUtilities::DisplayMargins& value) {
    setMargins(value.left, value.right, value.top, value.bottom);
}

// Without a control the normal view height applies, as it does outside page view. The fraction of
// a pixel is cut off, not rounded.
int FTDocument::getPageHeightLength() const {
    const bool pageView = parentControl && parentControl->isPageViewMode();
    return truncateToInt((pageView ? docMargins.pageHeight : normalViewPageHeight) * kPixelsPerInch);
}

int FTDocument::getDocumentWidth() const { return truncateToInt(getMarginWidth()); }

Color FTDocument::getPageBorderColor(int index) const {
    if (index < 0 || index >= static_cast<int>(borderColors.size()))
        throw OutOfBoundsException(QStringLiteral("getPageBorderColor: index %1 out of range").arg(index));
    return borderColors[static_cast<size_t>(index)];
}

// Fills seven shades from one eighth to seven eighths of the colour, so the full colour is not
// among them. A red of 200 gives 25 at index 0, 100 at index 3 and 175 at index 6.
void FTDocument::computeBorderColors(const Color& colour) {
    borderColors.assign(7, Color::black());
    for (int i = 0; i < 7; ++i) {
        const double f = (i + 1) * 0.125;
        borderColors[static_cast<size_t>(i)] = Color(truncateToInt(colour.red * f), truncateToInt(colour.green * f),
                                                     truncateToInt(colour.blue * f));
    }
}

Color FTDocument::getMarginGuideColor() const {
    return requireObject(parentControl, "control")->MarginGuideColor;
}

bool FTDocument::showMarginGuides() const { return requireObject(parentControl, "control")->ShowMarginGuides; }

void FTDocument::adjustClippingPage() {
    const FormattedText& control = *requireObject(parentControl, "control");
    double width = 0;
    double height = 0;
    if (control.isPageViewMode()) {
        width = std::floor(control.getDisplayScale() * getPageWidthLength());
        height = std::floor(control.getDisplayScale() * docMargins.pageHeight * kPixelsPerInch);
    } else {
        // A scale below 1 shows more of the document, so the picture grows: a display width of 800
        // at scale 0.5 needs 1600. Above 1 the divisor stays 1 and the width remains 800.
        const double s = control.getScale() < 1 ? control.getScale() : 1.0;
        width = control.getDisplayWidth() / s;
        height = control.getDisplayHeight() / s;
    }
    // Within what a picture may hold: a huge page or zoom gives a clipped scratch page, not
    // a failure in every setter that adjusts it.
    int w = std::clamp(truncateToInt(width), 1, Picture::kMaxSide);
    int h = std::clamp(truncateToInt(height), 1, Picture::kMaxSide);
    // Two sides within their limits can still exceed the area limit. The product is taken in 64
    // bits so that it can't overflow, and only the height gives way.
    if (static_cast<qint64>(w) * h > Picture::kMaxPixels)
        h = static_cast<int>(Picture::kMaxPixels / w);
    // An unchanged size keeps the picture already there and saves an allocation on each call.
    if (clippingPage && clippingPage->width() == w && clippingPage->height() == h)
        return;
    clippingPage = std::make_shared<Picture>(w, h);
}

void FTDocument::scale() {
    markAllParagraphsDirty();
    notifyChangeScale();
}

void FTDocument::notifyChangeScale() {
    for (const auto& paragraph : paragraphs)
        paragraph->notifyChangeScale();
}

namespace FTUtilities {

void clampPageSetup(DocumentMargins& page, DisplayMargins& margins) {
    // The negated test also sends NaN to the fallback, which a plain value <= 0 would let through.
    auto side = [](double value, double fallback) {
        if (!(value > 0))
            return fallback;
        return std::min(value, kMaxPageSide);
    };
    page.pageWidth = side(page.pageWidth, 8.5);
    page.pageHeight = side(page.pageHeight, 11.0);
    // Margins that leave less than kMinTextArea shrink in proportion. If the extent were 10 and
    // the minimum 1, margins of 8 and 4 would sum to 12 against 9 allowed and become 6 and 3. On
    // an extent no larger than the minimum both end at 0.
    auto fit = [](double extent, double& first, double& second) {
        first = first > 0 ? std::min(first, extent) : 0;
        second = second > 0 ? std::min(second, extent) : 0;
        const double allowed = extent - std::min(kMinTextArea, extent);
        const double sum = first + second;
        if (sum > allowed) {
            first = first / sum * allowed;
            second = allowed - first;
        }
    };
    // The margins are fitted to the sides as clamped above, so this has to come after them.
    fit(page.pageWidth, margins.left, margins.right);
    fit(page.pageHeight, margins.top, margins.bottom);
}

} // namespace FTUtilities
