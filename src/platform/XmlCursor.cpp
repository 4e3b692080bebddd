/*
 * Walks XML forward, either from streamed input or over a tree in memory, behind the same calls.
 * When streaming, next() pulls tokens from the Qt reader and calls feed() whenever it runs dry;
 * feed() shows each piece to the tag scanner before the reader gets it. The stack open_ holds the
 * document and the open elements, so its size gives the depth by which nextChild() tells children
 * from deeper content. A caller alternates nextChild() with element() or readElement(), and
 * finish() reads what is left.
 */
#include "platform/XmlCursor.h"

#include "platform/RuntimeException.h"

#include <QIODevice>
#include <algorithm>

namespace {

[[noreturn]] void tooLarge(qsizetype maxSize) {
    throw XmlException(QStringLiteral("XML text larger than %1 bytes").arg(maxSize));
}

// Gives target the text of seen, reusing its storage when it is not shared.
void assign(QString& target, QStringView seen) {
    // An equal string is left untouched, so repeated names and values cost only a comparison.
    if (target == seen)
        return;
    if (target.isDetached() && target.capacity() >= seen.size()) {
        target.resize(seen.size());
        std::copy(seen.begin(), seen.end(), target.data());
    } else {
        target = seen.toString();
    }
}

// Input handed to the reader at a time: small enough that an element refused for its
// attributes is seen long before the reader would parse it, large enough to cost nothing.
constexpr qsizetype kPiece = 64 * 1024;

// Hands the input back so that the check can run inside a member initializer, before the
// constructor body. An input of exactly maxSize passes.
template <typename Input>
const Input& checkedSize(const Input& input, qsizetype maxSize) {
    if (input.size() > maxSize)
        tooLarge(maxSize);
    return input;
}

} // namespace

XmlCursor::XmlCursor(const QString& text, qsizetype maxSize) : text_(checkedSize(text, maxSize)) {
    // Names stay as written ("x:a") and namespace declarations stay ordinary attributes, so a
    // read and a write give back the same text.
    reader_.setNamespaceProcessing(false);
    // The document's own entry: one entry means depth 0, and the root's makes it 1.
    open_.push_back({});
}

XmlCursor::XmlCursor(const QByteArray& data, qsizetype maxSize)
    : bytes_(checkedSize(data, maxSize)), readsBytes_(true) {
    reader_.setNamespaceProcessing(false);
    open_.push_back({});
}

XmlCursor::XmlCursor(QIODevice& device, qsizetype maxSize) : device_(&device) {
    if (device.size() > maxSize)
        tooLarge(maxSize);
    reader_.setNamespaceProcessing(false);
    open_.push_back({});
}

XmlCursor::XmlCursor(XmlElement& root) : streaming_(false), treeRoot_(&root) { open_.push_back({}); }

void XmlCursor::fail(const QString& message) const {
    // The reader counts columns from 0 as characters consumed; report the last one read.
    throw XmlException(message, reader_.lineNumber(), std::max<qint64>(1, reader_.columnNumber()));
}

void XmlCursor::checkToken(QXmlStreamReader::TokenType token) const {
    if (token == QXmlStreamReader::DTD)
        // Refused before any entity it declares can be used: nothing is fetched or expanded.
        fail(QStringLiteral("DTD not allowed"));
    if (token == QXmlStreamReader::EntityReference)
        fail(QStringLiteral("Entity '%1' not declared.").arg(reader_.name()));
    if (token == QXmlStreamReader::Invalid && reader_.hasError())
        fail(reader_.errorString());
}

bool XmlCursor::feed() {
    QByteArray piece;
    if (device_) {
        piece = device_->read(kPiece);
        if (piece.isEmpty())
            return false;
        // The scan must come before addData(): once the reader holds the piece, it would parse the
        // oversized element itself.
        if (!tags_.scan(QByteArrayView(piece)))
            refuseElement();
        reader_.addData(piece);
    } else if (readsBytes_) {
        if (fed_ >= bytes_.size())
            return false;
        piece = bytes_.mid(fed_, kPiece);
        fed_ += piece.size();
        if (!tags_.scan(QByteArrayView(piece)))
            refuseElement();
        reader_.addData(piece);
    } else {
        if (fed_ >= text_.size())
            return false;
        // With 70000 units and a high surrogate at index 65535, the first piece shrinks to 65535
        // units and the second takes the remaining 4465, starting with the whole pair. A high
        // surrogate that ends the text is still handed over, since the test needs a unit after it.
        qsizetype n = std::min(kPiece, text_.size() - fed_);
        // A surrogate pair stays in one piece.
        if (fed_ + n < text_.size() && text_.at(fed_ + n - 1).isHighSurrogate())
            --n;
        const QStringView part = QStringView(text_).mid(fed_, n);
        fed_ += n;
        if (!tags_.scan(part))
            refuseElement();
        reader_.addData(part.toString());
    }
    return true;
}

