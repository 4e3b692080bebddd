// Pictures with the mouse: selecting a picture for resizing, grabbing and dragging its
// handles, and the resize's end.
#include "textengine/control/FormattedText.h"

#include "platform/KeyState.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "textengine/custom/FTCustom.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTPage.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

namespace {
// The size in whole units. The old and new sizes given to undo both come through these two
// helpers, so they are measured the same way.
int shownWidth(FTPicture& p) { return truncateToInt(p.getWidth(1.0, 0.0)); }
int shownHeight(FTPicture& p) { return truncateToInt(p.getHeight(1.0)); }

// The place just after picture's character, where its resize step finds it again; the caret
// stands before the picture after a click on its left half.
FTInsertionOffset pictureEnd(FTDocument& d, const FTPicture& picture) {
    // If no paragraph holds the picture, the caret's own place is the fallback.
    const std::shared_ptr<FTParagraph> paragraph = d.findParagraphContainingPicture(&picture);
    if (!paragraph)
        return d.getInsertionOffset();
    // Must run before getEndPosition, which reads a position that the paragraph's update brings up
    // to date.
    paragraph->updatePositions(false);
    return d.newInsertionOffset(paragraph->getAbsoluteIndex(), picture.getEndPosition());
}
} // namespace

// Returns false when the press grabbed a handle and true when it did not. The search for the
// picture has to come first, because the mode and handle tested next depend on it.
bool FormattedText::handlePictureResize(int x, int y) {
    FTDocument& d = *requireObject(doc.get(), "document");
    d.findResizeModePicture(x, y);
    if (d.isInResizeMode() && d.getResizeHandle() != 0) {
        setHandleCursor(d.getResizeHandle());
        // The handles stay hidden during the drag; releasePicture shows them again.
        d.getResizePicture()->setDrawHandles(false);
        if (const std::shared_ptr<FTParagraph> p = d.getResizeParagraph())
            p->makeDirty();
        update(true, true, 0);
        return false;
    }
    return true;
}

void FormattedText::selectPictureAtPress(int x, int y) {
    FTDocument& d = *requireObject(doc.get(), "document");
    const bool resizing = d.isInResizeMode();
    if (!resizing && d.isSelected(false))
        return; // a press inside a text selection leaves it for a drag of the content
    std::shared_ptr<FTParagraph> paragraph;
    std::shared_ptr<FTPicture> picture;
    const bool hit = d.isPointInPicture(x, y, yDisplayPosition, getDisplayHeight(), paragraph, picture) && picture;
    if (!hit) {
        // A press away from any picture ends the resize mode.
        if (resizing)
            d.deselectResizePictures();
        return;
    }
    // In a read-only control the target is not set here, and releasePicture needs it to finish a
    // resize.
    if (!ReadOnly)
        targetResizePicture = picture;
    // Pressing the picture already chosen keeps its resize state instead of starting it anew.
    if (picture != d.getResizePicture()) {
        d.deselectResizePictures();
        d.setResizePicture(picture, paragraph, x, y);
    }
    // A custom object gets the press and the release, also in a read-only control.
    if (auto custom = std::dynamic_pointer_cast<FTCustom>(picture))
        targetCustomObject = custom;
}

