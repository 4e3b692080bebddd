// The engine XML writer: golden bytes, round trips, the envelope, stretches and tags.
#include "ScriptFixture.h"

#include "../../support/TestSupport.h"

#include "platform/Bytes.h"
#include "platform/RuntimeException.h"
#include "platform/TextCodec.h"
#include "platform/XmlDocument.h"
#include "textengine/document/FTInsertionOffset.h"
#include "textengine/paragraph/FTSegment.h"

#include <QFile>
#include <QLocale>

#include <locale>
#include <map>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a caller that needs
// the content has to check for emptiness, as the golden test does.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A German-style number format for the C++ side (the machine may lack a de_DE locale).
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one char of value 3 and its last group repeats, so 1234567 prints as
    // 1.234.567 under this facet.
    std::string do_grouping() const override { return "\3"; }
};

// The user's locale set to German for a scope, restored afterwards.
class GermanLocale {
public:
    // std::locale::global installs the new locale and returns the one it replaces, so the
    // stdBefore initializer both switches and saves. The new locale takes ownership of the facet.
    GermanLocale()
        : qtBefore(QLocale()),
          stdBefore(std::locale::global(std::locale(std::locale::classic(), new CommaNumbers))) {
        // Qt keeps its default locale apart from the C++ one. Both are switched, so a number
        // formatted with either default would show up as 8,5 instead of 8.5.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    // Runs at scope end even when the code in between throws, so later tests in the same process
    // do not inherit the German format.
    ~GermanLocale() {
        QLocale::setDefault(qtBefore);
        std::locale::global(stdBefore);
    }

private:
    QLocale qtBefore;
    std::locale stdBefore;
};

// "name=value" of every attribute, in order.
std::vector<std::string> attributes(const XmlElement* element) {
    std::vector<std::string> out;
    for (const auto& [name, value] : element->attributes())
        out.push_back((name + QLatin1Char('=') + value).toStdString());
    return out;
}

// Comparing the returned vector with a literal one checks the order and number of the children,
// not just their presence.
std::vector<std::string> childNames(const XmlElement* element) {
    std::vector<std::string> out;
    for (const XmlElement* c = element->firstChild(); c; c = c->nextSibling())
        out.push_back(c->name().toStdString());
    return out;
}

// Looks at direct children only and returns the first match. The pointer is null when there is
// none, which paragraphTexts turns into an empty list.
const XmlElement* childNamed(const XmlElement* element, const char* name) {
    for (const XmlElement* c = element->firstChild(); c; c = c->nextSibling())
        if (c->name() == QLatin1String(name))
            return c;
    return nullptr;
}

// The decoded text of every run of every paragraph under "Paragraphs", one string each.
std::vector<std::string> paragraphTexts(const XmlElement* root) {
    std::vector<std::string> out;
    const XmlElement* list = childNamed(root, "Paragraphs");
    // A missing "Paragraphs" element gives an empty vector, while a paragraph without text still
    // adds an empty string. The stretch cases rely on that difference: {} against {"de", ""}.
    for (const XmlElement* p = list ? list->firstChild() : nullptr; p; p = p->nextSibling()) {
        std::string text;
        for (const XmlElement* item = p->firstChild(); item; item = item->nextSibling()) {
            // The literal is a backslash and a "t", two visible characters, so a tab element stays
            // readable in a failure message.
            if (item->name() == QLatin1String("FTTab"))
                text += "\\t";
            else if (item->name() == QLatin1String("FTStyleRun"))
                text += QString::fromUtf8(
                            base64Decode(item->attribute(QStringLiteral("t"))).value_or(QByteArray()))
                            .toStdString();
            else
                text += "[" + item->name().toStdString() + "]";
        }
        out.push_back(text);
    }
    return out;
}

} // namespace

class FTDocumentXmlWriterTest : public ScriptFixture {
protected:
    FTInsertionOffset at(int paragraph, int offset) {
        return FTInsertionOffset(&doc(), paragraph, offset, false);
    }
    // The returned pointer keeps the tree alive. Pointers from childNamed lead into that tree, so
    // the result is held in a local or used up within one statement.
    std::shared_ptr<XmlElement> parsed(const QString& xml) { return parseXml(xml); }
};

