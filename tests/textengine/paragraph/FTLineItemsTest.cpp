// The small in-place list that holds a line's and a paragraph's items: one element in place,
// more in an array, order kept through inserts and removals.
#include "textengine/paragraph/FTLineItems.h"

#include "LayoutFixture.h"

#include <string>

namespace {

// The items carry their text as a mark, so content and order can be read as one string such as
// 0|2|1|. Use counts show ownership: an item held once by the test and once by the list counts 2,
// and drops to 1 when the list lets go.
class FTLineItemsTest : public LayoutFixture {
protected:
    std::shared_ptr<FTObject> item(const std::string& text) { return run(text); }
    // Dereferences each element, so the list must hold no null pointer at this point.
    static std::string texts(const FTLineItems& items) {
        std::string out;
        for (const auto& i : items)
            out += toQString(i->getText(false)).toStdString() + "|";
        return out;
    }
};

} // namespace

TEST_F(FTLineItemsTest, InsertsKeepOrderAcrossGrowth) {
    struct Case {
        std::vector<int> at; // insert position of item k (-1: append)
        std::string expected;
    };
    // Item k has the text k: {-1, -1, 1} appends 0 and 1, then puts 2 before index 1, giving
    // 0|2|1|.
    const std::vector<Case> cases = {
        {{}, ""},
        {{-1}, "0|"},
        {{-1, 0}, "1|0|"},
        {{-1, -1, 1}, "0|2|1|"},
        {{-1, -1, -1, -1, 0}, "4|0|1|2|3|"},
        {{0, 0, 0, 0, 0, 0}, "5|4|3|2|1|0|"},
    };
    for (const Case& c : cases) {
        FTLineItems items;
        for (size_t k = 0; k < c.at.size(); ++k) {
            auto next = item(std::to_string(k));
            if (c.at[k] < 0)
                items.push_back(next);
            else
                items.insert(items.begin() + c.at[k], next);
        }
        EXPECT_EQ(texts(items), c.expected);
        EXPECT_EQ(items.size(), c.at.size());
        EXPECT_EQ(items.empty(), c.at.empty());
    }
}

