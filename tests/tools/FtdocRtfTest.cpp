// `ftdoc rtf FILE`: the script's RTF export on stdout, failing as the other commands do.
#include "FtdocRun.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Runs ftdoc's rtf command on a stored script and on bad input. The good run must leave stderr
// empty and put ASCII RTF with the expected pieces on stdout; the bad runs must leave stdout empty
// and explain themselves on stderr, with a status that tells a bad file from bad arguments.
TEST(FtdocRtfTest, WritesTheScriptsRtf) {
    QTemporaryDir dir;
    const FtdocRun r = runFtdoc(
        {"rtf", testsupport::dataPath(QStringLiteral("script-styles-tabs-picture.xml"))}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const std::string rtf = r.out.toStdString();
    // Each piece is searched for on its own, so their order is not checked. In Gr\'fc\'dfe the
    // escapes are the bytes FC and DF, and the last e is a plain letter.
    for (const char* word :
         {"{\\rtf1 \\ansi \\deff0 ", "{\\s0 ", "Normal;}", "{\\s9001 ", "Heading;}", "{\\*\\cs9002 \\additive ",
          "Cue;}", "{\\pard \\s9001 ", "\\tqc\\tx4320 ", "Gr\\'fc\\'dfe", "plain & literal", "\\pagebb",
          "{\\pict\\picwgoal80\\pichgoal80 \\pngblip \\picw2 \\pich2 ", "\\par}}"})
        EXPECT_NE(rtf.find(word), std::string::npos) << word << "\n" << rtf;
    // The unsigned type matters: as a signed char, a byte above 127 would be negative and pass the
    // comparison.
    for (unsigned char c : r.out)
        ASSERT_LT(c, 128) << "RTF is ASCII";
}

TEST(FtdocRtfTest, FailsLikeTheOtherCommands) {
    QTemporaryDir dir;
    QFile broken(dir.filePath("broken.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<root><Paragraphs><FTParagraph>");
    // Closing flushes the buffered bytes, which the child process has to find on disk.
    broken.close();
    struct Row {
        QStringList args;
        int status;
        const char* says;
    };
    const std::vector<Row> rows = {
        {{"rtf", dir.filePath("missing.xml")}, 1, "missing.xml: no such file"},
        {{"rtf", broken.fileName()}, 1, "broken.xml: line 1, column"},
        {{"rtf"}, 2, "a command and a file are needed"},
        {{"rtf", broken.fileName(), "--out", "x"}, 2, "\"--out\" is not an option of rtf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.join(' ').toStdString());
        const FtdocRun r = runFtdoc(row.args, dir.path());
        EXPECT_FALSE(r.crashed);
        EXPECT_EQ(r.status, row.status);
        EXPECT_TRUE(r.out.isEmpty());
        const QString err = QString::fromUtf8(r.err);
        EXPECT_TRUE(err.startsWith("ftdoc: ")) << err.toStdString();
        // The reason must stand on the first line, since the usage may follow it.
        EXPECT_TRUE(err.section('\n', 0, 0).contains(QString::fromUtf8(row.says))) << err.toStdString();
        if (row.status == 2) {
            EXPECT_TRUE(err.contains("ftdoc rtf FILE")) << "the usage names the command";
        }
    }
}
