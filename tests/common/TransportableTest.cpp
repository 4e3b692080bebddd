// The value tree and its XML form.
#include "common/TransportManager.h"
#include "common/TransportableArray.h"
#include "common/TransportableBoolean.h"
#include "common/TransportableColor.h"
#include "common/TransportableDictionary.h"
#include "common/TransportableDouble.h"
#include "common/TransportableFolderItem.h"
#include "common/TransportableInteger.h"
#include "common/TransportableString.h"
#include "platform/RuntimeException.h"
#include "platform/XmlDocument.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>

namespace {

// "kind:value" of a node, "null" for none: readable on failure.
std::string describe(const TransportableItemPtr& node) {
    // An unknown element or an unreadable value decodes to a null pointer, which has no Type to
    // ask for.
    if (!node)
        return "null";
    // The type number selects an unchecked cast, so each number here must belong to exactly the
    // class it is cast to. Kinds without a case, such as the dictionary with its 6, are shown by
    // number only.
    switch (node->Type()) {
    case 1: return "string:[" + static_cast<TransportableString&>(*node).Value.toStdString() + "]";
    case 2: return "integer:" + std::to_string(static_cast<TransportableInteger&>(*node).Value);
    // Seventeen significant digits are enough to tell any two doubles apart, so a slightly wrong
    // value cannot print like the right one. Trailing zeros are dropped: 1.5 stays "1.5".
    case 3: return "double:" + QString::number(static_cast<TransportableDouble&>(*node).Value, 'g', 17).toStdString();
    case 4: return std::string("boolean:") + (static_cast<TransportableBoolean&>(*node).Value ? "1" : "0");
    case 7: {
        const Color c = static_cast<TransportableColor&>(*node).Value;
        return "color:" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
    }
    // A reference without a file shows as "file:" with nothing after it, which the file tests
    // expect for unusable paths.
    case 8: return "file:" + static_cast<TransportableFolderItem&>(*node).Value.absolutePath().toStdString();
    default: return "type " + std::to_string(node->Type());
    }
}

// The parsed XML is a temporary that lives until the end of this statement, long enough for the
// decoding to finish.
TransportableItemPtr decode(const char* xml) {
    return TransportManager::DecodeTransportableItem(parseXml(xml).get());
}

// Writes the node's element alone, without the XML declaration and the TransportableItem envelope
// that TransportManager::Save adds.
std::string writeElement(const TransportableItem& node) {
    return writeXml(*node.AsXMLElement(), false).toStdString();
}

} // namespace

// Follows one dictionary through the whole path: built in memory, saved as text, decoded and saved
// again. Items appear in the order in which they were added, and the element name records the kind
// of each value.
TEST(ValueTree, WorkedExample) {
    TransportableDictionary dict;
    dict.Value("StyleFont", std::make_shared<TransportableString>("Times New Roman"));
    dict.Value("StyleTextSize", std::make_shared<TransportableInteger>(12));
    dict.Value("LineSpacing", std::make_shared<TransportableDouble>(1.5));
    dict.Value("OpenGL", std::make_shared<TransportableBoolean>(true));
    dict.Value("CueColor", std::make_shared<TransportableColor>(Color(0, 255, 0)));
    const QString text = TransportManager::Save(dict);
    EXPECT_EQ(text.toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TransportableItem><dictionary>"
              "<item><key>StyleFont</key><string>Times New Roman</string></item>"
              "<item><key>StyleTextSize</key><integer>12</integer></item>"
              "<item><key>LineSpacing</key><double>1.5</double></item>"
              "<item><key>OpenGL</key><boolean>1</boolean></item>"
              "<item><key>CueColor</key><color>0,255,0</color></item>"
              "</dictionary></TransportableItem>");

    const TransportableItemPtr back = TransportManager::DecodeTransportableItem(XmlDocument::fromText(text));
    ASSERT_TRUE(back);
    // The type is checked first because the cast in the next line is not.
    ASSERT_EQ(back->Type(), 6);
    auto& d = static_cast<TransportableDictionary&>(*back);
    ASSERT_EQ(d.Count(), 5);
    // Lookups ignore the case of the key, here and for CUECOLOR below.
    EXPECT_EQ(describe(d.Value("stylefont")), "string:[Times New Roman]");
    EXPECT_EQ(describe(d.Value("StyleTextSize")), "integer:12");
    EXPECT_EQ(describe(d.Value("LineSpacing")), "double:1.5");
    EXPECT_EQ(describe(d.Value("OpenGL")), "boolean:1");
    EXPECT_EQ(describe(d.Value("CUECOLOR")), "color:0,255,0");
    EXPECT_EQ(TransportManager::Save(d), text);
}

