// Display order of a laid-out line: lines holding right-to-left text are shown, hit-tested
// and walked in the order of the Unicode bidirectional algorithm; every other line keeps the
// plain left-to-right path of FTLine.cpp.
#include "textengine/paragraph/FTLine.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/ShapedString.h"
#include "platform/SystemInfo.h"
#include "platform/TextBidi.h"
#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTItemCasts.h"
#include "textengine/objects/FTObject.h"
#include "textengine/objects/FTStyleRun.h"

#include <algorithm>
#include <climits>
#include <cmath>

using ftitem::asRun;
using ftitem::isTab;

// Defined here, where ShapedString.h is included: the header only forward-declares ShapedString,
// and destroying the unique_ptrs in shaped needs the complete type.
FTLine::Visual::~Visual() = default;

// The paragraph's direction is an input of the embedding levels, so a changed flag throws the
// worked-out order away; setting the same value again keeps the pieces and their shaping.
void FTLine::setRightToLeft(bool flag) {
    if (flag != rightToLeft)
        dropVisual();
    rightToLeft = flag;
}

// Back to "not worked out": the next visual() computes the order afresh. The shaping kept for each
// piece goes with it, and a Visual pointer taken earlier dangles.
void FTLine::dropVisual() {
    if (extras)
        extras->visualOrder.reset();
    order = 0;
}

// Also true for a line shown in stored order whose runs are cut apart by misspelling marks alone,
// because such a line is drawn by pieces too.
bool FTLine::isReordered() { return visual() != nullptr; }

// An order of 2 is set only after computeVisual has stored the pieces, so extras can be
// dereferenced here without a test. The piece methods below dereference it as well and need a
// non-null result from this call first.
FTLine::Visual* FTLine::visual() {
    if (order == 0)
        computeVisual();
    return order == 2 ? extras->visualOrder.get() : nullptr;
}

// Empty items are passed over, since k < before + 0 cannot hold once k has reached before. A k
// past the end yields the last item with itemStart at the total length, and a line without items
// yields -1. Lengths are read from the held objects, which is right only after ownPieces: until
// then a held run may be longer than its piece.
int FTLine::itemIndexAt(int k, int& itemStart) const {
    int before = 0;
    for (int i = 0; i < getItemCount(); ++i) {
        const int n = items[static_cast<size_t>(i)]->getLength();
        if (k < before + n) {
            itemStart = before;
            return i;
        }
        before += n;
    }
    itemStart = before;
    return getItemCount() - 1;
}

