#include "textengine/paragraph/FTLine.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/SystemInfo.h"
#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTItemCasts.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/FTUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using ftitem::asRun;
using ftitem::isTab;
using ftitem::asPicture;

constexpr double kResolution = 72.0;
constexpr char32_t kBlank = U' ';

} // namespace

FTLine::FTLine(FormattedText* control, double lineSpacing) : FTBase(control) {
    id = FTUtilities::getNewID();
    lineType = 2;
    items.push_back(std::make_shared<FTStyleRun>(control, true));
    setLineSpacing(lineSpacing);
}

// ---- Filling ----

void FTLine::addObject(const std::shared_ptr<FTObject>& item) { addObject(std::shared_ptr<FTObject>(item)); }

void FTLine::addObject(std::shared_ptr<FTObject>&& item) {
    requireObject(item, "line item");
    if (items.size() == 1 && items.front()->isEmpty(true)) {
        items.clear();
        length = 0;
    }
    length += item->getLength();
    items.push_back(std::move(item));
}

void FTLine::computeDecent() {
    const double scale = requireObject(parentControl, "control")->getDisplayScale();
    double runDescent = 0;
    double pictureHeight = 0;
    for (const auto& item : items) {
        if (asRun(item))
            runDescent = std::max(runDescent, item->getDescent(scale));
        else if (FTPicture* picture = asPicture(item))
            pictureHeight = std::max(pictureHeight, static_cast<double>(picture->getPictureHeight()));
    }
    for (const auto& item : items) {
        if (FTPicture* picture = asPicture(item))
            picture->setDescent(runDescent != 0 ? runDescent : pictureHeight * 0.05);
    }
}

void FTLine::setLineType(int type, double before, double after) {
    lineType = static_cast<std::int16_t>(type);
    beforeSpace = before;
    afterSpace = after;
}

void FTLine::setLineSpacing(double factor) { lineSpacing = factor; }

void FTLine::setSkippedAfter(int count) {
    count = std::max(count, 0);
    length += count - skippedAfter;
    skippedAfter = count;
}

void FTLine::trim(int align, int start) {
    dropVisual();
    alignment = static_cast<std::int16_t>(align);
    lineStart = start;
    for (int i = 0; i < getItemCount(); ++i) {
        if (handleLeadingSpaces(i))
            break;
    }
    for (int i = getItemCount() - 1; i >= 0; --i) {
        if (handleTrailingSpaces(i))
            break;
    }
    updateLinePositions();
}

void FTLine::updateLinePositions() {
    int position = 0;
    for (const auto& item : items) {
        item->setLinePosition(position);
        position = item->getEndLinePosition() + 1;
    }
}

bool FTLine::handleLeadingSpaces(int index) {
    FTObject* item = items[static_cast<size_t>(index)].get();
    if (isTab(item)) {
        markTabPlain(item);
        return false;
    }
    const FTStyleRun* run = asRun(item);
    if (!run || !run->hasLines())
        return false;
    const std::u32string_view t = run->textRef();
    const int n = static_cast<int>(t.size());
    if (n == 0 || t[0] != kBlank)
        return true;
    int k = 2;
    while (k <= n && t[static_cast<size_t>(k - 1)] == kBlank)
        ++k;
    FTObject& own = ownItem(index);
    if (k > n) {
        own.clearLines();
        return false;
    }
    auto blanks = std::static_pointer_cast<FTObject>(own.clone());
    blanks->deleteRight(k - 1);
    blanks->clearLines();
    own.deleteLeft(k);
    items.insert(items.begin() + index, blanks);
    return true;
}

bool FTLine::handleTrailingSpaces(int index) {
    FTObject* item = items[static_cast<size_t>(index)].get();
    if (isTab(item)) {
        markTabPlain(item);
        return false;
    }
    const FTStyleRun* run = asRun(item);
    if (!run)
        return false;
    if (!run->hasLines())
        return true;
    const std::u32string_view t = run->textRef();
    const int n = static_cast<int>(t.size());
    if (n == 0 || t[static_cast<size_t>(n - 1)] != kBlank)
        return true;
    int j = n - 1;
    while (j >= 1 && t[static_cast<size_t>(j - 1)] == kBlank)
        --j;
    FTObject& own = ownItem(index);
    if (j < 1) {
        own.clearLines();
        return false;
    }
    auto blanks = std::static_pointer_cast<FTObject>(own.clone());
    blanks->deleteLeft(j + 1);
    blanks->clearLines();
    own.deleteRight(j);
    items.insert(items.begin() + index + 1, blanks);
    return true;
}

