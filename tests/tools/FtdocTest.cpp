// The ftdoc tool run as a program, the way scripts and other checks use it.
#include "FtdocRun.h"
#include "support/PrivateXServer.h"
#include "support/TestSupport.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"
#include "support/Waiting.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Result = FtdocRun;

// Runs the ftdoc program on stored, generated and damaged scripts and checks its exit status, its
// output and the files it writes. The fixture's temporary folder takes the inputs and outputs and
// is also the child's runtime folder. Tests usually write a script or an events file, run one
// command, and then read the result back as JSON, XML, text, an image or a PDF, often through a
// second ftdoc command. Status 1 stands for a file or page that can't be handled, status 2 for
// wrong arguments or a wrong line of events.
class FtdocTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    Result ftdoc(const QStringList& args) { return runFtdoc(args, dir.path()); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Opening for writing truncates, so a name used again replaces the earlier file. The file
    // closes as f goes out of scope, which puts the bytes on disk before a child process reads
    // them.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    // A script of `paragraphs` paragraphs of one to four sentences in Arial 12: several
    // pages, some paragraphs broken over a page end.
    QString longScript(int paragraphs) {
        FTUtilities::initialize();
        FormattedText control;
        FTDocument& doc = *control.getDoc();
        for (int i = 0; i < paragraphs; ++i) {
            auto p = doc.addNewParagraph(nullptr);
            p->clearItems(-1);
            // The number is filled in before the sentence is repeated, so all copies in a
            // paragraph carry the same one. Paragraph 0 has one sentence, paragraph 3 has four,
            // and paragraph 4 starts again with one.
            auto run = std::make_shared<FTStyleRun>(
                &control, toText(QStringLiteral("Line %1 of the evening news, read slowly and clearly. ").arg(i).repeated(1 + i % 4)),
                true, -1);
            run->setFont(QStringLiteral("Arial"));
            run->setFontSize(12);
            p->addObject(run);
            p->updatePositions(true);
        }
        return write(QStringLiteral("long.xml"), doc.getXML().toUtf8());
    }

    // Output that doesn't parse is recorded as a failure and gives an empty object, so later
    // lookups find nothing instead of crashing.
    static QJsonObject json(const Result& r) {
        QJsonParseError error;
        const QJsonDocument d = QJsonDocument::fromJson(r.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        return d.object();
    }

    static int pdfPages(const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        // Counts page objects in the raw file. The [^s] leaves out the /Pages nodes of the page
        // tree, which would otherwise add to the count. Latin-1 turns each byte into one
        // character, so binary streams can't upset the decoding.
        return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
    }
};

TEST_F(FtdocTest, XmlWritesTheGoldenScriptBackByteForByte) {
    const QString golden = testsupport::dataPath(QStringLiteral("script-all-content.xml"));
    const Result r = ftdoc({"xml", golden});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.out.toStdString(), f.readAll().toStdString());
}

TEST_F(FtdocTest, TextPrintsEachParagraphEndAsANewline) {
    const Result r = ftdoc({"text", testsupport::dataPath(QStringLiteral("script-styles-tabs-picture.xml"))});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The tab comes out as a tab character, and the last paragraph adds no newline after its text.
    EXPECT_EQ(QString::fromUtf8(r.out).toStdString(), "Gr\u00fc\u00dfe\tplain & literal\nafter ");
}

