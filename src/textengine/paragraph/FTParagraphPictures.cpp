// The picture items of a paragraph: inserting, finding by offset, identity or point,
// resize mode, and fitting them to the page's text area.
#include "textengine/paragraph/FTParagraph.h"

#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTItemCasts.h"
#include "textengine/objects/FTObject.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"

using ftitem::asPicture;

// Treats pictures as entries in the paragraph's item list beside its runs, so a lookup walks that
// list and picks the item by cast, id, address or end position. Inserting depends on current item
// positions: they are refreshed before the insertion point is sought and again after the list has
// changed. Hit testing works from the coordinates of the last drawing instead. Fitting touches
// only pictures that exceed the text area in width or height.
void FTParagraph::checkPictureSizes() {
    FTDocument& d = document();
    // Points at scale 1.
    const int maxWidth = static_cast<int>(FTUtilities::getScaledLength(d.getMarginWidth(), 1, 72));
    const int maxHeight = static_cast<int>(FTUtilities::getScaledLength(d.getMarginHeight(), 1, 72));
    for (size_t i = 0; i < items.size(); ++i) {
        FTPicture* picture = asPicture(items[i]);
        if (!picture)
            continue;
        int width, height;
        picture->getCurrentSize(width, height);
        if (maxWidth < width || maxHeight < height) {
            picture->checkDimensions(width, height, maxWidth, maxHeight, true);
            picture->setPictureSize(width, height);
        }
    }
}

// Matches by id, so another object with the same id counts as contained; findOffsetOfPicture()
// asks for the very same object.
bool FTParagraph::containsPicture(const FTPicture& picture) const {
    const int wanted = picture.getId();
    for (const auto& item : items)
        if (item->getId() == wanted)
            return true;
    return false;
}

void FTParagraph::deselectResizePictures() {
    const size_t count = items.size();
    // Bounded by the count at the start and by the current size, so the index stays valid even if
    // the list shrinks during the walk.
    for (size_t i = 0; i < count && i < items.size(); ++i) {
        FTPicture* picture = asPicture(items[i]);
        if (picture && picture->isResizeMode()) {
            picture->setResizeMode(false);
            makeDirty();
        }
    }
}

int FTParagraph::findOffsetOfPicture(const FTPicture* picture) const {
    for (const auto& item : items)
        if (item.get() == picture && picture)
            return item->getStartPosition();
    return -1;
}

// Gives the first item that ends at or after position, whatever its kind: with items ending at 4
// and 5, position 5 gives index 1, and position 6 gives 2, the item count.
int FTParagraph::findPictureItem(int position) const {
    for (int i = 0; i < getItemCount(); ++i)
        if (items[static_cast<size_t>(i)]->getEndPosition() >= position)
            return i;
    return getItemCount();
}

std::shared_ptr<FTPicture> FTParagraph::findPictureItem(int x, int y) const {
    FormattedText& c = control();
    const double scale = c.getDisplayScale();
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        auto picture = std::dynamic_pointer_cast<FTPicture>(items[i]);
        if (!picture)
            continue;
        int page, lastX, lastY;
        picture->getLastDrawnCoordinates(page, lastX, lastY);
        // Outside page view the display position is taken off, so that the drawn coordinates can
        // be compared with x and y.
        if (!c.isPageViewMode()) {
            lastX -= c.getXDisplayPosition();
            lastY -= c.getYDisplayPosition();
        }
        const int px = x - lastX;
        // lastY is the picture's bottom edge: with lastY 200, height 50 and y 170, py is 170 - 150
        // = 20, counted from the top.
        const int py = static_cast<int>(y - (lastY - picture->getHeight(scale)));
        if (picture->isPointWithin(px, py))
            return picture;
    }
    return nullptr;
}

std::shared_ptr<FTPicture> FTParagraph::hasResizeModePicture() const {
    for (const auto& item : items) {
        auto picture = std::dynamic_pointer_cast<FTPicture>(item);
        if (picture && picture->isResizeMode())
            return picture;
    }
    return nullptr;
}

void FTParagraph::insertPicture(int offset, const std::shared_ptr<FTPicture>& picture) {
    requireObject(picture, "picture");
    if (!picturesAllowed())
        return;
    updatePositions(false);
    length = -1;
    int k = 0;
    std::shared_ptr<FTObject> neighbour;
    if (offset <= 0) {
        neighbour = getItem(0);
    } else if (offset > getLength()) {
        neighbour = items.empty() ? nullptr : items.back();
        k = getItemCount();
    } else {
        const int i = findItem(offset, false);
        if (i >= getItemCount()) {
            k = i;
            neighbour = items.back();
        } else {
            // A monolithic item is stepped over whole: with one at i = 2, k becomes 3. The
            // neighbour is then the item now at k, or the last item when k is past the end.
            k = i + (items[static_cast<size_t>(i)]->isMonolithic() ? 1 : 0);
            neighbour = k < getItemCount() ? items[static_cast<size_t>(k)] : items.back();
        }
    }
    if (neighbour && asPicture(neighbour)) {
        // Never two pictures side by side: the new picture, an empty run, the old picture.
        insertAt(k, newStyledRun());
    } else if (neighbour && ftitem::asRun(neighbour.get())) {
        splitItem(k, offset - neighbour->getStartPosition() + 2);
        ++k;
    }
    insertAt(k, picture);
    updatePositions(false);
    makeDirty();
}

void FTParagraph::insertPicture(int offset, const std::shared_ptr<Picture>& picture) {
    // Checked before wrapping, since the new FTPicture would not be null and would pass the other
    // overload's check.
    requireObject(picture, "picture");
    insertPicture(offset, std::make_shared<FTPicture>(&control(), picture, true, false));
}

bool FTParagraph::isOffsetPicture(int offset) const {
    const int i = findItem(offset, false);
    if (i < 0 || i >= getItemCount())
        return false;
    return asPicture(items[static_cast<size_t>(i)]) != nullptr;
}
