// The exported RTF as an independent reader sees it: LibreOffice converts it into a flat
// OpenDocument file, whose paragraphs, runs and pictures are read back here.
#include "textengine/document/ScriptFixture.h"
#include "textengine/objects/PictureTestSupport.h"
#include "support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <optional>

namespace {

// One style of the converted file: its parent and the attributes of its text and
// paragraph properties.
struct OdfStyle {
    // Internal name of the parent, usable as a key into OdfText::styles; empty at the top of a
    // chain.
    QString parent;
    // Empty when the style declares no separate display name; namedStyle then shows the internal
    // name.
    QString displayName;
    // True for styles declared inside office:automatic-styles, which hold direct formatting and
    // which namedStyle steps over.
    bool automatic = false;
    // Keyed by the attribute name with its prefix, such as fo:font-size; text and paragraph
    // properties share the one table.
    QHash<QString, QString> properties;
};

// A stretch of text under one span style. Neighbouring pieces with the same style are merged, so a
// run may come from several XML elements.
struct OdfRun {
    QString style; // the span's text style; empty for text directly in the paragraph
    QString text;
};

// A picture's shown size; a side whose length can't be read is stored as -1, which no size check
// accepts.
struct OdfFrame {
    double width = 0; // inches
    double height = 0;
};

// Runs and frames are kept in separate lists, so where a picture stood within the text is not
// recorded.
struct OdfParagraph {
    QString style;
    std::vector<OdfRun> runs;
    std::vector<OdfFrame> frames;
};

// A length such as "0.8335in", "2.117cm" or "60pt" in inches; nullopt for anything else.
std::optional<double> inches(const QString& length) {
    // A sign, a percentage or a unit outside these four does not match.
    static const QRegularExpression form(QStringLiteral("^([0-9.]+)(in|cm|mm|pt)$"));
    const QRegularExpressionMatch m = form.match(length);
    if (!m.hasMatch())
        return std::nullopt;
    const double value = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    if (unit == QLatin1String("in"))
        return value;
    if (unit == QLatin1String("cm"))
        return value / 2.54;
    if (unit == QLatin1String("mm"))
        return value / 25.4;
    // Points are the one unit left by the pattern: 60pt gives 60 / 72 = 0.8333 inches.
    return value / 72.0;
}

// Reads the whole file once in the constructor; the lookups afterwards only follow parent links
// through the collected styles. Check error first, because whatever was read before an XML error
// stays in the lists.
class OdfText {
public:
    // Keyed by style:name, the internal name that parent links, paragraphs and spans refer to.
    QHash<QString, OdfStyle> styles;
    std::vector<OdfParagraph> paragraphs;
    QString error;