FTObject& FTLine::ownItem(int index) {
    std::shared_ptr<FTObject>& item = items[static_cast<size_t>(index)];
    // Any other holder is the paragraph (or its user): the change goes to a copy of the run.
    if (asRun(item) && item.use_count() > 1) {
        auto copy = std::static_pointer_cast<FTObject>(item->clone());
        copy->takeLinePlace(*item);
        item = std::move(copy);
    }
    return *item;
}

void FTLine::markTabPlain(const FTObject* tab) {
    if (isPlainTab(tab))
        return;
    std::vector<const FTObject*>& plain = extra().plainTabs;
    // The edge scans pass over every tab of a line of tabs and plain text.
    if (plain.empty())
        plain.reserve(items.size());
    plain.push_back(tab);
}

bool FTLine::isPlainTab(const FTObject* tab) const {
    return extras && std::find(extras->plainTabs.begin(), extras->plainTabs.end(), tab) != extras->plainTabs.end();
}

FTLine::Extras& FTLine::extra() {
    if (!extras)
        extras = std::make_unique<Extras>();
    return *extras;
}

// ---- Metrics ----

double FTLine::getAscent(double scale) {
    if (ascent < 0 || ascentScale != scale) {
        ascentScale = scale;
        ascent = 0;
        for (const auto& item : items)
            ascent = std::max(ascent, item->getAscent(scale));
    }
    return ascent;
}

double FTLine::getHeight(double scale) {
    if (height < 0 || heightScale != scale) {
        heightScale = scale;
        height = 0;
        for (const auto& item : items)
            height = std::max(height, item->getHeight(scale));
    }
    return height * lineSpacing;
}

double FTLine::getDescent(double scale) { return std::max(getHeight(scale) - getAscent(scale), 0.0); }

double FTLine::getLineHeight(bool withBeforeSpace, double scale) {
    double h = getHeight(scale) + FTUtilities::getScaledLength(afterSpace, scale, kResolution);
    if (withBeforeSpace)
        h += FTUtilities::getScaledLength(beforeSpace, scale, kResolution);
    return h;
}

double FTLine::getOffsetAscent(int offset, double scale) {
    int sum = 0;
    for (const auto& item : items) {
        sum += item->getLength();
        if (offset <= sum)
            return item->getAscent(scale);
    }
    return getItem(0)->getAscent(scale);
}

double FTLine::getOffsetDecent(int offset, double scale) {
    int sum = 0;
    for (const auto& item : items) {
        sum += item->getLength();
        if (offset <= sum)
            return item->getDescent(scale);
    }
    return getItem(0)->getDescent(scale);
}

double FTLine::getWidth(double scale) {
    if (scale == 1.0 && width >= 0)
        return width;
    double sum = 0;
    for (const auto& item : items)
        sum += item->getWidth(scale, sum);
    if (scale == 1.0)
        width = sum;
    return sum;
}

// ---- Drawing ----

double FTLine::drawScale(bool printing, double printScale) const {
    return printing ? printScale : requireObject(parentControl, "control")->getDisplayScale();
}

int FTLine::draw(FTParagraphProxy* proxy, Graphics& graphics, bool withBeforeSpace, int firstIndentWidth,
                 int page, double x, double y, int left, int right, int align, bool printing,
                 double printScale, bool endOfDocument, bool pilcrowSelected) {
    FormattedText* control = requireObject(parentControl, "control");
    control->callDrawLine(proxy, this, graphics, withBeforeSpace, firstIndentWidth, page, x, y, left, right,
                          align, printing, printScale);
    if (items.empty())
        return truncateToInt(getLineHeight(withBeforeSpace, 1.0));
    drawBeforeSpace = withBeforeSpace;
    selectPilcrow = pilcrowSelected;
    endOfDoc = endOfDocument;
    const double s = drawScale(printing, printScale);
    if ((lineType == 1 || lineType == 4) && align == 1)
        x += firstIndentWidth;
    double a = getAscent(s);
    if (withBeforeSpace)
        a += FTUtilities::getScaledLength(beforeSpace, s, kResolution);
    const int h = drawBackgrounds(graphics, x, y, left, right, withBeforeSpace, printing, printScale);
    drawForegrounds(graphics, page, x, y + a, left, right, printing, printScale);
    Extras& drawn = extra();
    drawn.xPos = truncateToInt(x);
    drawn.yPos = truncateToInt(y + a);
    // Outside page view top and bottom are document coordinates. Saturating: a hostile
    // height must not wrap round to a negative bottom.
    // The bottom is where the next line starts, so that lines tile without gaps.
    const double shift = control->isPageViewMode() ? 0.0 : std::abs(double(control->getYDisplayPosition()));
    drawn.top = clampToInt(std::trunc(y) + shift);
    drawn.bottom = clampToInt(std::trunc(y + getLineHeight(withBeforeSpace, s)) + shift);
    return h;
}

