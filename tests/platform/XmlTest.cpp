/*
 * Checks how the XML layer parses, edits and writes element trees: which bytes come back
 * unchanged, which input is refused and at what position, and what the writer escapes or drops.
 * The tests get a tree from parseXml or XmlElement::create, work on it through element calls and
 * compare the text from writeXml, so reader and writer check each other. Refused input shows up as
 * an XmlException with line, column and message. The limits on size, depth and attribute count are
 * tried on both sides of their edge, the last one also through XmlCursor on a device. The tests
 * share no changing state and can run in any order.
 */
#include "platform/RuntimeException.h"
#include "platform/XmlCursor.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A small document shaped like the engine's: attributes deliberately not in alphabetical order.
const char kEngineDocument[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<root tg="b3duZXI=">)"
    R"(<version c="" ft="" fv="" dt=""/>)"
    R"(<FTDocument bm="1" lm="1" pbc="255 255 255" ph="11" pw="8.5" rm="1" tm="1"/>)"
    R"(<ParagraphStyles><FTParagraphStyle n="Normal" sid="3" bc="255 255 255" bcd="false" f="Arial" s="12"/></ParagraphStyles>)"
    R"(<CharacterStyles/>)"
    R"(<Paragraphs><FTParagraph ls="1" a="1" ps="Normal">)"
    R"(<FTStyleRun f="Arial" s="12" os="12" te="true" t="SGVsbG8g4oKs"/><FTTab/>)"
    R"(<FTStyleRun f="Times New Roman" s="14" os="14" te="false" t="a &lt; b &amp; &quot;c&quot;"/>)"
    R"(</FTParagraph></Paragraphs>)"
    R"(</root>)";

// Joins the names in stored order, so that one string comparison checks both which attributes
// exist and how they are ordered.
QString attributeNames(const XmlElement& e) {
    QStringList names;
    for (const auto& a : e.attributes())
        names << a.first;
    return names.join(QLatin1Char(' '));
}

TEST(XmlTest, ReadAndWriteKeepTheDocumentByteForByte) {
    const QByteArray original(kEngineDocument);
    const auto root = parseXml(original);
    // This works only because the sample is laid out as the writer does it: no line break after
    // the declaration, double quotes, and elements without content closed as <x/>.
    EXPECT_EQ(writeXml(*root).toUtf8(), original);
    // The declaration still says UTF-8 although the text is now a QString of UTF-16 units, so the
    // reader must not let the declared encoding spoil the decoding.
    EXPECT_EQ(writeXml(*parseXml(QString::fromUtf8(original))).toUtf8(), original);
    // Streamed to a device: the same bytes, with text the writer must escape or encode.
    root->firstChild()->setText(QStringLiteral("line\rend \u00e9 \U0001F600 a<b"));
    QBuffer device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    ASSERT_TRUE(writeXml(*root, device));
    // The emoji takes two code units in a QString but four bytes in UTF-8, so a device writer that
    // encoded unit by unit, or split the pair between two pieces, would differ here.
    EXPECT_EQ(device.data(), writeXml(*root).toUtf8());

    const XmlElement* version = root->firstChild();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(attributeNames(*version), "c ft fv dt");
    const XmlElement* document = version->nextSibling();
    EXPECT_EQ(attributeNames(*document), "bm lm pbc ph pw rm tm");
    // Child 4 of the root is Paragraphs, after version, FTDocument, ParagraphStyles and
    // CharacterStyles. In its paragraph FTTab holds index 1, so index 2 is the second run, the one
    // with escaped text.
    const XmlElement* run = root->child(4)->firstChild()->child(2);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->attribute("t"), "a < b & \"c\"");
    EXPECT_EQ(run->parent()->name(), "FTParagraph");
}

TEST(XmlTest, AttributesKeepFirstSetOrderAndAbsentOnesReadEmpty) {
    const auto e = XmlElement::create("FTStyleRun");
    e->setAttribute("f", "Arial");
    e->setAttribute("s", "12");
    e->setAttribute("b", "true");
    e->setAttribute("f", "Courier New"); // replaced in place, not moved to the end
    EXPECT_EQ(attributeNames(*e), "f s b");
    EXPECT_EQ(e->attribute("f"), "Courier New");

    // An absent attribute reads as empty text, so reading the value cannot tell it from one that
    // was set to nothing; only hasAttribute can.
    EXPECT_TRUE(e->attribute("tg").isEmpty());
    EXPECT_FALSE(e->hasAttribute("tg"));
    e->setAttribute("tg", "");
    EXPECT_TRUE(e->hasAttribute("tg"));

    e->removeAttribute("s");
    EXPECT_EQ(attributeNames(*e), "f b tg");
    // With false as second argument the writer leaves out the XML declaration and puts out just
    // the element.
    EXPECT_EQ(writeXml(*e, false), R"(<FTStyleRun f="Courier New" b="true" tg=""/>)");
}