    explicit OdfText(const QByteArray& xml) {
        QXmlStreamReader reader(xml);
        bool inAutomatic = false;
        // Stays true once the body starts, so style elements from there on are not collected.
        bool inBody = false;
        // Set only between the start and end of a style:style element. Properties found elsewhere,
        // such as those of style:default-style, are therefore ignored.
        QString currentStyle;
        // Points into the paragraphs vector while a paragraph is open, and is null between
        // paragraphs, so that white space between elements is not taken as text.
        OdfParagraph* paragraph = nullptr;
        QStringList spans; // open span styles, innermost last
        while (!reader.atEnd()) {
            reader.readNext();
            // Names are compared with their usual prefixes, not by namespace address.
            const QString name = reader.qualifiedName().toString();
            const QXmlStreamAttributes a = reader.attributes();
            if (reader.isStartElement()) {
                if (name == QLatin1String("office:automatic-styles"))
                    inAutomatic = true;
                else if (name == QLatin1String("office:body"))
                    inBody = true;
                else if (name == QLatin1String("style:style") && !inBody) {
                    currentStyle = a.value(QLatin1String("style:name")).toString();
                    // Creates the entry even if the style has no properties, so that its parent
                    // link can still be followed.
                    OdfStyle& style = styles[currentStyle];
                    style.parent = a.value(QLatin1String("style:parent-style-name")).toString();
                    style.displayName = a.value(QLatin1String("style:display-name")).toString();
                    style.automatic = inAutomatic;
                } else if ((name == QLatin1String("style:text-properties") ||
                            name == QLatin1String("style:paragraph-properties")) &&
                           !currentStyle.isEmpty()) {
                    for (const QXmlStreamAttribute& attribute : a)
                        styles[currentStyle].properties.insert(attribute.qualifiedName().toString(),
                                                               attribute.value().toString());
                } else if (inBody && (name == QLatin1String("text:p") || name == QLatin1String("text:h"))) {
                    paragraphs.push_back({a.value(QLatin1String("text:style-name")).toString(), {}, {}});
                    // Taken afresh after each push_back, since growing the vector may move its
                    // elements and leave the old pointer dangling.
                    paragraph = &paragraphs.back();
                } else if (paragraph && name == QLatin1String("text:span")) {
                    // Pushed for a span without a style name too, so that the matching end element
                    // removes the right entry.
                    spans << a.value(QLatin1String("text:style-name")).toString();
                } else if (paragraph && name == QLatin1String("text:tab")) {
                    // OpenDocument writes a tab as an element, so it would be missing from the
                    // character data.
                    addText(*paragraph, spans, QStringLiteral("\t"));
                } else if (paragraph && name == QLatin1String("text:s")) {
                    // OpenDocument collapses repeated spaces and writes the extra ones as text:s.
                    // Without text:c the number reads as 0 and is raised to 1; text:c="3" gives
                    // three spaces.
                    const int count = std::max(1, a.value(QLatin1String("text:c")).toInt());
                    addText(*paragraph, spans, QString(count, QLatin1Char(' ')));
                } else if (paragraph && name == QLatin1String("draw:frame")) {
                    OdfFrame frame;
                    frame.width = inches(a.value(QLatin1String("svg:width")).toString()).value_or(-1);
                    frame.height = inches(a.value(QLatin1String("svg:height")).toString()).value_or(-1);
                    paragraph->frames.push_back(frame);
                }
            } else if (reader.isEndElement()) {
                if (name == QLatin1String("office:automatic-styles"))
                    inAutomatic = false;
                else if (name == QLatin1String("style:style"))
                    currentStyle.clear();
                else if (name == QLatin1String("text:p") || name == QLatin1String("text:h"))
                    paragraph = nullptr;
                else if (name == QLatin1String("text:span") && !spans.isEmpty())
                    spans.removeLast();
            } else if (reader.isCharacters() && paragraph) {
                addText(*paragraph, spans, reader.text().toString());
            }
        }
        // The loop also ends on malformed XML, since atEnd is then true; the message tells that
        // apart from a normal end.
        if (reader.hasError())
            error = reader.errorString();
    }

    // A property as it applies to text in style (a text style, a paragraph style, or a text
    // style within a paragraph style): the nearest style in the chain that sets it.
    QString property(const QString& textStyle, const QString& paragraphStyle, const QString& key) const {
        // The text style's whole chain comes before the paragraph style's, so direct formatting
        // wins over the paragraph. An empty start name skips its chain.
        for (const QString& start : {textStyle, paragraphStyle}) {
            QString name = start;
            // The step limit ends the walk if parent links form a ring.
            for (int guard = 0; !name.isEmpty() && guard < 32; ++guard) {
                const auto it = styles.constFind(name);
                if (it == styles.constEnd())
                    break;
                // Tests for presence, not for a useful value: a nearer "none" or "normal" must
                // hide what a parent sets.
                if (it->properties.contains(key))
                    return it->properties.value(key);
                name = it->parent;
            }
        }
        return QString();
    }