int FTLine::drawBackgrounds(Graphics& graphics, double x, double y, int left, int right, bool withBeforeSpace,
                            bool printing, double printScale) {
    if (visual())
        return drawReorderedBackgrounds(graphics, x, y, left, right, withBeforeSpace, printing, printScale);
    const double s = drawScale(printing, printScale);
    const double t = getLineHeight(withBeforeSpace, s);
    double xi = x;
    for (const auto& item : items) {
        item->drawBackground(graphics, truncateToInt(xi), truncateToInt(y), left, right, y, t, printing,
                             printScale);
        xi += item->getWidth(s, xi - x);
    }
    if (!(endOfDoc || printing))
        handlePilcrow(graphics, truncateToInt(xi), truncateToInt(y), truncateToInt(t), s);
    return truncateToInt(t);
}

void FTLine::drawForegrounds(Graphics& graphics, int page, double x, double baselineY, int left, int right,
                             bool printing, double printScale) {
    if (visual()) {
        drawReorderedForegrounds(graphics, page, x, baselineY, left, right, printing, printScale);
        return;
    }
    const double s = drawScale(printing, printScale);
    double xi = x;
    for (const auto& item : items) {
        const int ix = truncateToInt(xi);
        const int iy = truncateToInt(baselineY);
        if (isPlainTab(item.get())) {
            // Shown plain on this line only: the paragraph's tab keeps its own lines.
            const bool u = item->underline, st = item->strikeThrough, m = item->marked;
            item->clearLines();
            item->drawForeground(graphics, page, ix, iy, left, right, beforeSpace, afterSpace, printing,
                                 printScale);
            item->underline = u;
            item->strikeThrough = st;
            item->marked = m;
        } else {
            item->drawForeground(graphics, page, ix, iy, left, right, beforeSpace, afterSpace, printing,
                                 printScale);
        }
        xi += item->getWidth(s, xi - x);
    }
}

void FTLine::handlePilcrow(Graphics& graphics, int x, int y, int lineHeight, double scale) {
    if (lineType != 3 && lineType != 4)
        return;
    FormattedText* control = requireObject(parentControl, "control");
    static const QString pilcrow = QStringLiteral("\u00B6");
    graphics.setTextFont(QStringLiteral("Arial"));
    graphics.setTextSize(10 * scale);
    graphics.setBold(false);
    graphics.setItalic(false);
    if (selectPilcrow) {
        graphics.setForeColor(control->getFocusState() ? highlightColor() : Color(218, 218, 218));
        graphics.fillRect(x, y, truncateToInt(graphics.stringWidth(pilcrow) + 1), lineHeight);
    }
    if (control->ShowPilcrows && (control->ShowInvisibles || selectPilcrow)) {
        int markTop = y;
        if (lineType == 4 && drawBeforeSpace)
            markTop = truncateToInt(y + FTUtilities::getScaledLength(beforeSpace, scale, kResolution));
        graphics.setForeColor(control->InvisiblesColor);
        graphics.drawString(pilcrow, x, truncateToInt(markTop + getAscent(scale)));
    }
}

// ---- Queries ----

Text FTLine::getText() {
    Text joined;
    for (const auto& item : items)
        joined += item->getText(false);
    return joined;
}

void FTLine::getDrawnPosition(int& x, int& y) const {
    x = extras ? extras->xPos : 0;
    y = extras ? extras->yPos : 0;
}

std::shared_ptr<FTObject> FTLine::getItem(int index) const {
    if (index < 0 || index >= getItemCount())
        throw OutOfBoundsException(QStringLiteral("line item %1 of %2").arg(index).arg(getItemCount()));
    return items[static_cast<size_t>(index)];
}

bool FTLine::hasTabs() const {
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return isTab(item); });
}

bool FTLine::containsPicture(const FTPicture* picture) const {
    const int pictureId = requireObject(picture, "picture")->getId();
    return std::any_of(items.begin(), items.end(), [pictureId](const auto& item) { return item->getId() == pictureId; });
}

bool FTLine::isEmpty(bool strict) const {
    if (length == 0)
        return true;
    return std::all_of(items.begin(), items.end(), [strict](const auto& item) { return item->isEmpty(strict); });
}

QString FTLine::dump() const {
    QString out;
    const double scale = parentControl ? parentControl->getDisplayScale() : 1.0;
    for (const auto& item : items) {
        if (isTab(item))
            out += QStringLiteral("<tab-%1>").arg(formatNumber(item->getWidth(scale, 0)));
        else if (asPicture(item))
            out += QStringLiteral("<picture>");
        else
            out += toQString(item->getText(false));
    }
    return out;
}
