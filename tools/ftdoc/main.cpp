// ftdoc: drives the text engine without a window, for tests, debugging and benchmarks.
//
//   ftdoc xml FILE                                   the document written back as engine XML
//   ftdoc text FILE                                  its plain text, a line per paragraph
//   ftdoc layout FILE [--view page|normal] [--scale S]   the composed document as JSON
//   ftdoc render FILE --page N --out OUT.png [--scale S] page N (from 0) as the page view draws it
//   ftdoc print FILE --out OUT.pdf                   the document printed into a PDF
//   ftdoc rtf FILE                                   the document's RTF export
//   ftdoc play FILE EVENTS [--out OUT.xml] [--png OUT.png] [--size W H]
//                                                    a real control in a real window (on the X
//                                                    display when DISPLAY is set) loads FILE,
//                                                    receives the events of EVENTS (one a line),
//                                                    then writes its XML and its display. Lines:
//       view page|normal|edit|single   zoom S   resize W H   scroll X Y   wait MS
//       type TEXT (\t, \n escapes)   key NAME [ctrl] [shift] [alt]
//       click X Y [shift] [ctrl] [count N]   drag X1 Y1 X2 Y2 [shift]   rightclick X Y
//       command NAME [ARG]: undo, redo, bold, italic, underline, strikethrough, font NAME, size N,
//           color R G B, align left|center|right, cut, copy, paste, clear, selectall
//       paste-text TEXT (\t, \n escapes)   paste-xml FILE   (onto the clipboard, then Paste)
//       undo-names (the Edit menu's Undo and Redo captions on stderr)
//       command find TEXT            selects the next occurrence after the selection or caret
//       command replace TEXT WITH    the next occurrence from the selection or caret typed over
//       command replaceall TEXT WITH every occurrence replaced; "N replaced" on stderr
//       command print OUT.pdf [FROM TO]  printed through the control (pages from 1)
//   TEXT and WITH are one word each or in double quotes; \t, \n, \" and \\ escapes.
//
// Every command opens the document through the control's own opening (default tab stops,
// default font and size) and zooms through the control's own scale change.
//
// FILE is engine XML, or an ".rtf" or ".txt" file imported as the program's Import imports it.
// FILE is untrusted: it goes through the loader's own checks. A file that cannot be read or
// loaded gives one line on stderr and exit status 1; wrong arguments give status 2.
#include "platform/Clipboard.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/Text.h"
#include "platform/TextCodec.h"
#include "platform/XmlDocument.h"
#include "textengine/control/FormattedText.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTPage.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 10.0;

const char* const kUsage =
    "usage: ftdoc xml FILE\n"
    "       ftdoc text FILE\n"
    "       ftdoc layout FILE [--view page|normal] [--scale S]\n"
    "       ftdoc render FILE --page N --out OUT.png [--scale S]\n"
    "       ftdoc print FILE --out OUT.pdf\n"
    "       ftdoc rtf FILE\n"
    "       ftdoc play FILE EVENTS [--out OUT.xml] [--png OUT.png] [--size W H]\n"
    "pages count from 0; S from 0.1 to 10\n";

// A failure the user is told about in one line.
struct Failure {
    int status;
    QString message;
};

struct Options {
    QString command;
    QString file;
    QString view = QStringLiteral("page");
    QString out;
    double scale = 1.0;
    std::optional<int> page;
};

void printLine(std::FILE* stream, const QString& line) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

void writeOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

Failure usage(const QString& why) { return {kExitUsage, why}; }

Options parseArguments(const QStringList& args) {
    if (args.size() < 2)
        throw usage(QStringLiteral("a command and a file are needed"));
    Options o;
    o.command = args[0];
    static const QStringList commands = {QStringLiteral("xml"), QStringLiteral("text"), QStringLiteral("layout"),
                                         QStringLiteral("render"), QStringLiteral("print"),
                                         QStringLiteral("rtf")};
    if (!commands.contains(o.command))
        throw usage(QStringLiteral("unknown command \"%1\"").arg(o.command));
    o.file = args[1];

    // Which options each command takes.
    const bool takesView = o.command == QLatin1String("layout");
    const bool takesScale = takesView || o.command == QLatin1String("render");
    const bool takesPage = o.command == QLatin1String("render");
    const bool takesOut = takesPage || o.command == QLatin1String("print");

    for (qsizetype i = 2; i < args.size(); i += 2) {
        const QString& name = args[i];
        const bool known = (name == QLatin1String("--view") && takesView) ||
                           (name == QLatin1String("--scale") && takesScale) ||
                           (name == QLatin1String("--page") && takesPage) ||
                           (name == QLatin1String("--out") && takesOut);
        if (!known)
            throw usage(QStringLiteral("\"%1\" is not an option of %2").arg(name, o.command));
        if (i + 1 >= args.size())
            throw usage(QStringLiteral("%1 needs a value").arg(name));
        const QString& value = args[i + 1];
        bool ok = false;
        if (name == QLatin1String("--view")) {
            if (value != QLatin1String("page") && value != QLatin1String("normal"))
                throw usage(QStringLiteral("--view is page or normal, not \"%1\"").arg(value));
            o.view = value;
        } else if (name == QLatin1String("--scale")) {
            o.scale = value.toDouble(&ok);
            if (!ok || !(o.scale >= kMinScale && o.scale <= kMaxScale))
                throw usage(QStringLiteral("--scale is a number from 0.1 to 10, not \"%1\"").arg(value));
        } else if (name == QLatin1String("--page")) {
            o.page = value.toInt(&ok);
            if (!ok || *o.page < 0)
                throw usage(QStringLiteral("--page is a page number from 0, not \"%1\"").arg(value));
        } else {
            o.out = value;
        }
    }
    if (takesPage && !o.page)
        throw usage(QStringLiteral("render needs --page"));
    if (takesOut && o.out.isEmpty())
        throw usage(QStringLiteral("%1 needs --out").arg(o.command));
    return o;
}