    // The named (not automatic) style a paragraph is in, by its shown name.
    QString namedStyle(const QString& style) const {
        QString name = style;
        for (int guard = 0; guard < 32; ++guard) {
            const auto it = styles.constFind(name);
            if (it == styles.constEnd())
                return name;
            // For example, an automatic style P1 with parent Heading is passed over and gives
            // "Heading". Internal names encode special characters, as in Heading_20_1, so the
            // display name is preferred.
            if (!it->automatic)
                return it->displayName.isEmpty() ? name : it->displayName;
            name = it->parent;
        }
        return name;
    }

private:
    // Appends to the last run if the style is the same, otherwise starts a new run. Text outside
    // spans has an empty style, so it merges with other such text directly before it.
    static void addText(OdfParagraph& paragraph, const QStringList& spans, const QString& text) {
        const QString style = spans.isEmpty() ? QString() : spans.last();
        if (!paragraph.runs.empty() && paragraph.runs.back().style == style)
            paragraph.runs.back().text += text;
        else
            paragraph.runs.push_back({style, text});
    }
};

// How a run looks: "bold italic underline strike 12pt #000000", flags only when on.
std::string look(const OdfText& odf, const OdfParagraph& paragraph, const OdfRun& run) {
    // Looks in the run's style first and then in the paragraph's, so inherited formatting counts
    // as part of the look.
    auto prop = [&](const char* key) { return odf.property(run.style, paragraph.style, QLatin1String(key)); };
    QStringList parts;
    if (prop("fo:font-weight") == QLatin1String("bold"))
        parts << "bold";
    if (prop("fo:font-style") == QLatin1String("italic"))
        parts << "italic";
    // Any line style other than none counts, whether solid, dotted or wavy; the same goes for the
    // strike line below.
    const QString underline = prop("style:text-underline-style");
    if (!underline.isEmpty() && underline != QLatin1String("none"))
        parts << "underline";
    const QString strike = prop("style:text-line-through-style");
    if (!strike.isEmpty() && strike != QLatin1String("none"))
        parts << "strike";
    // Added even when no style sets it, so a missing size changes the result and fails the
    // comparison.
    parts << prop("fo:font-size");
    const QString colour = prop("fo:color");
    parts << (colour.isEmpty() ? QStringLiteral("auto") : colour);
    return parts.join(' ').toStdString();
}

} // namespace

class RTFLibreOfficeTest : public ScriptFixture {
protected:
    // Switches on the given style codes; the expectations below show 1 as bold, 2 as italic, 3 as
    // underline and 4 as strike.
    std::shared_ptr<FTStyleRun> styled(const char* text, std::initializer_list<int> codes) {
        auto r = run(text);
        for (int code : codes)
            r->changeStyle(code, true);
        return r;
    }
    std::shared_ptr<FTPicture> pictureOf(int w, int h) {
        return std::make_shared<FTPicture>(&control, picturetest::patterned(w, h), true, false);
    }

    // The RTF converted into flat OpenDocument text by LibreOffice in a private folder, with
    // its own profile; empty (and a failure recorded) when the conversion fails.
    QByteArray convert(const QString& soffice, const QString& rtf) {
        // Removes the input, profile and output when the function returns, so the result is read
        // into memory before that.
        QTemporaryDir dir;
        // EXPECT and ADD_FAILURE are used because the ASSERT macros need a function that returns
        // void.
        EXPECT_TRUE(dir.isValid());
        const QString input = dir.filePath(QStringLiteral("script.rtf"));
        QFile file(input);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte per character: a letter beyond Latin-1 would be lost here, so the export must
        // already have escaped it.
        file.write(rtf.toLatin1());
        // Flushes the buffered bytes to disk before LibreOffice opens the file.
        file.close();
        const QString out = dir.filePath(QStringLiteral("out"));
        QProcess process;
        process.setProgram(soffice);
        // A profile of its own keeps this run from handing its job to a LibreOffice that is
        // already open, and from using the user's settings.
        process.setArguments({QStringLiteral("-env:UserInstallation=") +
                                  QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--norestore"),
                              QStringLiteral("--convert-to"), QStringLiteral("fodt"),
                              QStringLiteral("--outdir"), out, input});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Files that the process puts under the home directory land in the temporary folder as
        // well.
        env.insert(QStringLiteral("HOME"), dir.path());
        process.setProcessEnvironment(env);
        process.start();
        if (!testsupport::waitForExit(process)) {
            ADD_FAILURE() << "LibreOffice did not finish within its CPU bound";
            return {};
        }
        // LibreOffice keeps the base name, so script.rtf becomes script.fodt. The exit code is not
        // looked at; a missing result is what counts as failure.
        QFile result(QDir(out).filePath(QStringLiteral("script.fodt")));
        if (!result.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no converted file; LibreOffice said: "
                          << (process.readAllStandardOutput() + process.readAllStandardError()).toStdString();
            return {};
        }
        return result.readAll();
    }
};

