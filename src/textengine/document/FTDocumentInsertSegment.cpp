// Taking copied stretches and other controls' documents in at the caret. Both go through
// the engine XML so that they merge into the receiving paragraphs exactly as a paste does.
#include "textengine/document/FTDocument.h"

#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTCConverterWindow.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/paragraph/FTSegment.h"

void FTDocument::insertSegment(FTSegment& segment) {
    // A converter window of its own hosts the stretch while it is written; it goes afterwards.
    FTCConverterWindow window;
    FTEditField& scratch = window.Target();
    FTDocument& host = *requireObject(scratch.getDoc(), "document");
    // The stretch's style ids are this document's: with its registries the scratch writes
    // the style names this document resolves again on insertion.
    host.setDefaultParagraphStyle(defaultParagraphStyle ? defaultParagraphStyle
                                                        : host.createDefaultParagraphStyle());
    for (const auto& entry : paragraphStyles)
        host.addParagraphStyle(entry.second);
    for (const auto& entry : characterStyles)
        host.addCharacterStyle(entry.second);
    // The owner's tags of the stretch's objects travel with them; the scratch document's
    // own tag must not reach this document.
    if (parentControl) {
        FormattedText* owner = parentControl;
        scratch.XmlEncodeTag = [owner, &host](FTBase* object) {
            return object == &host ? QString() : owner->callXmlEncodeTag(object);
        };
    }

    // The scratch control dies with this call: on every exit the stretch is bound to this
    // document's control instead, so that it never points at a dropped control.
    struct Rebind {
        FTSegment& segment;
        FormattedText* control;
        ~Rebind() {
            if (control)
                segment.setParent(control);
        }
    } rebind{segment, parentControl};
    segment.setParent(&scratch);
    host.clearParagraphs();
    if (segment.getNumberOfParagraphs() == 0) {
        host.addNewParagraph(nullptr);
    } else {
        for (int i = 0; i < segment.getNumberOfParagraphs(); ++i) {
            std::shared_ptr<FTParagraph> copyOf = segment.getParagraph(i)->cloneParagraph();
            copyOf->setAbsoluteIndex(host.getParagraphCount());
            host.paragraphs.push_back(copyOf);
        }
    }
    markDirtyParagraphsForSpellCheck();
    host.markAllParagraphsDirty();
    host.compose(0);
    const QString xml = host.getXML();
    insertXmlString(xml, false, false);
}

void FTDocument::appendFTC(FormattedText* control) {
    requireObject(control, "control");
    const int last = getParagraphCount() - 1;
    if (last >= 0)
        setInsertionPoint(last, getParagraph(last)->getLength(), false);
    insertXmlString(control->getDoc()->getXML(), true, true);
}
