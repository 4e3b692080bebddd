/*
 * Checks a forward-only XML cursor over text, bytes, a device and a tree already in memory.
 * nextChild(depth) moves to the next child of the element open at that depth and returns false
 * when there are no more; whatever was not entered is passed over. element() shows the tag just
 * reached, readElement() takes it with its content, and finish() ends the walk. The tests compare
 * walks over the different sources, then check where errors surface, the limits on size and depth,
 * and how long a tag's attributes last.
 */
#include "platform/RuntimeException.h"
#include "platform/XmlCursor.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Holds a childless P, a Gadget between two siblings and a Skipped with a child of its own, so
// that the walk meets an empty level, a whole read followed by more children, and content it must
// not report.
const char kDocument[] = "<root tg=\"r\">\n"
                         "  <version c=\"x\" fv=\"2\"/>\n"
                         "  <Paragraphs>\n"
                         "    <P a=\"1\" b=\"2\" c=\"3\"><R t=\"one\"/><Gadget k=\"v\"><inner>text</inner></Gadget>"
                         "<R t=\"two\"/></P>\n"
                         "    <P/>\n"
                         "    <P a=\"9\"><Skipped><deep/></Skipped></P>\n"
                         "  </Paragraphs>\n"
                         "  <Extra/>\n"
                         "</root>";

// Gives one line per element, such as "3 P a=1 b=2 c=3": depth, name, then the attributes in their
// order.
std::string describe(const XmlElement& e, int depth) {
    std::string line = std::to_string(depth) + " " + e.name().toStdString();
    for (const auto& [name, value] : e.attributes())
        line += " " + name.toStdString() + "=" + value.toStdString();
    return line;
}

// Walks the way the engine does: paragraphs entered, "Gadget" read whole, "Skipped" and
// everything at the root but the paragraphs passed over unread.
std::vector<std::string> walk(XmlCursor& cursor) {
    std::vector<std::string> seen;
    // nextChild(0) reaches the root, whose depth() is then 1: an element found by nextChild(d)
    // lies at depth d + 1.
    if (!cursor.nextChild(0))
        return seen;
    seen.push_back(describe(*cursor.element(), cursor.depth()));
    while (cursor.nextChild(1)) {
        seen.push_back(describe(*cursor.element(), cursor.depth()));
        // Not entering the element is enough to skip it; the next nextChild(1) moves past its
        // content.
        if (cursor.element()->name() != QLatin1String("Paragraphs"))
            continue;
        while (cursor.nextChild(2)) {
            seen.push_back(describe(*cursor.element(), cursor.depth()));
            while (cursor.nextChild(3)) {
                seen.push_back(describe(*cursor.element(), cursor.depth()));
                if (cursor.element()->name() == QLatin1String("Gadget")) {
                    // Reading Gadget consumes it up to its end tag, so the next nextChild(3) has
                    // to land on the following R and not on inner.
                    const std::shared_ptr<XmlElement> whole = cursor.readElement();
                    seen.push_back("whole " + writeXml(*whole, false).toStdString());
                }
            }
            seen.push_back("end of P");
        }
    }
    cursor.finish();
    return seen;
}

// "deep" is missing because the walk never asks for depth 4, and the childless P gives its own
// line and "end of P" with nothing between.
const std::vector<std::string> kExpectedWalk = {
    "1 root tg=r",
    "2 version c=x fv=2",
    "2 Paragraphs",
    "3 P a=1 b=2 c=3",
    "4 R t=one",
    "4 Gadget k=v",
    "whole <Gadget k=\"v\"><inner>text</inner></Gadget>",
    "4 R t=two",
    "end of P",
    "3 P",
    "end of P",
    "3 P a=9",
    "4 Skipped",
    "end of P",
    "2 Extra",
};

} // namespace

TEST(XmlCursorTest, StreamAndTreeAreWalkedAlike) {
    XmlCursor streamed{QString::fromLatin1(kDocument)};
    EXPECT_EQ(walk(streamed), kExpectedWalk);

    const std::shared_ptr<XmlElement> root = parseXml(kDocument);
    // The cursor is built on the tree's root element, so root is kept alive for the whole walk.
    XmlCursor inMemory(*root);
    EXPECT_EQ(walk(inMemory), kExpectedWalk);

    // The braces matter: with parentheses this line would declare a function taking a QByteArray.
    XmlCursor fromBytes{QByteArray(kDocument)};
    EXPECT_EQ(walk(fromBytes), kExpectedWalk);

    QBuffer device;
    device.setData(kDocument);
    device.open(QIODevice::ReadOnly);
    XmlCursor fromDevice(device);
    EXPECT_EQ(walk(fromDevice), kExpectedWalk);
}

TEST(XmlCursorTest, ADeviceIsDecodedPieceByPiece) {
    // Far longer than what the reader takes from a device at a time, with characters of two,
    // three and four bytes falling across the pieces' edges.
    const QString value = QString::fromUcs4(U"\u00e9\u20ac\U0001D11Ex").repeated(20000);
    // One repeat takes 2 + 3 + 4 + 1 = 10 bytes, so the value fills 200,000 bytes, once as an
    // attribute and once as text.
    const QByteArray bytes = "<r><a v=\"" + value.toUtf8() + "\"/>\n<b>" + value.toUtf8() + "</b></r>";
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    XmlCursor cursor(device);
    ASSERT_TRUE(cursor.nextChild(0));
    ASSERT_TRUE(cursor.nextChild(1));
    EXPECT_EQ(cursor.element()->attribute(QStringLiteral("v")), value);
    ASSERT_TRUE(cursor.nextChild(1));
    EXPECT_EQ(cursor.readElement()->text(), value);
    EXPECT_FALSE(cursor.nextChild(1));
    EXPECT_NO_THROW(cursor.finish());

    // Cut short, the device's end is an error, not a pause for more input.
    QBuffer cut;
    // Six bytes less leaves the input ending in "</", inside the end tag of b. The root's start
    // tag is intact, so the first nextChild(0) still succeeds and the error comes in the loop.
    cut.setData(bytes.left(bytes.size() - 6));
    cut.open(QIODevice::ReadOnly);
    XmlCursor shortened(cut);
    ASSERT_TRUE(shortened.nextChild(0));
    EXPECT_THROW(
        {
            while (shortened.nextChild(1))
                ;
        },
        XmlException);
}

