#pragma once
// One composed page: the ordered page slices placed on it and its page number. The page
// does not own its slices' membership in their paragraphs; clearing it leaves them there.
// The single continuous page of normal view also keeps a height index of its slices in
// blocks of 25, so a y turns into a slice without walking from the top. Lengths are pixels
// at the control's display scale; y arguments count from the top of the first slice.
#include "textengine/objects/FTBase.h"

#include <QRect>

#include <memory>
#include <vector>

class FTParagraph;
class FTParagraphProxy;
class FTDocument;
class FTInsertionPoint;
class FTPicture;
class FTRows;
class Graphics;
class Picture;

class FTPage : public FTBase {
public:
    // Bound to control and its document; throws NilObjectException for a null control.
    explicit FTPage(FormattedText* control);
    // Drops the references to the slices without clearing them.
    ~FTPage() override;
    FTPage(const FTPage&) = delete;
    FTPage& operator=(const FTPage&) = delete;

    // Appends slice and gives it this page's number.
    void addParagraph(const std::shared_ptr<FTParagraphProxy>& slice);
    // Appends a new slice of all of paragraph's lines at y; the paragraph's own slice list
    // is not told. Throws NilObjectException for null.
    void addParagraph(FTParagraph* paragraph, double y);
    // Empties the slice list; the slices stay in their paragraphs.
    void clear();
    // A filled page keeps no spare room in its list: a long script holds hundreds of pages.
    void trimSlices() { paragraphs.shrink_to_fit(); }
    int getAbsolutePage() const { return absolutePage; }
    void setAbsolutePage(int page) { absolutePage = page; }
    // The slice at index; null outside 0..getParagraphCount() - 1.
    std::shared_ptr<FTParagraphProxy> getParagraph(int index) const;
    int getParagraphCount() const { return static_cast<int>(paragraphs.size()); }
    // Removes the first slice with that id; the slice itself is not changed.
    void removeProxy(int id);
    // The slice at index leaves the page and its paragraph; nothing outside the list.
    void removeParagraph(int index);
    // Debugging only: every slice audits itself.
    void audit() override;

    // ---- Positions and the height index ----

    // Sets every slice's y (top margin + the slices above; the first slice without its
    // before-space) and rebuilds the height index. Returns the slices' total height.
    double computePositions();
    // The block of 25 slices in which y lies; start becomes the y at which it starts.
    int findPositionSlot(int y, double& start) const;
    // The slice in which y lies: a y equal to a slice's top belongs to the slice above,
    // y <= 0 gives 0, a y below the last slice the last index (0 for no slices).
    int findParagraphIndex(int y) const;
    // The y of the top of slice index (which must be on the page).
    int findParagraphPosition(int index) const;
    // The slice under (x, y) where the slices were last drawn: every slice in page view, the
    // last drawn range in the other views. Null when none.
    std::shared_ptr<FTParagraphProxy> findParagraph(int x, int y, double scale, bool yOnly) const;
    // Id of the page's first line; -1 without slices or without that line.
    int getFirstLineId() const;
    // False for a page without slices.
    bool isPointBeforeParagraphs(int y) const;
    bool isPointAfterParagraphs(int y) const;
    // The caret to the start of the page's first slice (atStart) or the end of its last one
    // (one character before the end of a line that is not its paragraph's last). Needs a
    // slice; nothing without one.
    void setInsertionPointToEnd(bool atStart);

    // ---- Dirty marking ----

    // Every paragraph with a slice here is made dirty (once per slice).
    void markAllParagraphsDirty();
    // The same for the slices last drawn in normal view.
    void markVisibleNormalModeParagraphsDirty();

    // ---- Drawing and pictures (FTPageDraw.cpp) ----

    // Draws the page with its top-left at (x, y) of graphics through the document's
    // off-screen page; printing draws straight onto graphics at its origin at printScale,
    // without shadow, margin guides or caret. caret may be null. On the screen the page keeps
    // what it drew with the control, and where the control draws changes only, it draws the
    // rows that changed since the control's last frame.
    void drawPageViewMode(Graphics& graphics, FTDocument& document, int x, int y, FTInsertionPoint* caret,
                          bool printing, double printScale);
    // Draws the visible part of the continuous page (changes only, as above); y is the
    // vertical display position.
    void drawNormalViewMode(Graphics& graphics, FTDocument& document, int x, int y, FTInsertionPoint* caret);
    // Copies the composed page picture onto graphics at (x, y) (normal views: at (x, 0) over
    // a cleared target), shrunk when scale is below 1; with only, just those rows (unscaled).
    void drawPage(Graphics& graphics, const Picture& picture, int x, int y, double scale,
                  const FTRows* only = nullptr);
    // Some slice holds an item with picture's id.
    bool containsPicture(const FTPicture* picture) const;
    // Drawn x and bottom y of picture from the first slice holding it; false with 0, 0.
    bool findPictureCoordinates(const FTPicture* picture, int& x, int& y) const;

    // The slice range last drawn in normal view (set by drawing).
    int endParagraphNormalMode = 0;
    int startParagraphNormalMode = 0;

private:
    int absolutePage = 0;
    std::vector<std::shared_ptr<FTParagraphProxy>> paragraphs;
    // Entry 0 is 0; entry k the height of slices 25(k-1)..25k-1. The last block is not stored.
    std::vector<int> positions{0};

    double displayScale() const;
    // The margin guides' outline on the page picture; empty when they are not shown.
    static QRect pageViewGuides(const FTDocument& document, double scale);
    QRect normalViewGuides(const FTDocument& document, int y, int targetHeight) const;
    static void drawGuides(Graphics& target, const FTDocument& document, const QRect& guides);
    // Fills the page picture, or only's rows of it, with the page colour.
    static void fillPageRows(Graphics& target, const FTDocument& document, const FTRows* only);
    // Slice height at the display scale for the index lookups: the first slice without
    // before-space, the others with it.
    double sliceHeight(int index, double scale) const;
};
