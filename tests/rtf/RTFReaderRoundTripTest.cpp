// This project's own RTF read back: paragraphs and runs given to the writer come out of the
// reader as the same text, character attributes, paragraph attributes, pictures and styles.
#include "platform/Picture.h"
#include "rtf/RTFParagraphStyle.h"
#include "rtf/RTFReader.h"
#include "rtf/RTFUtilities.h"
#include "rtf/RTFWriter.h"

#include <gtest/gtest.h>

namespace {

// One stretch of text in a single state, or a picture. When picture is set, write() and describe()
// use nothing else of the run.
struct Run {
    // Declared because the QString constructor below suppresses the implicit default one, which
    // the picture runs and read() need.
    Run() = default;
    explicit Run(const QString& t) : text(t) {}
    QString text;
    QString font = QStringLiteral("Arial");
    int size = 12;
    bool bold = false, italic = false, underline = false, strike = false;
    // Only the sign matters to write(): above zero is superscript, below zero subscript, zero
    // normal text.
    int script = 0;
    bool coloured = false;
    Color colour;
    std::shared_ptr<Picture> picture;
};

// Lengths are in inches and spacing in lines. The struct has to stay an aggregate, and its field
// order matters: read() fills it by position with a braced list when it compares two runs.
struct Paragraph {
    int alignment = 0;
    double left = 0, right = 0, first = 0, before = 0, after = 0, spacing = 0;
    bool pageBreak = false;
    std::vector<double> tabs;
    std::vector<Run> runs;
};

// One line per paragraph and run, in the reader's terms (twips, points), for comparing.
QString describe(const std::vector<Paragraph>& paragraphs) {
    QStringList lines;
    for (const Paragraph& p : paragraphs) {
        QStringList tabs;
        for (double t : p.tabs)
            tabs << QString::number(RTFUtilities::inchesToTWIPS(t));
        // Both sides pass through the same conversion to twips before they are compared, so a
        // length such as 1/6 inch (240 twips) isn't compared as a raw double.
        lines << QStringLiteral("paragraph al=%1 li=%2 ri=%3 fi=%4 sb=%5 sa=%6 sl=%7 pb=%8 tx=%9")
                     .arg(p.alignment)
                     .arg(RTFUtilities::inchesToTWIPS(p.left))
                     .arg(RTFUtilities::inchesToTWIPS(p.right))
                     .arg(RTFUtilities::inchesToTWIPS(p.first))
                     .arg(RTFUtilities::inchesToTWIPS(p.before))
                     .arg(RTFUtilities::inchesToTWIPS(p.after))
                     .arg(RTFUtilities::lineSpacingToTWIPS(p.spacing))
                     .arg(p.pageBreak)
                     .arg(tabs.join(','));
        for (const Run& r : p.runs) {
            if (r.picture) {
                // Only the size is compared here; the pixels have a test of their own.
                lines << QStringLiteral("  picture %1x%2").arg(r.picture->width()).arg(r.picture->height());
                continue;
            }
            lines << QStringLiteral("  \"%1\" %2 %3 b%4 i%5 u%6 s%7 script%8 %9")
                         .arg(r.text, r.font)
                         .arg(r.size)
                         .arg(r.bold)
                         .arg(r.italic)
                         .arg(r.underline)
                         .arg(r.strike)
                         .arg(r.script)
                         .arg(r.coloured ? QStringLiteral("%1,%2,%3").arg(r.colour.red).arg(r.colour.green).arg(r.colour.blue)
                                         : QStringLiteral("-"));
        }
    }
    return lines.join('\n');
}

// Opens each paragraph before setting its attributes and adding its runs, then returns the
// finished RTF. Styles have to be added to the writer before this call, as getRTF() runs at its
// end.
QString write(const std::vector<Paragraph>& paragraphs, RTFWriter& writer) {
    for (const Paragraph& p : paragraphs) {
        writer.newParagraph();
        writer.setAlignment(p.alignment);
        writer.setLeftMargin(p.left);
        writer.setRightMargin(p.right);
        writer.setFirstIndent(p.first);
        writer.setBeforeSpace(p.before);
        writer.setAfterSpace(p.after);
        writer.setLineSpacing(p.spacing);
        if (p.pageBreak)
            writer.setPageBreak();
        for (double t : p.tabs)
            writer.addTabStop(t);
        for (const Run& r : p.runs) {
            // A group per run keeps its attributes from leaking into the next one, since RTF
            // restores the character state at the closing brace.
            writer.startGroup();
            if (r.picture) {
                writer.setPicture(RTFUtilities::convertPNG(r.picture));
                writer.endGroup();
                continue;
            }
            writer.setFont(r.font);
            // The superscript and subscript calls take the size themselves, so setFontSize() is
            // called only for normal text.
            if (r.script > 0)
                writer.setSuperscript(r.size);
            else if (r.script < 0)
                writer.setSubscript(r.size);
            else
                writer.setFontSize(r.size);
            if (r.bold)
                writer.setBold();
            if (r.italic)
                writer.setItalic();
            if (r.underline)
                writer.setUnderline();
            if (r.strike)
                writer.setStrikeThrough();
            if (r.coloured)
                writer.setForegroundColor(r.colour);
            writer.setText(toText(r.text));
            writer.endGroup();
        }
    }
    return writer.getRTF();
}

// Paragraphs as the reader's events describe them; adjacent text in one state is one run.
std::vector<Paragraph> read(const QByteArray& rtf) {
    RTFReader reader(false);
    std::vector<Paragraph> paragraphs;
    Paragraph current;
    // Copies the reader's state while the event is being handled, because later control words
    // change it.
    auto addText = [&](const QString& text) {
        const RTFStyleAttributes& s = reader.getCurrentStyle();
        Run r;
        r.text = text;
        r.font = s.font.font;
        r.size = s.fontSize;
        r.bold = s.bold;
        r.italic = s.italic;
        r.underline = s.underline;
        r.strike = s.strikeThrough;
        r.script = s.scriptLevel;
        r.coloured = s.useForegroundColor;
        r.colour = s.textColor;
        // The reader may deliver one written run in several pieces, for instance where a brace
        // arrives as an escaped character, so equal neighbours are joined. A picture in between
        // keeps the text on its two sides apart.
        if (!current.runs.empty() && !current.runs.back().picture) {
            Run& last = current.runs.back();
            Run probe = r;
            // With the text made equal, the two descriptions can differ only in attributes.
            probe.text = last.text;
            if (describe({Paragraph{0, 0, 0, 0, 0, 0, 0, false, {}, {probe}}})
                == describe({Paragraph{0, 0, 0, 0, 0, 0, 0, false, {}, {last}}})) {
                last.text += text;
                return;
            }
        }
        current.runs.push_back(r);
    };
    // Turns the reader's twips back into the units of Paragraph: 720 / 1440.0 is 0.5 inch, and a
    // line spacing of 360 / 240.0 is 1.5 lines. The divisors are doubles so that no fraction is
    // lost.
    auto close = [&]() {
        const RTFParagraphAttributes& a = reader.getCurrentParagraphAttributes();
        // A paragraph that states no alignment has to equal one written with the default, 0.
        current.alignment = a.alignment == RTFUtilities::RTFAlignment::NoAlignment ? 0 : static_cast<int>(a.alignment);
        current.left = a.leftMargin / 1440.0;
        current.right = a.rightMargin / 1440.0;
        current.first = a.firstIndent / 1440.0;
        current.before = a.beforeSpace / 1440.0;
        current.after = a.afterspace / 1440.0;
        current.spacing = a.lineSpacing / 240.0;
        current.pageBreak = a.pageBreak;
        for (int t : a.tabStops)
            current.tabs.push_back(t / 1440.0);
        paragraphs.push_back(current);
        // Starts the next paragraph empty; otherwise the runs and tab stops would pile up from one
        // paragraph to the next.
        current = Paragraph();
    };
    reader.TextSegment = [&](const QString& t) {
        // While the picture flag is set, the segment is picture data and not text of the
        // paragraph.
        if (!reader.getPictureFlag())
            addText(t);
    };
    reader.EscapedCharacter = addText;
    reader.AddPicture = [&](std::shared_ptr<Picture> p) {
        Run r;
        r.picture = p;
        current.runs.push_back(r);
    };
    reader.NewParagraph = close;
    reader.EndOfParsing = [&](RTFDocumentAttributes&) {
        // Text after the last paragraph mark gets no NewParagraph event and is closed here.
        // Without the check, a document ending in such a mark would gain an empty paragraph.
        if (!current.runs.empty())
            close();
    };
    reader.parse(rtf);
    return paragraphs;
}

// Three paragraphs that together use the attributes of Run and Paragraph. Neighbouring text runs
// must differ in some attribute or have a picture between them, because read() would otherwise
// join them and the comparison would fail.
std::vector<Paragraph> sample() {
    auto picture = std::make_shared<Picture>(3, 2);
    picture->setPixel(0, 0, Color(10, 200, 30));
    // Braces, backslash and tab have a meaning of their own in RTF, so they come back only if the
    // writer escapes them.
    Run plain{QStringLiteral("Plain {braces} \\ back\tslash ")};
    Run bold{QStringLiteral("bold ")};
    bold.bold = true;
    Run italicRed{QStringLiteral("italic red ")};
    italicRed.italic = true;
    italicRed.coloured = true;
    italicRed.colour = Color(200, 0, 0);
    Run times{QStringLiteral("Times 20 under struck ")};
    times.font = QStringLiteral("Times New Roman");
    times.size = 20;
    times.underline = true;
    times.strike = true;
    // Mixes Latin-1 letters, characters outside Latin-1 and an emoji that takes two UTF-16 units.
    Run accents{QString::fromUtf8("café ’quoted’ ümlaut 😀 Ω")};
    Run super{QStringLiteral("sup")};
    super.script = 1;
    Run sub{QStringLiteral("sub")};
    sub.script = -1;
    Run pic;
    pic.picture = picture;
    Paragraph first;
    first.runs = {plain, bold, italicRed, times};
    Paragraph second;
    second.alignment = 1;
    second.left = 0.5;
    // Negative for a hanging first line: -0.25 inch is -360 twips.
    second.first = -0.25;
    second.before = 1.0 / 6;
    second.spacing = 1.5;
    second.tabs = {0.5, 1.5};
    second.runs = {accents, super, sub};
    Paragraph third;
    third.alignment = 2;
    third.right = 1;
    third.after = 0.25;
    third.pageBreak = true;
    third.runs = {Run{QStringLiteral("before ")}, pic, Run{QStringLiteral(" after")}};
    return {first, second, third};
}

TEST(RTFReaderRoundTrip, WriterOutputReadsBack) {
    const std::vector<Paragraph> written = sample();
    RTFWriter writer;
    auto heading = std::make_shared<RTFParagraphStyle>(QStringLiteral("Heading"));
    heading->setBold(true);
    heading->setAlignment(2);
    heading->setFontSize(16);
    writer.addParagraphStyle(heading);
    const QString rtf = write(written, writer);
    // Every run group states its colour, so a run without one reads back black.
    std::vector<Paragraph> expected = written;
    for (auto& p : expected)
        for (auto& r : p.runs)
            if (!r.picture && !r.coloured) {
                r.coloured = true;
                r.colour = Color(0, 0, 0);
            }
    // toLatin1() can't hold the curly quotes, the emoji or the omega, so the texts match only if
    // the writer has put these out as escapes.
    EXPECT_EQ(describe(expected).toStdString(), describe(read(rtf.toLatin1())).toStdString()) << rtf.toStdString();

    // read() keeps its reader to itself, so the style table needs a second parse.
    RTFReader reader(false);
    reader.parse(rtf);
    const auto styles = reader.getParagraphStyles();
    // An assertion that ends the test, as styles[0] below must not be read from an empty list.
    ASSERT_EQ(1u, styles.size());
    EXPECT_EQ(QStringLiteral("Heading"), styles[0]->getStyleName());
    EXPECT_TRUE(styles[0]->getBold());
    EXPECT_EQ(2, styles[0]->getAlignment());
    EXPECT_EQ(16, styles[0]->getFontSize());
}

TEST(RTFReaderRoundTrip, PictureComesBackPixelForPixel) {
    const std::vector<Paragraph> written = sample();
    RTFWriter writer;
    const QString rtf = write(written, writer);
    const std::vector<Paragraph> back = read(rtf.toLatin1());
    // The three assertions stop the test before an index or a null picture is used. Run 1 of the
    // third paragraph is the picture, between "before " and " after".
    ASSERT_EQ(3u, back.size());
    ASSERT_EQ(3u, back[2].runs.size());
    ASSERT_TRUE(back[2].runs[1].picture);
    EXPECT_EQ(Color(10, 200, 30), back[2].runs[1].picture->pixel(0, 0));
    // The last pixel of the 3x2 picture was left unset, so white here shows that the far corner
    // came back too and not only the first pixel.
    EXPECT_EQ(Color::white(), back[2].runs[1].picture->pixel(2, 1));
}

} // namespace