// Works out the display order in steps: collect the characters with their owning items, get their
// levels, cut them into pieces of one level and one look, then put the pieces in screen order. The
// line is kept as pieces only when that differs from plain drawing.
void FTLine::computeVisual() {
    // Must come first: a piece still read from its paragraph's run would answer with the whole
    // run's text and length below.
    ownPieces();
    if (extras)
        extras->visualOrder.reset();
    // Set before the early returns, so that a plain line is remembered as plain and not examined
    // again at each call.
    order = 1;
    // Blanks skipped after the line belong to its length but show nowhere, so they get no level
    // and no piece.
    const int shown = shownLength();
    if (shown <= 0)
        return;
    Text chars;
    chars.reserve(static_cast<size_t>(shown));
    std::vector<int> owner;
    owner.reserve(static_cast<size_t>(shown));
    bool reorders = rightToLeft;
    for (int i = 0; i < getItemCount(); ++i) {
        const FTObject& item = *items[static_cast<size_t>(i)];
        const int n = item.getLength();
        if (const FTStyleRun* run = asRun(&item)) {
            const CompactTextView t = run->textRef();
            for (int k = 0; k < n; ++k) {
                // A run whose text is shorter than its length is filled up with blanks, so that
                // chars and owner stay in step with the line's offsets.
                const char32_t c = k < static_cast<int>(t.size()) ? t[static_cast<size_t>(k)] : U' ';
                reorders = reorders || TextBidi::mayReorder(c);
                chars.push_back(c);
            }
        } else {
            // A tab parts the line as the algorithm's segment separator; a picture is an object.
            chars.append(static_cast<size_t>(n), isTab(&item) ? U'\t' : U'\uFFFC');
        }
        // One entry per character: owner[k] is the index of the item holding in-line offset k.
        owner.insert(owner.end(), static_cast<size_t>(n), i);
    }
    // Runs cut apart by misspelling marks alone are drawn as one piece too.
    bool marksCut = false;
    for (int i = 1; i < getItemCount() && !marksCut; ++i) {
        const FTStyleRun* before = asRun(items[static_cast<size_t>(i - 1)]);
        const FTStyleRun* run = asRun(items[static_cast<size_t>(i)]);
        marksCut = before && run && before->misspelled != run->misspelled && before->getLength() > 0 &&
                   run->getLength() > 0 && before->isSameStyle(*run, false);
    }
    if (!reorders && !marksCut)
        return;
    // Only shortens: the items may hold more characters than are shown. owner keeps its surplus
    // entries, which the loop below never reaches.
    chars.resize(std::min(chars.size(), static_cast<size_t>(shown)));
    const std::vector<std::uint8_t> levels = TextBidi::lineLevels(chars, rightToLeft);
    // Characters of runs that look alike (misspelling marks apart) are shaped as one piece,
    // so that a mark never changes how its word is shaped or ordered.
    auto drawnTogether = [this](int a, int b) {
        if (a == b)
            return asRun(items[static_cast<size_t>(a)]) != nullptr;
        const FTStyleRun* first = asRun(items[static_cast<size_t>(a)]);
        const FTStyleRun* second = asRun(items[static_cast<size_t>(b)]);
        return first && second && first->isSameStyle(*second, false);
    };
    // Pieces in stored order. Four characters of one run with levels 0, 0, 1, 1 give the pieces
    // 0..2 at level 0 and 2..4 at level 1, each end being exclusive.
    std::vector<Piece> logical;
    for (int k = 0; k < static_cast<int>(chars.size()); ++k) {
        const size_t at = static_cast<size_t>(k);
        if (k == 0 || levels[at] != levels[at - 1] || !drawnTogether(owner[at - 1], owner[at]))
            logical.push_back({k, k + 1, levels[at]});
        else
            logical.back().end = k + 1;
    }
    std::vector<std::uint8_t> pieceLevels;
    pieceLevels.reserve(logical.size());
    bool odd = false;
    for (const Piece& p : logical) {
        pieceLevels.push_back(p.level);
        odd = odd || (p.level & 1);
    }
    // Entry i is the stored index of the piece shown in place i, counted from the left.
    const std::vector<int> shownOrder = TextBidi::visualOrder(pieceLevels);
    bool inOrder = true;
    for (size_t i = 0; i < shownOrder.size(); ++i)
        inOrder = inOrder && shownOrder[i] == static_cast<int>(i);
    // A single right-to-left piece is in order as pieces go, yet its characters run from right to
    // left inside it; hence the separate test for odd levels.
    if (inOrder && !odd && !marksCut)
        return;
    extra().visualOrder = std::make_unique<Visual>();
    extras->visualOrder->pieces.reserve(logical.size());
    for (const int i : shownOrder)
        extras->visualOrder->pieces.push_back(logical[static_cast<size_t>(i)]);
    // One empty slot per piece, under the same index as pieces; drawing passes the slot along with
    // the piece's text.
    extras->visualOrder->shaped.resize(logical.size());
    order = 2;
}

int FTLine::tabLeft(const FTObject& item, int k, int shownX, int left, double scale) {
    // A tab measures its fill from how far past the line's left it starts; in a right-to-left
    // line it stands as far from the line's start (at the right) as what comes before it in
    // the text is wide, which is the distance its stop counts from.
    if (!rightToLeft || !isTab(&item))
        return left;
    // With 40 pixels of text before the tab and the tab shown at 200, the result is 160: the tab
    // then finds itself 40 pixels past the left it is given.
    return shownX - truncateToInt(getOffsetWidth(k, scale));
}

void FTLine::placePieces(double scale, std::vector<double>& left, std::vector<double>& pieceStart) {
    const std::vector<Piece>& pieces = extras->visualOrder->pieces;
    left.resize(pieces.size());
    pieceStart.resize(pieces.size());
    double x = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const double ws = getOffsetWidth(pieces[i].start, scale);
        left[i] = x;
        pieceStart[i] = ws;
        x += getOffsetWidth(pieces[i].end, scale) - ws;
    }
}