// An RTF or text file is imported as the program imports it, by its extension.
TEST_F(FtdocTest, ImportsRtfAndTextFiles) {
    struct Row {
        const char* name;
        QByteArray bytes;
        std::string text;
    };
    // In the first row \cell becomes a tab, except before \row, where the row's end gives a
    // newline; \line gives one too and the closing \par none. The second row shows that the
    // extension's case doesn't matter, the last that the final extension decides: d.xml.txt is
    // text, so its markup stays as typed.
    const Row rows[] = {
        {"a.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 caf\xe9 A\\cell B\\cell\\row x\\line y\\par}",
         "caf\u00e9 A\tB\nx\ny"},
        {"b.RTF", "{\\rtf1 up}", "up"},
        {"c.txt", "one\ntwo", "one\ntwo"},
        {"d.xml.txt", "<root/>", "<root/>"},
    };
    for (const Row& row : rows) {
        const Result r = ftdoc({"text", write(row.name, row.bytes)});
        ASSERT_EQ(r.status, 0) << row.name << ": " << r.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(r.out).toStdString(), row.text) << row.name;
    }
    // Reads the import through the xml command as well, because plain text can't show that the
    // bold survived.
    const Result xml = ftdoc({"xml", write("e.rtf", "{\\rtf1 {\\b bold}}")});
    ASSERT_EQ(xml.status, 0) << xml.err.toStdString();
    EXPECT_TRUE(xml.out.contains("b=\"true\"")) << xml.out.toStdString();
}

// Every line of every paragraph lies on exactly one slice, in reading order, and a
// paragraph's lines hold all of its text.
TEST_F(FtdocTest, LayoutCoversEveryLineOnceInBothViews) {
    const QString file = longScript(160);
    for (const char* view : {"page", "normal"}) {
        SCOPED_TRACE(view);
        const Result r = ftdoc({"layout", file, "--view", view});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        // Checked on the raw bytes, since QJsonObject doesn't keep the order in which members were
        // written.
        EXPECT_TRUE(r.out.startsWith("{\"view\":\"" + QByteArray(view) + "\",\"pages\":["));
        const QJsonObject o = json(r);
        const QJsonArray pages = o["pages"].toArray();
        const QJsonArray paragraphs = o["paragraphs"].toArray();
        ASSERT_EQ(paragraphs.size(), 160);
        // The normal view is one continuous page, while the same script needs several in the page
        // view.
        if (QLatin1String(view) == QLatin1String("page"))
            EXPECT_GT(pages.size(), 3);
        else
            EXPECT_EQ(pages.size(), 1);

        // Both counters live outside the page loop, so a paragraph broken at a page end must go on
        // with its next line on the following page. A paragraph of four lines may come as slices 0
        // to 1 and 2 to 3, which moves nextLine to 2 and then to 4.
        int paragraph = 0;
        int nextLine = 0;
        for (const QJsonValue& page : pages) {
            // Heights start afresh on each page, so the order of y is checked within a page only.
            double lastY = -1;
            for (const QJsonValue& v : page["slices"].toArray()) {
                const QJsonObject s = v.toObject();
                if (s["paragraph"].toInt() != paragraph) {
                    // Before the next paragraph may begin, the slices so far must have used up all
                    // lines of the current one. The next check then allows a step of exactly one
                    // paragraph, so none is skipped or shown twice.
                    ASSERT_EQ(nextLine, paragraphs[paragraph]["lines"].toArray().size()) << "paragraph " << paragraph;
                    ASSERT_EQ(s["paragraph"].toInt(), paragraph + 1);
                    paragraph = s["paragraph"].toInt();
                    nextLine = 0;
                }
                ASSERT_EQ(s["firstLine"].toInt(), nextLine) << "paragraph " << paragraph;
                // lastLine is inclusive: a slice of one line has the same first and last line.
                ASSERT_GE(s["lastLine"].toInt(), nextLine);
                EXPECT_GT(s["y"].toDouble(), lastY);
                EXPECT_GT(s["height"].toDouble(), 0);
                lastY = s["y"].toDouble();
                nextLine = s["lastLine"].toInt() + 1;
            }
        }
        EXPECT_EQ(paragraph, 159);

        for (const QJsonValue& p : paragraphs) {
            int offset = 0;
            for (const QJsonValue& v : p["lines"].toArray()) {
                const QJsonObject line = v.toObject();
                // Each line must start where the lengths before it end, so the paragraph's lines
                // leave no gap and don't overlap.
                EXPECT_EQ(line["offset"].toInt(), offset);
                // Lengths count code points, not UTF-16 units: a character outside the basic plane
                // counts once, though QString stores it as two.
                EXPECT_EQ(line["length"].toInt(), line["text"].toString().toUcs4().size());
                EXPECT_GE(line["type"].toInt(), 1);
                EXPECT_LE(line["type"].toInt(), 4);
                // Lines may be 6.5 inches wide at 72 units an inch, which is 468, and 1 more is
                // allowed.
                EXPECT_LE(line["width"].toDouble(), 6.5 * 72 + 1);
                offset += line["length"].toInt();
            }
        }
    }
}

