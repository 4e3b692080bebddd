#include "textengine/objects/FTItemPool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

// Under the address sanitizer every block comes from the heap, so that a use after free of an
// item is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define FT_ITEM_POOL_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FT_ITEM_POOL_HEAP 1
#endif
#endif

namespace {

std::size_t inUse = 0;

#ifndef FT_ITEM_POOL_HEAP
// Blocks are multiples of this: no size word, and no more padding than an object of pointers
// and doubles needs.
constexpr std::size_t kGrain = FTItemPool::kBlockAlignment;
// Slabs are aligned to their size, so a block finds its slab from its address alone. Large
// enough that a paragraph of many thousand items asks the heap for few of them.
constexpr std::size_t kSlabSize = std::size_t(1) << 20;

struct Slab;

// Empty slabs kept for the next blocks rather than freed, at most this much in all: memory the
// heap gives anew is touched page by page (a page fault each) when a paragraph is next read,
// as the heap's own free lists would have spared it.
constexpr std::size_t kMaxSpareBytes = std::size_t(32) << 20;

// The slabs of one block size: the one blocks are taken from, and the others that have blocks
// free (a list).
struct SizeClass {
    Slab* current = nullptr;
    Slab* partial = nullptr;
};

struct Slab {
    Slab* prev = nullptr;
    Slab* next = nullptr;
    // Blocks given back, linked through their first word.
    void* free = nullptr;
    SizeClass* owner = nullptr;
    std::uint32_t blockSize = 0;
    std::uint32_t capacity = 0;
    // Blocks in use, and blocks ever cut from the slab (the rest lie untouched after them).
    std::uint32_t live = 0;
    std::uint32_t cut = 0;
    // Bytes from the first block on that blocks were ever cut from, of any size: their pages
    // are touched, the rest not yet.
    std::uint32_t touched = 0;
    bool listed = false;
};

constexpr std::size_t kHeader = (sizeof(Slab) + kGrain - 1) / kGrain * kGrain;

std::array<SizeClass, FTItemPool::kLargestBlock / kGrain + 1> classes;
std::size_t slabs = 0;
std::size_t spareSlabs = 0;
// Empty slabs kept back, for blocks of any size, those touched most first.
Slab* spare = nullptr;

std::byte* firstBlock(Slab* s) { return reinterpret_cast<std::byte*>(s) + kHeader; }

Slab* slabOf(void* block) {
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    return reinterpret_cast<Slab*>(address & ~(std::uintptr_t(kSlabSize) - 1));
}

void link(Slab*& head, Slab* s) {
    s->prev = nullptr;
    s->next = head;
    if (head)
        head->prev = s;
    head = s;
    s->listed = true;
}

void unlink(Slab*& head, Slab* s) {
    if (s->prev)
        s->prev->next = s->next;
    else
        head = s->next;
    if (s->next)
        s->next->prev = s->prev;
    s->prev = s->next = nullptr;
    s->listed = false;
}

Slab* newSlab(SizeClass& c, std::size_t blockSize) {
    void* memory = std::aligned_alloc(kSlabSize, kSlabSize);
    if (!memory)
        throw std::bad_alloc();
    auto* s = new (memory) Slab;
    s->owner = &c;
    s->blockSize = static_cast<std::uint32_t>(blockSize);
    s->capacity = static_cast<std::uint32_t>((kSlabSize - kHeader) / blockSize);
    ++slabs;
    return s;
}

void freeSlab(Slab* s) {
    s->~Slab();
    std::free(s);
    --slabs;
}

void* take(Slab* s) {
    ++s->live;
    ++inUse;
    if (void* block = s->free) {
        s->free = *static_cast<void**>(block);
        return block;
    }
    std::byte* block = firstBlock(s) + std::size_t(s->cut++) * s->blockSize;
    s->touched = std::max<std::uint32_t>(s->touched, s->cut * s->blockSize);
    return block;
}

// An empty slab kept back, as if new: its blocks, of whatever size is next asked, are cut again
// from the start. Those whose pages were touched most come first, so that a paragraph read
// again touches no new page.
void keepSpare(Slab* s) {
    s->free = nullptr;
    s->cut = 0;
    s->owner = nullptr;
    ++spareSlabs;
    if (!spare || s->touched >= spare->touched) {
        link(spare, s);
        return;
    }
    Slab* after = spare;
    while (after->next && after->next->touched > s->touched)
        after = after->next;
    s->prev = after;
    s->next = after->next;
    if (after->next)
        after->next->prev = s;
    after->next = s;
    s->listed = true;
}

bool hasRoom(const Slab* s) { return s->free || s->cut < s->capacity; }
#else
constexpr std::size_t slabs = 0;
constexpr std::size_t spareSlabs = 0;
#endif

} // namespace

namespace FTItemPool {

void* allocate(std::size_t size) {
#ifdef FT_ITEM_POOL_HEAP
    ++inUse;
    return ::operator new(size);
#else
    const std::size_t grains = (std::max<std::size_t>(size, 1) + kGrain - 1) / kGrain;
    SizeClass& c = classes[grains];
    if (c.current && hasRoom(c.current))
        return take(c.current);
    // The current slab is full; it is listed again once a block of it comes back.
    Slab* next = nullptr;
    if (c.partial) {
        next = c.partial;
        unlink(c.partial, next);
    } else if (spare) {
        next = spare;
        unlink(spare, next);
        --spareSlabs;
        next->owner = &c;
        next->blockSize = static_cast<std::uint32_t>(grains * kGrain);
        next->capacity = static_cast<std::uint32_t>((kSlabSize - kHeader) / next->blockSize);
    } else {
        next = newSlab(c, grains * kGrain);
    }
    c.current = next;
    return take(next);
#endif
}

void deallocate(void* block, std::size_t) noexcept {
#ifdef FT_ITEM_POOL_HEAP
    --inUse;
    ::operator delete(block);
#else
    Slab* s = slabOf(block);
    *static_cast<void**>(block) = s->free;
    s->free = block;
    --s->live;
    --inUse;
    SizeClass& c = *s->owner;
    if (s->live > 0) {
        if (s != c.current && !s->listed)
            link(c.partial, s);
        return;
    }
    // Empty, the current slab as well: the next block comes from the spare slab touched most,
    // not from the untouched rest of this one.
    if (s == c.current)
        c.current = nullptr;
    else if (s->listed)
        unlink(c.partial, s);
    if ((spareSlabs + 1) * kSlabSize > kMaxSpareBytes) {
        freeSlab(s);
        return;
    }
    keepSpare(s);
#endif
}

std::size_t slabCount() { return slabs; }

std::size_t emptySlabCount() { return spareSlabs; }

std::size_t blocksInUse() { return inUse; }

} // namespace FTItemPool