// In an odd piece the distances are mirrored within the piece's width, as its first character
// stands at the right. For piece 2..4 at left 0 with prefix widths 20, 35 and 50, character 2 has
// wa 0, wb 15 and w 30, so it spans 15 to 30.
void FTLine::pieceSpan(const Piece& piece, double left, double pieceStart, int first, int last, double scale,
                       double& x0, double& x1) {
    const double wa = getOffsetWidth(first, scale) - pieceStart;
    const double wb = getOffsetWidth(last, scale) - pieceStart;
    if (piece.level & 1) {
        const double w = getOffsetWidth(piece.end, scale) - pieceStart;
        x0 = left + w - wb;
        x1 = left + w - wa;
    } else {
        x0 = left + wa;
        x1 = left + wb;
    }
}

// Where directions meet, neighbouring offsets can lie far apart. Take characters 0..2 left to
// right, 20 pixels wide, then 2..4 right to left, 30 wide: the caret at 2 stands at 50, the right
// edge of character 2, and the caret at 4 stands at 20, the left edge of character 3.
double FTLine::getCaretX(int offset, double scale) {
    if (!visual())
        return getOffsetWidth(offset, scale);
    const int shown = shownLength();
    // An offset among the skipped blanks is treated as the end of the shown characters.
    offset = std::clamp(offset, 0, shown);
    std::vector<double> left, pieceStart;
    placePieces(scale, left, pieceStart);
    const std::vector<Piece>& pieces = extras->visualOrder->pieces;
    // The leading edge of the character after the caret; at the end, the trailing edge of the last.
    const int k = offset < shown ? offset : shown - 1;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (k < p.start || k >= p.end)
            continue;
        double x0 = 0, x1 = 0;
        pieceSpan(p, left[i], pieceStart[i], k, k + 1, scale, x0, x1);
        const bool rtl = p.level & 1;
        if (offset < shown)
            return rtl ? x1 : x0;
        return rtl ? x0 : x1;
    }
    return 0;
}

int FTLine::findVisualOffset(double x, double scale) {
    std::vector<double> left, pieceStart;
    placePieces(scale, left, pieceStart);
    const std::vector<Piece>& pieces = extras->visualOrder->pieces;
    const Piece& leftmost = pieces.front();
    const Piece& rightmost = pieces.back();
    // Left of the line the caret takes the outer edge of the leftmost piece, which for a
    // right-to-left piece is its end in the text.
    if (x < 0)
        return (leftmost.level & 1) ? leftmost.end : leftmost.start;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (x < left[i])
            break;
        const Piece& p = pieces[i];
        const bool rtl = p.level & 1;
        for (int c = p.start; c < p.end; ++c) {
            double x0 = 0, x1 = 0;
            pieceSpan(p, left[i], pieceStart[i], c, c + 1, scale, x0, x1);
            if (x < x0 || x >= x1)
                continue;
            // The half nearer the click decides which side of the character the caret takes.
            const bool rightHalf = x - x0 >= (x1 - x0) / 2;
            // The right half of a left-to-right character means the place after it, but in a
            // right-to-left one it means the place before it. If character 2 runs right to left
            // from 35 to 50, x = 45 gives 2 and x = 37 gives 3.
            return rightHalf != rtl ? c + 1 : c;
        }
    }
    // Past the right edge, the mirror of the case at the left: a right-to-left piece has its start
    // there.
    return (rightmost.level & 1) ? rightmost.start : rightmost.end;
}

int FTLine::visualCharacterAt(double x, double scale) {
    std::vector<double> left, pieceStart;
    placePieces(scale, left, pieceStart);
    const std::vector<Piece>& pieces = extras->visualOrder->pieces;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        for (int c = p.start; c < p.end; ++c) {
            double x0 = 0, x1 = 0;
            pieceSpan(p, left[i], pieceStart[i], c, c + 1, scale, x0, x1);
            // Whole pixels, as the stored-order search counts them.
            if (std::floor(x0) <= x && x < std::floor(x1))
                return c;
        }
    }
    return -1;
}