// Reads the file into the control's document through the engine's own loader; an ".rtf" or
// ".txt" file is imported as the program's Import does.
void load(FormattedText& control, const QString& path) {
    FTDocument& doc = *control.getDoc();
    const QFileInfo info(path);
    if (!info.exists())
        throw Failure{kExitFailure, QStringLiteral("%1: no such file").arg(path)};
    if (!info.isFile())
        throw Failure{kExitFailure, QStringLiteral("%1: not a file").arg(path)};
    if (info.size() > kDefaultMaxXmlSize)
        throw Failure{kExitFailure, QStringLiteral("%1: larger than %2 MB").arg(path).arg(kDefaultMaxXmlSize >> 20)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure{kExitFailure, QStringLiteral("%1: %2").arg(path, file.errorString())};
    const QByteArray data = file.readAll();
    const QString extension = info.suffix().toLower();
    try {
        if (extension == QLatin1String("rtf") || extension == QLatin1String("txt"))
            control.importContent(data, extension);
        else if (isValidUtf8(data))
            doc.setXMLData(data);  // decoded as it is read, not held twice
        else
            doc.setXML(decodeUnknownText(data));
    } catch (const XmlException& e) {
        const QString where =
            e.line() > 0 ? QStringLiteral("line %1, column %2: ").arg(e.line()).arg(e.column()) : QString();
        throw Failure{kExitFailure, QStringLiteral("%1: %2%3").arg(path, where, e.message())};
    } catch (const RuntimeException& e) {
        throw Failure{kExitFailure, QStringLiteral("%1: %2: %3").arg(path, e.kind(), e.message())};
    }
}

// The control as every command uses it: the design-time settings of the editor's text control,
// opened through its own opening step, so the document gets the default tab stops, font and
// size the program gives it.
void setUpControl(FormattedText& control, int mode) {
    control.setDefaultFont(QStringLiteral("Arial"));
    control.setDefaultFontSize(12);
    control.Mode = mode;
}

// Lays the whole document out in the view at scale through the control's own scale change
// (pictures and caches rebuilt); the control is one page wide and tall.
void compose(FormattedText& control, double scale) {
    FTDocument& doc = *control.getDoc();
    control.setScale(scale, true);
    control.Width = std::max(1, truncateToInt(std::ceil(doc.getPageWidthLength() * scale))) + 2;
    control.Height = std::max(1, truncateToInt(std::ceil(doc.getPageHeightLength() * scale))) + 2;
    control.resize();
    control.updateFull();
}

QString textWithNewlines(const Text& text) {
    QString s = toQString(text);
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// A JSON writer that keeps keys in the order they are written, as the layout's readers
// and people expect them.
class Json {
public:
    Json& beginObject() { return open('{'); }
    Json& endObject() { return close('}'); }
    Json& beginArray(const char* key) {
        this->key(key);
        return open('[');
    }
    Json& endArray() { return close(']'); }
    Json& field(const char* name, double value) {
        key(name);
        separate();
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_.append(buffer, ec == std::errc() ? static_cast<qsizetype>(end - buffer) : 0);
        return *this;
    }
    Json& field(const char* name, int value) { return field(name, static_cast<double>(value)); }
    Json& field(const char* name, const QString& value) {
        key(name);
        QString escaped;
        for (const QChar c : value) {
            const char16_t u = c.unicode();
            if (u == '"' || u == '\\')
                escaped += QLatin1Char('\\');
            if (u < 0x20)
                escaped += QStringLiteral("\\u%1").arg(static_cast<int>(u), 4, 16, QLatin1Char('0'));
            else
                escaped += c;
        }
        separate();
        out_ += '"' + escaped.toUtf8() + '"';
        return *this;
    }
    QByteArray text() const { return out_; }

private:
    Json& open(char bracket) {
        separate();
        out_ += bracket;
        first_ = true;
        return *this;
    }
    Json& close(char bracket) {
        out_ += bracket;
        first_ = false;
        return *this;
    }
    void key(const char* name) {
        separate();
        out_ += '"';
        out_ += name;
        out_ += "\":";
        afterKey_ = true;
    }
    // The comma before a member or element; none before the first, nor after a key.
    void separate() {
        if (afterKey_)
            afterKey_ = false;
        else if (!first_)
            out_ += ',';
        first_ = false;
    }
    QByteArray out_;
    bool first_ = true;
    bool afterKey_ = false;
};

QByteArray layoutJson(FTDocument& doc, bool pageView) {
    Json json;
    json.beginObject().field("view", pageView ? QStringLiteral("page") : QStringLiteral("normal"));
    json.beginArray("pages");
    for (int p = 0; p < doc.getNumberOfPages(); ++p) {
        const std::shared_ptr<FTPage> page = doc.getPage(p);
        if (!page)
            continue;
        json.beginObject().field("index", p).beginArray("slices");
        double stacked = 0; // normal view keeps no compose position: the slices stack
        for (int i = 0; i < page->getParagraphCount(); ++i) {
            const std::shared_ptr<FTParagraphProxy> slice = page->getParagraph(i);
            if (!slice || !slice->getParent())
                continue;
            // The first slice of a page is drawn without its space before.
            const double height = slice->getHeight(i != 0, 1.0);
            const double y = pageView ? slice->getComposePosition() : stacked;
            stacked += height;
            json.beginObject()
                .field("paragraph", slice->getParent()->getAbsoluteIndex())
                .field("firstLine", slice->getLineStart())
                .field("lastLine", slice->getLineEnd())
                .field("y", y)
                .field("height", height)
                .endObject();
        }
        json.endArray().endObject();
    }
    json.endArray().beginArray("paragraphs");
    for (int i = 0; i < doc.getParagraphCount(); ++i) {
        const std::shared_ptr<FTParagraph> paragraph = doc.getParagraph(i);
        if (!paragraph)
            continue;
        const double height = paragraph->getHeight(true, 0, paragraph->getLineCount() - 1, 1.0);
        json.beginObject().field("index", i).field("height", height).beginArray("lines");
        for (int n = 0; n < paragraph->getLineCount(); ++n) {
            const std::shared_ptr<FTLine> line = paragraph->getLine(n);
            if (!line)
                continue;
            json.beginObject()
                .field("offset", line->getLineStart())
                .field("length", line->getLength())
                .field("type", line->getLineType())
                .field("text", toQString(line->getText()))
                .field("height", line->getHeight(1.0))
                .field("width", line->getWidth(1.0))
                .endObject();
        }
        json.endArray().endObject();
    }
    json.endArray().endObject();
    return json.text();
}

void render(FormattedText& control, const Options& o) {
    FTDocument& doc = *control.getDoc();
    compose(control, o.scale);
    const int count = doc.getNumberOfPages();
    if (*o.page >= count)
        throw Failure{kExitFailure, QStringLiteral("%1: page %2 is past the last page (%3 pages, counted from 0)")
                                        .arg(o.file)
                                        .arg(*o.page)
                                        .arg(count)};
    // The page is drawn at the display scale and copied onto the view at the zoom.
    const qint64 width = truncateToInt(std::floor(doc.getPageWidthLength() * control.getScale()));
    const qint64 height = truncateToInt(std::floor(doc.getPageHeightLength() * control.getScale()));
    if (!Picture::isAcceptableSize(width, height))
        throw Failure{kExitFailure, QStringLiteral("%1: a %2 x %3 pixel page is too large to render")
                                        .arg(o.file)
                                        .arg(width)
                                        .arg(height)};
    Picture picture(static_cast<int>(width), static_cast<int>(height));
    {
        std::unique_ptr<Graphics> graphics = picture.graphics();
        control.setDisplayMoved(false); // the page alone, without the view's page shadow
        if (const std::shared_ptr<FTPage> page = doc.getPage(*o.page))
            page->drawPageViewMode(*graphics, doc, 0, 0, nullptr, false, 1.0);
    }
    QFile out(o.out);
    if (!out.open(QIODevice::WriteOnly) || out.write(picture.toPNG()) < 0 || !out.flush())
        throw Failure{kExitFailure, QStringLiteral("%1: %2").arg(o.out, out.errorString())};
}

void print(FormattedText& control, const Options& o) {
    FTDocument& doc = *control.getDoc();
    {
        // QPrinter says nothing useful about a file it cannot write.
        QFile probe(o.out);
        if (!probe.open(QIODevice::WriteOnly))
            throw Failure{kExitFailure, QStringLiteral("%1: %2").arg(o.out, probe.errorString())};
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(o.out);
    // The sheet is the document's page with no printer margin: the document's own margins apply.
    const QPageSize size(QSizeF(doc.getPageWidth() * 72.0, doc.getPageHeight() * 72.0), QPageSize::Point,
                         QString(), QPageSize::ExactMatch);
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
    compose(control, 1.0);
    doc.print(printer, 0, doc.getNumberOfPages() - 1);
}

// The RTF that copying the whole script would put on the clipboard.
void rtf(FTDocument& doc) { writeOut(doc.getRTF().toUtf8()); }
void xmlCommand(FTDocument& doc) { writeOut(doc.getXML().toUtf8()); }

void textCommand(FTDocument& doc) { writeOut(textWithNewlines(doc.getText()).toUtf8()); }

void layoutCommand(FormattedText& control, const Options& o) {
    compose(control, o.scale);
    writeOut(layoutJson(*control.getDoc(), control.isPageViewMode()) + '\n');
}

// ---- play ----

struct PlayOptions {
    QString file;
    QString events;
    QString out;
    QString png;
    int width = 640;
    int height = 480;
};

int positiveSide(const QString& value, const char* what) {
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < 1 || n > 10000)
        throw usage(QStringLiteral("%1 is a size from 1 to 10000 pixels, not \"%2\"").arg(QLatin1String(what), value));
    return n;
}

PlayOptions parsePlayArguments(const QStringList& args) {
    if (args.size() < 3)
        throw usage(QStringLiteral("play needs a file and an events file"));
    PlayOptions o;
    o.file = args[1];
    o.events = args[2];
    for (qsizetype i = 3; i < args.size();) {
        const QString& name = args[i];
        if (name == QLatin1String("--out") || name == QLatin1String("--png")) {
            if (i + 1 >= args.size())
                throw usage(QStringLiteral("%1 needs a value").arg(name));
            (name == QLatin1String("--out") ? o.out : o.png) = args[i + 1];
            i += 2;
        } else if (name == QLatin1String("--size")) {
            if (i + 2 >= args.size())
                throw usage(QStringLiteral("--size needs a width and a height"));
            o.width = positiveSide(args[i + 1], "--size");
            o.height = positiveSide(args[i + 2], "--size");
            i += 3;
        } else {
            throw usage(QStringLiteral("\"%1\" is not an option of play").arg(name));
        }
    }
    return o;
}

// One events file, read whole; its lines without line ends.
QStringList readEvents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure{kExitFailure, QStringLiteral("%1: %2").arg(path, file.errorString())};
    if (file.size() > (16 << 20))
        throw Failure{kExitFailure, QStringLiteral("%1: larger than 16 MB").arg(path)};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.split(QLatin1Char('\n'));
}

// The window the control plays in: a host with the canvas filling it and the two scroll bars.
class PlayWindow {
public:
    PlayWindow(FormattedText& control, int width, int height)
        : control(control), hBar(Qt::Horizontal), vBar(Qt::Vertical) {
        host.resize(width, height);
        canvas = new FormattedTextCanvas(control, &host);
        canvas->setGeometry(0, 0, width, height);
        control.GetHorizontalScrollbar = [this] { return &hBar; };
        control.GetVerticalScrollbar = [this] { return &vBar; };
    }
    void show() {
        host.show();
        (void)QTest::qWaitForWindowExposed(&host);
        host.activateWindow();
        canvas->setFocus();
        QApplication::processEvents();
    }
    void resize(int width, int height) {
        host.resize(width, height);
        canvas->setGeometry(0, 0, width, height);
        QApplication::processEvents();
    }
    QImage grab() {
        QApplication::processEvents();
        return canvas->grab().toImage();
    }
    QWidget* target() const { return canvas; }

private:
    FormattedText& control;
    // Declared before the host: the host deletes the bars' widgets first, then the bars go.
    FTScrollbar hBar;
    FTScrollbar vBar;
    QWidget host;
    FormattedTextCanvas* canvas; // owned by host
};

// Numbers of an event line: exactly count fields after the name, each a number.
std::vector<double> eventNumbers(const QStringList& fields, int count, int lineNumber) {
    if (fields.size() != count + 1)
        throw usage(QStringLiteral("events line %1: \"%2\" takes %3 number(s)").arg(lineNumber).arg(fields[0]).arg(count));
    std::vector<double> numbers;
    for (int i = 1; i <= count; ++i) {
        bool ok = false;
        const double v = fields[i].toDouble(&ok);
        if (!ok || !std::isfinite(v))
            throw usage(QStringLiteral("events line %1: \"%2\" is not a number").arg(lineNumber).arg(fields[i]));
        numbers.push_back(v);
    }
    return numbers;
}

// "\t" and "\n" in typed text; "\\" a backslash.
QString unescape(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text[++i];
            out += next == QLatin1Char('t') ? QChar('\t') : next == QLatin1Char('n') ? QChar('\n') : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Types one character as a key press with its text.
void typeCharacter(QWidget* target, QChar c) {
    if (c == QLatin1Char('\n')) {
        QTest::keyClick(target, Qt::Key_Return);
    } else if (c == QLatin1Char('\t')) {
        QTest::keyClick(target, Qt::Key_Tab);
    } else {
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(key), QString(c),
                            c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

// The named keys of the key event; one character names itself.
std::optional<Qt::Key> namedKey(const QString& name) {
    static const std::pair<const char*, Qt::Key> names[] = {
        {"Left", Qt::Key_Left},         {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},         {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
        {"PageUp", Qt::Key_PageUp},     {"PageDown", Qt::Key_PageDown}, {"Backspace", Qt::Key_Backspace},
        {"Delete", Qt::Key_Delete},     {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter},
        {"Tab", Qt::Key_Tab},           {"Escape", Qt::Key_Escape},
    };
    for (const auto& [n, k] : names) {
        if (name == QLatin1String(n))
            return k;
    }
    if (name.size() == 1)
        return static_cast<Qt::Key>(name[0].toUpper().unicode());
    return std::nullopt;
}

// Modifier words after the fields an event needs; anything else is an error.
Qt::KeyboardModifiers eventModifiers(const QStringList& fields, qsizetype from, int lineNumber,
                                     const QStringList& allowed) {
    Qt::KeyboardModifiers m;
    for (qsizetype i = from; i < fields.size(); ++i) {
        const QString& word = fields[i];
        if (!allowed.contains(word))
            throw usage(QStringLiteral("events line %1: \"%2\" is not a modifier here").arg(lineNumber).arg(word));
        if (word == QLatin1String("ctrl"))
            m |= Qt::ControlModifier;
        else if (word == QLatin1String("shift"))
            m |= Qt::ShiftModifier;
        else if (word == QLatin1String("alt"))
            m |= Qt::AltModifier;
    }
    return m;
}

int coordinate(const QString& field, int lineNumber) {
    bool ok = false;
    const int v = field.toInt(&ok);
    if (!ok || v < -100000 || v > 100000)
        throw usage(QStringLiteral("events line %1: \"%2\" is not a coordinate").arg(lineNumber).arg(field));
    return v;
}

// The words after "command": blank-separated, a word in double quotes may hold blanks.
QStringList commandWords(const QString& text, int lineNumber) {
    QStringList words;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        QString word;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
                    word += text[i];
                    word += text[i + 1];
                    i += 2;
                } else if (text[i] == QLatin1Char('"')) {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += text[i++];
                }
            }
            if (!closed)
                throw usage(QStringLiteral("events line %1: a quote is not closed").arg(lineNumber));
        } else {
            while (i < text.size() && text[i] != QLatin1Char(' '))
                word += text[i++];
        }
        words.append(unescape(word));
    }
    return words;
}

// Where a search from the user's place starts: the selection's end, else the caret.
FTInsertionOffset searchStart(FTDocument& doc, bool fromSelectionStart) {
    FTInsertionOffset start = FTInsertionOffset::unsetOf(&doc);
    FTInsertionOffset end = FTInsertionOffset::unsetOf(&doc);
    doc.getSelectionRange(start, end);
    if (start.isSet() && end.isSet())
        return fromSelectionStart ? start : end;
    return doc.getInsertionOffset();
}

// Find, replace and print through the control.
void playSearchCommand(FormattedText& control, const QString& line, int lineNumber) {
    const qsizetype at = line.indexOf(QLatin1String("command")) + 7;
    const QStringList words = commandWords(line.mid(at), lineNumber);
    const QString verb = words.value(0);
    FTDocument& doc = *control.getDoc();
    auto needs = [&](qsizetype count, const char* what) {
        if (words.size() != count + 1)
            throw usage(QStringLiteral("events line %1: command %2 takes %3").arg(lineNumber).arg(verb, what));
    };
    if (verb == QLatin1String("find") || verb == QLatin1String("replace")) {
        const bool replacing = verb == QLatin1String("replace");
        needs(replacing ? 2 : 1, replacing ? "TEXT WITH" : "TEXT");
        const FTInsertionOffset from = searchStart(doc, replacing);
        std::optional<FTInsertionOffset> foundStart, foundEnd;
        if (!control.search(words[1], &from, nullptr, foundStart, foundEnd)) {
            printLine(stderr, QStringLiteral("%1: not found").arg(words[1]));
            return;
        }
        doc.selectSegment(*foundStart, *foundEnd);
        if (replacing)
            control.insertText(words[2]);
        else
            control.update(true, true, 0);
        control.scrollToCaret();
    } else if (verb == QLatin1String("replaceall")) {
        needs(2, "TEXT WITH");
        const int count = control.replaceAll(words[1], words[2], nullptr, nullptr);
        printLine(stderr, QStringLiteral("%1 replaced").arg(count));
    } else if (verb == QLatin1String("print")) {
        if (words.size() != 2 && words.size() != 4)
            throw usage(QStringLiteral("events line %1: command print takes OUT.pdf [FROM TO]").arg(lineNumber));
        int from = 1, to = -1;
        if (words.size() == 4) {
            bool ok1 = false, ok2 = false;
            from = words[2].toInt(&ok1);
            to = words[3].toInt(&ok2);
            if (!ok1 || !ok2 || from < 1 || to < from)
                throw usage(QStringLiteral("events line %1: print pages are FROM <= TO, from 1").arg(lineNumber));
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(words[1]);
        const QPageSize size(QSizeF(doc.getPageWidth() * 72.0, doc.getPageHeight() * 72.0), QPageSize::Point,
                             QString(), QPageSize::ExactMatch);
        printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        printer.setFullPage(true);
        // A range goes the print dialog's way: through the printer.
        if (words.size() == 4)
            printer.setFromTo(from, to);
        try {
            control.print(printer, words.size() == 4 ? -1 : 1, -1);
        } catch (const RuntimeException& e) {
            throw Failure{kExitFailure, QStringLiteral("%1: %2").arg(words[1], e.message())};
        }
    } else {
        throw usage(QStringLiteral("events line %1: command is find, replace, replaceall or print").arg(lineNumber));
    }
}

// A formatting or Edit command of the control.
void playControlCommand(FormattedText& control, const QStringList& fields, const QString& line, int lineNumber) {
    const QString command = fields.value(1);
    const auto noArgument = [&] {
        if (fields.size() != 2)
            throw usage(QStringLiteral("events line %1: %2 takes no argument").arg(lineNumber).arg(command));
    };
    if (command == QLatin1String("undo")) {
        noArgument();
        control.editUndoAction();
    } else if (command == QLatin1String("redo")) {
        noArgument();
        control.editRedoAction();
    } else if (command == QLatin1String("bold")) {
        noArgument();
        control.changeBoldStyle();
    } else if (command == QLatin1String("italic")) {
        noArgument();
        control.changeItalicStyle();
    } else if (command == QLatin1String("underline")) {
        noArgument();
        control.changeUnderlineStyle();
    } else if (command == QLatin1String("strikethrough")) {
        noArgument();
        control.changeStrikeThrough();
    } else if (command == QLatin1String("font")) {
        // The name is the rest of the line, blanks included.
        const qsizetype at = line.indexOf(QLatin1String("font")) + 4;
        const QString font = line.mid(at).trimmed();
        if (font.isEmpty())
            throw usage(QStringLiteral("events line %1: font takes a name").arg(lineNumber));
        control.changeFont(font);
    } else if (command == QLatin1String("size")) {
        const std::vector<double> n = eventNumbers(fields.mid(1), 1, lineNumber);
        if (!(n[0] >= 1 && n[0] <= 1000))
            throw usage(QStringLiteral("events line %1: size is from 1 to 1000").arg(lineNumber));
        control.changeSize(truncateToInt(n[0]));
    } else if (command == QLatin1String("color")) {
        const std::vector<double> n = eventNumbers(fields.mid(1), 3, lineNumber);
        for (double v : n)
            if (!(v >= 0 && v <= 255))
                throw usage(QStringLiteral("events line %1: color parts are from 0 to 255").arg(lineNumber));
        control.changeTextColor(Color(truncateToInt(n[0]), truncateToInt(n[1]), truncateToInt(n[2])));
    } else if (command == QLatin1String("align")) {
        const QString where = fields.value(2);
        if (fields.size() != 3)
            throw usage(QStringLiteral("events line %1: align is left, center or right").arg(lineNumber));
        if (where == QLatin1String("left"))
            control.changeLeftAlignment();
        else if (where == QLatin1String("center"))
            control.changeCenterAlignment();
        else if (where == QLatin1String("right"))
            control.changeRightAlignment();
        else
            throw usage(QStringLiteral("events line %1: align is left, center or right").arg(lineNumber));
    } else if (command == QLatin1String("cut")) {
        noArgument();
        control.editCutAction();
    } else if (command == QLatin1String("copy")) {
        noArgument();
        control.editCopyAction();
    } else if (command == QLatin1String("paste")) {
        noArgument();
        control.editPasteAction();
    } else if (command == QLatin1String("clear")) {
        noArgument();
        control.editClearAction();
    } else if (command == QLatin1String("selectall")) {
        noArgument();
        control.selectAll();
    } else if (command == QLatin1String("find") || command == QLatin1String("replace") ||
               command == QLatin1String("replaceall") || command == QLatin1String("print")) {
        playSearchCommand(control, line, lineNumber);
    } else {
        throw usage(QStringLiteral("events line %1: unknown command \"%2\"").arg(lineNumber).arg(command));
    }
}

// Watches a widget's drag hover: whether a drag is over it and where it was last seen.
class DragWatch : public QObject {
public:
    explicit DragWatch(QWidget* target) : target_(target) { target->installEventFilter(this); }
    ~DragWatch() override { target_->removeEventFilter(this); }
    bool dragging = false;
    QPoint last;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            dragging = true;
            last = static_cast<QDropEvent*>(event)->position().toPoint();
        } else if (event->type() == QEvent::DragLeave || event->type() == QEvent::Drop) {
            dragging = false;
        }
        return false;
    }

private:
    QWidget* target_;
};

