// The engine's visible output kept byte for byte: `ftdoc layout` (both views, scales 1 and 2)
// and rendered pages of every script in tests/data and of a generated corpus, compared with
// the files under tests/data/golden. Speed work on measuring and breaking must leave every
// line, width, page and pixel as it was.
//
// After a deliberate change of output, ORLENTA_UPDATE_GOLDEN=1 rewrites the golden files.
#include "FtdocRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Guards ftdoc's output against unintended change by running it on scripts and comparing what
// comes back with stored files. Each test lists or writes its scripts and hands them to
// checkScript, which gets layout text from ftdoc's standard output and page images from a PNG in
// the temporary directory, then passes both to check under a name built from stem, view, page and
// scale. The corpus is assembled from a seeded generator, so its script must be on disk before
// checkScript runs. One flag, read from the environment, turns every comparison into a write.
const QString kGoldenDir = QStringLiteral(ORLENTA_TEST_DATA "/golden");

// A fixed pseudo-random sequence: the corpus is the same on every run and machine.
class Lcg {
public:
    // Steps the state with unsigned arithmetic, whose overflow wraps by definition, and returns
    // bits 16 to 30, so a result lies in 0..32767.
    unsigned next() {
        state_ = state_ * 1103515245u + 12345u;
        return (state_ >> 16) & 0x7fff;
    }
    // Gives 0..n-1 by remainder; n must be positive, since 0 would divide by zero.
    int below(int n) { return static_cast<int>(next() % static_cast<unsigned>(n)); }

private:
    // The fixed start makes each new Lcg repeat the same sequence; another value would change the
    // whole corpus and its golden files.
    unsigned state_ = 20;
};

