// The set of dirty paragraph indexes: one bit each, walked in ascending order across the
// words that hold them.
#include "textengine/document/FTDirtyIndexes.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(FTDirtyIndexesTest, HoldsWalksAndDropsLikeASetOfIndexes) {
    // 63 and 64, and 127 and 128, lie on either side of a 64-bit boundary; 1000 leaves a long
    // empty stretch to walk over, and 63 comes twice.
    const std::vector<int> inserted = {64, 0, 63, 1000, 127, 63, -5, 128, 65};
    // 7 was not inserted, -1 is negative and 5000 is past the largest index; erasing them changes
    // nothing.
    const std::vector<int> erased = {63, 7, 1000, -1, 5000};
    FTDirtyIndexes dirty;
    std::set<int> model;
    for (int i : inserted) {
        dirty.insert(i);
        // insert ignores negative indexes, so the model must leave them out too.
        if (i >= 0)
            model.insert(i);
    }
    EXPECT_EQ(std::vector<int>(dirty.begin(), dirty.end()), std::vector<int>(model.begin(), model.end()));
    EXPECT_EQ(dirty.size(), model.size());
    for (int i : erased) {
        dirty.erase(i);
        model.erase(i);
    }
    EXPECT_EQ(std::vector<int>(dirty.begin(), dirty.end()), std::vector<int>(model.begin(), model.end()));
    EXPECT_EQ(dirty.size(), model.size());
    for (int i : {-1, 0, 1, 63, 64, 65, 999, 1000, 100000})
        EXPECT_EQ(dirty.count(i), model.count(i)) << i;

    // The copy has its own bits and survives the clear.
    const FTDirtyIndexes copy = dirty;
    dirty.clear();
    EXPECT_TRUE(dirty.empty());
    EXPECT_EQ(dirty.begin(), dirty.end());
    EXPECT_EQ(copy.size(), model.size());
}
