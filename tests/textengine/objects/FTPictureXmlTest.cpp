// The picture item's engine XML ("FTPicture" with raw pixels) and RTF (PNG) forms, and the
// refusal of untrusted picture elements.
#include "ItemFixture.h"
#include "PictureTestSupport.h"

#include "platform/Bytes.h"
#include "platform/RuntimeException.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "rtf/RTFWriter.h"
#include "textengine/custom/FTCustom.h"
#include "textengine/objects/FTCPluginMethods.h"
#include "textengine/objects/FTPicture.h"

#include "support/TestSupport.h"
#include "textengine/document/FTDocument.h"

#include <QFile>
#include <QRegularExpression>

#include <initializer_list>
#include <memory>
#include <utility>

using picturetest::firstDifference;
using picturetest::patterned;

namespace {

using Attributes = std::initializer_list<std::pair<const char*, QString>>;

// Sets exactly the attributes given, in that order. An attribute left out is truly absent, which
// rows such as "w absent" depend on.
std::shared_ptr<XmlElement> element(Attributes attributes) {
    auto e = XmlElement::create(QStringLiteral("FTPicture"));
    for (const auto& [name, value] : attributes)
        e->setAttribute(QString::fromLatin1(name), value);
    return e;
}

// The count is of bytes before encoding, since the size check works on decoded length. The content
// does not matter, so one byte value is repeated.
QString base64OfLength(qsizetype bytes) { return base64Encode(QByteArray(bytes, '\x7f')); }

class FTPictureXmlTest : public ItemFixture {
protected:
    // The item's element, written into a paragraph element, through text and back.
    std::shared_ptr<XmlElement> writeAndParse(FTPicture& item) {
        // An item appends its element to a parent, hence the paragraph around it. The returned
        // paragraph owns that child, so callers must keep it for as long as they use firstChild().
        auto paragraph = XmlElement::create(QStringLiteral("FTParagraph"));
        item.getXML(paragraph.get());
        return parseXml(writeXml(*paragraph));
    }
};

TEST_F(FTPictureXmlTest, TwoByTwoPictureWritesColumnsOfRgb) {
    auto p = std::make_shared<Picture>(2, 2);
    p->setPixel(0, 0, Color(255, 0, 0));
    p->setPixel(1, 0, Color(0, 255, 0));
    p->setPixel(0, 1, Color(0, 0, 255));
    p->setPixel(1, 1, Color(255, 255, 255));
    FTPicture item(&control, p, true, false);
    auto paragraph = XmlElement::create(QStringLiteral("FTParagraph"));
    item.getXML(paragraph.get());

    const XmlElement* e = paragraph->firstChild();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name(), "FTPicture");
    QStringList names;
    for (const auto& [name, value] : e->attributes())
        names << name;
    // Checks the set of names and their order at once, so an extra or moved attribute fails too.
    EXPECT_EQ(names.join(' '), "d w h sw sh");
    // Pixels go column by column, three bytes each: red, blue, green, white. In Base64 these are
    // /wAA, AAD/, AP8A and ////. Written row by row, the second and third groups would change
    // places.
    EXPECT_EQ(e->attribute("d"), "/wAAAAD/AP8A////");
    EXPECT_EQ(e->attribute("w"), "2");
    EXPECT_EQ(e->attribute("h"), "2");
    // Shown at the 3-pixel minimum.
    EXPECT_EQ(e->attribute("sw"), "3");
    EXPECT_EQ(e->attribute("sh"), "3");
}

TEST_F(FTPictureXmlTest, PngToItemToPictureRoundTripIsPixelExact) {
    // Unequal sides make a mix-up of rows and columns visible. The pixels pass through PNG, the
    // item, Base64 text and a second item before they are compared.
    const auto source = patterned(37, 23);
    const auto decoded = FTCPluginMethods::PNGStringToPicture(source->toPNG());
    ASSERT_NE(decoded, nullptr);
    FTPicture item(&control, decoded, true, false);

    const auto paragraph = writeAndParse(item);
    auto read = FTPicture::fromXml(&control, paragraph->firstChild(), true);
    ASSERT_NE(read, nullptr);
    // An empty string means that no pixel differs; otherwise the text goes into the failure
    // message.
    EXPECT_EQ(firstDifference(*read->getOriginalPicture(), *source), "");
    EXPECT_DOUBLE_EQ(read->getWidth(1, 0), 37);
    EXPECT_DOUBLE_EQ(read->getHeight(1), 23);
}