// Also -1 for a line without pieces, so a caller cannot tell that case from the edge of the line
// by the result alone.
int FTLine::visualNeighbour(int offset, bool right, bool endStop) {
    if (!visual())
        return -1;
    const int shown = shownLength();
    // Every place of a caret on the line, in the order they stand on the screen; the line's end
    // is a place of its own only where the paragraph ends.
    std::vector<int> places;
    places.reserve(static_cast<size_t>(shown) + 1);
    for (const Piece& p : extras->visualOrder->pieces) {
        // The end stop joins the piece holding the last character. For pieces 0..2 left to right
        // and 2..4 right to left, the places are 0, 1, 4, 3, 2 with endStop and 0, 1, 3, 2
        // without: a step right from 1 reaches 4 or 3.
        const int end = endStop && p.end == shown ? p.end + 1 : p.end;
        if (p.level & 1)
            for (int k = end - 1; k >= p.start; --k)
                places.push_back(k);
        else
            for (int k = p.start; k < end; ++k)
                places.push_back(k);
    }
    const auto at = std::find(places.begin(), places.end(), offset);
    // An offset that is no place here, such as the end of a line that wraps, has no neighbour.
    if (at == places.end())
        return -1;
    if (right)
        return at + 1 == places.end() ? -1 : *(at + 1);
    return at == places.begin() ? -1 : *(at - 1);
}

// Walks each piece in stretches that belong to one item, because fill colour and selection are the
// item's while the position is the piece's. Needs the pieces to be worked out already.
int FTLine::drawReorderedBackgrounds(Graphics& graphics, double x, double y, int left, int right,
                                     bool withBeforeSpace, bool printing, double printScale) {
    const double s = drawScale(printing, printScale);
    const double t = getLineHeight(withBeforeSpace, s);
    FormattedText* control = requireObject(lineControl(), "control");
    std::vector<double> lefts, pieceStart;
    placePieces(s, lefts, pieceStart);
    const std::vector<Piece>& pieces = extras->visualOrder->pieces;
    // Each item's highlight may lie in several places: the rectangle saved spans them all.
    std::vector<std::pair<int, int>> selectedSpan(items.size(), {INT_MAX, INT_MIN});
    const int top = truncateToInt(y);
    const int height = truncateToInt(t);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        for (int k = p.start; k < p.end;) {
            int itemStart = 0;
            const int index = itemIndexAt(k, itemStart);
            FTObject& item = *items[static_cast<size_t>(index)];
            // At least one character further, so the loop always advances even when itemIndexAt
            // falls back to the last item.
            const int b = std::max(std::min(p.end, itemStart + item.getLength()), k + 1);
            double x0 = 0, x1 = 0;
            pieceSpan(p, lefts[i], pieceStart[i], k, b, s, x0, x1);
            const int ix0 = truncateToInt(x + x0);
            const int ix1 = truncateToInt(x + x1);
            if (!asRun(&item)) {
                item.drawBackground(graphics, ix0, top, tabLeft(item, k, ix0, left, s), right, y, t, printing,
                                    printScale);
            } else {
                if (item.useBackgroundColor()) {
                    graphics.setForeColor(item.getBackgroundColor());
                    graphics.fillRect(ix0, top, std::max(ix1 - ix0, 1), height);
                }
                int selStart = 0, selEnd = 0;
                item.getSelection(selStart, selEnd);
                if (!printing && item.isSelected() && !item.isEmptySelected()) {
                    // The selection counts from 1 and includes its end. For an item starting at
                    // offset 5 with selection 2 to 4, the offsets are 6 up to 9 exclusive, then
                    // cut to this stretch.
                    const int a = std::max(k, itemStart + selStart - 1);
                    const int e = std::min(b, itemStart + selEnd);
                    if (a < e) {
                        double s0 = 0, s1 = 0;
                        pieceSpan(p, lefts[i], pieceStart[i], a, e, s, s0, s1);
                        const int h0 = truncateToInt(x + s0);
                        const int h1 = truncateToInt(x + s1);
                        Color colour = control->getFocusState() ? highlightColor() : Color(218, 218, 218);
                        // Over a run's own background the highlight is darkened by 50 in each
                        // channel, so the grey 218 of an unfocused control becomes 168.
                        if (item.useBackgroundColor())
                            colour = Color(colour.red - 50, colour.green - 50, colour.blue - 50);
                        graphics.setForeColor(colour);
                        graphics.fillRect(h0, top, h1 - h0, height);
                        auto& span = selectedSpan[static_cast<size_t>(index)];
                        span = {std::min(span.first, h0), std::max(span.second, h1)};
                    }
                }
            }
            k = b;
        }
    }
    // Saved once per item after all pieces are done, since a run split between pieces has its full
    // extent only then. The rectangle may therefore cover unselected characters lying between its
    // parts.
    for (size_t index = 0; index < items.size(); ++index) {
        const auto& span = selectedSpan[index];
        if (span.first <= span.second)
            items[index]->saveSelectDimensions(span.first, top, span.second - span.first, height);
    }
    if (!(endOfDoc || printing)) {
        // The paragraph mark stands where the paragraph ends: at the left of a right-to-left one.
        double markX = x + getWidth(s);
        if (rightToLeft) {
            // The font and size must be set before stringWidth, which measures with them; the mark
            // then ends one pixel left of the line's start.
            graphics.setTextFont(QStringLiteral("Arial"));
            graphics.setTextSize(10 * s);
            markX = x - graphics.stringWidth(QStringLiteral("\u00B6")) - 1;
        }
        handlePilcrow(graphics, truncateToInt(markX), top, height, s);
    }
    return height;
}