TEST(XmlTest, ChildrenAreWalkedInOrderAndMoveBetweenParents) {
    const auto a = XmlElement::create("a");
    const auto b = XmlElement::create("b");
    // appendChild hands back a plain pointer to the child. The three stay valid through the test
    // because a parent keeps its children alive, and moving y passes it on to b.
    XmlElement* x = a->appendChild(XmlElement::create("x"));
    XmlElement* y = a->appendChild(XmlElement::create("y"));
    XmlElement* z = a->appendChild(XmlElement::create("z"));
    EXPECT_EQ(a->firstChild(), x);
    EXPECT_EQ(x->nextSibling(), y);
    EXPECT_EQ(z->previousSibling(), y);
    EXPECT_EQ(z->nextSibling(), nullptr);
    EXPECT_EQ(a->nextSibling(), nullptr);
    // An index past the end or below zero gives null instead of an exception.
    EXPECT_EQ(a->child(3), nullptr);
    EXPECT_EQ(a->child(-1), nullptr);

    // Appending a child that has a parent moves it; the old parent's walk closes the gap.
    b->appendChild(a->childPointer(1));
    EXPECT_EQ(a->childCount(), 2);
    EXPECT_EQ(x->nextSibling(), z);
    EXPECT_EQ(z->previousSibling(), x);
    EXPECT_EQ(y->parent(), b.get());
    EXPECT_EQ(writeXml(*a, false), "<a><x/><z/></a>");
    EXPECT_EQ(writeXml(*b, false), "<b><y/></b>");

    EXPECT_THROW(a->appendChild(nullptr), NilObjectException);
    // inner is x, which holds index 0. With deep placed below it, putting a under deep would close
    // the ring a, x, deep, a, and a walk up the parents would not end.
    const auto inner = a->childPointer(0);
    inner->appendChild(XmlElement::create("deep"));
    EXPECT_THROW(inner->firstChild()->appendChild(a), RuntimeException); // would be a cycle
    EXPECT_THROW(a->appendChild(a), RuntimeException);
}

TEST(XmlTest, ChildKeptAliveOutlivesItsParentSafely) {
    std::shared_ptr<XmlElement> kept;
    {
        const auto parent = XmlElement::create("p");
        parent->appendChild(XmlElement::create("c"));
        kept = parent->childPointer(0);
    }
    // The parent died at the end of the block, so its child's links to it and to the siblings must
    // have been cleared by then; otherwise they would point at freed memory.
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(kept->nextSibling(), nullptr);
}

TEST(XmlTest, InvalidNamesAreRefused) {
    // An empty name, a digit or hyphen in first place, a blank or markup inside, and a high
    // surrogate without its partner, which is no character at all. Element and attribute names go
    // through the same rules.
    for (const QString& bad : {QString(), QString("1st"), QString("a b"), QString("-x"), QString("a<b"),
                               QString(QChar(0xD800)) + "x"}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_THROW(XmlElement::create(bad), XmlException);
        EXPECT_THROW(XmlElement::create("e")->setAttribute(bad, "v"), XmlException);
    }
    // Digits, hyphens and dots are fine after the first character, and a letter outside ASCII, a
    // colon and an underscore pass as well.
    EXPECT_NO_THROW(XmlElement::create(QString::fromUtf8("Absatz-ü.2:x_y")));
}

struct MalformedCase {
    const char* name;
    const char* text;
    qint64 line;
    qint64 column; // 1-based: the last character read when the fault was seen
    // A part of the expected message, looked up without regard to case, so the rest of the wording
    // may change.
    const char* message;
};

