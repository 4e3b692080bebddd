/*
 * Draws a picture between two text runs, then uses the coordinates of that drawing to test
 * picking, resize handles and hit testing. The document keeps a resize picture and a handle
 * number, while the picture carries a resize flag of its own; several tests check how the calls
 * move these together or apart. Composing and drawing must come first, because the hit tests rely
 * on where the picture was last drawn. The remaining tests look pictures up by text position and
 * fit large ones to the page's text width.
 */
#include "DrawFixture.h"

// Holds the paragraph, its picture and the picture's drawn corner, so tests can give points
// relative to the picture.
class FTDocumentResizeTest : public DrawFixture {
protected:
    // Paragraph 0: "ab", the picture, "cd"; page view, drawn at scale 1 unscrolled.
    std::shared_ptr<FTPicture> setUpPicture(int w, int h) {
        doc().setPageWidth(8.5);
        para = paragraph({run("ab"), picture(w, h), run("cd")});
        // Item 1 is the picture. It takes one character position, from offset 2 just after "ab" to
        // offset 3.
        pic = std::dynamic_pointer_cast<FTPicture>(para->getItem(1));
        composeAndDraw(0, 700, 900);
        std::shared_ptr<FTPage> page;
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(control.findPictureCoordinates(pic.get(), page, cornerX, cornerY));
        return pic;
    }
    // A control point at (dx, dy) from the picture's top-left corner (the page is drawn
    // kPageX right of the control's left edge).
    int cx(int dx) const { return kPageX + cornerX + dx; }
    // Only the horizontal direction needs a page offset; cornerY serves as it is with the view
    // unscrolled.
    int cy(int dy) const { return cornerY + dy; }

    std::shared_ptr<FTParagraph> para;
    std::shared_ptr<FTPicture> pic;
    int cornerX = 0;
    int cornerY = 0;
};

TEST_F(FTDocumentResizeTest, HandleUnderThePointOfA100By80Picture) {
    struct Row {
        const char* name;
        int dx, dy, handle;
    };
    // Handle 8 is the bottom right corner, 5 the right edge, 7 the bottom edge, and 0 means the
    // point is on no handle.
    const Row rows[] = {
        {"3 px inside the corner", 97, 77, 8},
        {"middle of the right edge", 95, 40, 5},
        {"middle of the bottom edge", 50, 75, 7},
        {"middle", 50, 40, 0},
    };
    setUpPicture(100, 80);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each call replaces the handle of the one before, so the rows need no reset. The picture
        // enters resize mode even when the handle is 0.
        doc().setResizePicture(pic, para, cx(r.dx), cy(r.dy));
        EXPECT_EQ(doc().getResizeHandle(), r.handle);
        EXPECT_TRUE(pic->isResizeMode());
        std::shared_ptr<FTParagraph> hitParagraph;
        std::shared_ptr<FTPicture> hit;
        EXPECT_TRUE(doc().isPointInPicture(cx(r.dx), cy(r.dy), 0, 900, hitParagraph, hit));
        EXPECT_EQ(hit, pic);
        EXPECT_EQ(hitParagraph, para);
    }
}

TEST_F(FTDocumentResizeTest, NarrowPictureGivesTheCornerAtItsBottomMiddle) {
    setUpPicture(15, 80);
    // On the 100 px wide picture the bottom middle gives 7. At 15 px wide the same place already
    // belongs to the corner, so it gives 8.
    doc().setResizePicture(pic, para, cx(7), cy(75));
    EXPECT_EQ(doc().getResizeHandle(), 8);
}

TEST_F(FTDocumentResizeTest, PointsOffThePictureOrThePage) {
    setUpPicture(100, 80);
    // Both start out non-null so that "left alone" can be told from "set to null" below.
    std::shared_ptr<FTParagraph> p = para;
    std::shared_ptr<FTPicture> hit = pic;
    // Right of the page: false, the in-out arguments left as they were.
    EXPECT_FALSE(doc().isPointInPicture(kPageX + 700, cy(10), 0, 900, p, hit));
    EXPECT_EQ(hit, pic);
    // On the paragraph's line but beside the picture: both become null.
    EXPECT_FALSE(doc().isPointInPicture(cx(-15), cy(40), 0, 900, p, hit));
    // The paragraph is cleared as well, although the point lies on its line: it is reported only
    // together with a picture.
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(p, nullptr);
}

TEST_F(FTDocumentResizeTest, ResizeStatesAndTheSelectionTheyGive) {
    setUpPicture(100, 80);
    doc().setResizePicture(pic, para);
    // Handle 0 is resize mode with no handle held, while -1 below follows from leaving the mode.
    EXPECT_EQ(doc().getResizeHandle(), 0);
    EXPECT_TRUE(doc().isInResizeMode());
    EXPECT_TRUE(doc().isSelected(false));
    FTInsertionOffset start, end;
    doc().getSelectionRange(start, end);
    // A picture in resize mode counts as a selection of its single character, offsets 2 to 3.
    EXPECT_EQ(start.offset, 2);
    EXPECT_EQ(end.offset, 3);

    // Without arguments the call leaves resize mode completely: the handle becomes -1 and the
    // picture's flag is cleared. clearResizePicture below does less, as it sets the handle to 0
    // and keeps the flag.
    doc().setResizePicture();
    EXPECT_EQ(doc().getResizeHandle(), -1);
    EXPECT_FALSE(pic->isResizeMode());
    EXPECT_FALSE(doc().isInResizeMode());

    doc().setResizePicture(pic, para);
    doc().clearResizePicture();
    EXPECT_EQ(doc().getResizeHandle(), 0);
    EXPECT_TRUE(pic->isResizeMode()) << "clearing keeps the picture's flag";
    // Re-picking under a point on no handle keeps the flagged picture with handle 0.
    doc().findResizeModePicture(cx(50), cy(40));
    EXPECT_EQ(doc().getResizePicture(), pic);
    EXPECT_EQ(doc().getResizeHandle(), 0);

    doc().deselectResizePictures();
    EXPECT_FALSE(pic->isResizeMode());
    EXPECT_EQ(doc().getResizeHandle(), -1);
    // With no flagged picture left the search finds nothing, yet the handle becomes 0. A handle of
    // 0 alone therefore doesn't prove that there is a resize picture.
    doc().findResizeModePicture(cx(50), cy(40));
    EXPECT_EQ(doc().getResizeHandle(), 0);
    EXPECT_EQ(doc().getResizePicture(), nullptr);

    doc().setResizePicture(pic, para);
    doc().selectAll();
    EXPECT_FALSE(doc().isInResizeMode()) << "selecting all leaves resize mode";
}