// Running out of data is the one reader error that can be recovered from: after addData() the next
// readNext() resumes where it stopped. feed() stands last in the condition so that input is
// consumed only for that error; when it has nothing more, the same error becomes the exception.
QXmlStreamReader::TokenType XmlCursor::next() {
    if (ended_)
        return QXmlStreamReader::EndDocument;
    while (true) {
        const QXmlStreamReader::TokenType token = reader_.readNext();
        if (token == QXmlStreamReader::Invalid &&
            reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed())
            continue;
        // Anything else invalid ends the reading; a reader that gave up without saying why
        // must not be asked again and again.
        if (token == QXmlStreamReader::Invalid)
            fail(reader_.hasError() ? reader_.errorString() : QStringLiteral("Premature end of document."));
        ended_ = token == QXmlStreamReader::EndDocument;
        return token;
    }
}

// The position comes from the scanner because the reader has not been given this piece and still
// stands before it.
void XmlCursor::refuseElement() const {
    const QString message = QStringLiteral("Element '%1' has more than %2 attributes");
    throw XmlException(message.arg(tags_.elementName()).arg(kMaxXmlAttributes), tags_.elementLine(),
                       tags_.elementColumn());
}

void XmlCursor::startElement() {
    // Tested before the push: with 1000 elements open, the next one is refused.
    if (depth() >= kMaxXmlDepth)
        fail(QStringLiteral("XML elements nested too deeply"));
    open_.push_back({});
    sawRoot_ = true;
}

// With parent 1 and the cursor on a child at depth 2, an unread grandchild raises the depth to 3
// and is passed over, its end and the child's end bring it to 1, and the next start gives 2 and
// returns true. The parent's own end gives 0 and returns false. For parent 0 the loop ends with
// EndDocument instead.
bool XmlCursor::nextChild(int parent) {
    if (!streaming_)
        return treeNextChild(parent);
    // The parent is already closed, so asking again after a false answer reads nothing.
    if (depth() < parent)
        return false;
    while (true) {
        const QXmlStreamReader::TokenType token = next();
        switch (token) {
        case QXmlStreamReader::StartElement:
            startElement();
            if (depth() == parent + 1) {
                fillCarrier();
                return true;
            }
            break;
        case QXmlStreamReader::EndElement:
            open_.pop_back();
            if (depth() < parent)
                return false;
            break;
        case QXmlStreamReader::EndDocument:
            return false;
        default:
            checkToken(token);
            break;
        }
    }
}

bool XmlCursor::treeNextChild(int parent) {
    if (depth() < parent)
        return false;
    // Cuts off the entries below the parent, which skips whatever was left of the previous child.
    // The depth test above means this only shrinks the stack, and the parent keeps its nextIndex.
    open_.resize(static_cast<size_t>(parent) + 1);
    Open& top = open_.back();
    XmlElement* next = nullptr;
    if (parent == 0)
        next = top.nextIndex == 0 ? treeRoot_ : nullptr;
    else
        next = top.element->child(top.nextIndex);
    if (next) {
        // Must precede push_back(), which may move the stack's storage and leave top dangling.
        ++top.nextIndex;
        open_.push_back({next, 0});
        return true;
    }
    // Closes the parent, as its end tag does when streaming. The document's entry stays, so open_
    // is never empty.
    if (parent > 0)
        open_.pop_back();
    return false;
}

// Null when streaming before the first element is reached, and in a tree while the cursor stands
// on the document.
XmlElement* XmlCursor::element() const {
    return streaming_ ? carrier_.get() : open_.back().element;
}

