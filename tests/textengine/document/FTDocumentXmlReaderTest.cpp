// Loading engine XML into a document (whole loads and insertion at the caret) and plain-text
// loading.
#include "../paragraph/LayoutFixture.h"
#include "support/TestSupport.h"

#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/paragraph/FTTabStop.h"

#include <QFile>

#include <malloc.h>

#include <functional>
#include <string>
#include <vector>

namespace {

QString readFixture(const char* name) {
    QFile file(testsupport::dataPath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// A document of paragraphs given as bare "FTParagraph" element texts.
QString xmlOf(const std::string& paragraphs, const std::string& rest = "") {
    return QString::fromStdString("<root>" + rest + "<Paragraphs>" + paragraphs + "</Paragraphs></root>");
}

std::string runXml(const std::string& text) { return "<FTStyleRun f=\"Courier New\" s=\"20\" t=\"" + text + "\"/>"; }

} // namespace

class FTDocumentXmlReaderTest : public LayoutFixture {
protected:
    // "text|text" of every paragraph; a tab shows as "\t", a picture as "#".
    std::string texts() {
        std::string out;
        for (int i = 0; i < doc().getParagraphCount(); ++i) {
            std::string t = toQString(doc().getParagraph(i)->getText(true)).toStdString();
            for (char& c : t)
                if (c == '\0')
                    c = '#';
            out += (i ? "|" : "") + t;
        }
        return out;
    }
    // "(paragraph, offset)"; the caret keeps its own bias rule at the document's start.
    std::string caret() {
        const FTInsertionOffset at = doc().getInsertionOffset();
        return "(" + std::to_string(at.paragraph) + ", " + std::to_string(at.offset) + ")";
    }
    // The kinds of a paragraph's items: "run tab run".
    std::string kinds(int index) {
        std::string out;
        const auto p = doc().getParagraph(index);
        for (int i = 0; i < p->getItemCount(); ++i) {
            FTObject* item = p->getItem(i).get();
            out += std::string(i ? " " : "") +
                   (dynamic_cast<FTStyleRun*>(item) ? "run" : dynamic_cast<FTTab*>(item) ? "tab" : "pic");
        }
        return out;
    }
    // Replaces the content by two paragraphs, so that a load must really remove them.
    void refill() {
        doc().clearParagraphs();
        paragraph({run("old")});
        paragraph({run("text")});
    }
    void expectOneEmptyParagraph() {
        ASSERT_EQ(doc().getParagraphCount(), 1);
        EXPECT_EQ(doc().getParagraph(0)->getLength(), 0);
        EXPECT_EQ(doc().getParagraph(0)->getParagraphStyle(), doc().getDefaultParagraphStyle()->getId());
    }
};

TEST_F(FTDocumentXmlReaderTest, ASmallScriptLoadsWithItsSetupStylesRunsTabsAndPicture) {
    std::vector<std::string> tags;
    control.XmlDecodeTag = [&tags](const QByteArray& data, FTBase* object) {
        tags.push_back(data.toStdString() + (dynamic_cast<FTDocument*>(object) ? "@doc" : "@other"));
    };
    int ends = 0;
    doc().EndXMLLoad = [&ends] { ++ends; };
    doc().setInsertionPoint(0, 0, false);

    doc().setXML(readFixture("script-styles-tabs-picture.xml"));

    EXPECT_EQ(ends, 1);
    EXPECT_EQ(tags, (std::vector<std::string>{"script-7@doc", "style-h@other"}));
    EXPECT_EQ(doc().getXMLCreator(), "Orlenta");
    EXPECT_EQ(doc().getXMLFileType(), "script");
    EXPECT_EQ(doc().getXMLFileVersion(), "5.0");
    EXPECT_EQ(doc().getXMLDocumentTag(), "demo");
    EXPECT_EQ(doc().getPageWidth(), 8.5);
    EXPECT_EQ(doc().getPageHeight(), 11.0);
    EXPECT_EQ(doc().getLeftMargin(), 0.75);
    EXPECT_EQ(doc().getBottomMargin(), 0.5);
    EXPECT_EQ(doc().getPageBackgroundColor(), Color(250, 240, 230));
    EXPECT_EQ(doc().getDefaultParagraphStyle()->getFontSize(), 12);
    ASSERT_TRUE(doc().hasParagraphStyle("Heading"));
    const int heading = doc().getParagraphStyle(QString("Heading"))->getId();
    EXPECT_NE(heading, doc().getDefaultParagraphStyle()->getId());
    ASSERT_NE(doc().getCharacterStyle(9002), nullptr);
    EXPECT_TRUE(doc().getCharacterStyle(9002)->getItalic());

    EXPECT_EQ(texts(), "Grüße\tplain & literal|after#");
    EXPECT_EQ(kinds(0), "run tab run");
    const auto first = doc().getParagraph(0);
    EXPECT_EQ(first->getParagraphStyle(), heading);
    EXPECT_EQ(first->getAlignment(), 2);
    EXPECT_EQ(first->getLineSpacing(), 1.5);
    EXPECT_EQ(first->getBeforeParagraphSpace(), 0.25);
    ASSERT_GE(first->tabStops.size(), 2u);
    EXPECT_EQ(first->tabStops[0]->getTabStop(), 1.25);
    EXPECT_EQ(first->tabStops[1]->getTabType(), 2);
    auto* bold = dynamic_cast<FTStyleRun*>(first->getItem(0).get());
    auto* cue = dynamic_cast<FTStyleRun*>(first->getItem(2).get());
    ASSERT_TRUE(bold && cue);
    EXPECT_TRUE(bold->bold);
    EXPECT_TRUE(cue->italic);
    EXPECT_EQ(cue->textColor, Color(255, 0, 0));

    const auto second = doc().getParagraph(1);
    EXPECT_TRUE(second->getPageBreak());
    EXPECT_EQ(second->getParagraphStyle(), doc().getDefaultParagraphStyle()->getId());
    FTPicture* picture = nullptr;
    for (int i = 0; i < second->getItemCount(); ++i)
        if (auto* p = dynamic_cast<FTPicture*>(second->getItem(i).get()))
            picture = p;
    ASSERT_NE(picture, nullptr);
    const QImage image = picture->getOriginalPicture()->image();
    ASSERT_EQ(image.size(), QSize(2, 2));
    // Columns first: (0,0) red, (0,1) green, (1,0) blue, (1,1) white.
    EXPECT_EQ(image.pixelColor(0, 1), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(0, 0, 255));
    EXPECT_EQ(caret(), "(0, 0)");
}

TEST_F(FTDocumentXmlReaderTest, WriteReadWriteGivesTheSameXmlAndContent) {
    control.XmlEncodeTag = [](FTBase* object) {
        return dynamic_cast<FTDocument*>(object) ? QString("doc-tag") : QString();
    };
    QString tag;
    control.XmlDecodeTag = [&tag](const QByteArray& data, FTBase* object) {
        if (dynamic_cast<FTDocument*>(object))
            tag = QString::fromUtf8(data);
    };
    doc().setXML(readFixture("script-styles-tabs-picture.xml"));
    const QString written = doc().getXML();

    FormattedText other;
    other.XmlEncodeTag = control.XmlEncodeTag;
    other.XmlDecodeTag = control.XmlDecodeTag;
    tag.clear();
    other.getDoc()->setXML(written);
    EXPECT_EQ(tag, "doc-tag");
    EXPECT_EQ(other.getDoc()->getXML().toStdString(), written.toStdString());
    EXPECT_EQ(other.getDoc()->operator_compare(&doc()), 0);
}

// A script opened and saved is the file it was, and saving it again changes nothing: a run
// keeps its character style whatever its look, and the first run of a paragraph keeps its own
// attributes.
TEST_F(FTDocumentXmlReaderTest, ScriptsSaveAsTheyWereOpened) {
    struct Row {
        const char* name;
        QByteArray file;
        QByteArray kept;  // what the first save writes as the file has it
    };
    auto fixture = [](const char* name) {
        QFile file(testsupport::dataPath(QStringLiteral("fidelity/") + QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    };
    auto paragraphsOf = [](const QByteArray& file) { return file.mid(file.indexOf("<Paragraphs>")); };
    const QByteArray styled = fixture("style-on-default-look.ol5s");
    // A save leaves out the empty first run, which makes the styled run the first one.
    QByteArray emptyFirstRun = styled;
    emptyFirstRun.replace("<FTStyleRun cs=", "<FTStyleRun b=\"true\" f=\"Liberation Serif\" s=\"12\" os=\"12\" "
                                             "te=\"true\" t=\"\"/><FTStyleRun cs=");
    const QByteArray beside = fixture("style-beside-plain-run.ol5s");
    const QByteArray own = fixture("own-writer-check.ol5s");
    const QByteArray classes = fixture("character-classes.ol5s");
    const QByteArray every = fixture("every-attribute.ol5s");
    const std::vector<Row> rows = {
        {"style on the default look", styled, paragraphsOf(styled)},
        {"style beside a plain run", beside, paragraphsOf(beside)},
        {"every attribute", own, own},
        {"character classes", classes, classes},
        {"U+FEFF opening a run", every, every},
        {"empty first run", emptyFirstRun, paragraphsOf(styled)},
    };
    for (const Row& row : rows) {
        ASSERT_FALSE(row.file.isEmpty()) << row.name;
        FormattedText first;
        first.getDoc()->setXMLData(row.file);
        const QByteArray saved = first.getDoc()->getXML().toUtf8();
        EXPECT_TRUE(saved.endsWith(row.kept)) << row.name << "\n" << saved.toStdString();
        FormattedText second;
        second.getDoc()->setXMLData(saved);
        EXPECT_EQ(second.getDoc()->getXML().toUtf8().toStdString(), saved.toStdString()) << row.name;
    }
}

TEST_F(FTDocumentXmlReaderTest, BlankAndBrokenTextsLeaveOneEmptyParagraph) {
    struct Case {
        const char* name;
        const char* xml;
        bool throws;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"blanks and line ends", "  \r\n\t \n", false},
        {"no Paragraphs element", "<root><version c=\"x\"/></root>", false},
        {"empty Paragraphs", "<root><Paragraphs/></root>", false},
        {"unclosed element", "<root>\n<Paragraphs><FTParagraph>", true},
        {"mismatched end tag", "<root><Paragraphs></root>", true},
        {"text after the root", "<root/>junk", true},
        {"ParagraphStyles without a style", "<root><ParagraphStyles/><Paragraphs/></root>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refill();
        int events = 0;
        doc().EndXMLLoad = [&events] { ++events; };
        doc().LoadXMLItem = [&events](XmlElement*) { ++events; };
        if (c.throws) {
            EXPECT_THROW(doc().setXML(QString::fromLatin1(c.xml)), XmlException);
            EXPECT_EQ(events, 0);
        } else {
            EXPECT_NO_THROW(doc().setXML(QString::fromLatin1(c.xml)));
        }
        expectOneEmptyParagraph();
    }
}

TEST_F(FTDocumentXmlReaderTest, FileBytesLoadAsTheirUtf8Text) {
    QFile file(testsupport::dataPath(QStringLiteral("script-styles-tabs-picture.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray script = file.readAll();
    const QByteArray run = "<FTStyleRun f=\"Arial\" s=\"12\" t=\"caf\xC3\xA9 \xE2\x82\xAC\"/>";
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a whole script", script},
        {"after a BOM", "\xEF\xBB\xBF" + script},
        {"another encoding declared",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><root><Paragraphs><FTParagraph>" + run +
             "</FTParagraph></Paragraphs></root>"},
        {"not valid UTF-8", "<root><Paragraphs><FTParagraph><FTStyleRun t=\"caf\xE9\"/></FTParagraph></Paragraphs></root>"},
        {"blank", " \r\n "},
        {"broken", "<root>\n<Paragraphs><FTParagraph>" + run + "\n</Paragraphs></root>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool bom = c.bytes.startsWith("\xEF\xBB\xBF");
        const QString text = QString::fromUtf8(c.bytes.mid(bom ? 3 : 0));
        // What each load gives: the content written back, or where it broke.
        const auto load = [this](const std::function<void()>& read) {
            refill();
            try {
                read();
            } catch (const XmlException& e) {
                return QStringLiteral("%1:%2 %3").arg(e.line()).arg(e.column()).arg(e.message()).toStdString();
            }
            return doc().getXML().toStdString();
        };
        const std::string fromText = load([&] { doc().setXML(text); });
        EXPECT_EQ(load([&] { doc().setXMLData(c.bytes); }), fromText);
    }
}

TEST_F(FTDocumentXmlReaderTest, TheDefaultParagraphStyleGetsItsTagToo) {
    std::vector<std::string> tags;
    control.XmlDecodeTag = [&tags](const QByteArray& data, FTBase* object) {
        if (dynamic_cast<FTParagraphStyle*>(object))
            tags.push_back(data.toStdString());
    };
    doc().setXML(QStringLiteral("<root><ParagraphStyles><FTParagraphStyle tg=\"ZGVm\"/>"
                                "<FTParagraphStyle n=\"Other\" tg=\"b3Ro\"/></ParagraphStyles></root>"));
    EXPECT_EQ(tags, (std::vector<std::string>{"def", "oth"}));
}

TEST_F(FTDocumentXmlReaderTest, AMalformedFileReportsWhereItBroke) {
    try {
        doc().setXML("<root>\n  <Paragraphs>\n    <FTParagraph a=\"1\">\n  </Paragraphs>\n</root>");
        FAIL() << "no exception";
    } catch (const XmlException& e) {
        EXPECT_EQ(e.line(), 4);
        EXPECT_GT(e.column(), 0);
    }
    expectOneEmptyParagraph();
}

TEST_F(FTDocumentXmlReaderTest, DoctypesAndEntitiesAreRefused) {
    const char* attacks[] = {
        "<!DOCTYPE root [<!ENTITY x \"boom\">]><root><Paragraphs><FTParagraph>"
        "<FTStyleRun t=\"&x;\"/></FTParagraph></Paragraphs></root>",
        "<!DOCTYPE root SYSTEM \"file:///etc/passwd\"><root/>",
        "<root><Paragraphs><FTParagraph><FTStyleRun t=\"&ext;\"/></FTParagraph></Paragraphs></root>",
    };
    for (const char* xml : attacks) {
        SCOPED_TRACE(xml);
        refill();
        EXPECT_THROW(doc().setXML(QString::fromLatin1(xml)), XmlException);
        expectOneEmptyParagraph();
    }
}

// The reader would check 50,000 attributes against each other for seconds; no element of a
// script has more than about 40.
TEST_F(FTDocumentXmlReaderTest, AnElementWithTooManyAttributesIsRefused) {
    std::string run = "<FTStyleRun";
    for (int i = 0; i < 300; ++i)
        run += " a" + std::to_string(i) + "=\"1\"";
    run += " t=\"x\"/>";
    const QString xml = xmlOf("<FTParagraph>" + runXml("before") + "</FTParagraph>\n<FTParagraph>" + run + "</FTParagraph>");
    for (bool bytes : {true, false}) {
        SCOPED_TRACE(bytes ? "file bytes" : "text");
        refill();
        try {
            if (bytes)
                doc().setXMLData(xml.toUtf8());
            else
                doc().setXML(xml);
            FAIL() << "no exception";
        } catch (const XmlException& e) {
            EXPECT_EQ(e.message(), "Element 'FTStyleRun' has more than 256 attributes");
            EXPECT_EQ(e.line(), 2);
        }
        expectOneEmptyParagraph();
    }
}

TEST_F(FTDocumentXmlReaderTest, UnknownElementsArePassedOver) {
    std::vector<std::string> rootItems;
    doc().LoadXMLItem = [&rootItems](XmlElement* e) { rootItems.push_back(e->name().toStdString()); };
    std::vector<std::string> unknownItems;
    control.UnrecognizedXmlObject = [&unknownItems](XmlElement* e) { unknownItems.push_back(e->name().toStdString()); };
    doc().setXML("<document><Extra k=\"1\"/><Paragraphs><FTParagraph>" + QString::fromStdString(runXml("ab")) +
                 "<FTGadget/>" + QString::fromStdString(runXml("cd")) + "</FTParagraph></Paragraphs></document>");
    EXPECT_EQ(rootItems, std::vector<std::string>{"Extra"});
    EXPECT_EQ(unknownItems, std::vector<std::string>{"FTGadget"});
    EXPECT_EQ(texts(), "abcd");
}

TEST_F(FTDocumentXmlReaderTest, OwnersGetWholeElementsAmidTheParagraphs) {
    // Read straight into the model, the file is still handed to owners element by element,
    // each with all it contains.
    std::vector<std::string> rootItems;
    doc().LoadXMLItem = [&rootItems](XmlElement* e) { rootItems.push_back(writeXml(*e, false).toStdString()); };
    std::vector<std::string> created;
    control.XmlObjectCreate = [&](XmlElement* e) -> std::shared_ptr<FTObject> {
        created.push_back(writeXml(*e, false).toStdString());
        return tab();
    };
    doc().setXML("<root><Paragraphs><FTParagraph>" + QString::fromStdString(runXml("ab")) +
                 "<Gadget k=\"1\"><part n=\"2\">x</part><part/></Gadget>" + QString::fromStdString(runXml("cd")) +
                 "</FTParagraph><FTParagraph>" + QString::fromStdString(runXml("ef")) +
                 "</FTParagraph></Paragraphs><Extra><sub a=\"b\"/></Extra></root>");
    EXPECT_EQ(created, std::vector<std::string>{"<Gadget k=\"1\"><part n=\"2\">x</part><part/></Gadget>"});
    EXPECT_EQ(rootItems, std::vector<std::string>{"<Extra><sub a=\"b\"/></Extra>"});
    EXPECT_EQ(texts(), "ab\tcd|ef");
}

TEST_F(FTDocumentXmlReaderTest, AFileBrokenAfterManyParagraphsLoadsNothing) {
    std::string paragraphs;
    for (int i = 0; i < 200; ++i)
        paragraphs += "<FTParagraph>" + runXml("line " + std::to_string(i)) + "</FTParagraph>\n";
    int ended = 0;
    doc().EndXMLLoad = [&ended] { ++ended; };
    refill();
    try {
        doc().setXML(xmlOf(paragraphs + "<FTParagraph><FTStyleRun t=\"x\"></FTParagraph>"));
        FAIL() << "no exception";
    } catch (const XmlException& e) {
        EXPECT_EQ(e.line(), 201);
    }
    EXPECT_EQ(ended, 0);
    expectOneEmptyParagraph();
}

TEST_F(FTDocumentXmlReaderTest, ParagraphsBeforeTheirStylesResolveAgainstTheOldStyles) {
    auto old = std::make_shared<FTParagraphStyle>(&control, QString("Quote"));
    old->setId(777);
    doc().addParagraphStyle(old);
    const std::string styles = "<ParagraphStyles><FTParagraphStyle n=\"\" sid=\"0\"/>"
                               "<FTParagraphStyle n=\"Quote\" sid=\"778\"/></ParagraphStyles>";
    doc().setXML("<root><Paragraphs><FTParagraph ps=\"Quote\">" + QString::fromStdString(runXml("q")) +
                 "</FTParagraph><FTParagraph ps=\"Nobody\"/></Paragraphs>" + QString::fromStdString(styles) +
                 "</root>");
    EXPECT_EQ(doc().getParagraph(0)->getParagraphStyle(), 777);
    EXPECT_EQ(doc().getParagraph(1)->getParagraphStyle(), doc().getDefaultParagraphStyle()->getId());
    EXPECT_EQ(doc().getParagraphStyle(QString("Quote"))->getId(), 778);
}

TEST_F(FTDocumentXmlReaderTest, OutOfRangePageSetupIsBroughtIntoRange) {
    doc().setXML("<root><FTDocument pw=\"1e300\" ph=\"-3\" lm=\"500\" rm=\"500\" tm=\"nan\" bm=\"0.5\"/></root>");
    EXPECT_LE(doc().getPageWidth(), FTUtilities::kMaxPageSide);
    EXPECT_GT(doc().getPageHeight(), 0);
    EXPECT_GE(doc().getMarginWidth(), FTUtilities::kMinTextArea);
    EXPECT_GE(doc().getMarginHeight(), FTUtilities::kMinTextArea);
    EXPECT_GE(doc().getTopMargin(), 0);
    expectOneEmptyParagraph();
}

// ---- Insertion at the caret ----

// A script of many empty lines must not cost the machine: an empty paragraph, laid out and
// paginated, takes under 1 KB.
TEST_F(FTDocumentXmlReaderTest, EmptyParagraphsStaySmall) {
    constexpr int kCount = 20000;
    const QString text = QStringLiteral("<root><Paragraphs>") + QStringLiteral("<FTParagraph/>").repeated(kCount) +
                         QStringLiteral("</Paragraphs></root>");
    doc().setXML(QStringLiteral("<root/>"));
    doc().compose(0);
    const size_t before = mallinfo2().uordblks;
    doc().setXML(text);
    doc().compose(0);
    const size_t after = mallinfo2().uordblks;
    ASSERT_EQ(doc().getParagraphCount(), kCount);
    const double perParagraph = double(after - before) / kCount;
    // About 964 bytes today: the paragraph holding its one item, line and slice in place
    // (about 300), its empty run (about 260), its line and its page slice (about 180 each),
    // and its share of the document's and the pages' lists.
    EXPECT_LT(perParagraph, 1024) << perParagraph << " bytes a paragraph";
}

class FTDocumentInsertXmlTest : public FTDocumentXmlReaderTest {
protected:
    void SetUp() override {
        FTDocumentXmlReaderTest::SetUp();
        control.SpellCheckWhileTyping = true;
    }
    // "abcd" right-aligned with a stop at 2", then "efgh".
    void twoParagraphs() {
        auto p = paragraph({run("abcd")});
        p->setAlignment(3);
        p->addTabStop(1, 2.0);
        paragraph({run("efgh")});
    }
    bool anySpellingDirty() {
        for (const auto& p : doc().paragraphs)
            if (p->isSpellingDirty())
                return true;
        return false;
    }
    static QString oneParagraph(const std::string& text, const std::string& attributes = "a=\"2\" ts=\"1:0.5\"") {
        return xmlOf("<FTParagraph " + attributes + ">" + runXml(text) + "</FTParagraph>");
    }
};

TEST_F(FTDocumentInsertXmlTest, MalformedXmlLeavesTheSelectionAndTextAlone) {
    twoParagraphs();
    doc().selectSegment(0, 1, 1, 2);
    EXPECT_THROW(doc().insertXmlString("<root><Paragraphs><FTParagraph>", false, false), XmlException);
    EXPECT_EQ(texts(), "abcd|efgh");
    FTInsertionOffset start, end;
    doc().getSelectionRange(start, end);
    EXPECT_EQ(start.dump().toStdString() + end.dump().toStdString(), "(0, 1, false)(1, 2, false)");
}

TEST_F(FTDocumentInsertXmlTest, EmptyTextOrNoParagraphs) {
    twoParagraphs();
    doc().selectSegment(0, 1, 0, 3);
    for (const auto& p : doc().paragraphs)
        p->spellingDirty = false;
    doc().insertXmlString("", false, false);
    EXPECT_TRUE(doc().isSelected(false));
    EXPECT_FALSE(anySpellingDirty());

    doc().insertXmlString("<root><version c=\"x\"/><FTDocument pw=\"3\"/></root>", false, false);
    EXPECT_EQ(texts(), "ad|efgh");
    EXPECT_FALSE(doc().isSelected(false));
    EXPECT_EQ(doc().getPageWidth(), 4.5);
    EXPECT_EQ(doc().getXMLCreator(), "");
}

TEST_F(FTDocumentInsertXmlTest, OneParagraphMergesInKeepingAttributesButTakingItsTabStops) {
    twoParagraphs();
    doc().setInsertionPoint(0, 2, false);
    for (const auto& p : doc().paragraphs)
        p->spellingDirty = false;
    doc().insertXmlString(oneParagraph("XY"), false, false);
    EXPECT_EQ(texts(), "abXYcd|efgh");
    EXPECT_TRUE(doc().getParagraph(0)->isSpellingDirty());
    EXPECT_EQ(caret(), "(0, 4)");
    const auto p = doc().getParagraph(0);
    EXPECT_EQ(p->getAlignment(), 3);
    ASSERT_FALSE(p->tabStops.empty());
    EXPECT_EQ(p->tabStops[0]->getTabStop(), 0.5);

    doc().setInsertionPoint(1, 1, false);
    doc().insertXmlString(oneParagraph("Z"), true, false);
    EXPECT_EQ(doc().getParagraph(1)->getAlignment(), 2);
}

TEST_F(FTDocumentInsertXmlTest, SeveralParagraphsSplitTheCaretParagraph) {
    const QString two = xmlOf("<FTParagraph a=\"2\">" + runXml("12") + "</FTParagraph><FTParagraph a=\"3\">" +
                              runXml("34") + "</FTParagraph>");
    struct Case {
        int offset;
        const char* texts;
        int firstAlignment;
        const char* caret;
    };
    // At offset 0 the first paragraph takes the first XML paragraph's attributes; inside
    // it keeps its own. The tail follows the last inserted paragraph, in its attributes.
    const Case cases[] = {{0, "12|34abcd|efgh", 2, "(1, 2)"}, {2, "ab12|34cd|efgh", 3, "(1, 2)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        doc().clearParagraphs();
        twoParagraphs();
        doc().setInsertionPoint(0, c.offset, false);
        doc().insertXmlString(two, false, false);
        EXPECT_EQ(texts(), c.texts);
        EXPECT_EQ(doc().getParagraph(0)->getAlignment(), c.firstAlignment);
        EXPECT_EQ(doc().getParagraph(1)->getAlignment(), 3);
        EXPECT_EQ(caret(), c.caret);
    }
}

TEST_F(FTDocumentInsertXmlTest, InsertingOverASelectionReplacesIt) {
    twoParagraphs();
    doc().selectSegment(0, 2, 1, 2);
    doc().insertXmlString(oneParagraph("--"), false, false);
    EXPECT_EQ(texts(), "ab--gh");
    EXPECT_EQ(caret(), "(0, 4)");
    EXPECT_FALSE(doc().isSelected(false));
}

// ---- Plain text ----

class FTDocumentTextLoadingTest : public FTDocumentXmlReaderTest {};

TEST_F(FTDocumentTextLoadingTest, LinesBecomeParagraphs) {
    struct Case {
        const char* text;
        const char* paragraphs;
    };
    const Case cases[] = {
        {"", ""},
        {"\x01\x02\x1f", ""},
        {"a\r\nb", "a|b"},
        {"a\rb", "a|b"},
        {"a\nb", "a|b"},
        {"a\r", "a|"},
        {"a\n\nb", "a||b"},
        {"x\x07y", "xy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        refill();
        doc().setInsertionPoint(0, 1, false);
        doc().setText(QString::fromLatin1(c.text));
        EXPECT_EQ(texts(), c.paragraphs);
        EXPECT_EQ(caret(), "(0, 0)");
    }
}

TEST_F(FTDocumentTextLoadingTest, TabsBecomeTabItemsAndSetupStays) {
    const auto styleCount = doc().paragraphStyles.size();
    doc().setText(QString("word\tword"));
    EXPECT_EQ(texts(), "word\tword");
    EXPECT_EQ(kinds(0), "run tab run");
    EXPECT_EQ(doc().getPageWidth(), 4.5);
    EXPECT_EQ(doc().paragraphStyles.size(), styleCount);
}

TEST_F(FTDocumentTextLoadingTest, SegmentStringKeepsEachLineEndAsAPiece) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"", {""}},
        {"abc", {"abc"}},
        {"\r", {"\r"}},
        {"\r\r", {"\r", "\r"}},
        {"ab\r\rc", {"ab", "\r", "\r", "c"}},
        {"ab\r", {"ab", "\r"}},
        {"\rab", {"\r", "ab"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const Text& piece : FTDocument::segmentString(toText(QString::fromLatin1(c.text))))
            got.push_back(toQString(piece).toStdString());
        EXPECT_EQ(got, c.pieces) << "text: " << QString::fromLatin1(c.text).toStdString();
    }
}