TEST_F(RTFLibreOfficeTest, ReadsTheScriptAsItLooks) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP()
            << "LibreOffice (soffice) is not installed: install libreoffice-writer-nogui to run this test";

    // A bold, italic, underlined, struck, grey, centred "Heading" style.
    auto heading = std::make_shared<FTParagraphStyle>(&control, QStringLiteral("Heading"));
    heading->setId(kHeadingId);
    heading->setBold(true);
    heading->setItalic(true);
    heading->setUnderline(true);
    heading->setStrikeThrough(true);
    heading->setTextColor(Color(128, 128, 128));
    heading->setFontName(QStringLiteral("Times New Roman"));
    // Differs from the 12 points expected of plain runs, so a size leaking from the style into
    // them would show.
    heading->setFontSize(18);
    heading->setAlignment(2);
    doc().addParagraphStyle(heading);

    auto big = run("Big");
    big->changeSize(18);
    big->changeColor(Color(255, 0, 0));
    paragraph({run("Plain "), styled("Bold", {1}), styled("Italic", {2}), styled("Under", {3}),
               styled("Struck", {4}), big});

    // Both runs sit in a bold, grey, 18 point style but carry their own plain settings, which must
    // win.
    auto title = paragraph({run("plain in heading"), styled("bold in heading", {1})});
    title->setParagraphStyle(kHeadingId, false);

    auto resized = pictureOf(100, 50);
    // Stored as 100 by 50 pixels but shown at 60 by 30 points, so a reader that used the pixels
    // would give another size.
    resized->setPictureSize(60, 30);
    paragraph({resized})->setAlignment(3);

    paragraph({run("body")});
    // Not resized, so its 40 by 20 pixels count as 40 by 20 points.
    auto lastPicture = paragraph({pictureOf(40, 20)});
    lastPicture->setAlignment(2);
    // An empty paragraph at the end, which a reader drops if its \par is missing.
    paragraph({run("")});

    const QByteArray xml = convert(soffice, doc().getRTF());
    ASSERT_FALSE(xml.isEmpty());
    const OdfText odf(xml);
    ASSERT_TRUE(odf.error.isEmpty()) << odf.error.toStdString();
    // The fixed indexes 0 to 5 below depend on this count, hence ASSERT.
    ASSERT_EQ(odf.paragraphs.size(), 6u) << "the empty last paragraph is kept";

    // With an empty text style, only the paragraph style's chain is searched.
    auto align = [&](size_t i) {
        return odf.property(QString(), odf.paragraphs[i].style, QStringLiteral("fo:text-align"))
            .toStdString();
    };
    // Gives one string per run, text and look joined by " | ", so a mismatch prints readably.
    auto runs = [&](size_t i) {
        std::vector<std::string> out;
        for (const OdfRun& r : odf.paragraphs[i].runs)
            out.push_back(r.text.toStdString() + " | " + look(odf, odf.paragraphs[i], r));
        return out;
    };

    // Paragraphs without a style are in the default style, not in "Heading".
    EXPECT_EQ(odf.namedStyle(odf.paragraphs[0].style).toStdString(), "Standard");
    EXPECT_EQ(align(0), "start");
    // "Plain " ends in a space of its own, which makes two before the bar.
    EXPECT_EQ(runs(0),
              (std::vector<std::string>{"Plain  | 12pt #000000", "Bold | bold 12pt #000000",
                                        "Italic | italic 12pt #000000", "Under | underline 12pt #000000",
                                        "Struck | strike 12pt #000000", "Big | 18pt #ff0000"}));

    EXPECT_EQ(odf.namedStyle(odf.paragraphs[1].style).toStdString(), "Heading");
    EXPECT_EQ(align(1), "center");
    // Neither 18pt nor the grey may appear, and only the second run is bold.
    EXPECT_EQ(runs(1), (std::vector<std::string>{"plain in heading | 12pt #000000",
                                                 "bold in heading | bold 12pt #000000"}))
        << "the style's words must not leak into the runs";

    ASSERT_EQ(odf.paragraphs[2].frames.size(), 1u);
    // 60 / 72 is 0.8333 inches; the tolerance allows for rounding during conversion.
    EXPECT_NEAR(odf.paragraphs[2].frames[0].width, 60 / 72.0, 0.005);
    EXPECT_NEAR(odf.paragraphs[2].frames[0].height, 30 / 72.0, 0.005);
    EXPECT_EQ(align(2), "end");

    EXPECT_EQ(odf.namedStyle(odf.paragraphs[3].style).toStdString(), "Standard");
    ASSERT_EQ(odf.paragraphs[4].frames.size(), 1u);
    // 40 / 72 is 0.5556 inches and 20 / 72 is 0.2778.
    EXPECT_NEAR(odf.paragraphs[4].frames[0].width, 40 / 72.0, 0.005);
    EXPECT_NEAR(odf.paragraphs[4].frames[0].height, 20 / 72.0, 0.005);
    EXPECT_EQ(align(4), "center");
    EXPECT_TRUE(odf.paragraphs[5].runs.empty());
}
