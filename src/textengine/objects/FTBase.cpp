/*
 * Binds objects to a control and its document, and gives subclasses the base behaviour they
 * extend: copying moves only the tag, and the tag reaches XML as text the control supplies.
 */
#include "textengine/objects/FTBase.h"

#include "platform/Bytes.h"
#include "platform/RuntimeException.h"
#include "platform/TextCodec.h"
#include "platform/XmlElement.h"
#include "textengine/control/FormattedText.h"

// Virtual dispatch stops at FTBase during construction, so a subclass's setParent override does
// not run here.
FTBase::FTBase(FormattedText* control) { setParent(control); }

FTBase::FTBase(FormattedText* control, FTDocument* document) : doc(document), parentControl(control) {}

FTBase::~FTBase() {
    doc = nullptr;
    parentControl = nullptr;
}

void FTBase::audit() {}

std::shared_ptr<FTBase> FTBase::clone() const { return nullptr; }

void FTBase::copy(FTBase* target) const { requireObject(target, "copy target")->tag = tag; }

void FTBase::getXMLTagData(XmlElement* element) {
    const QString text = requireObject(parentControl, "control")->callXmlEncodeTag(this);
    if (text.isEmpty())
        return;
    // Base64 keeps line breaks and control characters in the tag text intact inside an attribute.
    requireObject(element, "element")->setAttribute(QStringLiteral("tg"), base64Encode(toUtf8(text)));
}

void FTBase::setParent(FormattedText* control) {
    parentControl = control;
    // doc keeps its old value when there is no control to take one from.
    doc = requireObject(control, "control")->getDoc();
}