// Lengths are reported at scale 1 whatever the zoom the layout was made at.
TEST_F(FtdocTest, LayoutAtAZoomReportsLengthsAtScaleOne) {
    const QString file = testsupport::dataPath(QStringLiteral("script-styles-tabs-picture.xml"));
    const QJsonObject one = json(ftdoc({"layout", file}));
    const QJsonObject two = json(ftdoc({"layout", file, "--scale", "2"}));
    const QJsonObject first1 = one["paragraphs"][0]["lines"][0].toObject();
    const QJsonObject first2 = two["paragraphs"][0]["lines"][0].toObject();
    EXPECT_EQ(first1["text"], first2["text"]);
    // The tolerances leave room for fonts measured differently at each zoom. Lengths not divided
    // by the zoom would come out about twice as large.
    EXPECT_NEAR(first1["height"].toDouble(), first2["height"].toDouble(), 1.0);
    EXPECT_NEAR(first1["width"].toDouble(), first2["width"].toDouble(), 4.0);
    // Guards the comparison of widths above, which two missing values, both read as 0, would also
    // pass.
    EXPECT_GT(first1["width"].toDouble(), 100);
}

TEST_F(FtdocTest, RenderDrawsThePageAtTheZoom) {
    // 8.5 x 11 inches: 612 x 792 pixels at scale 1.
    const std::map<QString, QSize> sizes = {{"0.5", {306, 396}}, {"1", {612, 792}}, {"2", {1224, 1584}}};
    const QString file = testsupport::dataPath(QStringLiteral("script-all-content.xml"));
    for (const auto& [scale, size] : sizes) {
        SCOPED_TRACE(scale.toStdString());
        const QString out = path("page.png");
        const Result r = ftdoc({"render", file, "--page", "1", "--out", out, "--scale", scale});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QImage image(out);
        // Stops here on a wrong size, because the loops below read pixels by the expected one.
        ASSERT_EQ(image.size(), size);
        // Ink in the text area, none in the top margin.
        int ink = 0;
        // The band scales with the page: rows 79 to 157 at scale 1, 158 to 315 at scale 2.
        for (int y = size.height() / 10; y < size.height() / 5; ++y)
            for (int x = 0; x < size.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(ink, 10);
        for (int x = 0; x < size.width(); ++x)
            ASSERT_EQ(image.pixel(x, 2), qRgb(255, 255, 255)) << "x " << x;
    }
}

TEST_F(FtdocTest, PrintWritesOnePdfPagePerComposedPage) {
    const QString file = longScript(160);
    // The expected count comes from the tool's own layout, so the test holds whatever the fonts do
    // to the number of pages.
    const int pages = json(ftdoc({"layout", file}))["pages"].toArray().size();
    const Result r = ftdoc({"print", file, "--out", path("out.pdf")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(pdfPages(path("out.pdf")), pages);
    QFile pdf(path("out.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The width is 8.5 inches at 72 points an inch, or 612. The height is left out of the search.
    EXPECT_TRUE(pdf.readAll().contains("/MediaBox [0 0 612"));
}

// A failure is one line on stderr naming the file and why, with status 1; wrong arguments
// give status 2 and the usage.
TEST_F(FtdocTest, FailuresAreOneLineWithTheirStatus) {
    const QString good = testsupport::dataPath(QStringLiteral("script-all-content.xml"));
    const QString broken = write("broken.xml", "<root><Paragraphs><FTParagraph>");
    // Well-formed XML that declares an entity of its own: a script with such a declaration must be
    // refused, not expanded.
    const QString dtd = write("dtd.xml", "<!DOCTYPE root [<!ENTITY x \"boom\">]><root>&x;</root>");
    struct Row {
        QStringList args;
        int status;
        const char* says;
    };
    // A page number of -1 is wrong by itself and gives status 2. Page 7 is a valid number that
    // fails only against this script's two pages, 0 and 1, so it gives status 1.
    const std::vector<Row> rows = {
        {{"xml", path("missing.xml")}, 1, "missing.xml: no such file"},
        {{"text", dir.path()}, 1, "not a file"},
        {{"layout", broken}, 1, "broken.xml: line 1, column"},
        {{"xml", dtd}, 1, "dtd.xml:"},
        {{"render", good, "--page", "7", "--out", path("x.png")}, 1, "page 7 is past the last page (2 pages"},
        {{"print", good, "--out", path("no/such/dir/x.pdf")}, 1, "x.pdf:"},
        {{"render", good, "--page", "0", "--out", path("no/such/dir/x.png")}, 1, "x.png:"},
        {{"shout", good}, 2, "unknown command \"shout\""},
        {{"xml"}, 2, "a command and a file are needed"},
        {{"render", good, "--out", path("x.png")}, 2, "render needs --page"},
        {{"print", good}, 2, "print needs --out"},
        {{"layout", good, "--view", "wide"}, 2, "--view is page or normal"},
        {{"layout", good, "--scale", "0"}, 2, "--scale is a number from 0.1 to 10"},
        {{"render", good, "--page", "-1", "--out", path("x.png")}, 2, "--page is a page number from 0"},
        {{"xml", good, "--page", "1"}, 2, "\"--page\" is not an option of xml"},
        {{"layout", good, "--scale"}, 2, "--scale needs a value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.join(' ').toStdString());
        const Result r = ftdoc(row.args);
        EXPECT_FALSE(r.crashed);
        EXPECT_EQ(r.status, row.status);
        EXPECT_TRUE(r.out.isEmpty());
        // Empty parts are dropped so that the newline ending the message doesn't count as a second
        // line.
        const QStringList lines = QString::fromUtf8(r.err).split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines[0].startsWith("ftdoc: ")) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(row.says))) << lines[0].toStdString();
        if (row.status == 1)
            EXPECT_EQ(lines.size(), 1) << r.err.toStdString();
        else
            EXPECT_TRUE(r.err.contains("usage: ftdoc"));
    }
}

// Damaged scripts (bytes changed, cut, repeated) load or fail cleanly; none crashes a command.
TEST_F(FtdocTest, DamagedScriptsNeverCrashTheTool) {
    QFile f(testsupport::dataPath(QStringLiteral("script-styles-tabs-picture.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    // The fixed seed makes the same damage on every run, so a failing case can be repeated by its
    // number.
    QRandomGenerator random(20261215);
    for (int i = 0; i < 20; ++i) {
        QByteArray bytes = original;
        for (int k = 0; k < 4; ++k) {
            // The size is read again for each change because earlier changes make the script
            // longer or shorter, and later ones work on the already damaged bytes.
            const int at = random.bounded(static_cast<int>(bytes.size()));
            switch (random.bounded(4)) {
            case 0: bytes[at] = static_cast<char>(random.bounded(256)); break;
            // The upper bound is exclusive: 1 to 29 bytes go, or fewer near the end of the script.
            case 1: bytes.remove(at, random.bounded(1, 30)); break;
            case 2: bytes.insert(at, bytes.mid(random.bounded(static_cast<int>(bytes.size())), 120)); break;
            // Numbers that are negative, huge or not numbers at all; where they land inside an
            // attribute's value, they test how lengths and counts are read.
            default: bytes.insert(at, QByteArrayList{"-1", "1e308", "nan", "99999999999"}[random.bounded(4)]);
            }
        }
        const QString file = write("damaged.xml", bytes);
        for (const QStringList& args : {QStringList{"layout", file},
                                        QStringList{"render", file, "--page", "0", "--out", path("d.png")}}) {
            const Result r = ftdoc(args);
            // The message carries the bytes themselves, as the next case overwrites damaged.xml.
            ASSERT_FALSE(r.crashed) << "case " << i << ": " << bytes.toStdString();
            ASSERT_TRUE(r.status == 0 || r.status == 1) << "case " << i << ": " << r.err.toStdString();
        }
    }
}

} // namespace

namespace {

// A one-paragraph script on a page pageWidth inches wide with 1-inch margins.
QByteArray onePageScript(double pageWidth, const QByteArray& paragraph) {
    // The paragraph's content goes in as it is, so callers must pass well-formed XML with its
    // special characters escaped.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><version c=\"Orlenta\" ft=\"script\" fv=\"5\" dt=\"\"/>"
           "<FTDocument bm=\"1\" lm=\"1\" pbc=\"255 255 255\" ph=\"11\" pw=\"" +
           QByteArray::number(pageWidth) +
           "\" rm=\"1\" tm=\"1\"/><Paragraphs><FTParagraph as=\"0\" ls=\"1\" a=\"1\" ps=\"\">" + paragraph +
           "</FTParagraph></Paragraphs></root>";
}

} // namespace

// A paragraph without stops of its own tabs to the document's default stops, every 0.5 in.
TEST_F(FtdocTest, LayoutTabsToTheDefaultStops) {
    // The page leaves 4.625 - 2 = 2.625 inches, or 189 points, for a line.
    const QString file = write(QStringLiteral("tab.xml"),
                               onePageScript(4.625, "<FTStyleRun f=\"Arial\" s=\"35\" t=\"Hi\"/><FTTab/>"
                                                    "<FTStyleRun f=\"Arial\" s=\"35\" t=\"now extraordinarily\"/>"));
    const Result r = ftdoc({"layout", file});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonArray lines = json(r)["paragraphs"][0]["lines"].toArray();
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    // Two letters, the tab as one character, and "now " with its space make 2 + 1 + 4 = 7.
    EXPECT_EQ(lines[0]["length"].toInt(), 7) << "Hi, tab, \"now \"";
    EXPECT_TRUE(lines[0]["text"].toString().endsWith(QStringLiteral("now "))) << lines[0]["text"].toString().toStdString();
    // The word is wider than a line by itself, so it starts a new line and is then cut between
    // letters: 12 of its 15 fit and 3 are left for the last line.
    EXPECT_EQ(lines[1]["text"].toString(), QStringLiteral("extraordinar"));
    EXPECT_EQ(lines[2]["text"].toString(), QStringLiteral("ily"));
}

// The zoom goes through the control's scale change: pictures are redrawn at the zoom.
TEST_F(FtdocTest, RenderScalesPictures) {
    // Raw pixels of three bytes each, 2400 bytes in all. The length 3 must be given, or the zero
    // after the red byte would end the string.
    QByteArray red;
    for (int i = 0; i < 40 * 20; ++i)
        red += QByteArray("\xff\x00\x00", 3);
    const QString file = write(QStringLiteral("picture.xml"),
                               onePageScript(8.5, "<FTPicture w=\"40\" h=\"20\" d=\"" + red.toBase64() + "\"/>"));
    const QString out = path("picture.png");
    const Result r = ftdoc({"render", file, "--page", "0", "--out", out, "--scale", "2"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QImage image(out);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                box |= QRect(x, y, 1, 1);
    // The picture of 40 by 20 doubles at scale 2. Pixels count only if they are exactly red, so
    // edges blended with the page would make the box too small.
    EXPECT_EQ(box.size(), QSize(80, 40));
    // One inch of margin is 72 pixels at scale 1 and 144 at scale 2.
    EXPECT_EQ(box.left(), 144) << "the left margin at the zoom";
}

TEST_F(FtdocTest, PlayRunsEventsInAWindow) {
    // The empty line must be passed over, not refused as an unknown event.
    const QString events = write(QStringLiteral("events.txt"), "view normal\nzoom 0.5\n\nzoom 1\nview page\n"
                                                                "resize 500 400\nscroll 0 100\nwait 10\n");
    const QString png = path("play.png");
    const QString out = path("play.xml");
    const QString golden = testsupport::dataPath(QStringLiteral("script-all-content.xml"));
    const Result r = ftdoc({"play", golden, events, "--out", out, "--png", png, "--size", "520", "300"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QFile xml(out);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    // The reference is a play with no events rather than the stored file, so anything that loading
    // and saving alone might change is the same on both sides.
    const Result still = ftdoc({"play", golden, write(QStringLiteral("none.txt"), "")});
    ASSERT_EQ(still.status, 0) << still.err.toStdString();
    EXPECT_EQ(xml.readAll().toStdString(), still.out.toStdString()) << "views and zooms change nothing";
    const QImage image(png);
    // The window opens at 520 by 300; the picture's size shows that the resize event took effect.
    EXPECT_EQ(image.size(), QSize(500, 400));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0xA0, 0xA0, 0xA0)) << "the control's border";
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255)) << "page 0, scrolled by 100";

    const Result stdoutRun = ftdoc({"play", golden, events});
    ASSERT_EQ(stdoutRun.status, 0) << stdoutRun.err.toStdString();
    EXPECT_TRUE(stdoutRun.out.startsWith("<?xml")) << "without --out the XML goes to stdout";
}

// On an X display: a press on the selection that moves drags it to the drop, and Paste
// takes what another program put on the X clipboard. Both run on a display of their own: the
// tests beside them on the shared one move its pointer, cover its window and take its clipboard.
TEST_F(FtdocTest, PlayOnTheDisplayDragsAndPastes) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    PrivateXServer dragDisplay(QStringLiteral("1024x768x24"));
    // Needed before the runs below: runFtdoc takes an empty display name as none given and would
    // leave the tool on the shared DISPLAY.
    ASSERT_FALSE(dragDisplay.display().isEmpty()) << "no X server of the test's own (Xvfb)";
    const QByteArray runs[] = {"hello world", "second line here", "third"};
    QByteArray body;
    for (const QByteArray& t : runs)
        body += "<FTParagraph a=\"1\" ps=\"\"><FTStyleRun f=\"Arial\" s=\"12\" t=\"" + t + "\"/></FTParagraph>";
    QByteArray script = onePageScript(8.5, "");
    // Swaps the single empty paragraph, from its opening tag up to the end of the list, for the
    // three built above.
    const qsizetype at = script.indexOf("<FTParagraph");
    script.replace(at, script.indexOf("</Paragraphs>") - at, body);
    const QString file = write(QStringLiteral("three.xml"), script);
    // Each call starts again from three.xml, so the paste doesn't see the text moved by the drag.
    // Play runs on the X display, while the text command that reads its result runs offscreen.
    const auto textOf = [&](const char* name, const QByteArray& events, const QString& display = QString()) {
        const QString out = path(QLatin1String(name));
        const Result r = runFtdoc({"play", file, write(QStringLiteral("events.txt"), events), "--out", out},
                                  dir.path(), true, display);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return ftdoc({"text", out}).out.toStdString();
    };
    // "hello" double-clicked, then pressed and dragged right of "third".
    EXPECT_EQ(textOf("moved.xml", "click 80 78 count 2\ndrag 90 78 100 105\n", dragDisplay.display()),
              " world\nsecond line here\nthirdhello");
    // Owns the clipboard from a separate process, so Paste has to ask through the X server. It
    // must be given the private display, or it would own the clipboard of another one.
    QProcess owner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), dragDisplay.display());
    owner.setProcessEnvironment(env);
    owner.start(QStringLiteral(CLIPBOARD_PEER_PATH), {QStringLiteral("--own"), QStringLiteral("outside")});
    // The paste must not start before the other program reports on its output, or the clipboard
    // could still be empty.
    ASSERT_TRUE(testsupport::waitForOutput(owner)) << "the other program owns the clipboard";
    // The click lies to the right of the first line's text, which puts the caret at its end.
    EXPECT_EQ(textOf("pasted.xml", "click 300 78\ncommand paste\n", dragDisplay.display()),
              "hello worldoutside\nsecond line here\nthird");
    // The input is closed only after the paste, because X clipboard contents are served by their
    // owner while it lives.
    owner.closeWriteChannel();
    EXPECT_TRUE(testsupport::waitForExit(owner));
}

TEST_F(FtdocTest, PlayRefusesAnUnknownLine) {
    const QString golden = testsupport::dataPath(QStringLiteral("script-all-content.xml"));
    for (const QByteArray& bad : {QByteArray("view page\nfly away\n"), QByteArray("view page\nzoom x\n"),
                                  QByteArray("view page\nview sideways\n")}) {
        const Result r = ftdoc({"play", golden, write(QStringLiteral("bad.txt"), bad)});
        EXPECT_EQ(r.status, 2) << bad.toStdString();
        EXPECT_TRUE(r.err.contains("events line 2")) << r.err.toStdString();
    }
    // Leaving out the events file is a wrong argument; naming one that doesn't exist is a file
    // failure.
    EXPECT_EQ(ftdoc({"play", golden}).status, 2);
    EXPECT_EQ(ftdoc({"play", golden, path("missing.txt")}).status, 1);
}

TEST_F(FtdocTest, PlayTypesKeysAndClicks) {
    const QString file = write(QStringLiteral("empty.xml"), onePageScript(8.5, "<FTStyleRun f=\"Arial\" s=\"12\" t=\"\"/>"));
    // The \n in the typed text starts a second paragraph, "next", where Home, Delete and N make
    // "Next". Up and End then move to the first paragraph for the "!", and the triple click
    // selects that paragraph for X to replace.
    const QString events = write(QStringLiteral("keys.txt"),
                                 "view edit\ntype hello world\nkey Backspace alt\ntype there\\nnext\n"
                                 "key Home\nkey Delete\ntype N\nkey Up\nkey End\ntype !\n"
                                 "click 30 10 count 3\ntype X\n");
    const Result r = ftdoc({"play", file, events});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Written back through the engine: run texts are Base64.
    const auto run = [](const char* text) { return "t=\"" + QByteArray(text).toBase64() + "\""; };
    EXPECT_TRUE(r.out.contains(run("X"))) << "the triple click selected paragraph 1, X replaced it";
    EXPECT_TRUE(r.out.contains(run("Next"))) << "line 2 after Home, Delete, N";
    // Replacing the selected text leaves the paragraph break in place, so X doesn't join the two.
    EXPECT_EQ(r.out.count("<FTParagraph "), 2);
    const Result bad = ftdoc({"play", file, write(QStringLiteral("bad.txt"), "key Nowhere\n")});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.contains("events line 1")) << bad.err.toStdString();
}

TEST_F(FtdocTest, PlayUndoesAndRedoes) {
    const QString file = write(QStringLiteral("empty.xml"), onePageScript(8.5, "<FTStyleRun f=\"Arial\" s=\"12\" t=\"\"/>"));
    // Moving the caret with Left keeps the X apart from "hello" as an undo step of its own. The
    // first Undo takes away the X, the second "hello", and the Redo brings "hello" back.
    const QString events = write(QStringLiteral("undo.txt"), "view edit\ntype hello\nkey Left\ntype X\nundo-names\n"
                                                             "command undo\nundo-names\ncommand undo\n"
                                                             "command redo\nundo-names\n");
    const Result r = ftdoc({"play", file, events});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const auto run = [](const char* text) { return "t=\"" + QByteArray(text).toBase64() + "\""; };
    // The whole run must be "hello": with the X still in it the Base64 text would differ.
    EXPECT_TRUE(r.out.contains(run("hello"))) << r.out.toStdString();
    // After two Undos and one Redo the step typed last still waits.
    EXPECT_TRUE(r.err.contains("&Undo Typing\n&Redo\n&Undo Typing\n&Redo Typing\n&Undo Typing\n&Redo Typing\n"))
        << r.err.toStdString();
    const Result bad = ftdoc({"play", file, write(QStringLiteral("bad.txt"), "command fly\n")});
    EXPECT_EQ(bad.status, 2);
}

TEST_F(FtdocTest, PlayRunsControlCommands) {
    const QString file = write(QStringLiteral("empty.xml"), onePageScript(8.5, "<FTStyleRun f=\"Arial\" s=\"12\" t=\"\"/>"));
    // The format commands act on the selection made by selectall. End then drops it, so the pasted
    // text goes after "hello" instead of replacing it, and its leading \n opens a new paragraph.
    const QString events = write(QStringLiteral("commands.txt"),
                                 "view edit\ntype hello\ncommand selectall\ncommand bold\ncommand size 20\n"
                                 "command color 255 0 0\ncommand align center\ncommand copy\nkey End\n"
                                 "paste-text \\nworld\n");
    const Result r = ftdoc({"play", file, events});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const auto run = [](const char* text) { return "t=\"" + QByteArray(text).toBase64() + "\""; };
    // The script starts with size 12, alignment 1 and neither bold nor colour, so each value found
    // here must come from a command.
    EXPECT_TRUE(r.out.contains("b=\"true\""));
    EXPECT_TRUE(r.out.contains("s=\"20\""));
    EXPECT_TRUE(r.out.contains("tc=\"255 0 0\""));
    EXPECT_TRUE(r.out.contains("a=\"2\""));
    EXPECT_TRUE(r.out.contains(run("world"))) << "pasted after the bold text";
    // An unknown command, a size out of range, an unknown alignment and a paste without content
    // are all wrong events, not failures of the script.
    for (const QByteArray& bad : {QByteArray("command fly\n"), QByteArray("command size 0\n"),
                                  QByteArray("command align up\n"), QByteArray("paste-xml\n")}) {
        const Result b = ftdoc({"play", file, write(QStringLiteral("bad.txt"), bad)});
        EXPECT_EQ(b.status, 2) << bad.toStdString();
    }
}

TEST_F(FtdocTest, PlayFindsReplacesAndPrints) {
    const QByteArray text = "one fish two fish red fish";
    const QString file = write(QStringLiteral("fish.xml"),
                               onePageScript(8.5, "<FTStyleRun f=\"Arial\" s=\"12\" t=\"" + text + "\"/>"));
    // TWO finds "two" whatever its case, and the replace takes the next fish after it, leaving
    // "one fish two dog and red fish". Replace all then changes the two left over. The quotes keep
    // "dog and" together as one argument.
    const QString events = write(QStringLiteral("find.txt"), "command find TWO\n"
                                                              "command replace fish \"dog and\"\n"
                                                              "command replaceall fish cat\n"
                                                              "command find nowhere\n");
    const QString out = path("fish-out.xml");
    const Result r = ftdoc({"play", file, events, "--out", out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("2 replaced")) << r.err.toStdString();
    // A search without a match is reported on stderr, yet the run still ends with status 0.
    EXPECT_TRUE(r.err.contains("nowhere: not found")) << r.err.toStdString();
    EXPECT_EQ(ftdoc({"text", out}).out.toStdString(), "one cat two dog and red cat");

    const QString pages = longScript(120);
    const int count = json(ftdoc({"layout", pages}))["pages"].toArray().size();
    // The second print below asks for pages 2 to 3, so the script must have at least three.
    ASSERT_GE(count, 3);
    const Result printed = ftdoc({"play", pages, write(QStringLiteral("print.txt"),
                                                        ("command print " + path("all.pdf") + "\ncommand print " +
                                                         path("two.pdf") + " 2 3\n")
                                                            .toUtf8())});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    EXPECT_EQ(pdfPages(path("all.pdf")), count);
    // Both ends of the range are printed: 2 to 3 gives two pages.
    EXPECT_EQ(pdfPages(path("two.pdf")), 2);

    // A missing search text, a range that runs backwards, an unknown command and a quote left open
    // must each be refused with the line's number.
    for (const QByteArray& bad : {QByteArray("command find\n"), QByteArray("command print out.pdf 3 2\n"),
                                  QByteArray("command fly\n"), QByteArray("command find \"open\n")}) {
        const Result b = ftdoc({"play", file, write(QStringLiteral("bad.txt"), bad)});
        EXPECT_EQ(b.status, 2) << bad.toStdString();
        EXPECT_TRUE(b.err.contains("events line 1")) << b.err.toStdString();
    }
}
