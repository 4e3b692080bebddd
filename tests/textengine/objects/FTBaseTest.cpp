/*
 * Checks how an FTBase object is bound to a FormattedText control and its document, what copy
 * carries over, and how the counter behind new ids moves. The rest follows the owner's tag through
 * XML: getXMLTagData asks the control's XmlEncodeTag handler for text and stores it as Base64 in
 * "tg", and callXmlDecodeTag turns that back into bytes for the XmlDecodeTag handler. Both
 * handlers sit on the control, so an object without a control cannot write its tag.
 */
#include "platform/Bytes.h"
#include "platform/RuntimeException.h"
#include "platform/TextCodec.h"
#include "platform/XmlElement.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTBase.h"
#include "textengine/objects/FTUtilities.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

// FTBase has a protected default constructor only for subclasses; tests bind through these.
struct Probe : FTBase {
    using FTBase::FTBase;
};

TEST(FTIdCounter, StartsAtOneAndWrapsPastIntMaxToOne) {
    int counter = 0;
    EXPECT_EQ(FTUtilities::advanceID(counter), 1);
    EXPECT_EQ(FTUtilities::advanceID(counter), 2);
    // One below the limit, so the next two calls cross it: the first gives INT_MAX, the second
    // must restart at 1, since adding one more would overflow a signed int.
    counter = INT_MAX - 1;
    EXPECT_EQ(FTUtilities::advanceID(counter), INT_MAX);
    EXPECT_EQ(FTUtilities::advanceID(counter), 1);
}

TEST(FTIdCounter, ReserveMovesTheProcessCounterOnlyForward) {
    // The counter is shared by the whole process and other tests may have moved it, so the
    // expected ids are relative to a fresh one: with 10 here, 510 is reserved and 511 comes next.
    const int before = FTUtilities::getNewID();
    FTUtilities::reserveID(before + 500);
    EXPECT_EQ(FTUtilities::getNewID(), before + 501);
    FTUtilities::reserveID(3);  // below the counter: no effect
    EXPECT_EQ(FTUtilities::getNewID(), before + 502);
}

TEST(FTBase, BindsToTheControlsDocumentAndRebindsOnSetParent) {
    FormattedText a;
    FormattedText b;
    Probe own(&a);
    EXPECT_EQ(own.parentControl, &a);
    EXPECT_EQ(own.doc, a.getDoc());

    // The two-argument form keeps a foreign document until setParent replaces it.
    Probe foreign(&a, b.getDoc());
    EXPECT_EQ(foreign.doc, b.getDoc());
    foreign.setParent(&a);
    EXPECT_EQ(foreign.doc, a.getDoc());
}

TEST(FTBase, NullControlClearsTheControlAndThrowsBeforeTheDocumentChanges) {
    EXPECT_THROW(Probe(nullptr), NilObjectException);

    FormattedText a;
    Probe probe(&a);
    EXPECT_THROW(probe.setParent(nullptr), NilObjectException);
    // The null is stored before the throw, so a caller that catches the exception holds an object
    // with no control but still its old document.
    EXPECT_EQ(probe.parentControl, nullptr);
    EXPECT_EQ(probe.doc, a.getDoc());
}

TEST(FTBase, CopyGivesOnlyTheTag) {
    FormattedText a;
    FormattedText b;
    Probe source(&a);
    source.tag = QString("cue 7");
    Probe target(&b);
    source.copy(&target);
    EXPECT_EQ(std::any_cast<QString>(target.tag.get()), "cue 7");
    EXPECT_EQ(target.parentControl, &b);
    EXPECT_EQ(target.doc, b.getDoc());
    EXPECT_THROW(source.copy(nullptr), NilObjectException);
}

class FTBaseTag : public ::testing::Test {
protected:
    FormattedText control;
    // Members are built in the order of declaration, so control must stay above object, which
    // takes its address.
    Probe object{&control};
    std::shared_ptr<XmlElement> element = XmlElement::create("FTStyleRun");
};

TEST_F(FTBaseTag, NoTextFromTheOwnerWritesNoAttribute) {
    object.getXMLTagData(element);  // no handler
    EXPECT_FALSE(element->hasAttribute("tg"));
    control.XmlEncodeTag = [](FTBase*) { return QString(); };
    object.getXMLTagData(element);
    EXPECT_FALSE(element->hasAttribute("tg"));
    // With nothing to write a missing element is no failure either.
    EXPECT_NO_THROW(object.getXMLTagData(static_cast<XmlElement*>(nullptr)));
}

TEST_F(FTBaseTag, TextIsBase64OfItsUtf8AndDecodesBackToTheSameBytes) {
    const QString tagText = QString::fromUtf8("Zoë ✓ cue");
    FTBase* asked = nullptr;
    control.XmlEncodeTag = [&](FTBase* o) {
        asked = o;
        return tagText;
    };
    object.getXMLTagData(element);
    EXPECT_EQ(asked, &object);
    EXPECT_EQ(element->attribute("tg"), base64Encode(tagText.toUtf8()));
    // Base64 broken into lines would not survive as an attribute, because XML parsers turn line
    // breaks in attribute values into spaces.
    EXPECT_FALSE(element->attribute("tg").contains('\n'));

    std::optional<QByteArray> received;
    FTBase* decodedFor = nullptr;
    control.XmlDecodeTag = [&](const QByteArray& data, FTBase* o) {
        received = data;
        decodedFor = o;
    };
    control.callXmlDecodeTag(element->attribute("tg"), &object);
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(*received, tagText.toUtf8());
    EXPECT_EQ(decodedFor, &object);
}

TEST_F(FTBaseTag, EmptyOrMalformedTagTextRaisesNoDecodeEvent) {
    int raised = 0;
    control.XmlDecodeTag = [&](const QByteArray&, FTBase*) { ++raised; };
    control.callXmlDecodeTag(element->attribute("tg"), &object);  // absent attribute
    control.callXmlDecodeTag("not*base64!", &object);
    EXPECT_EQ(raised, 0);
}

TEST_F(FTBaseTag, WritingNeedsAControlAndAnElementForText) {
    control.XmlEncodeTag = [](FTBase*) { return QString("x"); };
    // The element is needed only once there is text to store; the same null passes when the
    // handler returns nothing.
    EXPECT_THROW(object.getXMLTagData(static_cast<XmlElement*>(nullptr)), NilObjectException);
    object.parentControl = nullptr;
    EXPECT_THROW(object.getXMLTagData(element), NilObjectException);
    EXPECT_FALSE(element->hasAttribute("tg"));
}

} // namespace
