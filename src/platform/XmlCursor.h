#pragma once
// Reads XML one element at a time in document order, without building the tree: a whole
// script loads without allocating and freeing an element per item. The same reading code can
// walk a tree already in memory (a pasted text parsed up front), so a reader takes a cursor
// and serves both.
//
// Depths count from the document: the root element is at depth 1. A reader standing on an
// element at depth d visits its children with `while (cursor.nextChild(d))`.
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlTagScanner.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <memory>
#include <utility>
#include <vector>

class XmlCursor {
public:
    // Streams text with parseXml's checks: a DTD ("DTD not allowed"), an undeclared entity,
    // nesting deeper than kMaxXmlDepth, an element with more than kMaxXmlAttributes attributes
    // and malformed text throw XmlException (1-based line and column) when the cursor reaches
    // them. Text longer than maxSize (UTF-16 code units; bytes for the byte form) throws at
    // once. The reader is given the text a piece at a time, each piece checked first.
    explicit XmlCursor(const QString& text, qsizetype maxSize = kDefaultMaxXmlSize);
    explicit XmlCursor(const QByteArray& data, qsizetype maxSize = kDefaultMaxXmlSize);
    // Streams encoded bytes from an open device, decoded a piece at a time: a large file is
    // never held as one decoded text. A device larger than maxSize bytes throws at once.
    // device must outlive the cursor.
    explicit XmlCursor(QIODevice& device, qsizetype maxSize = kDefaultMaxXmlSize);
    // Walks a tree in memory with root as the document's root element (its own parent and
    // siblings are never visited). root must outlive the cursor; nothing here throws.
    explicit XmlCursor(XmlElement& root);
    XmlCursor(const XmlCursor&) = delete;
    XmlCursor& operator=(const XmlCursor&) = delete;

    // Moves to the next child of the open element at depth parent (0: the document, whose
    // child is the root). True when standing on that child's start; false at the end of the
    // parent, which is then closed. Whatever is left of the previous child is skipped.
    bool nextChild(int parent);
    // The depth of the element the cursor stands on; the parent's after a false nextChild.
    int depth() const { return static_cast<int>(open_.size()) - 1; }
    // The element just reached: its name and attributes. When streaming it has neither
    // children nor text, and it is refilled by the next move; in a tree it is the tree's own.
    XmlElement* element() const;
    // The element just reached with all it contains, as a tree (character data as parseXml
    // keeps it); the cursor moves past its end. Call it only right after a true nextChild.
    // When walking a tree it is the tree's own element.
    std::shared_ptr<XmlElement> readElement();
    // Reads to the end of the document: throws for anything malformed after the last read
    // and when the document has no root element.
    void finish();

private:
    // An open element and, when walking a tree, the index of its next child to visit.
    struct Open {
        XmlElement* element = nullptr;
        int nextIndex = 0;
    };

    // The next token, the reader fed with more of the input when it asks for it. After the
    // document's end it stays there.
    QXmlStreamReader::TokenType next();
    // Hands the reader the next piece of the input after checking it; false at the end.
    bool feed();
    void startElement();
    void fillCarrier();
    std::shared_ptr<XmlElement> newElementFromReader();
    bool treeNextChild(int parent);
    [[noreturn]] void fail(const QString& message) const;
    // Throws for the element the scanner refused.
    [[noreturn]] void refuseElement() const;
    // Throws for a DTD, an entity reference and a token the reader found malformed.
    void checkToken(QXmlStreamReader::TokenType token) const;

    QXmlStreamReader reader_;
    // The input, one of the three, and how much of it the reader has been given.
    QString text_;
    QByteArray bytes_;
    QIODevice* device_ = nullptr;
    qsizetype fed_ = 0;
    bool readsBytes_ = false;
    XmlTagScanner tags_{kMaxXmlAttributes};
    bool ended_ = false;
    bool streaming_ = true;
    bool sawRoot_ = false;
    // The document first, then each open element (streaming: only the depth is kept).
    std::vector<Open> open_;
    XmlElement* treeRoot_ = nullptr;
    // Refilled for each element reached while streaming.
    std::shared_ptr<XmlElement> carrier_;
    // Sibling elements mostly repeat their names and many of their attribute names and values
    // in the same order: the strings of the last element at each place are shared, not made
    // again.
    std::vector<QString> lastNames_;
    std::vector<std::pair<QString, QString>> lastAttributes_;
};
