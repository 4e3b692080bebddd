#pragma once
// Engine text held in as few bytes a character as its widest code point needs: one where every
// code point is below 256, two where all lie in the BMP outside the surrogates, four otherwise.
// An index is one code point, as in Text. A long script is mostly Latin or BMP text, and
// its runs keep their characters for as long as it is open.
#include "platform/Text.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

// A stretch of a CompactText (or of nothing), read character by character.
class CompactTextView {
public:
    static constexpr std::size_t npos = std::u32string_view::npos;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = char32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = char32_t;
        const_iterator() = default;
        const_iterator(const CompactTextView& view, std::size_t at) : view_{view.data_, view.width_}, at_(at) {}
        char32_t operator*() const { return view_[at_]; }
        char32_t operator[](difference_type k) const { return view_[at_ + static_cast<std::size_t>(k)]; }
        const_iterator& operator++() { ++at_; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++at_; return was; }
        const_iterator& operator--() { --at_; return *this; }
        const_iterator operator--(int) { const_iterator was = *this; --at_; return was; }
        const_iterator& operator+=(difference_type k) { at_ = static_cast<std::size_t>(static_cast<difference_type>(at_) + k); return *this; }
        const_iterator& operator-=(difference_type k) { return *this += -k; }
        const_iterator operator+(difference_type k) const { const_iterator i = *this; return i += k; }
        const_iterator operator-(difference_type k) const { const_iterator i = *this; return i -= k; }
        difference_type operator-(const const_iterator& other) const {
            return static_cast<difference_type>(at_) - static_cast<difference_type>(other.at_);
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        auto operator<=>(const const_iterator& other) const { return at_ <=> other.at_; }

    private:
        // A copy: an iterator outlives the view it came from.
        struct Chars {
            const unsigned char* data = nullptr;
            std::uint8_t width = 1;
            char32_t operator[](std::size_t k) const { return CompactTextView(data, k + 1, width)[k]; }
        };
        Chars view_;
        std::size_t at_ = 0;
    };

    CompactTextView() = default;
    // n characters of width bytes each from data.
    CompactTextView(const void* data, std::size_t n, std::uint8_t width)
        : data_(static_cast<const unsigned char*>(data)), count_(n), width_(width) {}

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    char32_t operator[](std::size_t k) const {
        switch (width_) {
        case 1:
            return data_[k];
        case 2: {
            char16_t c;
            std::memcpy(&c, data_ + 2 * k, 2);
            return c;
        }
        default: {
            char32_t c;
            std::memcpy(&c, data_ + 4 * k, 4);
            return c;
        }
        }
    }
    const_iterator begin() const { return const_iterator(*this, 0); }
    const_iterator end() const { return const_iterator(*this, count_); }
    // Characters from..from + n - 1, cut to what is there.
    CompactTextView substr(std::size_t from, std::size_t n = npos) const {
        from = std::min(from, count_);
        n = std::min(n, count_ - from);
        return CompactTextView(data_ + from * width_, n, width_);
    }
    std::size_t find(char32_t c, std::size_t from = 0) const {
        if (width_ == 1 && from < count_) {
            if (c > 0xFF)
                return npos;
            const void* at = std::memchr(data_ + from, static_cast<int>(c), count_ - from);
            return at ? static_cast<std::size_t>(static_cast<const unsigned char*>(at) - data_) : npos;
        }
        for (std::size_t k = from; k < count_; ++k)
            if ((*this)[k] == c)
                return k;
        return npos;
    }
    // Where the characters are held: two views of the same stretch of one text have the same.
    const void* address() const { return data_; }
    std::uint8_t width() const { return width_; }

    Text toText() const {
        Text out;
        appendTo(out);
        return out;
    }
    explicit operator Text() const { return toText(); }
    void appendTo(Text& out) const {
        const std::size_t at = out.size();
        out.resize(at + count_);
        char32_t* to = out.data() + at;
        if (width_ == 1) {
            for (std::size_t k = 0; k < count_; ++k)
                to[k] = data_[k];
        } else if (width_ == 2) {
            for (std::size_t k = 0; k < count_; ++k)
                to[k] = (*this)[k];
        } else if (count_ > 0) {
            std::memcpy(to, data_, 4 * count_);
        }
    }