void XmlCursor::fillCarrier() {
    if (!carrier_)
        carrier_ = XmlElement::create(QStringLiteral("element"));
    XmlElement& e = *carrier_;
    assign(e.name_, reader_.qualifiedName());
    const QXmlStreamAttributes attributes = reader_.attributes();
    // Resizing keeps the strings already in the remaining slots, so assign() can reuse their
    // storage.
    e.attributes_.resize(static_cast<size_t>(attributes.size()));
    for (qsizetype k = 0; k < attributes.size(); ++k) {
        auto& [name, value] = e.attributes_[static_cast<size_t>(k)];
        assign(name, attributes[k].qualifiedName());
        assign(value, attributes[k].value());
    }
}

// Needs startElement() to have run for this element, because names are remembered by depth.
// Attributes are remembered by position alone, whatever the depth. A repeated string is handed on
// as a QString sharing its data with the previous one.
std::shared_ptr<XmlElement> XmlCursor::newElementFromReader() {
    const auto shared = [](QStringView seen, QString& last) -> const QString& {
        if (seen != last)
            last = seen.toString();
        return last;
    };
    const size_t level = static_cast<size_t>(depth());
    if (lastNames_.size() <= level)
        lastNames_.resize(level + 1);
    std::shared_ptr<XmlElement> element = XmlElement::create(shared(reader_.qualifiedName(), lastNames_[level]));
    const QXmlStreamAttributes attributes = reader_.attributes();
    if (lastAttributes_.size() < static_cast<size_t>(attributes.size()))
        lastAttributes_.resize(static_cast<size_t>(attributes.size()));
    for (qsizetype k = 0; k < attributes.size(); ++k) {
        auto& last = lastAttributes_[static_cast<size_t>(k)];
        const QXmlStreamAttribute& a = attributes[k];
        element->setAttribute(shared(a.qualifiedName(), last.first), shared(a.value(), last.second));
    }
    return element;
}

std::shared_ptr<XmlElement> XmlCursor::readElement() {
    if (!streaming_) {
        // After the pop the parent's entry is on top, and its nextIndex is already one past this
        // element: for the third child it is 3, so index 2 is fetched.
        XmlElement* e = open_.back().element;
        open_.pop_back();
        // The tree owns its elements; a root handed in by reference is only shared here.
        XmlElement* parent = e->parent();
        if (e != treeRoot_ && parent)
            return parent->childPointer(open_.back().nextIndex - 1);
        // An aliasing pointer with no owner: it does not keep the root alive.
        return std::shared_ptr<XmlElement>(std::shared_ptr<XmlElement>(), e);
    }
    std::shared_ptr<XmlElement> top = newElementFromReader();
    // Two stacks run in step, one entry for each element still open. The start tag of top was
    // consumed by nextChild(), so the loop begins inside it and ends when its end tag empties the
    // stacks.
    std::vector<XmlElement*> elements{top.get()};
    std::vector<QString> texts(1);
    while (!elements.empty()) {
        const QXmlStreamReader::TokenType token = next();
        switch (token) {
        case QXmlStreamReader::StartElement: {
            startElement();
            std::shared_ptr<XmlElement> element = newElementFromReader();
            XmlElement* raw = element.get();
            elements.back()->appendChild(std::move(element));
            elements.push_back(raw);
            texts.emplace_back();
            break;
        }
        case QXmlStreamReader::Characters:
            // Text arrives in several tokens when children, comments or pieces split it;
            // <a>x<b/>y</a> gives a the text "xy".
            texts.back() += reader_.text();
            break;
        case QXmlStreamReader::EndElement: {
            XmlElement* element = elements.back();
            const QString& text = texts.back();
            // Whitespace between child elements is layout, not content.
            if (!(element->childCount() > 0 && text.trimmed().isEmpty()))
                element->setText(text);
            elements.pop_back();
            texts.pop_back();
            open_.pop_back();
            break;
        }
        default:
            checkToken(token);
            if (token == QXmlStreamReader::EndDocument || token == QXmlStreamReader::Invalid)
                fail(reader_.hasError() ? reader_.errorString() : QStringLiteral("Premature end of document."));
            break;
        }
    }
    return top;
}

void XmlCursor::finish() {
    if (!streaming_)
        return;
    // Elements not yet read are still counted in open_, so the depth limit holds for them too.
    for (QXmlStreamReader::TokenType token = next(); token != QXmlStreamReader::EndDocument; token = next()) {
        if (token == QXmlStreamReader::StartElement)
            startElement();
        else if (token == QXmlStreamReader::EndElement)
            open_.pop_back();
        else
            checkToken(token);
    }
    if (!sawRoot_)
        fail(QStringLiteral("Premature end of document."));
}