TEST(XmlTest, MalformedInputReportsItsPosition) {
    const MalformedCase cases[] = {
        {"mismatched end tag", "<root a='1'>\n  <b c='2'/>\n <x></root>", 3, 11, "mismatch"},
        {"unclosed root", "<root>\n<a/>\n", 3, 1, "Premature"},
        {"empty text", "", 1, 1, "Premature"},
        {"two roots", "<a/><b/>", 1, 8, "Extra content"},
        {"undeclared entity", "<r>\n&foo;</r>", 2, 5, "foo"},
        {"attribute twice", "<?xml version='1.0'?>\n<r\n  a='1' a='2'/>", 3, 15, "redefined"},
        {"unquoted attribute", "<r a=1/>", 1, 6, ""},
        {"text only", "just text", 1, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseXml(c.text);
            // Reached only when the bad text was accepted; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const XmlException& e) {
            EXPECT_EQ(e.line(), c.line) << e.message().toStdString();
            EXPECT_EQ(e.column(), c.column) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message), Qt::CaseInsensitive))
                << e.message().toStdString();
        }
    }
}

TEST(XmlTest, AnyDtdIsRefusedAndNothingIsFetchedOrExpanded) {
    QTemporaryDir dir;
    // The file really exists and can be read, so a parser that did follow the entity would
    // succeed. The refusal can therefore not come from a missing file.
    QFile secret(dir.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET");
    secret.close();
    const QString external =
        QStringLiteral("<!DOCTYPE r [<!ENTITY x SYSTEM \"file://%1\">]><r a=\"&x;\">&x;</r>")
            .arg(secret.fileName());
    // Each level names the one below ten times, so lol3 would grow to 10 × 10 × 10 = 1000 copies
    // of lol.
    const QString laughs =
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                       "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
                       "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">"
                       "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
                       "<lolz>&lol3;</lolz>");
    const QString remote = QStringLiteral("<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/r.dtd\"><r/>");
    // This one declares nothing and names no outside file, which shows that the DOCTYPE alone is
    // enough to be refused.
    const QString plain = QStringLiteral("<!DOCTYPE root>\n<root/>");
    for (const QString& text : {external, laughs, remote, plain}) {
        SCOPED_TRACE(text.left(40).toStdString());
        try {
            parseXml(text);
            ADD_FAILURE() << "DTD accepted";
        } catch (const XmlException& e) {
            // The same message for all four texts shows that the DTD itself was refused, and not a
            // failed file read, a failed connection or an expansion that grew too large.
            EXPECT_EQ(e.message(), "DTD not allowed");
            EXPECT_GE(e.line(), 1);
        }
    }
}

TEST(XmlTest, InputLimitsAreEnforced) {
    // The text is well formed and 22 characters long, so only the limit of 10 can refuse it.
    EXPECT_THROW(parseXml(QStringLiteral("<root a='0123456789'/>"), 10), XmlException);
    EXPECT_THROW(parseXml(QByteArray("<root a='0123456789'/>"), 10), XmlException);
    // Exactly the limit is accepted, one more refused.
    const QString text = QStringLiteral("<root a='\u00e9'/>");
    const QByteArray bytes = text.toUtf8();  // \u00e9 takes two bytes, one code unit
    // The limit counts the units of the overload in use: 13 code units for the QString, 14 bytes
    // for the QByteArray. Counting either in the other's unit would fail one of these four checks.
    EXPECT_NO_THROW(parseXml(text, text.size()));
    EXPECT_THROW(parseXml(text, text.size() - 1), XmlException);
    EXPECT_NO_THROW(parseXml(bytes, bytes.size()));
    EXPECT_THROW(parseXml(bytes, bytes.size() - 1), XmlException);

    // The root counts as the first level: kMaxXmlDepth nested elements pass, and the same text
    // inside one more element is refused.
    QString deep;
    for (int i = 0; i < kMaxXmlDepth; ++i)
        deep += "<e>";
    for (int i = 0; i < kMaxXmlDepth; ++i)
        deep += "</e>";
    EXPECT_NO_THROW(parseXml(deep));
    EXPECT_THROW(parseXml("<top>" + deep + "</top>"), XmlException);
}

