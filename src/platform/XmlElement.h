#pragma once
// An element of the engine's XML tree: a name, attributes in the order they were first set,
// optional character data and child elements. A parent owns its children; a tree's root is
// held by whoever created it. Back-pointers (parent) are plain and valid while the parent lives.
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class XmlElement {
public:
    using Attribute = std::pair<QString, QString>;

    // A new element attached to nothing. Throws XmlException when name is not an XML name.
    static std::shared_ptr<XmlElement> create(const QString& name);

    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;
    ~XmlElement();

    QString name() const { return name_; }

    // Sets an attribute; a new name goes last, an existing one keeps its place and takes the
    // new value. Throws XmlException when name is not an XML name.
    void setAttribute(const QString& name, const QString& value);
    // The attribute's value; the empty text when the element has no such attribute.
    QString attribute(const QString& name) const;
    QString attribute(QLatin1String name) const;
    bool hasAttribute(const QString& name) const;
    // Removes the attribute if present; the others keep their order.
    void removeAttribute(const QString& name);
    // All attributes in stored order.
    const std::vector<Attribute>& attributes() const { return attributes_; }

    // Character data directly inside the element (all its text pieces joined). Engine elements
    // carry none; the preferences tree keeps its string values here. Written before the children.
    QString text() const { return text_; }
    void setText(const QString& text) { text_ = text; }

    // Appends child as the last child and returns it. A child that already has a parent is
    // moved. Throws NilObjectException for null and RuntimeException when child is this element
    // or one of its ancestors.
    XmlElement* appendChild(std::shared_ptr<XmlElement> child);

    XmlElement* firstChild() const;
    XmlElement* lastChild() const;
    XmlElement* nextSibling() const;     // nullptr after the last child or without a parent
    XmlElement* previousSibling() const; // nullptr before the first child or without a parent
    XmlElement* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // The child at index (from 0); nullptr when index is out of range.
    XmlElement* child(int index) const;
    // Shared ownership of the child at index (from 0); null when out of range.
    std::shared_ptr<XmlElement> childPointer(int index) const;

private:
    // Refills one element per start tag while streaming.
    friend class XmlCursor;

    explicit XmlElement(const QString& name) : name_(name) {}
    void detach();

    QString name_;
    std::vector<Attribute> attributes_;
    QString text_;
    std::vector<std::shared_ptr<XmlElement>> children_;
    XmlElement* parent_ = nullptr;
    int indexInParent_ = -1;
};

// True when name is a well-formed XML name (letters, digits, "_", "-", ".", ":"; not starting
// with a digit, "-" or ".").
bool isValidXmlName(const QString& name);