TEST_F(FTLineItemsTest, ClearReleasesItemsAndRefills) {
    auto shared = item("a");
    FTLineItems items;
    items.push_back(shared);
    EXPECT_EQ(shared.use_count(), 2);
    items.push_back(item("b"));
    items.push_back(shared);
    // One hold by the test and two by the list. Growing from the in-place element to the array
    // must leave no extra hold on the first pointer.
    EXPECT_EQ(shared.use_count(), 3);
    items.clear();
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_TRUE(items.empty());
    items.push_back(item("c"));
    // The value comes from the list itself, whose elements shift during the insert, so it has to
    // be taken before anything moves.
    items.insert(items.begin(), items.front());
    EXPECT_EQ(texts(items), "c|c|");
    {
        // Here the destructor releases a single in-place item.
        FTLineItems one;
        one.push_back(shared);
        EXPECT_EQ(shared.use_count(), 2);
    }
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(FTLineItemsTest, ResizeDropsTailInPlaceAndInArray) {
    auto shared = item("a");
    FTLineItems items;
    items.push_back(shared);
    items.resize(1);
    EXPECT_EQ(items.back(), shared);
    items.resize(0);
    EXPECT_EQ(shared.use_count(), 1);
    for (const char* t : {"a", "b", "c"})
        items.push_back(t[0] == 'a' ? shared : item(t));
    EXPECT_EQ(texts(items), "a|b|c|");
    items.resize(1);
    EXPECT_EQ(texts(items), "a|");
    EXPECT_EQ(items.back(), shared);
    // Growing fills the new places with null pointers, so texts() cannot be used here; the size
    // and the last element are checked instead.
    items.resize(3);
    EXPECT_EQ(items.size(), 3u);
    EXPECT_EQ(items.back(), nullptr);
    items.clear();
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(FTLineItemsTest, EraseKeepsOrderAndReleasesWhatLeft) {
    struct Case {
        int size;
        int from;
        int to; // exclusive
        std::string expected;
    };
    // With from 1 and to 3, four items lose 1 and 2 and leave 0|3|, while 0 and 0 is an empty
    // range that drops nothing.
    const std::vector<Case> cases = {
        {1, 0, 1, ""},           {1, 0, 0, "0|"},       {2, 0, 1, "1|"},   {2, 1, 2, "0|"},
        {4, 1, 3, "0|3|"},       {4, 0, 4, ""},         {4, 3, 4, "0|1|2|"},
        {5, 0, 2, "2|3|4|"},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<FTObject>> made;
        FTLineItems items;
        for (int k = 0; k < c.size; ++k) {
            made.push_back(item(std::to_string(k)));
            items.push_back(made.back());
        }
        items.erase(items.begin() + c.from, items.begin() + c.to);
        EXPECT_EQ(texts(items), c.expected) << c.size << " " << c.from << ".." << c.to;
        // An erased item keeps the hold in made alone. A kept one that was moved down without its
        // old slot being cleared would count 3 instead of 2.
        for (int k = 0; k < c.size; ++k)
            EXPECT_EQ(made[size_t(k)].use_count(), k >= c.from && k < c.to ? 1 : 2) << k;
    }
}

TEST_F(FTLineItemsTest, PopBackAssignAndReverseWalk) {
    FTLineItems items;
    items.push_back(item("old"));
    const std::vector<std::shared_ptr<FTObject>> source = {item("a"), item("b"), item("c")};
    items.assign(source.begin(), source.end());
    EXPECT_EQ(texts(items), "a|b|c|");
    std::string backwards;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        backwards += toQString((*it)->getText(false)).toStdString();
    EXPECT_EQ(backwards, "cba");
    items.pop_back();
    items.pop_back();
    EXPECT_EQ(texts(items), "a|");
    EXPECT_EQ(source[1].use_count(), 1);
    // Replaces the remaining "a" with the one item "c", so source[0] falls back to a single hold.
    items.assign(source.begin() + 2, source.end());
    EXPECT_EQ(texts(items), "c|");
    EXPECT_EQ(source[0].use_count(), 1);
    items.pop_back();
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(source[2].use_count(), 1);
}

TEST_F(FTLineItemsTest, BlockInsertMovesTheRestOnce) {
    struct Case {
        int size;  // items "0".."size-1" first
        int at;    // where the block "a".."" goes
        int count; // items in the block
        std::string expected;
    };
    // In {3, 1, 2} items 1 and 2 each move two places to make room for a and b; where at equals
    // size nothing has to move.
    const std::vector<Case> cases = {
        {0, 0, 0, ""},          {0, 0, 1, "a|"},          {0, 0, 3, "a|b|c|"},
        {1, 0, 2, "a|b|0|"},    {1, 1, 2, "0|a|b|"},      {3, 1, 2, "0|a|b|1|2|"},
        {3, 3, 4, "0|1|2|a|b|c|d|"}, {2, 0, 5, "a|b|c|d|e|0|1|"}, {4, 2, 1, "0|1|a|2|3|"},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<FTObject>> made;
        std::vector<std::shared_ptr<FTObject>> block;
        {
            // The scope ends the list before the last counts are taken, while made and block still
            // hold their items.
            FTLineItems items;
            for (int k = 0; k < c.size; ++k) {
                made.push_back(item(std::to_string(k)));
                items.push_back(made.back());
            }
            for (int k = 0; k < c.count; ++k)
                block.push_back(item(std::string(1, char('a' + k))));
            items.insert(items.begin() + c.at, block.begin(), block.end());
            EXPECT_EQ(texts(items), c.expected) << c.size << " at " << c.at << " + " << c.count;
            EXPECT_EQ(items.size(), size_t(c.size + c.count));
            // The insert copies the pointers, so block keeps its hold next to the list's.
            for (const auto& one : block)
                EXPECT_EQ(one.use_count(), 2);
        }
        // Every item the list held, moved or inserted, is released with it.
        for (const auto& one : made)
            EXPECT_EQ(one.use_count(), 1);
        for (const auto& one : block)
            EXPECT_EQ(one.use_count(), 1);
    }
}
