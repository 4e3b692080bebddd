/*
 * Turns the callbacks of an RTFReader into text lines that can be compared with stored ones. Trace
 * sets a lambda for each event it records, and the lambda reads the reader's state right then,
 * because that state changes as parsing goes on. The free functions format this state, mostly
 * leaving out values at their default, so a short line means little was set. When parsing ends,
 * Trace adds the reader's dump and its style records. The order is fixed: make the reader, attach
 * the Trace, parse, then take the text. Any change of format here changes the traces it is
 * compared with.
 */
#pragma once
// A recording sink for the RTF reader's events: one readable line per event, with the
// character state at text events and the paragraph state at paragraph ends, the page setup,
// tables and style records at the end. Golden traces in tests/data/rtf/reader are these lines.
#include "platform/Picture.h"
#include "rtf/RTFCharacterStyle.h"
#include "rtf/RTFParagraphStyle.h"
#include "rtf/RTFReader.h"
#include "rtf/RTFUtilities.h"

#include <QString>
#include <QStringList>

namespace rtftrace {

// Keeps an event on one line by escaping control characters: a line feed comes out as \x0a. The
// limit counts characters of the source, before escaping; a text of 100 with the limit at 80 shows
// 80 and then "... (100 characters)".
inline QString quoted(const QString& text, qsizetype limit = 80) {
    QString out = QStringLiteral("\"");
    const QString shown = text.size() > limit ? text.left(limit) : text;
    for (QChar c : shown) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c.unicode() < 32 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    out += QLatin1Char('"');
    if (text.size() > limit)
        out += QStringLiteral("... (%1 characters)").arg(text.size());
    return out;
}

inline QString colour(const Color& c) { return QStringLiteral("%1,%2,%3").arg(c.red).arg(c.green).arg(c.blue); }

// Ten significant digits without trailing zeros: 720.0 prints as 720, and the noise in the last
// digits of a double stays out of the trace.
inline QString number(double v) { return QString::number(v, 'g', 10); }

// Lists just what differs from the initial state, in a fixed order: bold text of size 12 with no
// font set gives "[fs=12 b]".
inline QString characterState(const RTFStyleAttributes& s) {
    QStringList f;
    // Character set 0 counts as set; only a negative number means there is none.
    if (!s.font.font.isEmpty() || s.font.characterSet >= 0)
        f << QStringLiteral("f=%1/%2").arg(s.font.font).arg(s.font.characterSet);
    if (s.fontSize != 0)
        f << QStringLiteral("fs=%1").arg(s.fontSize);
    if (s.bold)
        f << QStringLiteral("b");
    if (s.italic)
        f << QStringLiteral("i");
    if (s.underline)
        f << QStringLiteral("ul");
    if (s.strikeThrough)
        f << QStringLiteral("strike");
    if (s.scriptLevel != 0)
        f << QStringLiteral("script=%1").arg(s.scriptLevel);
    if (s.useForegroundColor)
        f << QStringLiteral("cf=") + colour(s.textColor);
    if (s.useBackgroundColor)
        f << QStringLiteral("cb=") + colour(s.backgroundColor);
    if (s.characterStyle != 0)
        f << QStringLiteral("cs=%1").arg(s.characterStyle);
    if (s.unicodeSkipCount != 1)
        f << QStringLiteral("uc=%1").arg(s.unicodeSkipCount);
    return QStringLiteral("[") + f.join(QLatin1Char(' ')) + QStringLiteral("]");
}

// The alignment is printed in any case and the rest only when set, so an untouched paragraph still
// shows its "al=" entry. Lengths stay in the reader's own unit: a left margin of 720 twips reads
// "li=720".
inline QString paragraphState(const RTFParagraphAttributes& p) {
    QStringList f;
    f << QStringLiteral("al=%1").arg(static_cast<int>(p.alignment));
    auto length = [&f](const char* name, double v) {
        if (v != 0)
            f << QStringLiteral("%1=%2").arg(QLatin1String(name), number(v));
    };
    length("li", p.leftMargin);
    length("ri", p.rightMargin);
    length("fi", p.firstIndent);
    length("sb", p.beforeSpace);
    length("sa", p.afterspace);
    length("sl", p.lineSpacing);
    if (p.backgroundColor != Color::white())
        f << QStringLiteral("bg=") + colour(p.backgroundColor);
    if (p.pageBreak)
        f << QStringLiteral("pagebreak");
    if (!p.tabStops.empty()) {
        QStringList stops;
        for (int t : p.tabStops)
            stops << QString::number(t);
        f << QStringLiteral("tx=") + stops.join(QLatin1Char(','));
    }
    return QStringLiteral("{") + f.join(QLatin1Char(' ')) + QStringLiteral("}");
}

// Goes by whether a style defines an attribute, not by its value: "b=0" is a style that turns bold
// off, while no "b" at all means that the style says nothing about it.
inline QString characterRecord(const RTFCharacterStyle& s) {
    QStringList f;
    if (s.isFontNameDefined())
        f << QStringLiteral("font=") + s.getFontName();
    if (s.isFontSizeDefined())
        f << QStringLiteral("fs=%1").arg(s.getFontSize());
    if (s.isBoldDefined())
        f << QStringLiteral("b=%1").arg(s.getBold());
    if (s.isItalicDefined())
        f << QStringLiteral("i=%1").arg(s.getItalic());
    if (s.isUnderlineDefined())
        f << QStringLiteral("ul=%1").arg(s.getUnderline());
    if (s.isStrikeThroughDefined())
        f << QStringLiteral("strike=%1").arg(s.getStrikeThrough());
    if (s.isScriptLevelDefined())
        f << QStringLiteral("script=%1").arg(s.getScriptLevel());
    if (s.isTextColorDefined())
        f << QStringLiteral("cf=") + colour(s.getTextColor());
    if (s.isBackgroundColorDefined())
        f << QStringLiteral("cb=") + colour(s.getBackgroundColor());
    return f.join(QLatin1Char(' '));
}

inline QString paragraphRecord(const RTFParagraphStyle& s) {
    QStringList f;
    if (s.isAlignmentDefined())
        f << QStringLiteral("al=%1").arg(s.getAlignment());
    if (s.isFirstIndentDefined())
        f << QStringLiteral("fi=") + number(s.getFirstIndent());
    if (s.isBeforeSpaceDefined())
        f << QStringLiteral("sb=") + number(s.getBeforeSpace());
    if (s.isAfterSpaceDefined())
        f << QStringLiteral("sa=") + number(s.getAfterSpace());
    if (s.isLeftMarginDefined())
        f << QStringLiteral("li=") + number(s.getLeftMargin());
    if (s.isRightMarginDefined())
        f << QStringLiteral("ri=") + number(s.getRightMargin());
    if (s.isLineSpacingDefined())
        f << QStringLiteral("sl=") + number(s.getLineSpacing());
    // A paragraph style carries character attributes as well, so the same object goes through
    // characterRecord().
    const QString chars = characterRecord(s);
    // Joining an empty string would leave a stray blank at the end of the line.
    if (!chars.isEmpty())
        f << chars;
    return f.join(QLatin1Char(' '));
}

// Records every event of the reader it is made for; the reader must outlive it.
class Trace {
public:
    // Replaces the handlers already set on these events. The lambdas hold this object's address,
    // so the Trace must neither be moved nor destroyed while the reader can still raise events; a
    // copy would get no events, as they still go to the first object.
    explicit Trace(RTFReader& reader) : reader_(reader) {
        RTFReader& r = reader;
        r.StartOfParsing = [this] { add(QStringLiteral("start")); };
        r.CommandSegment = [this](const QString& c, const QString& p) {
            // Both values go into one arg() call: in a chain, a "%2" inside the first value would
            // be taken for a placeholder.
            add(QStringLiteral("word %1 %2").arg(c, quoted(p)));
        };
        r.TextSegment = [this](const QString& t) {
            // Picture data can be very long, so 16 characters are shown, and the character state
            // is left out because it says nothing about a picture.
            if (reader_.getPictureFlag())
                add(QStringLiteral("text(picture) ") + quoted(t, 16));
            else
                add(QStringLiteral("text ") + quoted(t) + QLatin1Char(' ') + characterState(reader_.getCurrentStyle()));
        };
        r.EscapedCharacter = [this](const QString& t) {
            add(QStringLiteral("escaped ") + quoted(t) + QLatin1Char(' ') + characterState(reader_.getCurrentStyle()));
        };
        r.NewParagraph = [this] {
            add(QStringLiteral("par ") + paragraphState(reader_.getCurrentParagraphAttributes()) + QLatin1Char(' ')
                + characterState(reader_.getCurrentStyle()));
        };
        r.GroupStart = [this] { add(QStringLiteral("{ level %1").arg(reader_.getStackLevel())); };
        r.GroupEnd = [this] { add(QStringLiteral("} level %1").arg(reader_.getStackLevel())); };
        r.HyphenationPoint = [this] { add(QStringLiteral("hyphenation point")); };
        r.NonbreakingHyphen = [this] { add(QStringLiteral("nonbreaking hyphen")); };
        r.NonbreakingSpace = [this] { add(QStringLiteral("nonbreaking space")); };
        r.InfoGroupSegment = [this](const QByteArray& g) { add(QStringLiteral("info ") + quoted(QString::fromLatin1(g))); };
        r.SkippedGroup = [this](const QByteArray& g) { add(QStringLiteral("skipped ") + quoted(QString::fromLatin1(g))); };
        r.AddPicture = [this](std::shared_ptr<Picture> p) {
            // One pixel is enough to tell many wrongly decoded pictures apart without listing the
            // whole image.
            const Color c = p->pixel(0, 0);
            add(QStringLiteral("picture %1x%2 goal=%3x%4 pixel0=%5")
                    .arg(p->width())
                    .arg(p->height())
                    .arg(reader_.getPictureGoalWidth())
                    .arg(reader_.getPictureGoalHeight())
                    .arg(colour(c)));
        };
        r.EndOfParsing = [this](RTFDocumentAttributes& d) {
            add(QStringLiteral("end margins=%1,%2,%3,%4 paper=%5x%6 level=%7")
                    .arg(d.leftMargin)
                    .arg(d.rightMargin)
                    .arg(d.topMargin)
                    .arg(d.bottomMargin)
                    .arg(d.pageWidth)
                    .arg(d.pageHeight)
                    .arg(reader_.getStackLevel()));
            // The dump is split so that lines holds single lines throughout, as events() expects.
            for (const QString& line : reader_.dump().split(QLatin1Char('\n')))
                lines << line;
            for (const auto& s : reader_.getParagraphStyles())
                lines << QStringLiteral("paragraph style %1 %2: %3")
                             .arg(s->getStyleNumber())
                             .arg(quoted(s->getStyleName()), paragraphRecord(*s));
            for (const auto& s : reader_.getCharacterStyles())
                lines << QStringLiteral("character style %1 %2: %3")
                             .arg(s->getStyleNumber())
                             .arg(quoted(s->getStyleName()), characterRecord(*s));
        };
    }

    // Ends with a line feed, as a text file does.
    QString text() const { return lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }
    // Only the event lines, without the tables after the end.
    QStringList events() const {
        QStringList out;
        for (const QString& l : lines) {
            out << l;
            // No other event line starts with "end ", and texts stand behind a fixed word, so
            // document content can't stop the loop early. The end line itself is included; if
            // parsing raised no end event, all lines are returned.
            if (l.startsWith(QLatin1String("end ")))
                break;
        }
        return out;
    }

    // Filled in the order of the events; events() relies on the dump and style lines coming after
    // the end line.
    QStringList lines;

private:
    void add(const QString& line) { lines << line; }
    RTFReader& reader_;
};

// The trace of one parse.
inline QString traceOf(const QByteArray& rtf, bool applyStyles = false) {
    RTFReader reader(applyStyles);
    // Attached before parse(), or the events would be lost. Declared after the reader, it is
    // destroyed first, so its reference stays valid for its whole life.
    Trace trace(reader);
    reader.parse(rtf);
    return trace.text();
}

} // namespace rtftrace
