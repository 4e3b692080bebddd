#pragma once
// The indexes of the paragraphs waiting to be laid out again: one bit a paragraph. Every
// paragraph of a freshly opened script is in it, so a node a key (a map's 48 bytes) would cost
// more than an empty paragraph itself. Walked in ascending order.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

class FTDirtyIndexes {
public:
    // Negative indexes are never held.
    void insert(int index) {
        if (index < 0)
            return;
        const std::size_t word = static_cast<std::size_t>(index) / 64;
        if (word >= words_.size())
            words_.resize(word + 1, 0);
        const std::uint64_t bit = std::uint64_t(1) << (index % 64);
        if (!(words_[word] & bit)) {
            words_[word] |= bit;
            ++count_;
        }
    }
    void erase(int index) {
        if (!count(index))
            return;
        words_[static_cast<std::size_t>(index) / 64] &= ~(std::uint64_t(1) << (index % 64));
        --count_;
    }
    std::size_t count(int index) const {
        const std::size_t word = static_cast<std::size_t>(index) / 64;
        return index >= 0 && word < words_.size() && (words_[word] >> (index % 64) & 1) ? 1 : 0;
    }
    // Lets the storage go too: the set is emptied after every composition.
    void clear() {
        std::vector<std::uint64_t>().swap(words_);
        count_ = 0;
    }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = const int*;
        using reference = int;

        const_iterator() = default;
        const_iterator(const std::vector<std::uint64_t>* words, std::size_t at) : words_(words), at_(at) {
            settle();
        }
        int operator*() const { return static_cast<int>(at_); }
        const_iterator& operator++() {
            ++at_;
            settle();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }

    private:
        // Moves to the first held index at or after at_, or to the end.
        void settle() {
            const std::size_t end = words_->size() * 64;
            while (at_ < end) {
                const std::uint64_t rest = (*words_)[at_ / 64] >> (at_ % 64);
                if (rest) {
                    at_ += static_cast<std::size_t>(std::countr_zero(rest));
                    return;
                }
                at_ = (at_ / 64 + 1) * 64;
            }
            at_ = end;
        }
        const std::vector<std::uint64_t>* words_ = nullptr;
        std::size_t at_ = 0;
    };
    const_iterator begin() const { return const_iterator(&words_, 0); }
    const_iterator end() const { return const_iterator(&words_, words_.size() * 64); }

private:
    std::vector<std::uint64_t> words_;
    std::size_t count_ = 0;
};
