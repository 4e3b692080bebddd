#pragma once
// Blocks for the objects a long paragraph holds by the thousand (its text runs and tabs, each
// with its shared count), cut from slabs that hold blocks of one size: taking a block and
// giving it back are list operations, with no search of the heap and no size word of its own.
// A slab whose blocks have all come back is kept for the next blocks while the empty slabs
// kept come to at most 32 MB, and freed beyond that.
//
// One thread: the engine makes and frees its objects on the thread that shows them.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace FTItemPool {

// The largest block the pool serves and the alignment of every block; other objects come
// from the heap.
inline constexpr std::size_t kLargestBlock = 512;
inline constexpr std::size_t kBlockAlignment = 8;

// A block of at least size bytes (1..kLargestBlock), aligned to kBlockAlignment.
void* allocate(std::size_t size);
// Gives back a block that allocate(size) gave, with the same size.
void deallocate(void* block, std::size_t size) noexcept;

// Slabs held now, those of them kept empty, and blocks in use now (for tests).
std::size_t slabCount();
std::size_t emptySlabCount();
std::size_t blocksInUse();

} // namespace FTItemPool

// An allocator over the pool for std::allocate_shared: the object and its count in one block.
template <class T> class FTItemAllocator {
public:
    using value_type = T;
    FTItemAllocator() = default;
    template <class U> FTItemAllocator(const FTItemAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 1 && pooled())
            return static_cast<T*>(FTItemPool::allocate(sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1 && pooled())
            FTItemPool::deallocate(p, sizeof(T));
        else
            std::allocator<T>().deallocate(p, n);
    }
    template <class U> bool operator==(const FTItemAllocator<U>&) const noexcept { return true; }

private:
    static constexpr bool pooled() {
        return sizeof(T) <= FTItemPool::kLargestBlock && alignof(T) <= FTItemPool::kBlockAlignment;
    }
};

// std::make_shared for an item, its block from the pool.
template <class T, class... Args> std::shared_ptr<T> makeItem(Args&&... args) {
    return std::allocate_shared<T>(FTItemAllocator<T>(), std::forward<Args>(args)...);
}
