#include "DocumentCoreFixture.h"

#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/paragraph/FTTabStop.h"

#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

namespace {

class FTDocumentTabStops : public DocumentCoreFixture {
protected:
    std::vector<double> positions() {
        std::vector<double> out;
        for (const auto& stop : doc().getDefaultTabStops())
            out.push_back(stop->getTabStop());
        return out;
    }
};

TEST_F(FTDocumentTabStops, DefaultStopsRunFourIntervalsPastThePage) {
    struct Case {
        double pageWidth;
        double interval;
        size_t count;
        double last;
    };
    for (const Case& c : {Case{8.5, 0.5, 22, 11.0}, Case{4, 0.5, 13, 6.5}, Case{8.5, 0.7, 17, 17 * 0.7}}) {
        doc().setPageWidth(c.pageWidth);
        doc().addDefaultTabStops(1, c.interval);
        const auto& stops = doc().getDefaultTabStops();
        ASSERT_EQ(stops.size(), c.count) << c.pageWidth << " / " << c.interval;
        EXPECT_DOUBLE_EQ(stops.back()->getTabStop(), c.last);
        EXPECT_EQ(stops.front()->getTabType(), 1);
        EXPECT_TRUE(stops.front()->isDefault());
    }
    // Each stop is k x interval exactly, not a running sum.
    doc().addDefaultTabStops(1, 0.1);
    EXPECT_EQ(positions()[29], 30 * 0.1);
}

TEST_F(FTDocumentTabStops, ANonPositiveIntervalEmptiesTheListAndStillMarksEveryParagraph) {
    fill({"a", "b"});
    doc().addDefaultTabStops(1, 0.5);
    doc().clearDirtyParagraphs();
    doc().addDefaultTabStops(1, 0);
    EXPECT_TRUE(doc().getDefaultTabStops().empty());
    EXPECT_EQ(dirtyKeys(), (std::vector<int>{0, 1}));
    doc().addDefaultTabStops(1, -2);
    EXPECT_TRUE(doc().getDefaultTabStops().empty());
}

TEST_F(FTDocumentTabStops, AVanishingIntervalIsBounded) {
    doc().addDefaultTabStops(1, 1e-9);
    EXPECT_EQ(doc().getDefaultTabStops().size(), 100000u);
}

TEST_F(FTDocumentTabStops, OneStopGoesInPositionOrder) {
    fill({"a"});
    doc().clearDirtyParagraphs();
    doc().addDefaultTabStop(1, 2.0);  // into an empty list
    doc().addDefaultTabStop(1, 1.0);  // below the first
    doc().addDefaultTabStop(1, 3.0);  // above the last
    doc().addDefaultTabStop(1, 2.5);
    doc().addDefaultTabStop(2, 1.0);  // equal to the first: after it
    EXPECT_EQ(positions(), (std::vector<double>{1.0, 1.0, 2.0, 2.5, 3.0}));
    EXPECT_EQ(doc().getDefaultTabStops()[1]->getTabType(), 2);
    EXPECT_FALSE(doc().hasDirtyParagraphs());
}

class FTDocumentRegistries : public DocumentCoreFixture {};

TEST_F(FTDocumentRegistries, StylesAreWrittenInTheOrderTheyWereAdded) {
    auto late = std::make_shared<FTCharacterStyle>(&control, QString("Late"));
    auto early = std::make_shared<FTCharacterStyle>(&control, QString("Early"));
    late->setId(50);
    early->setId(10);
    doc().addCharacterStyle(late);
    doc().addCharacterStyle(early);
    doc().addParagraphStyle(std::make_shared<FTParagraphStyle>(&control, QString("Zeta")));
    doc().addParagraphStyle(std::make_shared<FTParagraphStyle>(&control, QString("Alpha")));
    // A replacement keeps its place.
    auto zeta = std::make_shared<FTParagraphStyle>(&control, QString("ZETA"));
    doc().addParagraphStyle(zeta);

    auto characters = XmlElement::create("CharacterStyles");
    doc().getXMLCharacterStyleAttributes(characters.get());
    std::vector<QString> names;
    for (XmlElement* e = characters->firstChild(); e; e = e->nextSibling())
        names.push_back(e->attribute("n"));
    EXPECT_EQ(names, (std::vector<QString>{"Late", "Early"}));

    auto paragraphs = XmlElement::create("ParagraphStyles");
    doc().getXMLParagraphStyleAttributes(paragraphs.get());
    names.clear();
    for (XmlElement* e = paragraphs->firstChild(); e; e = e->nextSibling())
        names.push_back(e->attribute("n"));
    EXPECT_EQ(names, (std::vector<QString>{"", "ZETA", "Alpha"}));
    EXPECT_EQ(doc().getParagraphStyle("zeta"), zeta);
}

TEST_F(FTDocumentRegistries, NameLookupsIgnoreCaseAndMissesAreNotErrors) {
    auto cue = std::make_shared<FTCharacterStyle>(&control, QString("Cue"));
    doc().addCharacterStyle(cue);
    EXPECT_EQ(doc().getCharacterStyle(QString("CUE")), cue);
    EXPECT_TRUE(doc().hasCharacterStyle("cue"));
    EXPECT_EQ(doc().getCharacterStyle(QString("Other")), nullptr);
    EXPECT_FALSE(doc().hasCharacterStyle("Other"));

    doc().addParagraphStyle(std::make_shared<FTParagraphStyle>(&control, QString("Body")));
    EXPECT_TRUE(doc().hasParagraphStyle("BODY"));
    EXPECT_FALSE(doc().hasParagraphStyle(""));
    const auto fallback = doc().getDefaultParagraphStyle();
    doc().clearParagraphStyles();
    EXPECT_FALSE(doc().hasParagraphStyle("Body"));
    EXPECT_EQ(doc().getParagraphStyle("Body"), fallback);
    EXPECT_EQ(doc().getParagraphStyle(0), fallback);
    doc().clearCharacterStyles();
    EXPECT_EQ(doc().getCharacterStyle(cue->getId()), nullptr);
}

} // namespace