TEST(XmlCursorTest, ATreeCursorStaysInsideItsRoot) {
    const std::shared_ptr<XmlElement> root = parseXml("<r><a><b/></a><c/></r>");
    // The cursor starts at "a", so depths count from there: nextChild(0) gives "a" itself,
    // although it has a parent in the tree.
    XmlCursor cursor(*root->firstChild());
    ASSERT_TRUE(cursor.nextChild(0));
    EXPECT_EQ(cursor.element()->name(), "a");
    ASSERT_TRUE(cursor.nextChild(1));
    EXPECT_EQ(cursor.element()->name(), "b");
    EXPECT_FALSE(cursor.nextChild(1));
    EXPECT_FALSE(cursor.nextChild(0));  // "c" is the root's sibling, not the document's
}

TEST(XmlCursorTest, FaultsAreReportedWhereTheCursorMeetsThem) {
    struct Case {
        const char* name;
        const char* text;
        int elementsBefore;  // elements reached before the throw
        int line;  // 0: any
        const char* message;
    };
    const Case cases[] = {
        {"mismatch after three items", "<r>\n<a/>\n<b/>\n<c></r>", 4, 4, "mismatch"},
        {"entity inside a skipped child", "<r><a>\n&foo;</a></r>", 2, 2, "foo"},
        {"doctype first", "<!DOCTYPE r>\n<r/>", 0, 0, "DTD not allowed"},
        {"junk after the root", "<r/>\njunk", 1, 2, ""},
        {"no root at all", "<!-- nothing -->", 0, 1, "Premature"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlCursor cursor{QString::fromLatin1(c.text)};
        int reached = 0;
        try {
            // Every element visited, none read whole: faults in skipped parts count too.
            std::function<void(int)> visit = [&](int depth) {
                while (cursor.nextChild(depth)) {
                    ++reached;
                    // An "a" is counted but not entered, so the next nextChild(depth) must read
                    // through its content and meet the bad entity there.
                    if (cursor.element()->name() != QLatin1String("a"))
                        visit(depth + 1);
                }
            };
            visit(0);
            // Content after the root may surface only here, so the walk is not complete without
            // this call.
            cursor.finish();
            ADD_FAILURE() << "no exception";
        } catch (const XmlException& e) {
            // Shows that the elements before the fault were delivered first; a check of the whole
            // text up front would leave this at 0.
            EXPECT_EQ(reached, c.elementsBefore);
            if (c.line > 0) {
                EXPECT_EQ(e.line(), c.line) << e.message().toStdString();
            }
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message))) << e.message().toStdString();
        }
    }
}

TEST(XmlCursorTest, LimitsHoldWhileStreaming) {
    // The document has 22 characters against a limit of 10, and the constructor itself throws,
    // before any nextChild().
    EXPECT_THROW(XmlCursor(QStringLiteral("<root a='0123456789'/>"), 10), XmlException);
    EXPECT_THROW(XmlCursor(QByteArray("<root a='0123456789'/>"), 10), XmlException);
    QBuffer device;
    device.setData("<root a='0123456789'/>");
    device.open(QIODevice::ReadOnly);
    EXPECT_THROW(XmlCursor(device, 10), XmlException);

    // Too deep inside a child that is only skipped.
    QString deep = "<r><skip>";
    // r and skip already take two levels, so kMaxXmlDepth more go past the limit.
    for (int i = 0; i < kMaxXmlDepth; ++i)
        deep += "<e>";
    XmlCursor cursor(deep);
    ASSERT_TRUE(cursor.nextChild(0));
    ASSERT_TRUE(cursor.nextChild(1));
    try {
        cursor.nextChild(1);
        ADD_FAILURE() << "no exception";
    } catch (const XmlException& e) {
        // The tags are never closed either, so the message has to show that depth, not the early
        // end of input, caused the error.
        EXPECT_TRUE(e.message().contains("nested too deeply")) << e.message().toStdString();
    }
}

TEST(XmlCursorTest, TheStreamedElementCarriesOnlyTheCurrentTag) {
    XmlCursor cursor{QStringLiteral("<r><a x=\"1\" y=\"long value\" z=\"3\"/><b y=\"v\"/><c/></r>")};
    ASSERT_TRUE(cursor.nextChild(0));
    ASSERT_TRUE(cursor.nextChild(1));
    const QString kept = cursor.element()->attribute(QStringLiteral("y"));
    ASSERT_TRUE(cursor.nextChild(1));
    // The previous tag had x, y and z; one left over would appear in this line.
    EXPECT_EQ(describe(*cursor.element(), cursor.depth()), "2 b y=v");
    EXPECT_EQ(cursor.element()->attribute(QLatin1String("x")), QString());
    ASSERT_TRUE(cursor.nextChild(1));
    EXPECT_EQ(describe(*cursor.element(), cursor.depth()), "2 c");
    EXPECT_FALSE(cursor.nextChild(1));
    // A value taken earlier is a copy of its own, not the reused storage.
    EXPECT_EQ(kept, "long value");
    EXPECT_NO_THROW(cursor.finish());
}
