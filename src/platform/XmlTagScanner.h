#pragma once
// Counts the attributes of every start tag in XML text fed to it piece by piece, ahead of the
// parser: the parser checks an element's attributes for duplicates in time that grows with
// their square, so an element with too many must be refused before the parser reads it.
//
// It knows just enough XML for that: quoted values, comments, character data sections,
// processing instructions and end tags hold no attributes. At a DTD it stops looking, as the
// reader refuses any DTD. Text the parser would find malformed may be counted wrongly; the
// parser refuses it anyway.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class XmlTagScanner {
public:
    explicit XmlTagScanner(int maxAttributes) : max_(maxAttributes) {}

    // Scans the next piece of the text. False when a start tag in it has more than the most
    // attributes; tooManyAttributes() then says which and where.
    bool scan(QStringView piece) { return scanPiece(piece.utf16(), piece.size()); }
    // The same for encoded bytes (UTF-8 or any encoding that keeps ASCII as it is).
    bool scan(QByteArrayView piece) { return scanPiece(piece.data(), piece.size()); }

    // The element refused, its name as far as it was read, and where its "<" stands: 1-based
    // line and column, columns counted in the units fed (UTF-16 code units or bytes).
    QString elementName() const { return QString(reinterpret_cast<const QChar*>(name_), nameLength_); }
    qint64 elementLine() const { return tagLine_; }
    qint64 elementColumn() const { return tagColumn_; }

private:
    enum class State { Text, Open, Tag, Value, Skip, Off };
    template <typename Char> bool scanPiece(const Char* data, qsizetype size);
    // Line bookkeeping for the characters data[from, to).
    template <typename Char> void countLines(const Char* data, qsizetype from, qsizetype to);

    int max_;
    State state_ = State::Text;
    // Inside a value: its quote. Skipping: the text that ends the stretch (null right after
    // "<!", until the next character tells) and how much of it has been seen.
    char16_t quote_ = 0;
    const char* until_ = nullptr;
    int matched_ = 0;
    int attributes_ = 0;
    bool readingName_ = false;
    // The tag's name, its first kNameKept units: kept for the message, made a string only then.
    static constexpr int kNameKept = 64;
    char16_t name_[kNameKept] = {};
    int nameLength_ = 0;
    // Units fed before the current piece, the current line and the offset its first unit has.
    qint64 offset_ = 0;
    qint64 line_ = 1;
    qint64 lineStart_ = 0;
    qint64 tagLine_ = 0;
    qint64 tagColumn_ = 0;
};