// The script file format is byte-stable whatever the user's locale; on a mismatch the text
// written is left beside the build for inspection.
TEST_F(FTDocumentXmlWriterTest, ScriptMatchesGoldenFileInEveryLocale) {
    buildScript();
    const QByteArray golden = readFile(testsupport::dataPath(QStringLiteral("script-all-content.xml")));
    const QByteArray inC = doc().getXML().toUtf8();
    QByteArray inGerman;
    {
        // The inner block limits the German locale to this one call, so the file handling and
        // comparisons below run under the restored locale.
        GermanLocale german;
        inGerman = doc().getXML().toUtf8();
    }
    // Must come before the ASSERT below, which leaves the test at once: this way a missing golden
    // file, read as empty, also leaves the written text behind.
    if (inC != golden) {
        QFile out(QStringLiteral("script-all-content.actual.xml"));
        if (out.open(QIODevice::WriteOnly))
            out.write(inC);
    }
    ASSERT_FALSE(golden.isEmpty()) << "missing tests/data/script-all-content.xml";
    EXPECT_EQ(inC.toStdString(), golden.toStdString());
    EXPECT_EQ(inGerman.toStdString(), golden.toStdString());
}

TEST_F(FTDocumentXmlWriterTest, WriteReadWriteGivesTheSameBytes) {
    buildScript();
    const QString first = doc().getXML();

    // A second, separately prepared text makes sure that nothing in the second output can come
    // from the document that wrote the first.
    FormattedText other;
    prepare(other);
    other.getDoc()->setXML(first);
    EXPECT_EQ(other.getDoc()->getXML().toStdString(), first.toStdString());
    // Equal bytes alone would also result if the writer lost the same paragraphs both times; the
    // count rules that out.
    EXPECT_EQ(other.getDoc()->getParagraphCount(), 4);
}

TEST_F(FTDocumentXmlWriterTest, NewDocumentWritesEnvelopeWithDefaults) {
    // The after-space is set to 0 so that the paragraph is expected to write just ls, a and ps
    // further down.
    paragraph({run("")})->setAfterSpace(0);
    const auto root = parsed(doc().getXML());

    EXPECT_EQ(root->name().toStdString(), "root");
    EXPECT_EQ(childNames(root.get()), (std::vector<std::string>{"version", "FTDocument", "ParagraphStyles",
                                                                "CharacterStyles", "Paragraphs"}));
    // Version attributes without a value are still written, as empty strings, and in this fixed
    // order.
    EXPECT_EQ(attributes(childNamed(root.get(), "version")),
              (std::vector<std::string>{"c=", "ft=", "fv=", "dt="}));
    // Whole numbers appear without decimals (ph=11) and fractions with a point (pw=8.5), so a
    // change in number formatting fails here as well.
    EXPECT_EQ(
        attributes(childNamed(root.get(), "FTDocument")),
        (std::vector<std::string>{"bm=1", "lm=1", "pbc=255 255 255", "ph=11", "pw=8.5", "rm=1", "tm=1"}));
    EXPECT_EQ(childNames(childNamed(root.get(), "ParagraphStyles")),
              (std::vector<std::string>{"FTParagraphStyle"}));
    EXPECT_EQ(childNamed(root.get(), "CharacterStyles")->childCount(), 0);

    const XmlElement* paragraphs = childNamed(root.get(), "Paragraphs");
    // Stops the test here on a wrong count, because the next line dereferences the first child.
    ASSERT_EQ(paragraphs->childCount(), 1);
    EXPECT_EQ(attributes(paragraphs->firstChild()), (std::vector<std::string>{"ls=1", "a=1", "ps="}));
    EXPECT_FALSE(root->hasAttribute(QStringLiteral("tg")));
}

TEST_F(FTDocumentXmlWriterTest, StylesFollowTheDefaultInRegistryOrder) {
    buildScript();
    auto second = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Second"));
    // The id is lower than the 201 of the style that buildScript registers, so the expected order
    // 201, 7 shows that styles are not sorted by id.
    second->setId(7);
    doc().addCharacterStyle(second);
    const auto root = parsed(doc().getXML());

    std::vector<std::string> paragraphStyles;
    for (const XmlElement* s = childNamed(root.get(), "ParagraphStyles")->firstChild(); s;
         s = s->nextSibling())
        paragraphStyles.push_back(s->attribute(QStringLiteral("n")).toStdString());
    // The default paragraph style is the one with the empty name, and it precedes the named ones.
    EXPECT_EQ(paragraphStyles, (std::vector<std::string>{"", "Heading"}));
    std::vector<std::string> characterStyles;
    for (const XmlElement* s = childNamed(root.get(), "CharacterStyles")->firstChild(); s;
         s = s->nextSibling())
        characterStyles.push_back(s->attribute(QStringLiteral("sid")).toStdString());
    EXPECT_EQ(characterStyles, (std::vector<std::string>{"201", "7"}));
}

