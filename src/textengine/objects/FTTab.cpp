/*
 * Measures, paints and writes out one tab character of formatted text. The item calls pass
 * straight to private methods that take ascent and height from the control's default font and
 * width from the distance between x and the tab stop. The stop has to arrive through
 * setTabPosition before a width is useful, since it starts at 0. Painting works out its width
 * again from the same stop, and neither the XML nor the RTF output writes the stop.
 */
#include "textengine/objects/FTTab.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/XmlElement.h"
#include "rtf/RTFWriter.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTUtilities.h"

#include <algorithm>
#include <cmath>

// A tab answers the item events itself: no hooks, as a table row or a tabbed list holds
// thousands of tabs.
FTTab::FTTab(FormattedText* control, bool newId) : FTObject(control, newId) { kind_ = Kind::Tab; }

FTTab::FTTab(FormattedText* control, XmlElement* element, bool newId) : FTObject(control, element, newId) {
    kind_ = Kind::Tab;
}

std::shared_ptr<FTTab> FTTab::fromXml(FormattedText* control, XmlElement* element, bool newId) {
    auto tab = std::make_shared<FTTab>(control, element, newId);
    tab->readXmlTag(element);
    return tab;
}

double FTTab::itemAscent(double scale) { return onAscent(scale); }

double FTTab::itemHeight(double scale) { return onHeight(scale); }

double FTTab::itemWidth(double scale, double x) { return onWidth(scale, x); }

// Any part of a tab is the whole tab.
double FTTab::itemPartialWidth(int, int, double scale, double x) { return onWidth(scale, x); }

void FTTab::itemPaintBackground(Graphics& g, int x, int, int lineLeft, int rightEdge, double top, double height,
                                bool printing, double scale) {
    onPaintBackground(g, x, lineLeft, rightEdge, top, height, printing, scale);
}

void FTTab::itemPaintForeground(Graphics& g, int x, int baselineY, int lineLeft, int, double, double, bool printing,
                                double scale) {
    onPaintForeground(g, x, baselineY, lineLeft, printing, scale);
}

std::shared_ptr<FTBase> FTTab::clone() const { return cloneTab(); }

std::shared_ptr<FTTab> FTTab::cloneTab() const {
    auto tab = std::make_shared<FTTab>(parentControl, false);
    copy(tab.get());
    // The stop is layout state, but a copy measured before its next layout should agree.
    tab->tabPosition = tabPosition;
    return tab;
}

Text FTTab::getText(bool) const { return Text(1, U'\t'); }

Text FTTab::getText(int, int) const { return Text(1, U'\t'); }

// Both arguments are ignored, so even a width of 0 yields the whole tab.
int FTTab::seekEndPosition(int, double) { return 1; }

void FTTab::setTabPosition(double position) { tabPosition = position; }

double FTTab::onAscent(double scale) const {
    const FormattedText* control = requireObject(parentControl, "control");
    return FTUtilities::getStringAscent(control->DefaultFont(), control->DefaultFontSize(), scale);
}

double FTTab::onHeight(double scale) const {
    const FormattedText* control = requireObject(parentControl, "control");
    return FTUtilities::getStringHeight(control->DefaultFont(), control->DefaultFontSize(), scale);
}

double FTTab::onWidth(double scale, double x) const {
    const double resolution = requireObject(doc, "document")->getResolution();
    // Only the stop is converted to pixels; x already has to be in scaled pixels. With a stop of
    // 1.5 inches, resolution 72, scale 2 and x 100.5, 216 - 100.5 = 115.5 gives 116. Rounding up
    // after the subtraction keeps a fractional start from ending the tab short of its stop.
    return std::ceil(tabPosition * resolution * scale - x);
}

int FTTab::fillWidth(int x, int lineLeft, bool printing, double scale) {
    // Subtracting lineLeft turns the painting coordinate into an offset from the line start, the
    // form a width is measured from. For x 140, lineLeft 100 and a stop at 108 pixels, the offset
    // is 39 and the fill 69 wide, where 40 would give 68.
    return truncateToInt(getWidth(getObjectScale(printing, scale), x - lineLeft - 1));
}

void FTTab::onPaintBackground(Graphics& g, int x, int lineLeft, int rightEdge, double top, double height,
                              bool printing, double scale) {
    const int w = fillWidth(x, lineLeft, printing, scale);
    Color colour;
    // Selection wins over the tab's own background. Printing ignores selection, so a selected tab
    // prints with its background colour if it has one.
    if (isSelected() && !printing) {
        colour = getObjectColor();
        // The saved rectangle keeps the full width; the clipping below applies only to the fill.
        saveSelectDimensions(x, truncateToInt(top), w, truncateToInt(height));
    } else if (useBackgroundColorFlag) {
        colour = backgroundColor;
    } else {
        return;
    }
    // With x 190, w 30 and rightEdge 200, only 10 pixels are filled.
    const int clipped = (x + w > rightEdge) ? rightEdge - x : w;
    g.setForeColor(colour);
    g.fillRect(x, truncateToInt(top), clipped, truncateToInt(height));
}

void FTTab::onPaintForeground(Graphics& g, int x, int baselineY, int lineLeft, bool printing, double scale) {
    const int w = fillWidth(x, lineLeft, printing, scale);
    drawUnderline(g, w, x, baselineY, printing, scale);
    drawMark(g, w, x, baselineY, printing, scale);
    drawStrikethrough(g, w, x, baselineY, printing, scale);
    const FormattedText* control = requireObject(parentControl, "control");
    // This comes last because it changes the font, size, styles and colour of g and does not put
    // them back.
    if (control->ShowInvisibles && !printing) {
        g.setTextFont(QStringLiteral("Arial"));
        g.setTextSize(24 * scale);
        g.setUnderline(false);
        g.setBold(false);
        g.setItalic(false);
        g.setForeColor(control->InvisiblesColor);
        g.drawString(QStringLiteral("."), x, baselineY);
    }
}

void FTTab::getXML(XmlElement* parent) {
    requireObject(parent, "XML element");
    auto element = XmlElement::create(QStringLiteral("FTTab"));
    getBaseXML(element.get());
    parent->appendChild(element);
}

void FTTab::getRTF(RTFWriter& writer) {
    // An RTF group confines its formatting, so what is set for this tab ends with it. The
    // character must therefore be written before endGroup.
    writer.startGroup();
    FTObject::getRTF(writer);
    // Only the background has words a tab takes.
    auto data = XmlElement::create(QStringLiteral("FTTab"));
    writeBaseAttributes(*data);
    writer.setEngineData(*data);
    writer.setText(Text(1, U'\t'));
    writer.endGroup();
}
