#pragma once
// Root of every model object of the text engine. It binds an object to the control that
// shows it and to that control's document, and carries the owner's free tag.
#include "platform/Variant.h"

#include <memory>

class FTDocument;
class FormattedText;
class XmlElement;

class FTBase {
public:
    // Binds to control and its document. A null control clears parentControl and throws
    // NilObjectException before doc is set.
    explicit FTBase(FormattedText* control);
    // Binds to control and document as given; neither is examined (the document passes
    // itself while it is being built).
    FTBase(FormattedText* control, FTDocument* document);
    FTBase(const FTBase&) = default;
    FTBase& operator=(const FTBase&) = default;
    // Drops both back-references.
    virtual ~FTBase();

    // Consistency check hook for debugging; nothing in the base.
    virtual void audit();
    // A duplicate owned by the caller; nullptr in the base (not every object can be
    // duplicated).
    virtual std::shared_ptr<FTBase> clone() const;
    // Gives target this object's tag; target keeps its own doc and control. Subclasses
    // extend it and call this first. Throws NilObjectException for a null target.
    virtual void copy(FTBase* target) const;
    // Writes "tg" (Base64 of the UTF-8 of the owner's tag text) onto element when the
    // control's XmlEncodeTag gives a text; nothing otherwise. Throws NilObjectException
    // without a control, or without an element when there is a text to write.
    virtual void getXMLTagData(XmlElement* element);
    void getXMLTagData(const std::shared_ptr<XmlElement>& element) { getXMLTagData(element.get()); }
    // Re-binds to control and its document, as the one-argument constructor does.
    virtual void setParent(FormattedText* control);

    // Back-references; the control outlives its document and the document its objects.
    FTDocument* doc = nullptr;
    FormattedText* parentControl = nullptr;
    // The owner's value; the engine only stores and copies it.
    Variant tag;

protected:
    // Unbound; for subclasses that are built without a control.
    FTBase() = default;
};