// A name from pasted RTF may hold a control character; written as is, the whole script
// would no longer parse.
TEST_F(FTDocumentXmlWriterTest, CharactersXmlForbidsAreDroppedFromNames) {
    const QString name = QStringLiteral("Bad") + QChar(0x01) + QStringLiteral("Name");
    auto style = std::make_shared<FTCharacterStyle>(&control, name);
    style->setId(9);
    // 0x0B is a vertical tab, which XML 1.0 does not allow either. The font name takes the same
    // filtering as the style name, and the character disappears without a replacement.
    style->setFontName(QStringLiteral("Font") + QChar(0x0B));
    doc().addCharacterStyle(style);
    paragraph({run("x")});

    const auto root = parsed(doc().getXML());
    const XmlElement* written = childNamed(root.get(), "CharacterStyles")->firstChild();
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->attribute(QStringLiteral("n")).toStdString(), "BadName");
    EXPECT_EQ(written->attribute(QStringLiteral("f")).toStdString(), "Font");
}

TEST_F(FTDocumentXmlWriterTest, StretchFormHoldsTheCutParagraphs) {
    paragraph({run("abcde")});
    paragraph({run("fgh")});
    paragraph({run("ijk")});
    struct Case {
        const char* name;
        FTInsertionOffset start, end;
        std::vector<std::string> texts;
    };
    // Offsets lie between characters and the end is exclusive: 1 to 4 in "abcde" gives "bcd". A
    // range that merely touches a paragraph still includes it as an empty one, but an empty or
    // reversed range yields none. An end in a missing paragraph also yields none; it is not
    // clamped to the last paragraph.
    const std::vector<Case> cases = {
        {"empty range", at(0, 2), at(0, 2), {}},
        {"reversed", at(1, 1), at(0, 2), {}},
        {"inside one paragraph", at(0, 1), at(0, 4), {"bcd"}},
        {"ends at offset 0", at(0, 3), at(1, 0), {"de", ""}},
        {"starts at a paragraph end", at(0, 5), at(1, 2), {"", "fg"}},
        {"whole middle paragraph", at(0, 4), at(2, 1), {"e", "fgh", "i"}},
        {"paragraph missing", at(0, 0), at(5, 1), {}},
    };
    for (const Case& c : cases) {
        const auto root = parsed(doc().getXML(c.start, c.end));
        // The five envelope elements are written even when the range holds no paragraphs.
        EXPECT_EQ(childNames(root.get()).size(), 5u) << c.name;
        EXPECT_EQ(paragraphTexts(root.get()), c.texts) << c.name;
    }
}

TEST_F(FTDocumentXmlWriterTest, SegmentIsIndependentAndKeepsAttributes) {
    auto source = paragraph({run("abcdef")});
    source->setAlignment(3);
    paragraph({run("gh")});
    // Taken before the two edits below. If the segment shared its paragraphs with the document,
    // the inserted "XX" and alignment 1 would show up in it.
    const auto segment = doc().getSegment(at(0, 2), at(1, 1));
    source->insertString(0, toText(QStringLiteral("XX")));
    source->setAlignment(1);

    ASSERT_EQ(segment->getNumberOfParagraphs(), 2);
    EXPECT_EQ(toQString(segment->getParagraph(0)->getText(false)).toStdString(), "cdef");
    EXPECT_EQ(segment->getParagraph(0)->getAlignment(), 3);
    EXPECT_EQ(toQString(segment->getParagraph(1)->getText(false)).toStdString(), "g");
    // Null positions and an unset start both give an empty segment object, so the result can be
    // used without a null check.
    EXPECT_EQ(doc().getSegment(nullptr, nullptr)->getNumberOfParagraphs(), 0);
    const FTInsertionOffset unset = FTInsertionOffset::unsetOf(&doc());
    EXPECT_EQ(doc().getSegment(unset, at(1, 1))->getNumberOfParagraphs(), 0);
}

