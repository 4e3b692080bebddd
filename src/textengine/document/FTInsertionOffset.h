#pragma once
// A place between two characters of one document: a paragraph index, the number of
// characters before the place inside that paragraph, and the line-end bias. It is a small
// value; copying it copies the place (clone() says so where a copy is the point).
//
// The bias: where a paragraph wraps, the offset at the wrap point ends one laid-out line
// and starts the next; bias true stands at the start of the following line, false at the
// end of the preceding one. In an empty paragraph offset 0 is both ends: true = beginning.
// Ordering and equality of places ignore the bias.
#include <QString>

#include <memory>
#include <optional>

class FTDocument;
class FTParagraph;
class FormattedText;

class FTInsertionOffset {
public:
    // No document: paragraph 0, offset 0, bias false.
    FTInsertionOffset() = default;
    // The beginning of document: paragraph 0, offset 0, bias true.
    explicit FTInsertionOffset(FTDocument* document);
    // paragraph and offset cut at 0, bias as given; not clamped to the document.
    FTInsertionOffset(FTDocument* document, int paragraph, int offset, bool bias);

    // An unset place of document.
    static FTInsertionOffset unsetOf(FTDocument* document) {
        FTInsertionOffset p(document);
        p.clear();
        return p;
    }

    // Clamps a set place to the document (every set() ends with it): past the last paragraph
    // becomes the end of the last one; an empty paragraph gives offset 0, bias true; an
    // offset beyond length + 1 becomes length + 1, bias false. Nothing in an empty document.
    void checkOffset();
    // Unset: paragraph -1, offset -1, bias false.
    void clear();
    // The same place of the same document.
    FTInsertionOffset clone() const { return *this; }
    // Takes paragraph, offset and bias of source; the document stays.
    void copy(const FTInsertionOffset& source);
    // "(paragraph, offset, true|false)", for diagnostics.
    QString dump() const;
    FTDocument* getDocument() const { return doc; }
    // The document's paragraph at this place; null when unset, past the last paragraph or
    // without a document.
    std::shared_ptr<FTParagraph> getParagraph() const;

    // ---- Queries (those that need the paragraph are false for a place outside it) ----

    // paragraph 0, offset 0; the bias is not consulted.
    bool isBeginning() const;
    // An empty paragraph: the bias; otherwise offset 0.
    bool isBeginningOfParagraph() const;
    // Whether the place lies on a line boundary of its laid-out paragraph; atLineStart tells
    // the side (true: at the start of the line the bias picks).
    bool isBetweenLines() const;
    bool isBetweenLines(bool& atLineStart) const;
    // In the last paragraph at or past its length.
    bool isEnd() const;
    // An empty paragraph: not the bias; otherwise offset >= length.
    bool isEndOfParagraph() const;
    bool isSet() const { return paragraph >= 0; }

    // ---- Moves in place (not clamped) ----

    void moveToBeginning();
    void moveToBeginningOfParagraph();
    // The last paragraph at its length, bias false. Nothing without paragraphs.
    void moveToEnd();
    // Offset := the paragraph's length, bias false. Nothing outside the document.
    void moveToEndOfParagraph();
    // Offset 0 of the next paragraph, bias true; unchanged at the last one.
    void moveToNextParagraph();
    // The end of the previous paragraph, bias false; unchanged in paragraph 0.
    void moveToPreviousParagraph();

    // ---- Arithmetic and order ----

    // This place moved n characters (negative: backwards), each paragraph end counting one,
    // stopped at the document's ends; the bias is true exactly at offset 0. Empty when this
    // paragraph does not exist.
    std::optional<FTInsertionOffset> operator_add(int n) const;
    std::optional<FTInsertionOffset> operator_addRight(int n) const { return operator_add(n); }
    std::optional<FTInsertionOffset> operator_subtract(int n) const { return operator_add(-n); }
    std::optional<FTInsertionOffset> operator_subtractRight(int n) const { return operator_add(-n); }
    // Signed distance this - other in characters: paragraph ends are not counted, an empty
    // paragraph counts one. Both places must lie in the document.
    int operator_subtract(const FTInsertionOffset& other) const;
    int operator_subtractRight(const FTInsertionOffset& other) const { return operator_subtract(other); }
    // -1, 0 or 1 by paragraph, then offset (bias ignored); -1 when other is null or either
    // side is unset.
    int operator_compare(const FTInsertionOffset* other) const;
    int operator_compare(const FTInsertionOffset& other) const { return operator_compare(&other); }

    // ---- Setting (clamped through checkOffset) ----

    // Copies other's place; null means the beginning of the document (0, 0, true).
    void set(const FTInsertionOffset* other);
    void set(const FTInsertionOffset& other) { set(&other); }
    // offset cut at 0; bias := (offset < 1).
    void set(int paragraphIndex, int offsetValue);

    // The biases of a selection's two ends: a start at offset 0 gets true, at its
    // paragraph's length false; an end at its paragraph's length false, at offset 0 true.
    static void setRelativeEndBias(FTInsertionOffset& start, FTInsertionOffset& end);

    bool bias = false;
    // Characters before the place inside its paragraph (0 .. length, length + 1 past it).
    int offset = 0;
    // 0-based paragraph index; negative = unset.
    int paragraph = 0;

private:
    // Length of paragraph index i of the document; 0 outside it.
    int lengthOf(int index) const;
    int paragraphCount() const;

    // Back-reference; the document outlives the places taken of it.
    FTDocument* doc = nullptr;
    // Kept with the place for its holders; the engine never sets or reads it.
    FormattedText* parentControl = nullptr;
};
