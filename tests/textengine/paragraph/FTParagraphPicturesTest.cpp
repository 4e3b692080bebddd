// Pictures inside a paragraph: insertion order, look-ups, resize mode and fitting.
#include "ParagraphFixture.h"

#include "platform/Graphics.h"

namespace {

// Paragraphs are built from a short notation, changed through their picture calls and read back in
// the same notation or by look-up. A picture can be found by position, by object, by id or by the
// place where it was last drawn, and the last way needs a drawing first. Settings on the shared
// control decide whether pictures may be inserted and whether their data may be updated. Several
// tests reset the dirty flag by hand to see whether the next call sets it.
class FTParagraphPicturesTest : public ParagraphFixture {};

TEST_F(FTParagraphPicturesTest, InsertionNeverPutsAPictureBeforeAnother) {
    // Two quotes stand for an empty plain run and :B for an empty bold one. In ab | PIC | PIC at
    // offset 3 the new picture takes position 4, and an empty run parts it from the older picture
    // behind it.
    struct Case {
        const char* before;
        int offset;
        const char* after;
    } cases[] = {
        {"ab", 0, "\"\" | PIC | ab"},
        {"ab", 1, "a | PIC | b"},
        {"ab", 2, "ab | PIC"},
        {"ab | PIC", 3, "ab | PIC | PIC | :B"},
        {"ab | PIC | \"\"", 3, "ab | PIC | \"\" | PIC"},
        {"ab | PIC | PIC", 3, "ab | PIC | PIC | :B | PIC"},
        {"\"\"", 0, "\"\" | PIC"},
        {"TAB | ab", 0, "PIC | TAB | ab"},
        {"ab | TAB | TAB", 3, "ab | TAB | PIC | TAB"},
        {"ab", 9, "ab | PIC"},
        {"ab | PIC", 9, "ab | PIC | PIC | :B"},
    };
    for (const auto& c : cases) {
        auto p = make(c.before);
        // Taken before the insertion because an offset past the end is clamped to the old length:
        // ab with offset 9 puts the picture at min(9, 2) + 1 = 3.
        const int lengthBefore = p->getLength();
        auto added = picture();
        p->insertPicture(c.offset, added);
        EXPECT_EQ(describe(*p), c.after) << c.before << " @" << c.offset;
        EXPECT_TRUE(p->isDirty());
        // The look-up below reads positions, so the items are renumbered first.
        p->updatePositions(false);
        EXPECT_EQ(p->findOffsetOfPicture(added.get()), std::min(c.offset, lengthBefore) + 1)
            << c.before << " @" << c.offset;
    }
}

TEST_F(FTParagraphPicturesTest, PicturesAreRefusedWhileNotAllowed) {
    control.AllowPictures = false;
    auto p = make("ab");
    // Fills the cached length, so that the last check can tell whether the refused insertion reset
    // it.
    p->getLength();
    p->insertPicture(1, picture());
    EXPECT_EQ(describe(*p), "ab");
    EXPECT_EQ(p->length, 2) << "the caches stay";
}

TEST_F(FTParagraphPicturesTest, LookUpsByOffsetPositionAndIdentity) {
    auto p = make("ab | PIC");
    auto pic = std::dynamic_pointer_cast<FTPicture>(p->items[1]);
    EXPECT_TRUE(p->isOffsetPicture(3));
    EXPECT_FALSE(p->isOffsetPicture(2));
    EXPECT_FALSE(p->isOffsetPicture(9));
    // Position 0 counts as the first item here, although positions start at 1.
    EXPECT_TRUE(make("PIC | ab")->isOffsetPicture(0));
    EXPECT_EQ(p->findPictureItem(3), 1);
    // The result is an item index. A position past the end gives 2, one past the last item, and
    // not -1 as the look-up by object does.
    EXPECT_EQ(p->findPictureItem(9), 2);
    EXPECT_EQ(p->findOffsetOfPicture(pic.get()), 3);
    EXPECT_EQ(p->findOffsetOfPicture(picture().get()), -1);
    EXPECT_EQ(p->findOffsetOfPicture(nullptr), -1);

    auto holder = make("cd");
    // The holder gets a different object, so the match below cannot rest on the address.
    holder->addObjectFast(std::dynamic_pointer_cast<FTObject>(pic->clone()));
    EXPECT_TRUE(holder->containsPicture(*pic)) << "a clone keeps the id";
    EXPECT_FALSE(make("cd")->containsPicture(*pic));
}

TEST_F(FTParagraphPicturesTest, ResizeModePictures) {
    auto p = make("ab | PIC | c | PIC");
    // Reset by hand, so that the flag shows what deselecting does when no picture is in resize
    // mode.
    p->dirty = false;
    EXPECT_EQ(p->hasResizeModePicture(), nullptr);
    p->deselectResizePictures();
    EXPECT_FALSE(p->isDirty());

    auto second = std::dynamic_pointer_cast<FTPicture>(p->items[3]);
    second->setResizeMode(true);
    EXPECT_EQ(p->hasResizeModePicture(), second);
    p->deselectResizePictures();
    EXPECT_FALSE(second->isResizeMode());
    EXPECT_TRUE(p->isDirty());
}

TEST_F(FTParagraphPicturesTest, PictureUnderAPointWhereItWasLastDrawn) {
    auto p = make("ab | PIC | PIC");
    auto first = std::dynamic_pointer_cast<FTPicture>(p->items[1]);
    auto second = std::dynamic_pointer_cast<FTPicture>(p->items[2]);
    auto surface = std::make_shared<Picture>(200, 100);
    {
        auto g = surface->graphics();
        first->drawForeground(*g, 0, 10, 50, 0, 200, 0, 0, false, 1);
        second->drawForeground(*g, 0, 40, 50, 0, 200, 0, 0, false, 1);
    }
    // The pictures stand on y = 50, so their upper edge is 50 less their height; top + 2 lies just
    // inside.
    const int top = 50 - static_cast<int>(second->getHeight(1));
    EXPECT_EQ(p->findPictureItem(45, top + 2), second);
    EXPECT_EQ(p->findPictureItem(12, top + 2), first);
    EXPECT_EQ(p->findPictureItem(100, top + 2), nullptr);

    // Outside page view the display's scroll position moves the drawn place.
    control.Mode = 1;
    control.xDisplayPosition = 30;
    // 15 + 30 = 45, the x that hit the second picture above.
    EXPECT_EQ(p->findPictureItem(15, top + 2), second);
}

TEST_F(FTParagraphPicturesTest, CheckPictureSizesShrinksOnlyPicturesThatDoNotFit) {
    // Text area: 6.5 x 9 inches, 468 x 648 points.
    auto p = make("ab");
    auto small = picture(40, 20);
    auto wide = picture(900, 100);
    p->addObjectFast(small);
    p->addObjectFast(wide);
    int w, h;
    // Sets the oversized width explicitly, and the assertion confirms it, so the smaller size
    // later comes from checkPictureSizes.
    wide->setPictureSize(900, 100);
    wide->getCurrentSize(w, h);
    ASSERT_EQ(w, 900);
    p->checkPictureSizes();
    small->getCurrentSize(w, h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    wide->getCurrentSize(w, h);
    // The width is cut to the text area and the height follows in proportion: 468 / 900 = 0.52,
    // and 100 * 0.52 = 52.
    EXPECT_EQ(w, 468);
    EXPECT_EQ(h, 52);
}

TEST_F(FTParagraphPicturesTest, UpdateDataRunsOnlyWhileAllowed) {
    auto p = make("ab | PIC");
    auto pic = std::dynamic_pointer_cast<FTPicture>(p->items[1]);
    pic->markForUpdate();
    ASSERT_TRUE(pic->isUpdateNeeded());
    control.AllowBackgroundUpdates = false;
    p->updateData();
    // A refused update must leave the picture waiting, so that the next allowed call still handles
    // it.
    EXPECT_TRUE(pic->isUpdateNeeded());
    control.AllowBackgroundUpdates = true;
    p->updateData();
    EXPECT_FALSE(pic->isUpdateNeeded());
}

} // namespace
