#include "ItemFixture.h"

#include "textengine/objects/FTItemPool.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

class FTItemPoolTest : public ItemFixture {};

// More blocks than one slab holds, of two sizes, written through and given back in an order
// of their own: every block is its own, aligned, and comes back to be taken again.
TEST_F(FTItemPoolTest, BlocksAreDistinctAndComeBack) {
    const std::size_t inUse = FTItemPool::blocksInUse();
    std::vector<std::pair<void*, std::size_t>> blocks;
    std::set<std::uintptr_t> addresses;
    for (int k = 0; k < 12000; ++k) {
        const std::size_t size = k % 3 == 0 ? 136 : 248;
        void* block = FTItemPool::allocate(size);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % FTItemPool::kBlockAlignment, 0u);
        std::memset(block, k & 0xFF, size);
        blocks.emplace_back(block, size);
        addresses.insert(reinterpret_cast<std::uintptr_t>(block));
    }
    EXPECT_EQ(addresses.size(), blocks.size());
    for (std::size_t k = 0; k < blocks.size(); ++k)
        EXPECT_EQ(*static_cast<unsigned char*>(blocks[k].first), static_cast<unsigned char>(k & 0xFF));
    EXPECT_EQ(FTItemPool::blocksInUse(), inUse + blocks.size());
    const std::size_t slabs = FTItemPool::slabCount();
    for (std::size_t k = 0; k < blocks.size(); k += 2)
        FTItemPool::deallocate(blocks[k].first, blocks[k].second);
    for (std::size_t k = 1; k < blocks.size(); k += 2)
        FTItemPool::deallocate(blocks[k].first, blocks[k].second);
    EXPECT_EQ(FTItemPool::blocksInUse(), inUse);
    // The same blocks again: the slabs given back serve them, none is added.
    for (auto& [block, size] : blocks)
        block = FTItemPool::allocate(size);
    EXPECT_EQ(FTItemPool::slabCount(), slabs);
    for (const auto& [block, size] : blocks)
        FTItemPool::deallocate(block, size);
    // Empty slabs kept back come to at most 32 MB.
    EXPECT_LE(FTItemPool::emptySlabCount(), 32u);
}

// Items made in the pool are items like any other: shared, copied, found from themselves,
// and their blocks given back when the last owner lets go.
TEST_F(FTItemPoolTest, ItemsMadeInThePool) {
    const std::size_t inUse = FTItemPool::blocksInUse();
    auto run = makeItem<FTStyleRun>(&control, Text(U"word"), true, -1);
    auto tab = makeItem<FTTab>(&control, true);
    EXPECT_EQ(FTItemPool::blocksInUse(), inUse + 2);
    EXPECT_EQ(tab->FTObject::clone(), tab);
    std::weak_ptr<FTStyleRun> watched = run;
    {
        auto copy = run->cloneRun();
        EXPECT_EQ(copy->getText(false), Text(U"word"));
        EXPECT_NE(copy, run);
    }
    run.reset();
    EXPECT_TRUE(watched.expired());
    // The block holds the count too: it goes back with the last weak reference.
    EXPECT_EQ(FTItemPool::blocksInUse(), inUse + 2);
    watched.reset();
    tab.reset();
    EXPECT_EQ(FTItemPool::blocksInUse(), inUse);
}

// A slab whose blocks have all come back serves blocks of another size next: memory touched
// for the runs of one paragraph is there for the tabs of another, no slab is added.
TEST_F(FTItemPoolTest, EmptySlabsServeAnySize) {
    std::vector<void*> blocks;
    for (int k = 0; k < 9000; ++k)
        blocks.push_back(FTItemPool::allocate(248));
    for (void* block : blocks)
        FTItemPool::deallocate(block, 248);
    const std::size_t slabs = FTItemPool::slabCount();
    for (auto& block : blocks)
        block = FTItemPool::allocate(136);
    EXPECT_EQ(FTItemPool::slabCount(), slabs);
    for (void* block : blocks)
        FTItemPool::deallocate(block, 136);
}

} // namespace