TEST_F(FTDocumentResizeTest, ReadOnlyControlHitsButNeverEntersResizeMode) {
    setUpPicture(100, 80);
    control.ReadOnly = true;
    // All three ways into resize mode are tried, by point, by picture and by text position, and a
    // read-only control ignores each. Hit testing goes on working.
    doc().setResizePicture(pic, para, cx(97), cy(77));
    doc().setResizePicture(pic, para);
    doc().setResizePictureAtOffset(FTInsertionOffset(&doc(), 0, 2, false));
    EXPECT_FALSE(doc().isInResizeMode());
    EXPECT_FALSE(pic->isResizeMode());
    std::shared_ptr<FTParagraph> p;
    std::shared_ptr<FTPicture> hit;
    EXPECT_TRUE(doc().isPointInPicture(cx(50), cy(40), 0, 900, p, hit));
}

TEST_F(FTDocumentResizeTest, PicturesAtAndAroundAPosition) {
    setUpPicture(100, 80);
    doc().setResizePictureAtOffset(FTInsertionOffset(&doc(), 0, 2, false));
    EXPECT_EQ(doc().getResizePicture(), pic) << "the place just before the picture";
    // Offset 3 lies after the picture, so nothing is picked and the earlier resize picture is
    // dropped too.
    doc().setResizePictureAtOffset(FTInsertionOffset(&doc(), 0, 3, false));
    EXPECT_EQ(doc().getResizePicture(), nullptr);
    EXPECT_EQ(doc().getResizeHandle(), -1);

    // This lookup goes the other way from setResizePictureAtOffset: it takes the picture before
    // the position, so 3 finds it and 2 does not. At offset 0 nothing comes before, and the
    // picture that starts the paragraph is returned.
    EXPECT_EQ(doc().getPictureAtOffset(FTInsertionOffset(&doc(), 0, 3, false)), pic);
    EXPECT_EQ(doc().getPictureAtOffset(FTInsertionOffset(&doc(), 0, 2, false)), nullptr);
    auto first = paragraph({picture(30, 30), run("x")});
    EXPECT_EQ(doc().getPictureAtOffset(FTInsertionOffset(&doc(), 1, 0, false)), first->getItem(0));

    EXPECT_EQ(doc().findParagraphContainingPicture(pic.get()), para);
    EXPECT_EQ(doc().findPageContainingPicture(pic.get()), doc().getPage(0));
    EXPECT_EQ(doc().findPageContainingPicture(nullptr), nullptr);
}

TEST_F(FTDocumentResizeTest, CheckPictureShrinksToTheTextAreaOnly) {
    doc().setPageWidth(8.5);
    auto wide = picture(720, 360);
    doc().checkPicture(wide.get());
    int w = 0, h = 0;
    wide->getCurrentSize(w, h);
    // The text area is 8.5 in less two one-inch margins, 6.5 in, which at 72 px an inch is 468 px.
    // The 100 px picture already fits and is not enlarged.
    EXPECT_EQ(w, 468) << "scaled by 468 / 720 = 0.65";
    auto small = picture(100, 50);
    doc().checkPicture(small.get());
    small->getCurrentSize(w, h);
    EXPECT_EQ(w, 100);

    bool asked = false;
    // The assignment both records the call and makes the handler answer true.
    control.InsertImage = [&](FTPicture*) { return asked = true; };
    auto owned = picture(720, 360);
    doc().checkPicture(owned.get());
    EXPECT_TRUE(asked);
}

// Outside page view the drawn positions are display coordinates: a picture is hit where it
// was drawn, whatever the scroll position.
TEST_F(FTDocumentResizeTest, NormalViewHitsThePictureWhereItWasDrawn) {
    for (int i = 0; i < 30; ++i)
        paragraph({run("line")});
    auto p = paragraph({run("ab"), picture(100, 80)});
    auto drawn = std::dynamic_pointer_cast<FTPicture>(p->getItem(1));
    // The same scroll value goes to the drawing and to the hit test; the two must agree for the
    // point to land on the picture.
    for (int scroll : {0, -300}) {
        SCOPED_TRACE(scroll);
        composeAndDraw(1, 500, 900, scroll);
        int page = 0, x = 0, y = 0;
        drawn->getLastDrawnCoordinates(page, x, y);
        std::shared_ptr<FTParagraph> hitParagraph;
        std::shared_ptr<FTPicture> hit;
        // The drawn y is the picture's bottom edge, so y - 40 is the middle of its 80 px height
        // and y - 120 is 40 px above its top.
        EXPECT_TRUE(doc().isPointInPicture(x + 50, y - 40, scroll, 900, hitParagraph, hit));
        EXPECT_EQ(hit, drawn);
        EXPECT_FALSE(doc().isPointInPicture(x + 50, y - 120, scroll, 900, hitParagraph, hit));
    }
}
