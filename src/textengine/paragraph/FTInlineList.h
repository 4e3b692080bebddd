#pragma once
// A list that keeps its first element in place and makes a separate array only for a second
// one. Most lines hold a single item and most paragraphs a single line (every empty
// paragraph does, and a long script has thousands of them), so this saves an allocation
// for each of them.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

template <typename Item> class FTInlineList {
public:
    FTInlineList() { new (&single_) Item(); }
    FTInlineList(const FTInlineList&) = delete;
    FTInlineList& operator=(const FTInlineList&) = delete;
    ~FTInlineList() {
        clear();
        if (inPlace())
            single_.~Item();
        else
            ::operator delete(array_);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Item& operator[](std::size_t i) { return data()[i]; }
    const Item& operator[](std::size_t i) const { return data()[i]; }
    Item& front() { return data()[0]; }
    const Item& front() const { return data()[0]; }
    Item& back() { return data()[size_ - 1]; }
    const Item& back() const { return data()[size_ - 1]; }
    Item* begin() { return data(); }
    Item* end() { return data() + size_; }
    const Item* begin() const { return data(); }
    const Item* end() const { return data() + size_; }
    std::reverse_iterator<Item*> rbegin() { return std::reverse_iterator<Item*>(end()); }
    std::reverse_iterator<Item*> rend() { return std::reverse_iterator<Item*>(begin()); }
    std::reverse_iterator<const Item*> rbegin() const { return std::reverse_iterator<const Item*>(end()); }
    std::reverse_iterator<const Item*> rend() const { return std::reverse_iterator<const Item*>(begin()); }

    void push_back(const Item& item) { insertAt(size_, item); }
    void push_back(Item&& item) {
        if (size_ == capacity_)
            reserve(size_ + 1);
        place(size_, std::move(item));
        ++size_;
    }
    // Room for at least count elements, in an array from two on; at least doubles.
    void reserve(std::size_t count) {
        if (count <= capacity_)
            return;
        const auto capacity = static_cast<std::uint32_t>(std::max<std::size_t>(count, capacity_ * 2u));
        Item* array = static_cast<Item*>(::operator new(sizeof(Item) * capacity));
        Item* items = data();
        for (std::size_t k = 0; k < size_; ++k) {
            new (array + k) Item(std::move(items[k]));
            items[k].~Item();
        }
        // In place, the loop has destroyed single_ when it held the one element.
        if (!inPlace())
            ::operator delete(array_);
        else if (size_ == 0)
            single_.~Item();
        array_ = array;
        capacity_ = capacity;
    }
    // Lets an array of two or more elements go of the room it holds beyond them.
    void shrink_to_fit() {
        if (inPlace() || size_ < 2 || capacity_ == size_)
            return;
        Item* array = static_cast<Item*>(::operator new(sizeof(Item) * size_));
        for (std::size_t k = 0; k < size_; ++k) {
            new (array + k) Item(std::move(array_[k]));
            array_[k].~Item();
        }
        ::operator delete(array_);
        array_ = array;
        capacity_ = size_;
    }
    // Inserts item before at (end() appends).
    void insert(const Item* at, const Item& item) { insertAt(static_cast<std::size_t>(at - data()), item); }
    // Inserts first..last, in order, before at; the rest moves once, however many come.
    // first..last must not lie in this list.
    template <typename Iterator> void insert(const Item* at, Iterator first, Iterator last) {
        const std::size_t index = static_cast<std::size_t>(at - data());
        const std::size_t count = static_cast<std::size_t>(std::distance(first, last));
        if (count <= 1) {
            if (count == 1)
                insertAt(index, *first);
            return;
        }
        reserve(size_ + count);
        Item* items = array_;
        // The tail moves count places on; slots at or past size_ are raw and are built.
        for (std::size_t k = size_; k-- > index;) {
            if (k + count >= size_)
                new (items + k + count) Item(std::move(items[k]));
            else
                items[k + count] = std::move(items[k]);
        }
        for (std::size_t k = index; k < index + count; ++k, ++first) {
            if (k < size_)
                items[k] = *first;
            else
                new (items + k) Item(*first);
        }
        size_ += static_cast<std::uint32_t>(count);
    }
    // Removes the element at, keeping the order of the rest.
    void erase(const Item* at) { erase(at, at + 1); }
    // Removes the elements first..last (exclusive), keeping the order of the rest.
    void erase(const Item* first, const Item* last) {
        Item* items = data();
        const std::size_t from = static_cast<std::size_t>(first - items);
        const std::size_t count = static_cast<std::size_t>(last - first);
        if (count == 0)
            return;
        for (std::size_t k = from; k + count < size_; ++k)
            items[k] = std::move(items[k + count]);
        for (std::size_t k = 0; k < count; ++k)
            unplace(--size_);
    }
    void pop_back() { unplace(--size_); }
    // Becomes a copy of first..last, which must not lie in this list.
    template <typename Iterator> void assign(Iterator first, Iterator last) {
        clear();
        for (; first != last; ++first)
            push_back(*first);
    }

    // Keeps an array once made: lines are cleared and filled again at every re-break.
    void clear() {
        while (size_ > 0)
            unplace(--size_);
    }
    // Drops the elements from count on, or appends empty ones up to count.
    void resize(std::size_t count) {
        while (size_ > count)
            unplace(--size_);
        while (size_ < count)
            push_back(Item());
    }

private:
    bool inPlace() const { return capacity_ == 1; }
    Item* data() { return inPlace() ? &single_ : array_; }
    const Item* data() const { return inPlace() ? &single_ : array_; }

    void insertAt(std::size_t index, const Item& item) {
        Item copy = item;
        if (size_ == capacity_)
            reserve(size_ + 1);
        Item* items = data();
        if (index == size_) {
            place(size_, std::move(copy));
        } else {
            place(size_, std::move(items[size_ - 1]));
            for (std::size_t k = size_ - 1; k > index; --k)
                items[k] = std::move(items[k - 1]);
            items[index] = std::move(copy);
        }
        ++size_;
    }
    // The in-place slot stays constructed while the list is in place; array slots are built
    // and destroyed one by one.
    void place(std::size_t k, Item&& item) {
        if (inPlace())
            single_ = std::move(item);
        else
            new (array_ + k) Item(std::move(item));
    }
    void unplace(std::size_t k) {
        if (inPlace())
            single_ = Item();
        else
            array_[k].~Item();
    }
private:
    // The one element in place while capacity_ is 1; the array after that.
    union {
        Item single_;
        Item* array_;
    };
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 1;
};
