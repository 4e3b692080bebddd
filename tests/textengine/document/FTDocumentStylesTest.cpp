#include "platform/Bytes.h"
#include "platform/RuntimeException.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTParagraphStyle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FTDocumentStyles : public ::testing::Test {
protected:
    FormattedText control;
    FTDocument& doc = *control.getDoc();
};

TEST_F(FTDocumentStyles, DefaultParagraphStyleComesFromTheOwnerOrTheControlsDefaults) {
    control.setDefaultFont("  Courier New ");
    control.setDefaultFontSize(0);  // stored as 12
    control.DefaultTextColor = Color(0, 0, 90);
    auto built = doc.createDefaultParagraphStyle();
    EXPECT_EQ(built->getId(), 0);
    EXPECT_EQ(built->getStyleName(), "");
    EXPECT_EQ(built->getFontName(), "Courier New");
    EXPECT_EQ(built->getFontSize(), 12);
    EXPECT_EQ(built->getTextColor(), Color(0, 0, 90));
    EXPECT_EQ(built->getAfterSpace(), 0.15);
    EXPECT_TRUE(built->isAfterSpaceDefined());
    EXPECT_FALSE(built->isBoldDefined());

    auto owners = std::make_shared<FTParagraphStyle>(&control, QString("Owner's"));
    control.DefaultParagraphStyle = [owners] { return owners; };
    auto given = doc.createDefaultParagraphStyle();
    EXPECT_EQ(given, owners);
    EXPECT_EQ(given->getId(), 0);
    EXPECT_FALSE(given->isFontNameDefined());
}

TEST_F(FTDocumentStyles, LookupsFallBackToTheDefaultParagraphStyle) {
    auto heading = std::make_shared<FTParagraphStyle>(&control, QString("Heading"));
    doc.addParagraphStyle(heading);
    EXPECT_EQ(doc.getParagraphStyle("heading"), heading);
    EXPECT_EQ(doc.getParagraphStyle(heading->getId()), heading);
    EXPECT_EQ(doc.getParagraphStyle(""), doc.defaultParagraphStyle);
    EXPECT_EQ(doc.getParagraphStyle(-5), doc.defaultParagraphStyle);

    auto replacement = std::make_shared<FTParagraphStyle>(&control, QString("HEADING"));
    doc.addParagraphStyle(replacement);
    EXPECT_EQ(doc.paragraphStyles.size(), 1u);
    EXPECT_EQ(doc.getParagraphStyle("Heading"), replacement);

    auto cue = std::make_shared<FTCharacterStyle>(&control, QString("Cue"));
    doc.addCharacterStyle(cue);
    EXPECT_EQ(doc.getCharacterStyle(cue->getId()), cue);
    EXPECT_EQ(doc.getCharacterStyle(cue->getId() + 1), nullptr);
    EXPECT_THROW(doc.addCharacterStyle(nullptr), NilObjectException);
}

TEST_F(FTDocumentStyles, StyleTablesReadAndWrittenAgainAreTheSameXmlWithTheirTags) {
    const QString paragraphXml =
        R"(<ParagraphStyles>)"
        R"(<FTParagraphStyle n="" sid="0" bc="0 0 0" bcd="false" b="false" f="Arial" s="12" i="false" mc="0 0 0" )"
        R"(mo="false" md="false" sl="0" sld="false" st="false" tc="0 0 0" tcd="true" u="false" as="0.15" a="-1" )"
        R"(bs="0" fi="0" fid="false" lm="0" lmd="false" rm="0" rmd="false" ls="1"/>)"
        R"(<FTParagraphStyle n="Heading" sid="33" bc="0 0 0" bcd="false" b="true" f="Arial" s="24" i="false" )"
        R"(mc="0 0 0" mo="false" md="false" sl="0" sld="false" st="false" tc="0 0 0" tcd="false" u="false" )"
        R"(as="0" a="2" bs="0" fi="0" fid="false" lm="0" lmd="false" rm="0" rmd="false" ls="1" tg="SGVhZA=="/>)"
        R"(</ParagraphStyles>)";
    const QString characterXml =
        R"(<CharacterStyles>)"
        R"(<FTCharacterStyle n="Cue" sid="31" bc="255 255 0" bcd="true" b="false" f="" s="0" i="false" mc="0 0 0" )"
        R"(mo="false" md="false" sl="0" sld="false" st="false" tc="0 0 0" tcd="false" u="true" tg="Q3Vl"/>)"
        R"(</CharacterStyles>)";

    // The owner keeps tags as the decoded text and hands them back when asked.
    std::vector<QByteArray> decoded;
    control.XmlDecodeTag = [&](const QByteArray& data, FTBase* object) {
        decoded.push_back(data);
        object->tag = QString::fromUtf8(data);
    };
    control.XmlEncodeTag = [](FTBase* object) {
        return object->tag.has_value() ? std::any_cast<QString>(object->tag.get()) : QString();
    };

    auto paragraphs = parseXml(paragraphXml);
    auto characters = parseXml(characterXml);
    doc.xmlHandleParagraphStyle(paragraphs.get());
    doc.xmlHandleCharacterStyle(characters.get());
    // The default style's tag is not decoded; the others' are.
    EXPECT_EQ(decoded, (std::vector<QByteArray>{"Head", "Cue"}));
    EXPECT_EQ(doc.defaultParagraphStyle->getFontName(), "Arial");
    EXPECT_EQ(doc.getParagraphStyle("Heading")->getId(), 33);
    ASSERT_TRUE(doc.getCharacterStyle(31));

    auto paragraphsOut = XmlElement::create("ParagraphStyles");
    auto charactersOut = XmlElement::create("CharacterStyles");
    doc.getXMLParagraphStyleAttributes(paragraphsOut.get());
    doc.getXMLCharacterStyleAttributes(charactersOut.get());
    EXPECT_EQ(writeXml(*paragraphsOut, false), paragraphXml);
    EXPECT_EQ(writeXml(*charactersOut, false), characterXml);

    // A style made now does not take an id the file uses.
    FTCharacterStyle later(&control, QString("Later"));
    EXPECT_GT(later.getId(), 33);
}

TEST_F(FTDocumentStyles, ReadingReplacesTheTables) {
    doc.addCharacterStyle(std::make_shared<FTCharacterStyle>(&control, QString("Old")));
    doc.addParagraphStyle(std::make_shared<FTParagraphStyle>(&control, QString("Old")));
    auto empty = parseXml("<CharacterStyles/>");
    doc.xmlHandleCharacterStyle(empty.get());
    EXPECT_TRUE(doc.characterStyles.empty());
    auto onlyDefault = parseXml(R"(<ParagraphStyles><FTParagraphStyle n="Base"/></ParagraphStyles>)");
    doc.xmlHandleParagraphStyle(onlyDefault.get());
    EXPECT_TRUE(doc.paragraphStyles.empty());
    EXPECT_EQ(doc.defaultParagraphStyle->getStyleName(), "Base");
}

} // namespace
