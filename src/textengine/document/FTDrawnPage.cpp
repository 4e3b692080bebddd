/*
 * Finds the rows of a page picture that must be drawn again, by comparing the record of the
 * previous drawing with the new one. Both element lists are sorted by the same order and walked
 * side by side, and the rows of every difference are gathered as bands. The bands stay sorted and
 * apart because each addition merges with those it meets or touches, and the result is cut to the
 * picture at the end.
 */
#include "textengine/document/FTDrawnPage.h"

#include <algorithm>
#include <functional>
#include <tuple>

void FTRows::add(int top, int bottom) {
    if (bottom <= top)
        return;
    // The search by band end works because sorted, disjoint bands have rising ends too. With [0,
    // 5) and [10, 15) stored, adding 5 to 10 touches both and leaves [0, 15).
    auto at = std::lower_bound(bands_.begin(), bands_.end(), top,
                               [](const std::pair<int, int>& band, int row) { return band.second < row; });
    // at: the first band that ends at or after top; it and those after that start by bottom merge.
    auto end = at;
    while (end != bands_.end() && end->first <= bottom) {
        top = std::min(top, end->first);
        bottom = std::max(bottom, end->second);
        ++end;
    }
    at = bands_.erase(at, end);
    bands_.insert(at, {top, bottom});
}

bool FTRows::meets(int top, int bottom) const {
    if (bottom <= top)
        return false;
    // Strict on both sides, unlike add: [0, 5) does not meet 5 to 10, since they share no row.
    return std::any_of(bands_.begin(), bands_.end(),
                       [&](const std::pair<int, int>& band) { return band.first < bottom && top < band.second; });
}

void FTRows::clip(int top, int bottom) {
    std::vector<std::pair<int, int>> kept;
    for (const auto& [first, last] : bands_) {
        const int a = std::max(first, top), b = std::min(last, bottom);
        if (a < b)
            kept.emplace_back(a, b);
    }
    bands_ = std::move(kept);
}

bool FTDrawnElement::before(const FTDrawnElement& o) const {
    // std::less gives a total order even for pointers to unrelated objects, which a plain < does
    // not promise. The order means nothing on the page; it only brings the same line together in
    // both records.
    const std::less<const FTLine*> less;
    if (line.get() != o.line.get())
        return less(line.get(), o.line.get());
    return std::tie(top, y, x) < std::tie(o.top, o.y, o.x);
}

bool FTDrawnPage::samePlace(const FTDrawnPage& o) const {
    return page == o.page && x == o.x && y == o.y && width == o.width && height == o.height;
}

FTRows FTDrawnPage::changedRows(const FTDrawnPage& before) const {
    FTRows rows;
    // The colour counts only while a guide is shown.
    if (guide != before.guide || (!guide.isEmpty() && guideColor != before.guideColor)) {
        rows.add(0, height);
        return rows;
    }
    const auto sorted = [](const std::vector<FTDrawnElement>& elements) {
        std::vector<const FTDrawnElement*> order;
        order.reserve(elements.size());
        for (const FTDrawnElement& e : elements)
            order.push_back(&e);
        std::sort(order.begin(), order.end(),
                  [](const FTDrawnElement* a, const FTDrawnElement* b) { return a->before(*b); });
        return order;
    };
    const std::vector<const FTDrawnElement*> was = sorted(before.elements), is = sorted(elements);
    // A line covering 20 to 35 with a reach of 3 marks 17 to 38.
    const auto changed = [&rows](const FTDrawnElement& e) { rows.add(e.top - e.reach, e.bottom + e.reach); };
    size_t i = 0, k = 0;
    while (i < was.size() && k < is.size()) {
        const FTDrawnElement& a = *was[i];
        const FTDrawnElement& b = *is[k];
        // A line that moved down has a new top, so it matches nothing: its old and new places are
        // marked separately.
        if (a.before(b)) {
            changed(a);
            ++i;
        } else if (b.before(a)) {
            changed(b);
            ++k;
        } else {
            // Testing b.unsettled is enough, because a differing flag in a already makes the two
            // unequal.
            if (!(a == b) || b.unsettled) {
                changed(a);
                changed(b);
            }
            ++i;
            ++k;
        }
    }
    for (; i < was.size(); ++i)
        changed(*was[i]);
    for (; k < is.size(); ++k)
        changed(*is[k]);
    // Reach can push a band above row 0 or below the last row.
    rows.clip(0, height);
    return rows;
}
