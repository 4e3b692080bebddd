#pragma once
// What one page (in normal view: the visible stretch of the continuous page) put on the
// control's display at its last drawing: each slice background and each line where it stood,
// with what drawing it depended on besides the line itself. Lines are not changed once laid
// out (a change lays out new ones), so a frame drawn in the same state needs to draw again
// only the rows of the page picture where the two records differ. Rows are pixels of the page
// picture, bands half-open [top, bottom).
#include "platform/Color.h"

#include <QRect>
#include <QtGlobal>

#include <memory>
#include <utility>
#include <vector>

class FTLine;

// Rows of a picture as sorted, disjoint bands.
class FTRows {
public:
    // Adds top..bottom - 1, merged with the bands it meets or touches; nothing when empty.
    void add(int top, int bottom);
    // Whether some band shares a row with top..bottom - 1.
    bool meets(int top, int bottom) const;
    bool empty() const { return bands_.empty(); }
    const std::vector<std::pair<int, int>>& bands() const { return bands_; }
    // Keeps only the rows from top to bottom - 1.
    void clip(int top, int bottom);

private:
    std::vector<std::pair<int, int>> bands_;
};

// What a picture item of a line looked like when drawn: a picture changes in place (a new
// image of the same size, a decoration) while its line stays.
struct FTDrawnPicture {
    const void* image = nullptr;
    qint64 imageKey = 0;
    int width = 0;
    int height = 0;
    double nudge = 0;
    Color text, mark, background;
    bool underline = false, marked = false, strikeThrough = false, useBackground = false, resizing = false;
    bool operator==(const FTDrawnPicture&) const = default;
};

// One thing a page drew: a line (with the arguments of its drawing) or a slice's background.
struct FTDrawnElement {
    // Null for a slice background. Kept alive, so that a line made later at the same address
    // is never taken for it.
    std::shared_ptr<FTLine> line;
    double x = 0;
    double y = 0;
    // The rows it covers, and how many rows beyond them its ink may reach (glyphs taller than
    // their line).
    int top = 0;
    int bottom = 0;
    int reach = 0;
    int width = 0;
    int firstIndent = 0;
    int left = 0;
    int right = 0;
    int alignment = 0;
    int page = 0;
    Color color;
    bool withBeforeSpace = false;
    bool endOfDocument = false;
    bool pilcrowSelected = false;
    // What it shows may change unseen while its line stays (an owner's item): drawn at every
    // frame.
    bool unsettled = false;
    std::vector<FTDrawnPicture> pictures;

    bool operator==(const FTDrawnElement&) const = default;
    bool before(const FTDrawnElement& other) const;
};

struct FTDrawnPage {
    // The page's number and where its picture went on the display.
    int page = -1;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<FTDrawnElement> elements;
    // The margin guides' outline (empty when not shown) and colour: drawn over everything.
    QRect guide;
    Color guideColor;

    // Whether both were drawn at the same place of the display from pictures of one size.
    bool samePlace(const FTDrawnPage& other) const;
    // The rows of the page picture that drawing this record over before's changes: every
    // element found in one record only, or unsettled, with its reach; all of them when the
    // guides moved. Within the picture.
    FTRows changedRows(const FTDrawnPage& before) const;
};