TEST_F(FTDocumentXmlWriterTest, SelectedXmlWithoutSelectionIsEmptyAndGivesTheCaret) {
    paragraph({run("abc")});
    paragraph({run("def")});
    doc().setInsertionPoint(1, 2, false);
    // Both are output arguments. They start at (0, 0), away from the caret at (1, 2), so a call
    // that left them untouched would fail the checks.
    FTInsertionOffset start = at(0, 0);
    FTInsertionOffset end = at(0, 0);

    EXPECT_EQ(doc().getSelectedXML(start, end).toStdString(), "");
    EXPECT_EQ(start.paragraph, 1);
    EXPECT_EQ(start.offset, 2);
    EXPECT_EQ(end.operator_compare(start), 0);
    // Moving one result must change neither the other nor the document's own caret, which the next
    // two checks confirm.
    start.offset = 0;
    EXPECT_EQ(end.offset, 2) << "the two positions are independent copies";
    EXPECT_EQ(doc().getInsertionOffset().offset, 2);

    doc().selectSegment(at(0, 1), at(1, 2));
    const QString selected = doc().getSelectedXML(start, end);
    EXPECT_EQ(start.paragraph, 0);
    EXPECT_EQ(start.offset, 1);
    EXPECT_EQ(end.offset, 2);
    EXPECT_EQ(paragraphTexts(parsed(selected).get()), (std::vector<std::string>{"bc", "de"}));
}

// Tags: every written object is asked once; the document's own tag goes on the root, never
// on "FTDocument".
TEST_F(FTDocumentXmlWriterTest, TagsAreAskedForEveryObjectAndTheDocumentTagSitsOnTheRoot) {
    buildScript();
    std::map<std::string, int> asked;
    // The handler captures locals by reference, so it must not be called after this test body
    // ends.
    control.XmlEncodeTag = [&](FTBase* object) {
        if (object == &doc()) {
            ++asked["document"];
            return QStringLiteral("doc-tag");
        }
        // Styles are counted through the FTCharacterStyle cast, and whatever is neither document,
        // paragraph nor style falls into "item".
        if (dynamic_cast<FTParagraph*>(object))
            ++asked["paragraph"];
        else if (dynamic_cast<FTCharacterStyle*>(object))
            ++asked["style"];
        else
            ++asked["item"];
        return QString();
    };
    const auto root = parsed(doc().getXML());

    // Exact counts catch an object asked twice as well as one skipped. The comparison precedes the
    // second getXML call below, which would raise the numbers.
    EXPECT_EQ(asked,
              (std::map<std::string, int>{{"document", 1}, {"item", 11}, {"paragraph", 4}, {"style", 3}}));
    // The handler returns plain text, and the writer stores it as base64.
    EXPECT_EQ(root->attribute(QStringLiteral("tg")), base64Encode(QByteArray("doc-tag")));
    EXPECT_FALSE(childNamed(root.get(), "FTDocument")->hasAttribute(QStringLiteral("tg")));
    // The stretch form carries the document's tag too.
    EXPECT_TRUE(parsed(doc().getXML(at(0, 0), at(0, 2)))->hasAttribute(QStringLiteral("tg")));
}

TEST_F(FTDocumentXmlWriterTest, SaveXmlExtendsOnlyTheWholeForm) {
    paragraph({run("abc")});
    int raised = 0;
    // The handler gets the live root, so whatever it appends lands after "Paragraphs" in the
    // output.
    doc().SaveXML = [&](XmlDocument& xmlDocument, XmlElement* root) {
        ++raised;
        EXPECT_EQ(xmlDocument.documentElement(), root);
        EXPECT_NE(childNamed(root, "Paragraphs"), nullptr) << "raised after the paragraphs";
        root->appendChild(XmlElement::create(QStringLiteral("Extra")));
    };
    EXPECT_EQ(childNames(parsed(doc().getXML()).get()).back(), "Extra");
    EXPECT_EQ(childNames(parsed(doc().getXML(at(0, 0), at(0, 2))).get()).back(), "Paragraphs");
    // Two documents were written above but the handler ran once, so the stretch form does not
    // raise it.
    EXPECT_EQ(raised, 1);
}