void FormattedText::resizePictureStep(int x, int y) {
    FTDocument& d = *requireObject(doc.get(), "document");
    const std::shared_ptr<FTPicture> picture = d.getResizePicture();
    if (!picture)
        return;
    // Called before and after each resize. Only the first call sets the old size and the place;
    // later ones change just the new size. If a width of 200 is dragged to 210 and then 230, the
    // old width stays 200 and the new one ends at 230, so the whole drag can be undone as one
    // change.
    const auto record = [&] {
        if (!imageResizeOffset) {
            imageResizeWidthOld = imageResizeWidthNew = shownWidth(*picture);
            imageResizeHeightOld = imageResizeHeightNew = shownHeight(*picture);
            imageResizeOffset = pictureEnd(d, *picture);
        } else {
            imageResizeWidthNew = shownWidth(*picture);
            imageResizeHeightNew = shownHeight(*picture);
        }
    };
    record();
    std::shared_ptr<FTPage> before;
    int px = 0, py = 0;
    findPictureCoordinates(picture.get(), before, px, py);
    // Outside page view the scroll position is taken off to match the mouse's coordinates: a
    // picture at 900 with the view scrolled to 700 counts as 200.
    if (!isPageViewMode()) {
        px -= xDisplayPosition;
        py -= yDisplayPosition;
    }
    // Proportions are kept unless Option is held, and the key is read at each step, so it can
    // change during a drag.
    const bool keepProportions = !isOptionKeyPressed();
    picture->resizePictureMouseDrag(d.getResizeHandle(), px, py, x, y, keepProportions);
    record();
    picture->callResize();
    updatePartial(1, 1);
    std::shared_ptr<FTPage> after;
    int ax = 0, ay = 0;
    // The new size can push the picture onto another page. The view then jumps to that page's top,
    // but only if both pages are known.
    if (findPictureCoordinates(picture.get(), after, ax, ay) && after && before &&
        after->getAbsolutePage() != before->getAbsolutePage())
        vScrollTo(d.getPageTop(after->getAbsolutePage(), getScale()));
}

void FormattedText::releasePicture() {
    FTDocument& d = *requireObject(doc.get(), "document");
    if (targetResizePicture && d.isInResizeMode()) {
        targetResizePicture->setDrawHandles(true);
        setHandleCursor(0);
        targetResizePicture->callResized();
        if (const std::shared_ptr<FTParagraph> p = d.getResizeParagraph())
            p->makeDirty();
        TextChanged();
        update(true, true, 0);
    }
    // The offset is filled by resizePictureStep, so a press without a drag adds none. The final
    // size is read from the picture itself, after callResized has run.
    if (imageResizeOffset && undo) {
        if (const std::shared_ptr<FTPicture> picture = d.getResizePicture())
            undo->saveImageChange(*imageResizeOffset, imageResizeWidthOld, imageResizeHeightOld, shownWidth(*picture),
                                  shownHeight(*picture));
    }
}

void FormattedText::selectPictureAtClick(int x, int y) {
    FTDocument& d = *requireObject(doc.get(), "document");
    std::shared_ptr<FTParagraph> paragraph;
    std::shared_ptr<FTPicture> picture;
    // A click on the picture already chosen returns here, so its state and the current undo
    // insertion are left alone.
    if (!d.isPointInPicture(x, y, yDisplayPosition, getDisplayHeight(), paragraph, picture) || !picture ||
        picture == d.getResizePicture())
        return;
    d.deselectResizePictures();
    d.setResizePicture(picture, paragraph, x, y);
    if (undo)
        undo->startNewInsertion(d.getInsertionOffset());
}

// Handles without a case, including the 0 passed by releasePicture, leave the picture's cursor as
// it is. The control's own cursor is applied to the surface in either case.
void FormattedText::setHandleCursor(int handle) {
    const std::shared_ptr<FTPicture> picture = doc ? doc->getResizePicture() : nullptr;
    if (!picture)
        return;
    switch (handle) {
    case 5:
        picture->setCursor(Qt::SizeHorCursor);
        break;
    case 7:
        picture->setCursor(Qt::SizeVerCursor);
        break;
    case 8:
        picture->setCursor(Qt::SizeFDiagCursor);
        break;
    default:
        break;
    }
    if (surface)
        setMouseCursor(MouseCursor);
}

void FormattedText::resetImageSize() {
    FTDocument& d = *requireObject(doc.get(), "document");
    const std::shared_ptr<FTPicture> picture = d.getResizePicture();
    if (!picture)
        return;
    // The size has to be taken before resetSize, since undo needs both the old and the new one.
    const int w = shownWidth(*picture), h = shownHeight(*picture);
    picture->resetSize();
    // The place is worked out after the reset, and a control without an undo manager still resets
    // the picture.
    if (undo)
        undo->saveImageChange(pictureEnd(d, *picture), w, h, shownWidth(*picture), shownHeight(*picture));
    updateFull();
}
