/*
 * Walks XML text as a state machine and counts attributes by their opening quotes, stopping at the
 * first start tag that exceeds the limit. State, counters and the partly read name live in
 * members, so a tag, value or comment may be split between pieces at any unit. Pieces must
 * therefore be fed in order, one scanner to a text. Positions are kept as offsets from the start
 * of the whole text and turned into a column when a "<" is met.
 */
#include "platform/XmlTagScanner.h"

#include <algorithm>
#include <cstring>

namespace {

// The first unit equal to c in data[from, to), or to.
qsizetype findUnit(const char* data, qsizetype from, qsizetype to, char16_t c) {
    if (from >= to)
        return to;
    // The units searched for are ASCII, so narrowing c to a byte loses nothing, and the bytes of a
    // longer UTF-8 sequence cannot match it.
    const void* hit = std::memchr(data + from, static_cast<unsigned char>(c), static_cast<size_t>(to - from));
    return hit ? static_cast<const char*>(hit) - data : to;
}

qsizetype findUnit(const char16_t* data, qsizetype from, qsizetype to, char16_t c) {
    // Most attribute values are a few characters: looked through at once before the library's
    // search, which costs more to start than that.
    constexpr qsizetype kNear = 32;
    const qsizetype near = std::min(to, from + kNear);
    for (; from < near; ++from)
        if (data[from] == c)
            return from;
    if (from >= to)
        return to;
    // The near loop has moved from past the units already seen; the result is relative to that new
    // start, hence the sum below.
    const qsizetype at = QStringView(data + from, to - from).indexOf(QChar(c));
    return at < 0 ? to : from + at;
}

// Going through unsigned char keeps bytes from 0x80 up at 128 to 255 where char is signed, instead
// of widening them to 0xFF80 and above.
char16_t unit(char c) { return static_cast<unsigned char>(c); }
char16_t unit(char16_t c) { return c; }

bool endsName(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'/' || c == u'>';
}

} // namespace

template <typename Char> void XmlTagScanner::countLines(const Char* data, qsizetype from, qsizetype to) {
    for (qsizetype at = findUnit(data, from, to, u'\n'); at < to; at = findUnit(data, at + 1, to, u'\n')) {
        ++line_;
        // The offset counts from the start of the text, so it stays right when the line goes on
        // into the next piece.
        lineStart_ = offset_ + at + 1;
    }
}

template <typename Char> bool XmlTagScanner::scanPiece(const Char* data, qsizetype size) {
    qsizetype i = 0;
    while (i < size) {
        switch (state_) {
        case State::Text: {
            const qsizetype open = findUnit(data, i, size, u'<');
            countLines(data, i, open);
            if (open == size) {
                i = size;
                break;
            }
            tagLine_ = line_;
            // With "<a>" and a line end as the first piece, lineStart_ becomes 4. If the next
            // piece is " <b", offset_ is 4 and open is 1, so the column is 4 + 1 - 4 + 1 = 2.
            tagColumn_ = offset_ + open - lineStart_ + 1;
            state_ = State::Open;
            i = open + 1;
            break;
        }
        case State::Open: {
            const char16_t c = unit(data[i]);
            if (c == u'/' || c == u'?' || c == u'!') {
                // An end tag, an instruction; after "!" the next character tells which.
                until_ = c == u'/' ? ">" : c == u'?' ? "?>" : nullptr;
                matched_ = 0;
                state_ = State::Skip;
                ++i;
                break;
            }
            // i stays put: the character just looked at is the first of the name, and the Tag
            // state reads it.
            state_ = State::Tag;
            attributes_ = 0;
            readingName_ = true;
            nameLength_ = 0;
            break;
        }
        case State::Tag: {
            if (readingName_) {
                while (i < size && !endsName(unit(data[i]))) {
                    // Units beyond the kept ones are passed over but not stored, so a long name
                    // cannot overrun the buffer.
                    if (nameLength_ < kNameKept)
                        name_[nameLength_++] = unit(data[i]);
                    ++i;
                }
                // The piece ended inside the name; readingName_ stays true and the next piece
                // continues it.
                if (i == size)
                    break;
                readingName_ = false;
            }
            // Between attributes only quotes, the tag's end and line ends matter.
            while (i < size) {
                const char16_t u = unit(data[i]);
                if (u == u'"' || u == u'\'' || u == u'>' || u == u'\n')
                    break;
                ++i;
            }
            if (i == size)
                break;
            const char16_t c = unit(data[i]);
            if (c == u'"' || c == u'\'') {
                // Counted at the opening quote: with a limit of 2, the third one returns false.
                // offset_ is not advanced then, so scanning cannot go on from here, but the tag's
                // name and position are ready to be reported.
                if (++attributes_ > max_)
                    return false;
                quote_ = c;
                state_ = State::Value;
            } else if (c == u'>') {
                state_ = State::Text;
            } else if (c == u'\n') {
                ++line_;
                lineStart_ = offset_ + i + 1;
            }
            ++i;
            break;
        }
        case State::Value: {
            // Only the same quote closes the value, so a ">" or the other quote inside it is plain
            // text.
            const qsizetype close = findUnit(data, i, size, quote_);
            countLines(data, i, close);
            if (close < size)
                state_ = State::Tag;
            i = close < size ? close + 1 : size;
            break;
        }
        case State::Skip: {
            const char16_t c = unit(data[i]);
            if (!until_) {
                // After "<!": "-" opens a comment, "[" character data; anything else is a DTD.
                if (c == u'-')
                    until_ = "-->";
                else if (c == u'[')
                    until_ = "]]>";
                else
                    state_ = State::Off;
                ++i;
                break;
            }
            if (c == u'\n') {
                ++line_;
                lineStart_ = offset_ + i + 1;
            }
            if (c == char16_t(until_[matched_])) {
                if (until_[++matched_] == 0)
                    state_ = State::Text;
            } else if (!(matched_ == 2 && c == char16_t(until_[0]))) {
                // "--->" and "]]]>" end too: a doubled first character keeps the match.
                matched_ = c == char16_t(until_[0]) ? 1 : 0;
            }
            ++i;
            break;
        }
        case State::Off:
            i = size;
            break;
        }
    }
    offset_ += size;
    return true;
}

// The inline scan overloads call these from other source files, while the template's body is here;
// without the two instantiations those calls would not link.
template bool XmlTagScanner::scanPiece<char>(const char*, qsizetype);
template bool XmlTagScanner::scanPiece<char16_t>(const char16_t*, qsizetype);