// A press, eight moves and the release, each from the event loop: a drag of the selection
// runs the platform's own loop from one of the moves, and the later events reach it there.
// While a drag runs, each move waits until the window has seen the drag there.
void playDrag(QWidget* target, QPoint from, QPoint to, Qt::KeyboardModifiers m) {
    constexpr int kSteps = 8;
    constexpr int kTries = 200; // 5 ms each: a second for the drag to catch up with a move
    DragWatch watch(target);
    bool released = false;
    std::function<void(int)> step;
    std::function<void(int, QPoint, int)> settle = [&](int i, QPoint p, int tries) {
        if (watch.dragging && watch.last != p && tries < kTries) {
            QTimer::singleShot(5, target, [&settle, i, p, tries] { settle(i, p, tries + 1); });
            return;
        }
        step(i + 1);
    };
    step = [&](int i) {
        if (i > kSteps) {
            QTest::mouseRelease(target, Qt::LeftButton, m, to);
            released = true;
            return;
        }
        const QPoint p = from + (to - from) * i / kSteps;
        // Queued before the move: it comes from the loop, which is the drag's own once this
        // move starts one.
        QTimer::singleShot(0, target, [&settle, i, p] { settle(i, p, 0); });
        QTest::mouseMove(target, p);
    };
    QTest::mousePress(target, Qt::LeftButton, m, from);
    QTimer::singleShot(0, target, [&step] { step(1); });
    while (!released)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void playEvent(FormattedText& control, PlayWindow& window, const QString& line, int lineNumber) {
    const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.isEmpty())
        return;
    const QString& name = fields[0];
    QWidget* target = window.target();
    if (name == QLatin1String("type")) {
        // The text is the rest of the line after "type ".
        const qsizetype at = line.indexOf(QLatin1String("type")) + 4;
        const QString text = unescape(line.mid(at + 1));
        for (const QChar c : text)
            typeCharacter(target, c);
    } else if (name == QLatin1String("key")) {
        const std::optional<Qt::Key> key = fields.size() >= 2 ? namedKey(fields[1]) : std::nullopt;
        if (!key)
            throw usage(QStringLiteral("events line %1: key needs a key name").arg(lineNumber));
        Qt::KeyboardModifiers m = eventModifiers(fields, 2, lineNumber, {"ctrl", "shift", "alt"});
        if (*key == Qt::Key_Enter)
            m |= Qt::KeypadModifier;
        QString text;
        if (fields[1].size() == 1)
            text = (m & Qt::ShiftModifier) ? fields[1].toUpper() : fields[1];
        QTest::sendKeyEvent(QTest::Click, target, *key, text, m);
    } else if (name == QLatin1String("click")) {
        if (fields.size() < 3)
            throw usage(QStringLiteral("events line %1: click takes X and Y").arg(lineNumber));
        const QPoint p(coordinate(fields[1], lineNumber), coordinate(fields[2], lineNumber));
        int count = 1;
        QStringList rest = fields.mid(3);
        const qsizetype countAt = rest.indexOf(QStringLiteral("count"));
        if (countAt >= 0) {
            bool ok = false;
            count = rest.value(countAt + 1).toInt(&ok);
            if (!ok || count < 1 || count > 4)
                throw usage(QStringLiteral("events line %1: count is from 1 to 4").arg(lineNumber));
            rest.remove(countAt, 2);
        }
        rest.prepend(QString());
        const Qt::KeyboardModifiers m = eventModifiers(rest, 1, lineNumber, {"ctrl", "shift"});
        for (int i = 0; i < count; ++i) {
            // As Qt delivers them: every second press of a quick series is a double click.
            if (i % 2 == 1)
                QTest::mouseDClick(target, Qt::LeftButton, m, p);
            else
                QTest::mousePress(target, Qt::LeftButton, m, p);
            QTest::mouseRelease(target, Qt::LeftButton, m, p);
        }
    } else if (name == QLatin1String("drag")) {
        if (fields.size() < 5)
            throw usage(QStringLiteral("events line %1: drag takes X1 Y1 X2 Y2").arg(lineNumber));
        const QPoint from(coordinate(fields[1], lineNumber), coordinate(fields[2], lineNumber));
        const QPoint to(coordinate(fields[3], lineNumber), coordinate(fields[4], lineNumber));
        const Qt::KeyboardModifiers m = eventModifiers(fields, 5, lineNumber, {"shift"});
        playDrag(target, from, to, m);
    } else if (name == QLatin1String("rightclick")) {
        if (fields.size() != 3)
            throw usage(QStringLiteral("events line %1: rightclick takes X and Y").arg(lineNumber));
        const QPoint p(coordinate(fields[1], lineNumber), coordinate(fields[2], lineNumber));
        QTest::mouseClick(target, Qt::RightButton, Qt::NoModifier, p);
    } else if (name == QLatin1String("undo-names")) {
        // The Edit menu's two captions, one line each.
        printLine(stderr, control.undoMenuText());
        printLine(stderr, control.redoMenuText());
    } else if (name == QLatin1String("view")) {
        const QString view = fields.value(1);
        if (fields.size() != 2)
            throw usage(QStringLiteral("events line %1: view is page, normal, edit or single").arg(lineNumber));
        if (view == QLatin1String("page"))
            control.setPageViewMode();
        else if (view == QLatin1String("normal"))
            control.setNormalViewMode();
        else if (view == QLatin1String("edit"))
            control.setEditViewMode(control.EditViewMargin);
        else if (view == QLatin1String("single"))
            control.setSingleViewMode(control.EditViewMargin);
        else
            throw usage(QStringLiteral("events line %1: view is page, normal, edit or single, not \"%2\"")
                            .arg(lineNumber)
                            .arg(view));
    } else if (name == QLatin1String("zoom")) {
        const double s = eventNumbers(fields, 1, lineNumber)[0];
        if (!(s >= kMinScale && s <= kMaxScale))
            throw usage(QStringLiteral("events line %1: zoom is from 0.1 to 10").arg(lineNumber));
        control.setScale(s, true);
    } else if (name == QLatin1String("resize")) {
        const std::vector<double> n = eventNumbers(fields, 2, lineNumber);
        if (!(n[0] >= 1 && n[0] <= 10000 && n[1] >= 1 && n[1] <= 10000))
            throw usage(QStringLiteral("events line %1: resize takes sizes from 1 to 10000").arg(lineNumber));
        window.resize(truncateToInt(n[0]), truncateToInt(n[1]));
    } else if (name == QLatin1String("scroll")) {
        const std::vector<double> n = eventNumbers(fields, 2, lineNumber);
        control.hScrollTo(clampToInt(n[0]));
        control.vScrollTo(clampToInt(n[1]));
    } else if (name == QLatin1String("command")) {
        playControlCommand(control, fields, line, lineNumber);
    } else if (name == QLatin1String("paste-text")) {
        const qsizetype at = line.indexOf(QLatin1String("paste-text")) + 10;
        Clipboard board;
        board.setText(unescape(line.mid(at + 1)));
        board.Close();
        control.editPasteAction();
    } else if (name == QLatin1String("paste-xml")) {
        if (fields.size() != 2)
            throw usage(QStringLiteral("events line %1: paste-xml takes a file").arg(lineNumber));
        QFile file(fields[1]);
        constexpr qint64 kMaxXml = 256LL * 1024 * 1024;
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxXml)
            throw Failure{kExitFailure, QStringLiteral("%1: cannot be read").arg(fields[1])};
        Clipboard board;
        board.AddRawData(file.read(kMaxXml), QStringLiteral("FTCx"));
        board.Close();
        control.editPasteAction();
    } else if (name == QLatin1String("wait")) {
        const double ms = eventNumbers(fields, 1, lineNumber)[0];
        if (!(ms >= 0 && ms <= 60000))
            throw usage(QStringLiteral("events line %1: wait is from 0 to 60000 ms").arg(lineNumber));
        QTest::qWait(truncateToInt(ms));
    } else {
        throw usage(QStringLiteral("events line %1: unknown event \"%2\"").arg(lineNumber).arg(name));
    }
}

