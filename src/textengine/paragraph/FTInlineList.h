#pragma once
// A list that keeps its first element in place and makes a separate array only for a second
// one. Most lines hold a single item and most paragraphs a single line (every empty
// paragraph does, and a long script has thousands of them), so this saves an allocation
// for each of them.
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

template <typename Item> class FTInlineList {
public:
    FTInlineList() : data_(&single_) {}
    FTInlineList(const FTInlineList&) = delete;
    FTInlineList& operator=(const FTInlineList&) = delete;
    ~FTInlineList() {
        clear();
        release();
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Item& operator[](std::size_t i) { return data_[i]; }
    const Item& operator[](std::size_t i) const { return data_[i]; }
    Item& front() { return data_[0]; }
    const Item& front() const { return data_[0]; }
    Item& back() { return data_[size_ - 1]; }
    const Item& back() const { return data_[size_ - 1]; }
    Item* begin() { return data_; }
    Item* end() { return data_ + size_; }
    const Item* begin() const { return data_; }
    const Item* end() const { return data_ + size_; }

    void push_back(const Item& item) { insertAt(size_, item); }
    // Inserts item before at (end() appends).
    void insert(const Item* at, const Item& item) { insertAt(static_cast<std::size_t>(at - data_), item); }

    void clear() {
        for (std::size_t k = 0; k < size_; ++k)
            unplace(k);
        size_ = 0;
    }
    // Drops the elements from count on, or appends empty ones up to count.
    void resize(std::size_t count) {
        while (size_ > count)
            unplace(--size_);
        while (size_ < count)
            push_back(Item());
    }

private:
    void insertAt(std::size_t index, const Item& item) {
        Item copy = item;
        if (size_ == capacity_)
            grow();
        if (index == size_) {
            place(size_, std::move(copy));
        } else {
            place(size_, std::move(data_[size_ - 1]));
            for (std::size_t k = size_ - 1; k > index; --k)
                data_[k] = std::move(data_[k - 1]);
            data_[index] = std::move(copy);
        }
        ++size_;
    }
    // The in-place slot stays constructed for the object's life; array slots are built and
    // destroyed one by one.
    void place(std::size_t k, Item&& item) {
        if (data_ == &single_)
            single_ = std::move(item);
        else
            new (data_ + k) Item(std::move(item));
    }
    void unplace(std::size_t k) {
        if (data_ == &single_)
            single_ = Item();
        else
            data_[k].~Item();
    }
    void grow() {
        const std::uint32_t capacity = capacity_ * 2;
        Item* array = static_cast<Item*>(::operator new(sizeof(Item) * capacity));
        for (std::size_t k = 0; k < size_; ++k) {
            new (array + k) Item(std::move(data_[k]));
            unplace(k);
        }
        release();
        data_ = array;
        capacity_ = capacity;
    }
    void release() {
        if (data_ != &single_)
            ::operator delete(data_);
        data_ = &single_;
        capacity_ = 1;
    }

    Item* data_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 1;
    Item single_;
};