// The reader's own duplicate check takes time in the square of an element's attributes, so an
// element with more than kMaxXmlAttributes is refused before it is parsed.
TEST(XmlTest, ElementsWithTooManyAttributesAreRefused) {
    // Builds an element with count differently named attributes whose values take turns: for 3 it
    // gives a0="'q'" a1="x=y>z" a2="'q'". A counter that lost track of the surrounding quotes
    // would miscount or see the tag end at a1.
    const auto element = [](int count, const QString& name = QStringLiteral("FTStyleRun")) {
        QString e = QLatin1Char('<') + name;
        for (int i = 0; i < count; ++i)
            e += QStringLiteral(" a%1=\"%2\"").arg(i).arg(i % 2 ? QStringLiteral("x=y>z") : QStringLiteral("'q'"));
        return e + QStringLiteral("/>");
    };
    // Quotes, "=" and ">" inside values, comments, character data and instructions hold no
    // attributes; a long comment first puts the element across the pieces the reader is fed.
    const QString noise = QStringLiteral("<!-- ") + QStringLiteral("a=\"1\" ").repeated(20000) +
                          QStringLiteral("--><x><![CDATA[") + QStringLiteral("b='2' ").repeated(300) +
                          QStringLiteral("]]></x><?pi ") + QStringLiteral("c=\"3\" ").repeated(300) + QStringLiteral("?>");
    struct Case {
        const char* name;
        QString text;
        bool refused;
    };
    const Case cases[] = {
        {"the limit", "<root>\n" + element(kMaxXmlAttributes) + "</root>", false},
        {"one more", "<root>\n" + element(kMaxXmlAttributes + 1) + "</root>", true},
        {"300 after noise", "<root>" + noise + "\n" + element(300) + "</root>", true},
        {"the root itself", element(300, QStringLiteral("root")), true},
        {"noise only", "<root>" + noise + "\n" + element(40) + "</root>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer device;
        device.setData(c.text.toUtf8());
        device.open(QIODevice::ReadOnly);
        // The three ways in must agree: a QString, bytes, and a cursor that pulls from a device.
        // Only the last one uses up the device, so filling it once for each case is enough.
        const std::function<void()> reads[] = {
            [&] { parseXml(c.text); },
            [&] { parseXml(c.text.toUtf8()); },
            [&] {
                XmlCursor cursor(device);
                // The calls themselves drive the cursor through the document, so the loop needs no
                // body. The refusal may come from this loop or from finish; both lie inside the
                // same read.
                while (cursor.nextChild(0) || cursor.nextChild(1))
                    ;
                cursor.finish();
            },
        };
        for (const auto& read : reads) {
            if (!c.refused) {
                EXPECT_NO_THROW(read());
                continue;
            }
            try {
                read();
                ADD_FAILURE() << "accepted";
            } catch (const XmlException& e) {
                // Only the case whose root carries the attributes has a blank after "<root"; the
                // others open with a bare "<root>". That decides both the name and the line
                // expected below.
                const QString name = c.text.startsWith(QLatin1String("<root ")) ? "root" : "FTStyleRun";
                // 256 is written out here, so a change of kMaxXmlAttributes has to be made in this
                // text too.
                EXPECT_EQ(e.message(), QStringLiteral("Element '%1' has more than 256 attributes").arg(name));
                EXPECT_EQ(e.line(), name == "root" ? 1 : 2);
                // Unlike a syntax fault, this limit is reported at the opening bracket of the
                // element. That stands at the start of the text or right after a line break, hence
                // column 1.
                EXPECT_EQ(e.column(), 1);
            }
        }
    }
}

TEST(XmlTest, BytesReadAsUtf8OnlyWhenNothingSaysOtherwise) {
    struct Case {
        const char* name;
        // Bytes with a length of their own, because the UTF-16 case contains zeros and passes its
        // length, 8. Built from the literal alone it would end after the first character.
        QByteArray bytes;
        bool readsAsUtf8;
    };
    // The bytes C3 A9 are one letter in UTF-8, while a lone E9 is that letter in ISO-8859-1 and
    // not valid UTF-8. With ISO-8859-1 declared, even bytes that would be valid UTF-8 give false:
    // the declaration counts for more than the bytes.
    const Case cases[] = {
        {"markup without a declaration", "<root a='\xC3\xA9'/>", true},
        {"a BOM first", "\xEF\xBB\xBF<root/>", true},
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root/>", true},
        {"utf8 declared in single quotes", "<?xml version='1.0' encoding = 'utf8' ?><root/>", true},
        {"no encoding declared", "<?xml version=\"1.0\"?><root/>", true},
        {"another encoding declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><root a='\xC3\xA9'/>", false},
        {"an unclosed declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"", false},
        {"not valid UTF-8", "<root a='\xE9'/>", false},
        {"opens like UTF-16", QByteArray("<\0r\0/\0>\0", 8), false},
        {"no markup at all", "  \n\t", false},
        {"nothing", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readsAsUtf8Xml(c.bytes), c.readsAsUtf8) << c.name;
}

TEST(XmlTest, ValuesSurviveAWriteAndARead) {
    // A parser turns a raw tab or line break in an attribute into a blank, and a raw carriage
    // return in text into a line feed. The values survive only if the writer puts these characters
    // out as references.
    const QString tricky =
        QStringLiteral("tab\there\nline\r\nend <&>\"' ") + QChar(0x20AC) + QString::fromUcs4(U"\U0001F600");
    const auto e = XmlElement::create("e");
    e->setAttribute("v", tricky);
    e->setText(tricky + "\r");
    const auto back = parseXml(writeXml(*e));
    EXPECT_EQ(back->attribute("v"), tricky);
    EXPECT_EQ(back->text(), tricky + "\r");
}

TEST(XmlTest, CharactersXmlCannotCarryAreDroppedOnWrite) {
    const auto e = XmlElement::create("e");
    // In turn a zero, a control character, a noncharacter, a low surrogate without its partner and
    // a high one. The last ends the value, so the writer must cope with having no next unit to
    // look at.
    e->setAttribute("v", QStringLiteral("a") + QChar(0) + "b" + QChar(0x1F) + "c" + QChar(0xFFFE) + "d" +
                             QChar(0xDC00) + "e" + QChar(0xD800));
    const QString text = writeXml(*e, false);
    EXPECT_EQ(text, R"(<e v="abcde"/>)");
    EXPECT_EQ(parseXml(text)->attribute("v"), "abcde");
}

TEST(XmlTest, LayoutWhitespaceIsDroppedButStringValuesAreKept) {
    const auto root =
        parseXml("<?xml version='1.0'?>\n<d>\n  <string>  two blanks around  </string>\n  <!-- note -->\n"
                 "  <string><![CDATA[<raw>]]></string>\n  <?pi data?><empty></empty>\n</d>\n");
    EXPECT_TRUE(root->text().isEmpty());
    // The comment and the instruction leave no child behind, so two strings and the empty element
    // remain.
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(0)->text(), "  two blanks around  ");
    EXPECT_EQ(root->child(1)->text(), "<raw>");
    // The tree does not remember how text was written: the CDATA section comes back as escaped
    // text, and the empty pair of tags as a single one.
    EXPECT_EQ(writeXml(*root, false),
              "<d><string>  two blanks around  </string><string>&lt;raw&gt;</string><empty/></d>");
}

TEST(XmlTest, PrefixedNamesAndNamespaceDeclarationsStayAsWritten) {
    const char text[] = R"(<x:a xmlns:x="urn:t" x:b="1" c="2"><x:c/></x:a>)";
    const auto root = parseXml(text);
    EXPECT_EQ(root->name(), "x:a");
    // The namespace declaration is an ordinary attribute that keeps its place, and prefixes stay
    // part of the name. Nothing is resolved, which is why writing gives the same text again.
    EXPECT_EQ(attributeNames(*root), "xmlns:x x:b c");
    EXPECT_EQ(writeXml(*root, false), text);
}

TEST(XmlTest, DocumentHoldsOneRoot) {
    XmlDocument doc;
    EXPECT_EQ(doc.documentElement(), nullptr);
    EXPECT_TRUE(doc.toString().isEmpty());
    XmlElement* root = doc.appendChild(doc.createElement("root"));
    root->appendChild(doc.createElement("version"));
    // Two roots would make toString write a text that parseXml refuses as extra content, so the
    // second one is stopped when it is appended.
    EXPECT_THROW(doc.appendChild(doc.createElement("second")), RuntimeException);
    EXPECT_EQ(doc.toString(), R"(<?xml version="1.0" encoding="UTF-8"?><root><version/></root>)");
    // The document from fromText is a temporary that lives until the end of this statement, so no
    // pointer into it may be kept.
    EXPECT_EQ(XmlDocument::fromText(doc.toString()).documentElement()->firstChild()->name(), "version");
}

} // namespace