    friend bool operator==(const CompactTextView& a, const CompactTextView& b) {
        if (a.count_ != b.count_)
            return false;
        if (a.width_ == b.width_)
            return a.count_ == 0 || std::memcmp(a.data_, b.data_, a.count_ * a.width_) == 0;
        for (std::size_t k = 0; k < a.count_; ++k)
            if (a[k] != b[k])
                return false;
        return true;
    }
    friend bool operator==(const CompactTextView& a, std::u32string_view b) {
        if (a.count_ != b.size())
            return false;
        for (std::size_t k = 0; k < a.count_; ++k)
            if (a[k] != b[k])
                return false;
        return true;
    }

private:
    const unsigned char* data_ = nullptr;
    std::size_t count_ = 0;
    std::uint8_t width_ = 1;
};

// The characters of a Text in the fewest bytes that hold each of them; never changed once made.
class CompactText {
public:
    CompactText() = default;
    explicit CompactText(std::u32string_view text) {
        width_ = widthFor(text, 1);
        count_ = static_cast<std::uint32_t>(text.size());
        bytes_.resize(static_cast<std::size_t>(count_) * width_);
        put(0, text);
    }

    // The pieces that gather(piece) hands to piece, one after another (each a CompactTextView or
    // a std::u32string_view), joined without a four-byte copy on the way; gather is called twice.
    template <typename Gather> static CompactText gathered(Gather&& gather) {
        CompactText made;
        std::uint8_t w = 1;
        std::size_t n = 0;
        gather([&](const auto& piece) {
            w = widthFor(piece, w);
            n += piece.size();
        });
        made.width_ = w;
        made.count_ = static_cast<std::uint32_t>(n);
        made.bytes_.resize(n * w);
        std::size_t at = 0;
        gather([&](const auto& piece) {
            made.put(at, piece);
            at += piece.size();
        });
        return made;
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    char32_t operator[](std::size_t k) const { return view()[k]; }
    CompactTextView view() const { return CompactTextView(bytes_.data(), count_, width_); }
    // Bytes a character takes: 1, 2 or 4.
    std::uint8_t width() const { return width_; }

private:
    static bool needsFour(char32_t c) { return c >= 0x10000 || (c >= 0xD800 && c <= 0xDFFF); }
    // The width that holds both w and every character of text.
    template <typename Chars> static std::uint8_t widthFor(const Chars& text, std::uint8_t w) {
        if (w == 4)
            return 4;
        if constexpr (std::is_same_v<Chars, CompactTextView>)
            if (text.width() == 1)
                return w;
        for (const char32_t c : text) {
            if (needsFour(c))
                return 4;
            if (c >= 0x100)
                w = 2;
        }
        return w;
    }
    // Writes text's characters from character at on, in this text's width (which holds them).
    template <typename Chars> void put(std::size_t at, const Chars& text) {
        const std::size_t n = text.size();
        char* out = bytes_.data() + at * width_;
        if constexpr (std::is_same_v<Chars, CompactTextView>) {
            if (text.width() == width_) {
                if (n > 0)
                    std::memcpy(out, text.address(), n * width_);
                return;
            }
        } else if (width_ == 4) {
            if (n > 0)
                std::memcpy(out, text.data(), 4 * n);
            return;
        }
        if (width_ == 1) {
            for (std::size_t k = 0; k < n; ++k)
                out[k] = static_cast<char>(static_cast<unsigned char>(text[k]));
        } else if (width_ == 2) {
            for (std::size_t k = 0; k < n; ++k) {
                const auto unit = static_cast<char16_t>(text[k]);
                std::memcpy(out + 2 * k, &unit, 2);
            }
        } else {
            for (std::size_t k = 0; k < n; ++k) {
                const char32_t c = text[k];
                std::memcpy(out + 4 * k, &c, 4);
            }
        }
    }

    // Short texts (a cue word, a tab's neighbour) stay inside the string itself.
    std::string bytes_;
    // Four bytes: a shared text is held by every paragraph of a script (offsets are 32-bit too).
    std::uint32_t count_ = 0;
    std::uint8_t width_ = 1;
};

inline QString toQString(const CompactTextView& t) {
    const auto n = static_cast<qsizetype>(t.size());
    if (t.width() == 1)
        return QString::fromLatin1(static_cast<const char*>(t.address()), n);
    // Two-byte texts hold no surrogates: each character is one UTF-16 unit.
    if (t.width() == 2) {
        QString s(n, Qt::Uninitialized);
        if (n > 0)
            std::memcpy(s.data(), t.address(), static_cast<std::size_t>(n) * 2);
        return s;
    }
    return toQString(t.toText());
}