// The text travels as base64 of its UTF-8 bytes, so quotes, ampersands or non-Latin letters in it
// need no XML escaping. The font name goes in as it is and must hold no markup characters.
QString run(const QString& text, const QString& font, int size, bool bold, bool italic) {
    return QStringLiteral("      <FTStyleRun f=\"%1\" s=\"%2\" b=\"%3\" i=\"%4\" te=\"true\" t=\"%5\"/>\n")
        .arg(font)
        .arg(size)
        .arg(bold ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(italic ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(QString::fromLatin1(text.toUtf8().toBase64()));
}

// An RGB picture of w x h pixels in a checked pattern, shown at sw x sh.
QString picture(int w, int h, int sw, int sh) {
    // Three bytes per pixel, row after row from the top without padding: an 8 x 6 picture gives
    // 144 bytes before base64.
    QByteArray pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer halves make the squares 2 x 2 pixels: (0,0) and (1,1) fall in one that is
            // on, (2,0) in one that is off, (2,2) in one that is on again.
            const bool on = (x / 2 + y / 2) % 2 == 0;
            pixels += static_cast<char>(on ? 0x20 : 0xf0);
            pixels += static_cast<char>(on ? 0x60 : 0xd0);
            // The third byte ramps from 0 at the left edge to 255 at the right, so columns differ
            // within a square too; with w = 8, x = 3 gives 765 / 7 = 109. The max keeps a picture
            // one pixel wide from dividing by zero.
            pixels += static_cast<char>(static_cast<unsigned char>(x * 255 / std::max(1, w - 1)));
        }
    return QStringLiteral("      <FTPicture w=\"%1\" h=\"%2\" sw=\"%3\" sh=\"%4\" d=\"%5\"/>\n")
        .arg(w)
        .arg(h)
        .arg(sw)
        .arg(sh)
        .arg(QString::fromLatin1(pixels.toBase64()));
}

// Mixed fonts, sizes and styles, tabs, pictures, long paragraphs (one of them thousands of
// characters without a line end) and non-Latin text: some small pages.
QByteArray generatedCorpus() {
    static const QString fonts[] = {QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif"),
                                    QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                                    QStringLiteral("Liberation Mono")};
    static const int sizes[] = {9, 11, 12, 14, 18, 24};
    static const QString words[] = {
        QStringLiteral("evening"),  QStringLiteral("news"),     QStringLiteral("council"),
        QStringLiteral("bridge"),   QStringLiteral("river"),    QStringLiteral("weather,"),
        QStringLiteral("tram"),     QStringLiteral("seaside."), QStringLiteral("WAVE"),
        QStringLiteral("fi-fl"),    QStringLiteral("Straße"),   QStringLiteral("naïve"),
        QStringLiteral("Привет"),   QStringLiteral("мир."),     QStringLiteral("Καλησπέρα"),
        QStringLiteral("שלום"),     QStringLiteral("مرحبا"),    QStringLiteral("x\u0301y"),
        QStringLiteral("1234.50"),  QStringLiteral("(quote)"),  QStringLiteral("supercalifragilistic"),
    };
    // Local, so each call starts the sequence afresh. All choices below share it: one draw more or
    // less shifts every later one and changes the corpus from there on.
    Lcg rng;
    // Every word is followed by a space, the last one too, so the words of neighbouring runs don't
    // join.
    auto sentence = [&](int count) {
        QString s;
        for (int i = 0; i < count; ++i)
            s += words[rng.below(static_cast<int>(std::size(words)))] + QLatin1Char(' ');
        return s;
    };
    QString body;
    // Line spacing, space before and tab stops vary with periods 3, 4 and 5, so the paragraphs mix
    // them differently; all three coincide only at p = 0, as the next time would be p = 60.
    for (int p = 0; p < 40; ++p) {
        const int alignment = rng.below(4);
        const QString spacing = p % 3 == 0 ? QStringLiteral("1.5") : QStringLiteral("1");
        body += QStringLiteral("    <FTParagraph ls=\"%1\" a=\"%2\" bs=\"%3\" as=\"0.05\" ps=\"\"%4>\n")
                    .arg(spacing)
                    .arg(alignment)
                    .arg(p % 4 == 0 ? QStringLiteral("0.1") : QStringLiteral("0"))
                    .arg(p % 5 == 0 ? QStringLiteral(" ts=\"1:1.25 2:3\"") : QString());
        const int runs = 1 + rng.below(5);
        for (int r = 0; r < runs; ++r) {
            const QString& font = fonts[rng.below(static_cast<int>(std::size(fonts)))];
            const int size = sizes[rng.below(static_cast<int>(std::size(sizes)))];
            body += run(sentence(2 + rng.below(30)), font, size, rng.below(3) == 0, rng.below(4) == 0);
            if (rng.below(4) == 0)
                body += QStringLiteral("      <FTTab/>\n");
            if (rng.below(12) == 0)
                body += picture(8 + rng.below(16), 6 + rng.below(12), 40 + rng.below(120), 30 + rng.below(90));
        }
        // Two long paragraphs, each one run of some thousands of characters.
        if (p == 7 || p == 30)
            body += run(sentence(p == 7 ? 500 : 250), fonts[p == 7 ? 0 : 2], 12, p == 30, false);
        body += QStringLiteral("    </FTParagraph>\n");
    }
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<root>\n"
               "  <version c=\"Orlenta\" ft=\"script\" fv=\"5.0\" dt=\"demo\"/>\n"
               "  <FTDocument bm=\"0.4\" lm=\"0.5\" ph=\"7\" pw=\"5.5\" rm=\"0.5\" tm=\"0.4\"/>\n"
               "  <ParagraphStyles>\n"
               "    <FTParagraphStyle n=\"\" sid=\"0\" b=\"false\" f=\"Liberation Sans\" s=\"12\" i=\"false\" "
               "st=\"false\" u=\"false\" tc=\"0 0 0\" tcd=\"true\" as=\"0.15\" a=\"1\" bs=\"0\" ls=\"1\"/>\n"
               "  </ParagraphStyles>\n"
               "  <Paragraphs>\n%1"
               "  </Paragraphs>\n"
               "</root>\n")
        .arg(body)
        .toUtf8();
}

struct Case {
    QString name;   // the golden files' stem
    QString script; // the script's path
    std::vector<int> pages; // pages rendered at scales 1 and 2 (the first one only at 2)
};

class FtdocGoldenTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Being set is what counts, not the value: ORLENTA_UPDATE_GOLDEN=0 rewrites the files as well.
    bool update = qEnvironmentVariableIsSet("ORLENTA_UPDATE_GOLDEN");

    // A non-zero status is recorded as a failure but doesn't stop the test; the caller still gets
    // whatever was printed.
    QByteArray ftdoc(const QStringList& args) {
        const FtdocRun r = runFtdoc(args, dir.path());
        EXPECT_EQ(r.status, 0) << args.join(' ').toStdString() << ": " << r.err.toStdString();
        return r.out;
    }

    // Compares with the golden file, or writes it when updating.
    void check(const QString& name, const QByteArray& actual) {
        const QString path = kGoldenDir + QLatin1Char('/') + name;
        if (update) {
            QDir().mkpath(kGoldenDir);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
            f.write(actual);
            return;
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString();
        const QByteArray expected = f.readAll();
        if (expected == actual)
            return;
        // Finds the first differing byte. If one output is the beginning of the other, this stops
        // at the shorter length: "abc" against "abcd" gives 3.
        qsizetype at = 0;
        while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
            ++at;
        // Shows up to 120 bytes of each side, starting 60 before the difference: for at = 100,
        // bytes 40 to 159. The max keeps the start at 0 when the difference comes early. The
        // failure isn't fatal, so the remaining outputs are still compared.
        ADD_FAILURE() << name.toStdString() << " differs from its golden file at byte " << at << " (golden "
                      << expected.size() << " bytes, now " << actual.size() << "): "
                      << expected.mid(std::max<qsizetype>(0, at - 60), 120).toStdString() << "\n  now: "
                      << actual.mid(std::max<qsizetype>(0, at - 60), 120).toStdString();
    }

    // Four layouts per script, then the pages: {0, 3} gives p0-s1, p0-s2 and p3-s1.
    void checkScript(const Case& c) {
        SCOPED_TRACE(c.name.toStdString());
        for (const QString& view : {QStringLiteral("page"), QStringLiteral("normal")})
            for (const QString& scale : {QStringLiteral("1"), QStringLiteral("2")})
                check(QStringLiteral("%1-%2-%3.json").arg(c.name, view, scale),
                      ftdoc({QStringLiteral("layout"), c.script, QStringLiteral("--view"), view,
                             QStringLiteral("--scale"), scale}));
        for (const int page : c.pages)
            for (const QString& scale : {QStringLiteral("1"), QStringLiteral("2")}) {
                // front() is reached only inside the loop over pages, so an empty list is fine
                // here.
                if (scale == QLatin1String("2") && page != c.pages.front())
                    continue;
                const QString out = dir.filePath(QStringLiteral("page.png"));
                // The same path serves every render; without the removal, a render that wrote
                // nothing would leave the previous page to be compared in its place.
                QFile::remove(out);
                ftdoc({QStringLiteral("render"), c.script, QStringLiteral("--page"), QString::number(page),
                       QStringLiteral("--out"), out, QStringLiteral("--scale"), scale});
                QFile f(out);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no page " << page << " rendered";
                check(QStringLiteral("%1-p%2-s%3.png").arg(c.name).arg(page).arg(scale), f.readAll());
            }
    }
};

// Would fail if state were carried from one call to the next, for instance by a static generator.
TEST_F(FtdocGoldenTest, CorpusIsDeterministic) { EXPECT_EQ(generatedCorpus(), generatedCorpus()); }

TEST_F(FtdocGoldenTest, DataScriptsUnchanged) {
    const QDir data(QStringLiteral(ORLENTA_TEST_DATA));
    const QStringList scripts = data.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // A wrong data path would otherwise pass with nothing compared.
    ASSERT_FALSE(scripts.isEmpty());
    for (const QString& name : scripts)
        checkScript({QFileInfo(name).completeBaseName(), data.filePath(name), {0}});
    // Hostile files: their layouts only (their pages are too large or empty to keep).
    const QDir hostile(data.filePath(QStringLiteral("hostile")));
    // The prefix keeps a hostile file's golden names apart from those of a data script with the
    // same stem.
    for (const QString& name : hostile.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        checkScript({QStringLiteral("hostile-") + QFileInfo(name).completeBaseName(), hostile.filePath(name), {}});
}

TEST_F(FtdocGoldenTest, GeneratedCorpusUnchanged) {
    const QString script = dir.filePath(QStringLiteral("corpus.xml"));
    {
        // The inner scope closes the file, which flushes its buffer, before ftdoc opens it.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(generatedCorpus());
    }
    checkScript({QStringLiteral("corpus"), script, {0, 3}});
}

} // namespace