TEST(ValueTree, WritingForms) {
    struct Row {
        const char* name;
        TransportableItemPtr node;
        const char* xml;
    };
    auto array = std::make_shared<TransportableArray>();
    array->Append(std::make_shared<TransportableString>("a"));
    // An array may hold an absent entry. It is skipped in writing, so a and b become neighbours in
    // the XML.
    array->Append(nullptr);
    array->Append(std::make_shared<TransportableString>("b"));
    // A whole double is written without a decimal point: 2.0 becomes "2". It still reads back as a
    // double, because the kind comes from the element name and not from the text.
    const Row rows[] = {
        {"integer -1", std::make_shared<TransportableInteger>(-1), "<integer>-1</integer>"},
        {"integer 0", std::make_shared<TransportableInteger>(0), "<integer>0</integer>"},
        {"colour grey", std::make_shared<TransportableColor>(Color(192, 192, 192)), "<color>192,192,192</color>"},
        {"double whole", std::make_shared<TransportableDouble>(2.0), "<double>2</double>"},
        {"double 2.5", std::make_shared<TransportableDouble>(2.5), "<double>2.5</double>"},
        {"double 0.1", std::make_shared<TransportableDouble>(0.1), "<double>0.1</double>"},
        {"boolean false", std::make_shared<TransportableBoolean>(false), "<boolean>0</boolean>"},
        {"string escaped", std::make_shared<TransportableString>("a<b & c>"), "<string>a&lt;b &amp; c&gt;</string>"},
        {"file none", std::make_shared<TransportableFolderItem>(), "<file/>"},
        {"array skips absent", array, "<array><string>a</string><string>b</string></array>"},
        {"empty dictionary", std::make_shared<TransportableDictionary>(), "<dictionary/>"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(writeElement(*r.node), r.xml) << r.name;
}

// A value whose text is not wholly one of its kind reads as no node, so that whoever reads
// the setting takes its default.
TEST(ValueTree, ReadingRows) {
    struct Row {
        const char* xml;
        const char* expected; // describe() of the result
    };
    // Blanks around a number are ignored, while a string keeps all of its own. Fractions in
    // integers and colour parts are cut toward zero, so 12.7 gives 12 and -3.9 gives -3. Numbers
    // beyond the int range are refused, not clamped. A colour needs three parts from 0 to 255; a
    // fourth is ignored. Element names ignore case, and an unknown name such as float gives no
    // node.
    const Row rows[] = {
        {"<boolean>1</boolean>", "boolean:1"},
        {"<boolean>0</boolean>", "boolean:0"},
        {"<boolean>true</boolean>", "null"},
        {"<boolean>TRUE</boolean>", "null"},
        {"<boolean> 1</boolean>", "boolean:1"},
        {"<boolean/>", "null"},
        {"<integer/>", "null"},
        {"<double/>", "null"},
        {"<color/>", "null"},
        {"<string/>", "string:[]"},
        {"<string>  two  blanks </string>", "string:[  two  blanks ]"},
        {"<string>   </string>", "string:[   ]"},
        {"<string>a &amp;&lt; b</string>", "string:[a &< b]"},
        {"<string>x<!-- note -->y</string>", "string:[xy]"},
        {"<string><![CDATA[<raw>]]></string>", "string:[<raw>]"},
        {"<color>10,20,30,40</color>", "color:10,20,30"},
        {"<color>300,-5,12.9</color>", "null"},
        {"<color>255, 0 ,12.9</color>", "color:255,0,12"},
        {"<color>999,-5,zz</color>", "null"},
        {"<color>10,20</color>", "null"},
        {"<Integer>7</Integer>", "integer:7"},
        {"<INTEGER>-8</INTEGER>", "integer:-8"},
        {"<integer>99999999999</integer>", "null"},
        {"<integer>2147483647</integer>", "integer:2147483647"},
        {"<integer>-99999999999</integer>", "null"},
        {"<integer>12.7</integer>", "integer:12"},
        {"<integer>-3.9</integer>", "integer:-3"},
        {"<integer>12abc</integer>", "null"},
        {"<integer> 12 </integer>", "integer:12"},
        {"<integer>abc</integer>", "null"},
        {"<double>1e3</double>", "double:1000"},
        {"<double>nan</double>", "null"},
        {"<double>1e309</double>", "null"},
        {"<double>-0.25x</double>", "null"},
        {"<double>-.25</double>", "double:-0.25"},
        {"<float>1</float>", "null"},
        {"<STRING>x</STRING>", "string:[x]"},
        {"<TransportableItem><integer>5</integer></TransportableItem>", "integer:5"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(describe(decode(r.xml)), r.expected) << r.xml;
}

// Faults in the structure throw, unlike the bad values above, which only give no node. The rows
// are an empty envelope, an item without a key, an item with an empty key, and an empty envelope
// inside an array.
TEST(ValueTree, ReadingErrors) {
    const char* rows[] = {
        "<TransportableItem/>",
        "<dictionary><item><string>x</string></item></dictionary>",
        "<dictionary><item><key></key><string>x</string></item></dictionary>",
        "<array><TransportableItem/></array>",
    };
    for (const char* xml : rows)
        EXPECT_THROW(decode(xml), RuntimeException) << xml;
}

// Four items make three entries, because Recent0 and recent0 are the same key: the later value
// wins, while the first spelling and position stay.
TEST(ValueTree, DictionaryKeysAndAbsentEntries) {
    const TransportableItemPtr node = decode("<dictionary>"
                                             "<item><key>Recent0</key><string>first</string></item>"
                                             "<item><key>Odd</key><float>1</float></item>"
                                             "<item><key>Other</key><integer>3</integer></item>"
                                             "<item><key>recent0</key><string>second</string></item>"
                                             "</dictionary>");
    ASSERT_TRUE(node);
    auto& d = static_cast<TransportableDictionary&>(*node);
    ASSERT_EQ(d.Count(), 3);
    EXPECT_EQ(d.Key(0), "Recent0"); // a replaced key keeps its place
    EXPECT_EQ(describe(d.Value("RECENT0")), "string:[second]");
    EXPECT_TRUE(d.HasKey("odd"));
    // The unknown float element leaves its key with a null value, so HasKey is needed to tell this
    // case from a key that is not there.
    EXPECT_EQ(d.Value("Odd"), nullptr);
    EXPECT_FALSE(d.HasKey("missing"));
    // The entry without a value is left out in writing, so Odd would be gone after a save and a
    // load.
    EXPECT_EQ(writeElement(d), "<dictionary><item><key>Recent0</key><string>second</string></item>"
                               "<item><key>Other</key><integer>3</integer></item></dictionary>");
    // With three entries the valid indexes are 0 to 2; one past the end and a negative index both
    // throw.
    EXPECT_THROW(d.Key(3), OutOfBoundsException);
    EXPECT_THROW(d.Key(-1), OutOfBoundsException);
}

TEST(ValueTree, ArrayEntries) {
    const TransportableItemPtr node = decode("<array><string>a</string><foo/></array>");
    ASSERT_TRUE(node);
    auto& a = static_cast<TransportableArray&>(*node);
    // The unknown foo element still takes a place as a null entry, which keeps the indexes in step
    // with the XML. It disappears only when the array is written.
    ASSERT_EQ(a.Count(), 2);
    EXPECT_EQ(a.Item(1), nullptr);
    EXPECT_EQ(writeElement(a), "<array><string>a</string></array>");
    EXPECT_THROW(a.Item(2), OutOfBoundsException);
    EXPECT_THROW(a.Remove(-1), OutOfBoundsException);
    // Removes the string, so what remains is the null entry, and it still counts.
    a.Remove(0);
    EXPECT_EQ(a.Count(), 1);

    TransportableArray b;
    b.Append(std::make_shared<TransportableString>("abc"));
    // The search ignores case.
    EXPECT_TRUE(b.HasString("ABC"));
    TransportableArray nested;
    auto inner = std::make_shared<TransportableDictionary>();
    inner->Value("k", std::make_shared<TransportableString>("abc"));
    nested.Append(inner);
    // Only strings held directly by the array are searched, not those inside a nested dictionary.
    EXPECT_FALSE(nested.HasString("abc"));
    // Built from a null pointer, the array is simply empty.
    EXPECT_EQ(TransportableArray(nullptr).Count(), 0);
}

TEST(ValueTree, FileReferences) {
    QTemporaryDir dir;
    // A long name, so the Base64 runs past one line of 76.
    const QString path = dir.path() + "/" + QString(70, 'n') + " é.txt";
    QFile f(path);
    // The file has to exist, because a path that leads to nothing decodes to an empty reference,
    // as the rows below show.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const TransportableFolderItem item{FileReference(path)};
    const std::shared_ptr<XmlElement> e = item.AsXMLElement();
    const QStringList lines = e->text().split('\n');
    // Base64 turns 57 bytes into one full line of 76 characters. The 70 letters of the name alone
    // exceed that, so a second line is certain whatever the temporary folder is called.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 76);
    // The reader has to accept the line break inside the Base64, and the accented letter must come
    // back unchanged.
    EXPECT_EQ(describe(TransportManager::DecodeTransportableItem(e.get())), "file:" + path.toStdString());

    // None of these throws: a missing file, text that is not Base64, a relative path and an empty
    // element all give a reference without a file.
    EXPECT_EQ(describe(decode("<file>L25vL3N1Y2gvZmlsZQ==</file>")), "file:"); // "/no/such/file"
    EXPECT_EQ(describe(decode("<file>not*base64</file>")), "file:");
    EXPECT_EQ(describe(decode("<file>cmVsYXRpdmU=</file>")), "file:"); // "relative"
    EXPECT_EQ(describe(decode("<file/>")), "file:");
}

// A file laid out by hand, with indentation and comments, must load like the compact form that
// Save writes.
TEST(ValueTree, IndentedCommentedFileLoads) {
    const char* text = "<?xml version=\"1.0\"?>\n"
                       "<!-- settings -->\n"
                       "<TransportableItem>\n"
                       "  <dictionary>\n"
                       "    <!-- the font -->\n"
                       "    <item>\n"
                       "      <key>StyleFont</key>\n"
                       "      <string> Arial </string>\n"
                       "    </item>\n"
                       "    <item><key>List</key>\n"
                       "      <array>\n"
                       "        <integer>1</integer>\n"
                       "      </array>\n"
                       "    </item>\n"
                       "  </dictionary>\n"
                       "</TransportableItem>\n";
    const TransportableItemPtr node = TransportManager::DecodeTransportableItem(XmlDocument::fromText(text));
    ASSERT_TRUE(node);
    auto& d = static_cast<TransportableDictionary&>(*node);
    // Comments and line breaks between the elements add no entries.
    ASSERT_EQ(d.Count(), 2);
    // The blanks inside the string element belong to the value, unlike the indentation around it.
    EXPECT_EQ(describe(d.Value("StyleFont")), "string:[ Arial ]");
    auto list = std::static_pointer_cast<TransportableArray>(d.Value("List"));
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(describe(list->Item(0)), "integer:1");
}

// German writes a decimal comma and groups digits with points, so number formatting that followed
// the locale would turn 1.5 into "1,5". The file must look the same whatever the user's language.
TEST(ValueTree, SaveLoadSaveSameBytesInGermanLocale) {
    TransportableDictionary dict;
    dict.Value("LineSpacing", std::make_shared<TransportableDouble>(1.5));
    // One third has no finite decimal form, so it comes back equal only if enough digits are
    // written.
    dict.Value("Tiny", std::make_shared<TransportableDouble>(1.0 / 3.0));
    dict.Value("Big", std::make_shared<TransportableDouble>(1e20));
    dict.Value("Neg", std::make_shared<TransportableInteger>(-1234567));
    // XML readers turn a raw carriage return into a line feed, so this one survives only if it is
    // written in escaped form. The trailing blanks must not be trimmed either.
    dict.Value("Text", std::make_shared<TransportableString>("line 1\nline 2\r\ttab  "));
    dict.Value("Colour", std::make_shared<TransportableColor>(Color(1, 2, 3)));
    const QLocale saved;
    // The returned pointer may refer to storage that the next setlocale call overwrites, so the
    // name is copied.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    qputenv("LC_ALL", "de_DE.UTF-8");
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Both saves and the decoding between them have to run while the German locale is set, as
    // either direction could depend on it.
    const QString first = TransportManager::Save(dict);
    const TransportableItemPtr back = TransportManager::DecodeTransportableItem(XmlDocument::fromText(first));
    const QString second = TransportManager::Save(*back);
    // The locales are put back before the checks, so these and later tests run under the usual
    // settings.
    QLocale::setDefault(saved);
    std::setlocale(LC_ALL, savedC.c_str());
    qunsetenv("LC_ALL");
    EXPECT_EQ(first.toStdString(), second.toStdString());
    EXPECT_TRUE(first.contains("<double>1.5</double>"));
    auto& d = static_cast<TransportableDictionary&>(*back);
    // Compared exactly, without a tolerance: the text must lead back to the very same double.
    EXPECT_EQ(static_cast<TransportableDouble&>(*d.Value("Tiny")).Value, 1.0 / 3.0);
    EXPECT_EQ(describe(d.Value("Text")), "string:[line 1\nline 2\r\ttab  ]");
}