void FTLine::drawReorderedForegrounds(Graphics& graphics, int page, double x, double baselineY, int left,
                                      int right, bool printing, double printScale) {
    const double s = drawScale(printing, printScale);
    std::vector<double> lefts, pieceStart;
    placePieces(s, lefts, pieceStart);
    Visual& v = *extras->visualOrder;
    const int iy = truncateToInt(baselineY);
    for (size_t i = 0; i < v.pieces.size(); ++i) {
        const Piece& p = v.pieces[i];
        int firstStart = 0;
        const int firstIndex = itemIndexAt(p.start, firstStart);
        FTObject& first = *items[static_cast<size_t>(firstIndex)];
        // The first item speaks for the whole piece: if it is not a run, it is the only item in
        // it.
        FTStyleRun* run = asRun(&first);
        if (!run) {
            double x0 = 0, x1 = 0;
            pieceSpan(p, lefts[i], pieceStart[i], p.start, p.end, s, x0, x1);
            const int ix = truncateToInt(x + x0);
            const int from = tabLeft(first, p.start, ix, left, s);
            if (isPlainTabAt(firstIndex)) {
                const bool u = first.underline, st = first.strikeThrough, m = first.marked;
                // The tab is the paragraph's own object, so its lines are taken off for this one
                // drawing and put back right after; otherwise they would be lost to the paragraph.
                first.clearLines();
                first.drawForeground(graphics, page, ix, iy, from, right, beforeSpace, afterSpace, printing,
                                     printScale);
                first.underline = u;
                first.strikeThrough = st;
                first.marked = m;
            } else {
                first.drawForeground(graphics, page, ix, iy, from, right, beforeSpace, afterSpace, printing,
                                     printScale);
            }
            continue;
        }
        // The runs' lines under their own characters, then the piece's text in one shaping.
        QString text;
        // Pass 0 paints the first share of the lines and gathers the text, which is painted at the
        // end of that pass; pass 1 then paints the remaining lines over the text.
        for (int pass = 0; pass < 2; ++pass) {
            for (int k = p.start; k < p.end;) {
                int itemStart = 0;
                const int index = itemIndexAt(k, itemStart);
                auto* part = asRun(items[static_cast<size_t>(index)]);
                const int b = std::max(std::min(p.end, itemStart + part->getLength()), k + 1);
                double x0 = 0, x1 = 0;
                pieceSpan(p, lefts[i], pieceStart[i], k, b, s, x0, x1);
                const int ix0 = truncateToInt(x + x0);
                // The width is the difference of two truncated edges, so adjoining stretches meet
                // at the same pixel without a gap or overlap.
                part->paintPieceLines(graphics, ix0, truncateToInt(x + x1) - ix0, iy, pass == 1, printing,
                                      printScale);
                if (pass == 0) {
                    const CompactTextView t = part->textRef();
                    // Limited to the text's size, since a run's length may exceed its characters
                    // and substr must not start past the end.
                    const size_t from = std::min(static_cast<size_t>(k - itemStart), t.size());
                    text += toQString(t.substr(from, static_cast<size_t>(b - k)));
                }
                k = b;
            }
            if (pass == 0) {
                double x0 = 0, x1 = 0;
                pieceSpan(p, lefts[i], pieceStart[i], p.start, p.end, s, x0, x1);
                // The first run paints for all runs of the piece, which share its style apart from
                // misspelling marks. The text goes in stored order, with the level's low bit
                // telling its direction.
                run->paintPieceText(graphics, page, truncateToInt(x + x0), iy, text, p.level & 1, v.shaped[i],
                                    printing, printScale);
            }
        }
    }
}