TEST_F(FTPictureXmlTest, ResizedPictureKeepsItsShownSize) {
    FTPicture item(&control, patterned(100, 50), true, false);
    item.setPictureSize(150, 75);
    const auto paragraph = writeAndParse(item);
    // The resize travels in sw and sh alone. The pixels written stay those of the 100 × 50
    // original, as the last check on the reread item shows.
    EXPECT_EQ(paragraph->firstChild()->attribute("sw"), "150");
    EXPECT_EQ(paragraph->firstChild()->attribute("sh"), "75");

    auto read = FTPicture::fromXml(&control, paragraph->firstChild(), true);
    ASSERT_NE(read, nullptr);
    EXPECT_DOUBLE_EQ(read->getWidth(1, 0), 150);
    EXPECT_DOUBLE_EQ(read->getHeight(1), 75);
    EXPECT_EQ(read->getOriginalPicture()->width(), 100);
}

// Small sides are raised to 3 pixels and the other side follows its ratio; whatever the shown
// size works out at, it is written as whole pixels that read back as themselves.
TEST_F(FTPictureXmlTest, ShownSizeReadsBackAsTheSameWholePixels) {
    QFile file(testsupport::dataPath(QStringLiteral("fidelity/picture-2px-side.ol5s")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray fixture = file.readAll();
    // Pictures of our own: thin, flat, resized and an older file's fractional size.
    struct Size {
        int w, h;
        const char *sw, *sh;
    };
    // A size of "0" cannot be used, so those pictures fall back to a size worked out from w and h.
    // The rest cover whole values, a value just short of 15, and true fractions such as 2.5.
    const Size sizes[] = {{3, 49, "0", "0"},     {49, 3, "0", "0"},     {1, 2, "0", "0"},
                          {2, 33, "5", "71"},    {100, 50, "37", "19"}, {7, 13, "14.999999999999998", "26"},
                          {40, 1, "13", "1"},    {2, 15, "2.5", "14.2"}};
    QByteArray own = "<root><FTDocument/><Paragraphs><FTParagraph>";
    // The empty d gives blank pictures, as nothing but the sizes is under test here.
    for (const Size& size : sizes)
        own += QStringLiteral("<FTPicture d=\"\" w=\"%1\" h=\"%2\" sw=\"%3\" sh=\"%4\"/>")
                   .arg(size.w)
                   .arg(size.h)
                   .arg(QLatin1String(size.sw), QLatin1String(size.sh))
                   .toUtf8();
    own += "</FTParagraph></Paragraphs></root>";
    const std::pair<const char*, QByteArray> files[] = {{"2-pixel sides", fixture}, {"own sizes", own}};
    // Matches an sw or sh whose value holds any character other than a digit, so a decimal point,
    // a minus sign and an exponent are all caught.
    const QRegularExpression fraction(QStringLiteral("s[wh]=\"[^\"]*[^0-9\"][^\"]*\""));
    // Repeated at scale 2, because the display picture is built in pixels of the current scale and
    // the saved size must not pick up rounding from it.
    for (const double scale : {1.0, 2.0}) {
        for (const auto& [name, xml] : files) {
            SCOPED_TRACE(std::string(name) + " at scale " + std::to_string(scale));
            FormattedText first;
            first.setDisplayScale(scale);
            first.getDoc()->setXMLData(xml);
            const QString saved = first.getDoc()->getXML();
            EXPECT_FALSE(fraction.match(saved).hasMatch()) << fraction.match(saved).captured().toStdString();
            // A new control, so nothing can carry over from the first except the saved text.
            // Loading and saving it must give the same text again, or a document would drift with
            // every save.
            FormattedText second;
            second.setDisplayScale(scale);
            second.getDoc()->setXMLData(saved.toUtf8());
            EXPECT_EQ(second.getDoc()->getXML().toStdString(), saved.toStdString());
        }
    }
    // The older file's 14.999999999999998 was meant as 15.
    FormattedText control;
    control.getDoc()->setXMLData(own);
    EXPECT_TRUE(control.getDoc()->getXML().contains(QStringLiteral("w=\"7\" h=\"13\" sw=\"15\" sh=\"26\"")));
}

// A whole shown size reads as itself: width × (sw ÷ width) falls short of sw for many pairs
// (11 and 49 among them), which truncation turned into a pixel less.
TEST_F(FTPictureXmlTest, WholeShownSizeReadsAsItself) {
    // Runs 16 × 120 = 1920 pairs. The height goes from 6 to 30, a factor of exactly 5, so a
    // failure points to the width. ASSERT stops at the first bad pair instead of flooding the log.
    for (int w = 8; w < 24; ++w)
        for (int sw = 40; sw < 160; ++sw) {
            auto e = element({{"w", QString::number(w)}, {"h", "6"}, {"sw", QString::number(sw)}, {"sh", "30"}});
            auto item = FTPicture::fromXml(&control, e.get(), true);
            ASSERT_NE(item, nullptr);
            ASSERT_DOUBLE_EQ(item->getWidth(1, 0), sw) << w << " pixels shown at " << sw;
        }
}

// Undo, the clipboard and moves copy a picture through its clone.
TEST_F(FTPictureXmlTest, CloneKeepsTheWholeShownSize) {
    auto e = element({{"w", "2"}, {"h", "15"}, {"d", ""}});
    auto item = FTPicture::fromXml(&control, e.get(), true);
    ASSERT_NE(item, nullptr);
    // The copy must measure 3 × 15: the width sits at the 3-pixel minimum and the height stays 15,
    // where following the ratio would make it 22.5. The tolerance leaves room for rounding in the
    // last digits of a double.
    const auto copy = item->clonePicture();
    EXPECT_NEAR(copy->getWidth(1, 0), 3, 1e-9);
    EXPECT_NEAR(copy->getHeight(1), 15, 1e-9);
}

TEST_F(FTPictureXmlTest, OlderLayoutDropsItsExtraColumnAndRow) {
    // 2 × 1 pixels in the older layout: 3 columns of 2 pixels, column by column.
    QByteArray bytes;
    // Six pixels, numbered by their colour: pixel i is (10i, 10i + 1, 10i + 2). With two rows to a
    // column, column c and row r sit at index 2c + r, so (1, 0) is pixel 2 with the colour (20,
    // 21, 22). Pixels 1 and 3 belong to the extra row, 4 and 5 to the extra column.
    for (int i = 0; i < 6; ++i)
        bytes.append(char(10 * i)).append(char(10 * i + 1)).append(char(10 * i + 2));
    auto e = element({{"w", "2"}, {"h", "1"}, {"d", base64Encode(bytes)}});
    auto item = FTPicture::fromXml(&control, e.get(), true);
    ASSERT_NE(item, nullptr);
    const auto original = item->getOriginalPicture();
    ASSERT_EQ(original->width(), 2);
    ASSERT_EQ(original->height(), 1);
    EXPECT_EQ(original->pixel(0, 0), Color(0, 1, 2));     // column 0, row 0
    EXPECT_EQ(original->pixel(1, 0), Color(20, 21, 22));  // column 1, row 0 (row 1 of column 0 dropped)
}

TEST_F(FTPictureXmlTest, EmptyDataGivesBlankPictureAtPixelSize) {
    // Without "sw"/"sh" the item shows at "w" × "h" points, also when that passes the page.
    auto item = FTPicture::fromXml(&control, element({{"w", "1000"}, {"h", "4"}}).get(), true);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getOriginalPicture()->pixel(999, 3), Color::white());
    // No fitting to the 468-pixel text width takes place here, unlike for an item built from a
    // picture. The element died at the end of the fromXml statement, so the item must have taken
    // its values by then.
    EXPECT_DOUBLE_EQ(item->getWidth(1, 0), 1000);
    EXPECT_DOUBLE_EQ(item->getHeight(1), 4);
}

// Elements from files and the clipboard: only safe sizes and matching data make an item.
TEST_F(FTPictureXmlTest, UntrustedElementsAreCheckedBeforeAnyPixelIsMade) {
    struct Row {
        const char* name;
        std::shared_ptr<XmlElement> e;
        bool accepted;
    };
    // For 2 × 2 pixels the data must decode to 2 × 2 × 3 = 12 bytes, or to 3 × 3 × 3 = 27 in the
    // older layout; 11, 13 and 20 fit neither. The area limit refuses 8001 × 8000 = 64,008,000.
    // Without data a tighter limit applies: 2000 × 2000 passes and 2000 × 2001 = 4,002,000 does
    // not.
    const Row rows[] = {
        {"exact layout", element({{"w", "2"}, {"h", "2"}, {"d", base64OfLength(12)}}), true},
        {"older layout", element({{"w", "2"}, {"h", "2"}, {"d", base64OfLength(27)}}), true},
        {"empty data", element({{"w", "2"}, {"h", "2"}}), true},
        {"data in 76-character lines", element({{"w", "40"}, {"h", "1"}, {"d", base64EncodeLines(QByteArray(120, 'a'))}}), true},
        {"fractional shown size", element({{"w", "2"}, {"h", "2"}, {"sw", "12.5"}, {"sh", "7"}}), true},
        {"largest side", element({{"w", "16384"}, {"h", "1"}}), true},
        {"w absent", element({{"h", "2"}}), false},
        {"w 0", element({{"w", "0"}, {"h", "2"}}), false},
        {"h 0", element({{"w", "2"}, {"h", "0"}}), false},
        {"h negative", element({{"w", "2"}, {"h", "-3"}}), false},
        {"w not a number", element({{"w", "wide"}, {"h", "2"}}), false},
        {"w 16385", element({{"w", "16385"}, {"h", "1"}}), false},
        {"h 1e9", element({{"w", "1"}, {"h", "1e9"}}), false},
        {"w x h over 64 million", element({{"w", "8001"}, {"h", "8000"}}), false},
        {"d too short", element({{"w", "2"}, {"h", "2"}, {"d", base64OfLength(11)}}), false},
        {"d too long", element({{"w", "2"}, {"h", "2"}, {"d", base64OfLength(13)}}), false},
        {"d between layouts", element({{"w", "2"}, {"h", "2"}, {"d", base64OfLength(20)}}), false},
        {"d not Base64", element({{"w", "1"}, {"h", "1"}, {"d", "@@@@"}}), false},
        {"d padding inside", element({{"w", "2"}, {"h", "1"}, {"d", "AA==AAAAAA=="}}), false},
        {"blank of 4 million pixels", element({{"w", "2000"}, {"h", "2000"}}), true},
        {"blank over 4 million pixels", element({{"w", "2000"}, {"h", "2001"}}), false},
        // A shown size that cannot be used reads as unscaled: the pixels stay.
        {"sw NaN", element({{"w", "2"}, {"h", "2"}, {"sw", "NaN"}}), true},
        {"sw inf", element({{"w", "2"}, {"h", "2"}, {"sw", "inf"}}), true},
        {"sw negative", element({{"w", "2"}, {"h", "2"}, {"sw", "-5"}}), true},
        {"sh 0", element({{"w", "2"}, {"h", "2"}, {"sh", "0"}}), true},
        {"sw past a side", element({{"w", "2"}, {"h", "2"}, {"sw", "16385"}}), true},
        {"sw x sh over 64 million", element({{"w", "2"}, {"h", "2"}, {"sw", "10000"}, {"sh", "10000"}}), true},
    };
    for (const Row& r : rows) {
        // The three entries must agree on a refusal: the check says false, fromXml gives null and
        // the constructor throws. Rows that are accepted are tested with the check alone, so the
        // largest ones allocate no pixels here.
        EXPECT_EQ(FTPicture::acceptsElement(r.e.get()), r.accepted) << r.name;
        if (!r.accepted) {
            EXPECT_EQ(FTPicture::fromXml(&control, r.e.get(), true), nullptr) << r.name;
            EXPECT_THROW((void)FTPicture(&control, r.e.get(), true), OutOfBoundsException) << r.name;
        }
    }
    // A null element is an ordinary refusal, not a crash.
    EXPECT_FALSE(FTPicture::acceptsElement(nullptr));
}

TEST_F(FTPictureXmlTest, UnusableShownSizeKeepsThePixels) {
    const auto source = patterned(20, 10);
    FTPicture written(&control, source, true, false);
    // Despite its name the result is the Base64 text that d expects, so it can be put into the
    // hand-made elements below unchanged.
    const QString data = written.getPictureHexData();
    struct Row {
        const char *sw, *sh;
        double width, height;
    };
    // A side is judged on its own: with 16385 × 7 the width falls back to the 20 pixels of w while
    // the height of 7 is kept. 16384 is the largest value still used, and 1e999 is too large for a
    // double.
    for (const Row& r : {Row{"0", "0", 20, 10}, Row{"-3", "abc", 20, 10}, Row{"1e999", "inf", 20, 10},
                         Row{"16385", "7", 20, 7}, Row{"16384", "100", 16384, 100}}) {
        SCOPED_TRACE(std::string(r.sw) + " x " + r.sh);
        auto e = element({{"w", "20"}, {"h", "10"}, {"sw", r.sw}, {"sh", r.sh}, {"d", data}});
        auto item = FTPicture::fromXml(&control, e.get(), true);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(firstDifference(*item->getOriginalPicture(), *source), "");
        EXPECT_DOUBLE_EQ(item->getWidth(1, 0), r.width);
        EXPECT_DOUBLE_EQ(item->getHeight(1), r.height);
    }
}

TEST_F(FTPictureXmlTest, ScaledCopyStopsAtThePage) {
    // A 2 x 2 red picture shown at 16000 x 4000: the shown size is kept, the copy's pixels
    // stop at the page's edge (8.5 x 11 inches at scale 1).
    const QString red = base64Encode(QByteArray("\xff\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00", 12));
    auto e = element({{"w", "2"}, {"h", "2"}, {"sw", "16000"}, {"sh", "4000"}, {"d", red}});
    auto item = FTPicture::fromXml(&control, e.get(), true);
    ASSERT_NE(item, nullptr);
    EXPECT_DOUBLE_EQ(item->getWidth(1, 0), 16000);
    EXPECT_DOUBLE_EQ(item->getHeight(1), 4000);
    ASSERT_NE(item->getScaledPicture(), nullptr);
    // The page is 8.5 × 72 = 612 by 11 × 72 = 792 pixels at scale 1, and the bounds allow one
    // pixel more for rounding.
    EXPECT_LE(item->getScaledPicture()->width(), 613);
    EXPECT_LE(item->getScaledPicture()->height(), 793);
    // Drawn from its top-left at the full shown size: its bottom sits on the baseline.
    Picture sheet(40, 40);
    {
        auto g = sheet.graphics();
        // Baseline 4010 less the full height of 4000 puts the top at row 10, so row 5 is paper and
        // row 15 is red. Drawn at the size of the capped copy, the picture would begin at row 3217
        // or lower, far off this 40 × 40 sheet.
        item->drawForeground(*g, 0, 0, 4010, 0, 40, 0, 0, false, 1);
    }
    EXPECT_EQ(sheet.pixel(5, 5), Color::white());
    EXPECT_EQ(sheet.pixel(5, 15), Color(255, 0, 0));
}

TEST_F(FTPictureXmlTest, RtfIsOnePngPictureGroupOfTheOriginal) {
    const auto source = patterned(2, 3);
    FTPicture item(&control, source, true, false);
    item.setPictureSize(40, 60);  // the shown size goes out as the goal size, in twips
    RTFWriter writer;
    writer.newParagraph();
    item.getRTF(writer);
    const QString rtf = writer.getRTF();

    // A point is 20 twips, so 40 × 60 becomes 800 and 1200, while picw and pich keep the original
    // 2 × 3 pixels. The capture takes the hexadecimal PNG data up to the closing brace.
    const QRegularExpression group(QStringLiteral(R"(\{\\pict\\picwgoal800\\pichgoal1200 \\pngblip \\picw2 \\pich3 ([0-9a-f]+)\})"));
    const QRegularExpressionMatch m = group.match(rtf);
    ASSERT_TRUE(m.hasMatch()) << rtf.toStdString();
    const auto png = hexDecode(m.captured(1));
    ASSERT_TRUE(png.has_value());
    const auto back = FTCPluginMethods::PNGStringToPicture(*png);
    ASSERT_NE(back, nullptr);
    // Equality with the source shows that the enlarged copy was not the one written.
    EXPECT_EQ(firstDifference(*back, *source), "");
}

// A custom object's hooks replace the picture's own element and group.
TEST_F(FTPictureXmlTest, CustomObjectWritesItsOwnElementAndRtf) {
    FTCustom custom(&control, 20, 10, true);
    // The hook supplies a bare element. The checks below find w and sh on it, so the item adds the
    // size itself but no pixel data.
    custom.SaveXML = [] { return XmlElement::create(QStringLiteral("Chart")); };
    custom.SaveRTF = [](RTFWriter& writer) {
        writer.startGroup();
        writer.setText(Text(U"chart"));
        writer.endGroup();
        // After true the picture group must not follow, as the missing \pict confirms. The hook
        // closes the group it opened, which keeps the braces of the document balanced.
        return true;
    };
    auto paragraph = XmlElement::create(QStringLiteral("FTParagraph"));
    custom.getXML(paragraph.get());
    const XmlElement* e = paragraph->firstChild();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name(), "Chart");
    EXPECT_FALSE(e->hasAttribute("d"));
    EXPECT_EQ(e->attribute("w"), "20");
    EXPECT_EQ(e->attribute("sh"), "10");

    RTFWriter writer;
    writer.newParagraph();
    custom.getRTF(writer);
    const QString rtf = writer.getRTF();
    EXPECT_TRUE(rtf.contains("chart"));
    EXPECT_FALSE(rtf.contains("\\pict"));
}

} // namespace
