/*
 * Builds and edits a tree of elements in which a parent holds its children by shared pointer and a
 * child knows its parent by a plain pointer and its own position. appendChild and detach keep
 * three things in step: the parent's list, the child's back-pointer and its index. The sibling
 * lookups rely on that index instead of searching. Names are checked where an element is created
 * and where a new attribute is added, so a bad name throws before anything is stored.
 */
#include "platform/XmlElement.h"

#include "platform/RuntimeException.h"

namespace {

// The XML 1.0 (fifth edition) name rules, by code point.
bool isNameStart(char32_t c) {
    // The gaps are deliberate: 0xD7 and 0xF7 are the multiplication and division signs, and the
    // surrogates from 0xD800 lie in no range, so a pair must be joined before it is tested here.
    return c == ':' || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c) {
    return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

void requireName(const QString& name, const char* what) {
    if (!isValidXmlName(name))
        throw XmlException(QStringLiteral("invalid XML %1 name \"%2\"").arg(QLatin1String(what), name));
}

} // namespace

bool isValidXmlName(const QString& name) {
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // Taken before a pair moves i on, so a pair at the start still meets the stricter start
        // rule. For example D800 DC00 joins to 0x10000, which may start a name; D800 alone fails.
        const bool first = i == 0;
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i].unicode(), name[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            return false;
        }
        if (!(first ? isNameStart(c) : isNameChar(c)))
            return false;
    }
    return true;
}

std::shared_ptr<XmlElement> XmlElement::create(const QString& name) {
    requireName(name, "element");
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<XmlElement>(new XmlElement(name));
}

XmlElement::~XmlElement() {
    // Children may outlive us through childPointer(); leave them without a dangling parent.
    for (const auto& c : children_) {
        // The body runs before children_ is destroyed, so the children still exist here; those
        // without another owner go right after.
        c->parent_ = nullptr;
        c->indexInParent_ = -1;
    }
}

void XmlElement::setAttribute(const QString& name, const QString& value) {
    for (auto& a : attributes_) {
        if (a.first == name) {
            a.second = value;
            return;
        }
    }
    // Reached only for a name not yet stored; a throw leaves the attributes as they were.
    requireName(name, "attribute");
    attributes_.emplace_back(name, value);
}

QString XmlElement::attribute(const QString& name) const {
    // Names are a letter or two: the first unit tells most of them apart without a call.
    const QChar first = name.isEmpty() ? QChar() : name.front();
    for (const auto& a : attributes_)
        if (a.first.size() == name.size() && (name.isEmpty() || a.first.front() == first) && a.first == name)
            return a.second;
    // A null string is empty just as a value set to "" is; hasAttribute tells the two apart.
    return QString();
}

QString XmlElement::attribute(QLatin1String name) const {
    for (const auto& a : attributes_)
        if (a.first == name)
            return a.second;
    return QString();
}

bool XmlElement::hasAttribute(const QString& name) const {
    for (const auto& a : attributes_)
        if (a.first == name)
            return true;
    return false;
}

void XmlElement::removeAttribute(const QString& name) {
    for (auto it = attributes_.begin(); it != attributes_.end(); ++it) {
        if (it->first == name) {
            attributes_.erase(it);
            // Erasing invalidates the iterator, so the loop must end here.
            return;
        }
    }
}

XmlElement* XmlElement::appendChild(std::shared_ptr<XmlElement> child) {
    requireObject(child, "XML element");
    // Walks from this element up to the root. Letting an ancestor in would close a ring of shared
    // pointers that is never freed, and upward walks like this one would not end. The test
    // precedes detach, so a refused child stays where it was.
    for (const XmlElement* e = this; e; e = e->parent_)
        if (e == child.get())
            throw RuntimeException(QStringLiteral("an XML element cannot contain itself"));
    child->detach();
    child->parent_ = this;
    // Read after detach, which shortens this very list when the child is already in it: appending
    // a to a, b, c leaves b and c at 0 and 1, and a gets 2.
    child->indexInParent_ = static_cast<int>(children_.size());
    children_.push_back(std::move(child));
    return children_.back().get();
}

void XmlElement::detach() {
    XmlElement* p = parent_;
    if (!p)
        return;
    // Keep ourselves alive while the old parent lets go.
    std::shared_ptr<XmlElement> self = p->children_[static_cast<size_t>(indexInParent_)];
    p->children_.erase(p->children_.begin() + indexInParent_);
    // Later siblings move down by one: with b taken from a, b, c, d, c goes from 2 to 1 and d from
    // 3 to 2.
    for (size_t i = static_cast<size_t>(indexInParent_); i < p->children_.size(); ++i)
        p->children_[i]->indexInParent_ = static_cast<int>(i);
    parent_ = nullptr;
    indexInParent_ = -1;
}

XmlElement* XmlElement::firstChild() const {
    return children_.empty() ? nullptr : children_.front().get();
}

XmlElement* XmlElement::lastChild() const {
    return children_.empty() ? nullptr : children_.back().get();
}

XmlElement* XmlElement::nextSibling() const {
    // child() checks the range, so stepping past either end gives nullptr.
    return parent_ ? parent_->child(indexInParent_ + 1) : nullptr;
}

XmlElement* XmlElement::previousSibling() const {
    return parent_ ? parent_->child(indexInParent_ - 1) : nullptr;
}

XmlElement* XmlElement::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

std::shared_ptr<XmlElement> XmlElement::childPointer(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<size_t>(index)];
}