void playCommand(const PlayOptions& o) {
    const QStringList lines = readEvents(o.events);
    FormattedText control;
    setUpControl(control, 0);
    PlayWindow window(control, o.width, o.height);
    window.show();
    control.open();
    load(control, o.file);
    control.updateFull();
    for (int i = 0; i < lines.size(); ++i) {
        playEvent(control, window, lines[i], i + 1);
        QApplication::processEvents();
        control.updateDraw(); // what the redraw tick does between a person's events
    }
    const QByteArray xml = control.getDoc()->getXML().toUtf8();
    if (o.out.isEmpty()) {
        writeOut(xml);
    } else {
        QFile out(o.out);
        if (!out.open(QIODevice::WriteOnly) || out.write(xml) < 0 || !out.flush())
            throw Failure{kExitFailure, QStringLiteral("%1: %2").arg(o.out, out.errorString())};
    }
    if (!o.png.isEmpty()) {
        const QImage image = window.grab();
        if (!image.save(o.png, "PNG"))
            throw Failure{kExitFailure, QStringLiteral("%1: cannot write the picture").arg(o.png)};
    }
    control.close();
}

int run(const QStringList& args) {
    if (!args.isEmpty() && args[0] == QLatin1String("play")) {
        playCommand(parsePlayArguments(args));
        return 0;
    }
    const Options o = parseArguments(args);
    FTUtilities::initialize();
    FormattedText control;
    setUpControl(control, o.view == QLatin1String("page") ? 0 : 1);
    control.open();
    load(control, o.file);
    FTDocument& doc = *control.getDoc();

    if (o.command == QLatin1String("xml"))
        xmlCommand(doc);
    else if (o.command == QLatin1String("text"))
        textCommand(doc);
    else if (o.command == QLatin1String("layout"))
        layoutCommand(control, o);
    else if (o.command == QLatin1String("rtf"))
        rtf(doc);
    else if (o.command == QLatin1String("render"))
        render(control, o);
    else
        print(control, o);
    return 0;
}

// Qt's notes on the session's folders (no XDG_RUNTIME_DIR when run as root, say) would
// break the one-line failure message; everything else Qt says goes to stderr as usual.
void forwardQtMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (!message.startsWith(QLatin1String("QStandardPaths: ")))
        printLine(stderr, message);
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(forwardQtMessage);
    // Headless unless told otherwise: fonts need a GUI application, not a display. play
    // takes the X display when there is one, so that its clipboard and drags are the desktop's.
    const bool play = argc > 1 && std::strcmp(argv[1], "play") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !(play && !qEnvironmentVariableIsEmpty("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    try {
        return run(args);
    } catch (const Failure& f) {
        printLine(stderr, QStringLiteral("ftdoc: ") + f.message);
        if (f.status == kExitUsage)
            std::fputs(kUsage, stderr);
        return f.status;
    } catch (const RuntimeException& e) {
        printLine(stderr, QStringLiteral("ftdoc: %1: %2").arg(e.kind(), e.message()));
    } catch (const std::exception& e) {
        printLine(stderr, QStringLiteral("ftdoc: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    return kExitFailure;
}
