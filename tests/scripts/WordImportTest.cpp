// Word import through the converter, with a fake converter first on PATH and the real one.
#include "ScriptFixture.h"

#include "scripts/mScriptUtil.h"
#include "scripts/mWord.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

namespace {

// A stand-in for soffice: records its arguments and TMPDIR, then acts by FAKE_MODE.
const char* kFakeConverter = R"(#!/bin/sh
log="$FAKE_LOG"
: > "$log"
for a in "$@"; do printf '%s\n' "$a" >> "$log"; done
printf 'TMPDIR=%s\n' "$TMPDIR" >> "$log"
out=""
prev=""
for a in "$@"; do
  if [ "$prev" = "--outdir" ]; then out="$a"; fi
  prev="$a"
done
base=$(basename "$prev")
base="${base%.*}"
case "$FAKE_MODE" in
  ok) printf '{\\rtf1 converted}' > "$out/$base.rtf" ;;
  empty) : > "$out/$base.rtf" ;;
  exit1) printf '{\\rtf1 x}' > "$out/$base.rtf"; exit 1 ;;
  hang) sleep 30 & sleep 30 ;;
esac
exit 0
)";

// Runs conversions against a fake soffice placed first on PATH, or against the installed one when
// useFake is not called. PATH, the FAKE_ variables and the time limit belong to the whole process,
// so TearDown puts them back even when a test stopped early.
class WordImport : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // Taken before any test changes it. useFake also builds each new PATH from this copy, so
        // repeated calls do not pile up folders.
        savedPath_ = qgetenv("PATH");
        savedTimeout_ = mWord::ConversionTimeoutMs;
    }
    // Undoes SetUp in reverse, with the base class last.
    void TearDown() override {
        qputenv("PATH", savedPath_);
        qunsetenv("FAKE_MODE");
        qunsetenv("FAKE_LOG");
        mWord::ConversionTimeoutMs = savedTimeout_;
        ScriptFixture::TearDown();
    }
    // Writes the fake as `soffice` into a folder of its own and puts that folder in front of the
    // old PATH, so a lookup by name finds it before an installed one. The rest of PATH has to stay
    // because the shell script calls basename and sleep. A later call only changes the mode. A
    // failed ASSERT in here leaves this helper but not the test that called it.
    void useFake(const char* mode) {
        const QString bin = dir.path() + "/bin";
        QDir().mkpath(bin);
        QFile f(bin + "/soffice");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kFakeConverter);
        // Closed before it is run, so the whole script is on disk and the system does not refuse
        // to start a file still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", (bin + ":" + QString::fromLocal8Bit(savedPath_)).toLocal8Bit());
        qputenv("FAKE_MODE", mode);
        qputenv("FAKE_LOG", (dir.path() + "/log.txt").toLocal8Bit());
    }
    // The profile folder named by the arguments' -env:UserInstallation.
    static QString profileOf(const QStringList& args) {
        const QString option = QStringLiteral("-env:UserInstallation=");
        for (const QString& a : args)
            if (a.startsWith(option))
                return QUrl(a.mid(option.size())).toLocalFile();
        return QString();
    }
    // One entry per argument of the latest run, then the TMPDIR line; the fake empties its log at
    // each start, so earlier runs leave no trace. A log that does not exist gives an empty list.
    QStringList log() {
        QFile f(dir.path() + "/log.txt");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        // The log ends with a line end, so the split leaves an empty last piece: "a\nb\n" gives
        // "a", "b" and "".
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    QByteArray savedPath_;
    int savedTimeout_ = 0;
};

} // namespace

TEST_F(WordImport, ArgumentVectorAndPrivateFolder) {
    useFake("ok");
    // Blanks, quotes and a semicolon in the name would break a command line put together for a
    // shell. The name has to arrive as one argument, unchanged.
    const FileReference word = write("my \"speech\"; draft.docx", "not really Word");
    const FileReference rtf(dir.path() + "/out.rtf");
    ASSERT_TRUE(mWord::ConvertWordToRTF(word, rtf));
    const QStringList args = log();
    // Seven arguments and the TMPDIR line that the fake adds.
    ASSERT_EQ(args.size(), 8) << args.join('|').toStdString();
    EXPECT_EQ(args[0], "--headless");
    EXPECT_TRUE(args[1].startsWith("-env:UserInstallation=file:///")) << args[1].toStdString();
    EXPECT_EQ(args[2], "--convert-to");
    EXPECT_EQ(args[3], "rtf");
    EXPECT_EQ(args[4], "--outdir");
    EXPECT_TRUE(QDir::isAbsolutePath(args[5]));
    EXPECT_EQ(args[6], word.absolutePath());
    ASSERT_TRUE(args[7].startsWith("TMPDIR="));
    // "TMPDIR=" is seven characters long, so the rest is the path.
    const QString tmp = args[7].mid(7);
    // QFileInfo::absolutePath gives the parent folder. The temporary folder and the output folder
    // must have the same parent, which is the private folder of this one conversion.
    const QString privateFolder = QFileInfo(tmp).absolutePath();
    EXPECT_EQ(QFileInfo(args[5]).absolutePath(), privateFolder);
    EXPECT_FALSE(QFileInfo::exists(privateFolder)); // removed afterwards
    QFile out(rtf.absolutePath());
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The fake wrote into the output folder, so finding its text here shows that the result was
    // brought out before the private folder was removed.
    EXPECT_EQ(out.readAll(), "{\\rtf1 converted}");
    // One profile for the session: kept between conversions and given to the next one.
    const QString profile = profileOf(args);
    // The fake never makes this folder, so ConvertWordToRTF must have. It has to lie outside the
    // private folder, or it would be deleted along with it.
    EXPECT_TRUE(QFileInfo(profile).isDir()) << profile.toStdString();
    EXPECT_FALSE(profile.startsWith(privateFolder));
    // The target exists by now, so this also shows that an earlier result does not stop a new
    // conversion.
    ASSERT_TRUE(mWord::ConvertWordToRTF(word, rtf));
    EXPECT_EQ(profileOf(log()), profile);
}

TEST_F(WordImport, FailuresGiveFalse) {
    const FileReference word = write("Speech.docx", "x");
    // "exit1" writes a good file but ends with code 1, "empty" ends with 0 but leaves a file of no
    // bytes, and "none" matches no case in the script and writes nothing. So success needs a zero
    // exit code and a file with contents.
    for (const char* mode : {"exit1", "empty", "none"}) {
        useFake(mode);
        EXPECT_FALSE(mWord::ConvertWordToRTF(word, FileReference(dir.path() + "/o.rtf"))) << mode;
    }
    // Leaves out the saved PATH, so neither the fake nor an installed soffice can be found on it.
    qputenv("PATH", (dir.path() + "/nothing-here").toLocal8Bit());
    EXPECT_FALSE(mWord::ConvertWordToRTF(word, FileReference(dir.path() + "/o.rtf"))) << "missing tool";
}

TEST_F(WordImport, HangIsKilledAtTheTimeLimit) {
    // A quick conversion comes first, to learn which profile the session is using before the hang.
    useFake("ok");
    ASSERT_TRUE(mWord::ConvertWordToRTF(write("Quick.doc", "x"), FileReference(dir.path() + "/o.rtf")));
    const QString before = profileOf(log());
    useFake("hang");
    // In milliseconds. The fake sleeps for 30 seconds, so this limit is sure to be reached first.
    mWord::ConversionTimeoutMs = 300;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(mWord::ConvertWordToRTF(write("Slow.doc", "x"), FileReference(dir.path() + "/o.rtf")));
    // Well below the 30 seconds of sleep, so passing shows that the converter was not waited out,
    // and well above the 300 ms limit, so a slow machine does not fail the test.
    EXPECT_LT(clock.elapsed(), 10000);
    // A killed converter may leave its profile locked: the next conversion starts a new one.
    EXPECT_FALSE(QFileInfo::exists(before));
    // The time limit is still 300 ms here, so the fake's quick mode has to finish within it.
    useFake("ok");
    ASSERT_TRUE(mWord::ConvertWordToRTF(write("Quick.doc", "x"), FileReference(dir.path() + "/o.rtf")));
    EXPECT_NE(profileOf(log()), before);
}

TEST_F(WordImport, FailedConversionAlertsAndLeavesNoWindow) {
    useFake("exit1");
    auto s = newScript();
    // The extension is in capitals, and GetFileTypeExtension keeps the case it finds, so the
    // choice of the Word import must ignore case.
    EXPECT_FALSE(s->OnImport(write("Speech.DOCX", "x")));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Unable to read the Word document (1)"});
    EXPECT_EQ(messages[0].icon, MessageSheetRequest::Icon::Caution);
    // The script has no editor at this point, so the message belongs to no window.
    EXPECT_EQ(messages[0].window, nullptr);
    EXPECT_FALSE(s->Editor);
    EXPECT_EQ(manager.ScriptList().ItemCount(), 0);
}

TEST_F(WordImport, RealConverterOnSmallDocx) {
    // The tests with the real converter are reported as skipped where it is not installed, not as
    // failed.
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const FileReference word = write("small speech.docx", fixture("small-speech.docx"));
    const FileReference rtf(dir.path() + "/converted.rtf");
    ASSERT_TRUE(mWord::ConvertWordToRTF(word, rtf));
    QFile f(rtf.absolutePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    EXPECT_TRUE(data.startsWith("{\\rtf")) << data.left(40).toStdString();
    // Searches the raw RTF, so it relies on the converter writing the sentence in one piece, with
    // no formatting codes inside it.
    EXPECT_TRUE(data.contains("Hello from Word."));
}

TEST(ScriptUtil, FileTypeExtension) {
    struct Row {
        const char* name;
        const char* ext;
    };
    // The extension is what follows the last dot, with its case kept: "archive.tar.gz" gives "gz".
    // No dot and a dot at the very end both give an empty text, and a leading dot counts like any
    // other, so ".profile" gives "profile".
    const Row rows[] = {{"Notes.txt", "txt"}, {"Notes.TXT", "TXT"}, {"archive.tar.gz", "gz"},
                        {"README", ""},        {"ends.", ""},        {".profile", "profile"}};
    for (const Row& r : rows)
        EXPECT_EQ(mScriptUtil::GetFileTypeExtension(FileReference(QString("/tmp/") + r.name)).toStdString(), r.ext)
            << r.name;
}

// The whole way from a .docx to an editor: converted, read as RTF, shown under the file name
// without its extension, and marked as changed.
TEST_F(WordImport, RealDocxImportsIntoTheEditor) {
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    auto s = newScript();
    ASSERT_TRUE(s->OnImport(write("small speech.docx", fixture("small-speech.docx"))));
    EXPECT_TRUE(messageTexts().empty());
    ASSERT_TRUE(s->Editor);
    EXPECT_EQ(s->Title().toStdString(), "small speech");
    EXPECT_TRUE(s->Modified());
    EXPECT_TRUE(text(s).contains("Hello from Word.")) << text(s).toStdString();
}

namespace {

// The window that says a conversion is running, while one is shown.
QWidget* conversionWindow() {
    // Found by object name and only while visible, so a window that is hidden but not yet deleted
    // does not count.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("WordConversion"))
            return w;
    return nullptr;
}

// Fields of /proc/<pid>/stat after the command's closing parenthesis: state, ppid, pgrp, ...
QStringList statFields(const QString& pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    // A process can end between the listing of /proc and this open. The empty list makes callers
    // skip it, as it does for /proc entries that are not processes.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = f.readAll();
    // The command name may itself hold blanks and parentheses, so the split starts two characters
    // after the last ")". From "42 (a b) S 7 42" the fields are "S", "7" and "42": state, parent
    // and group.
    return QString::fromLatin1(line.mid(line.lastIndexOf(')') + 2)).split(QLatin1Char(' '));
}

// The group of the first child of this process that is running, 0 when there is none.
qint64 childGroup() {
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QStringList fields = statFields(pid);
        // State Z is a process that has ended but has not been collected by its parent, so it does
        // not count as running.
        if (fields.size() > 2 && fields[1].toLongLong() == ::getpid() && fields[0] != QLatin1String("Z"))
            return fields[2].toLongLong();
    }
    return 0;
}

// Processes of group that have not ended.
int runningInGroup(qint64 group) {
    // Counts by group and not by parent, so processes started in turn by the converter are found
    // too, even after the first one has ended. The comparison adds 1 or 0.
    int n = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QStringList fields = statFields(pid);
        n += fields.size() > 2 && fields[2].toLongLong() == group && fields[0] != QLatin1String("Z");
    }
    return n;
}

} // namespace

// The real converter: while it runs the program answers (a timer fires), a window says what
// is converting, and its Cancel ends the conversion with nothing left behind.
TEST_F(WordImport, ConversionKeepsTheProgramAnswering) {
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const FileReference word = write("small speech.docx", fixture("small-speech.docx"));
    int ticksWhileConverting = 0;
    QString said;
    QTimer timer;
    timer.setInterval(10);
    // The timer can fire during OnImport only if the import handles events while it waits, so the
    // ticks counted here prove that the program was not blocked.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget* w = conversionWindow()) {
            ++ticksWhileConverting;
            // The text is kept in `said` because the window is gone by the time OnImport returns.
            if (auto* label = w->findChild<QLabel*>())
                said = label->text();
        }
    });
    timer.start();
    auto s = newScript();
    ASSERT_TRUE(s->OnImport(word));
    timer.stop();
    EXPECT_GT(ticksWhileConverting, 0);
    EXPECT_TRUE(said.contains("small speech.docx")) << said.toStdString();
    EXPECT_EQ(conversionWindow(), nullptr);
    EXPECT_TRUE(text(s).contains("Hello from Word.")) << text(s).toStdString();

    // Cancelled once the converter runs: no process, no window, no message, no script.
    qint64 group = 0;
    bool cancelled = false;
    // The same timer serves the second half, so the counting slot is taken off first.
    QObject::disconnect(&timer, nullptr, nullptr, nullptr);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Kept once found: after the cancel the processes are gone, but the group number is still
        // needed to check that none is left.
        if (!group)
            group = childGroup();
        QWidget* w = conversionWindow();
        // Waits until both the process and the window exist, so the click stops a conversion that
        // is really running, and clicks only once although the timer goes on firing.
        if (group && w && !cancelled) {
            cancelled = true;
            auto* cancel = w->findChild<QPushButton*>();
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->text(), "Cancel");
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    timer.start();
    auto other = newScript();
    EXPECT_FALSE(other->OnImport(word));
    timer.stop();
    EXPECT_TRUE(cancelled);
    ASSERT_GT(group, 0);
    // This program would be counted itself if the converter shared its group, so 0 also shows that
    // the converter had a group of its own.
    EXPECT_EQ(runningInGroup(group), 0);
    EXPECT_EQ(conversionWindow(), nullptr);
    // Cancelling is the user's choice and stays silent, unlike a failed conversion, which raises
    // an alert.
    EXPECT_TRUE(messageTexts().empty());
    EXPECT_FALSE(other->Editor);
    EXPECT_EQ(manager.ScriptList().ItemCount(), 1); // only the first import's script
}

namespace {

// A small text document as LibreOffice's flat XML: a list whose bullets are the Symbol and
// Wingdings private-use characters, as Word's own bullets are, with space after each item,
// and a list item with a page break before it.
const char* kBulletsAndBreak = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls>
  <style:font-face style:name="Symbol" svg:font-family="Symbol" style:font-charset="x-symbol"/>
  <style:font-face style:name="Wingdings" svg:font-family="Wingdings" style:font-charset="x-symbol"/>
 </office:font-face-decls>
 <office:styles>
  <style:style style:name="ListItem" style:family="paragraph">
   <style:paragraph-properties fo:margin-top="0in" fo:margin-bottom="0.125in"/>
  </style:style>
 </office:styles>
 <office:automatic-styles>
  <style:style style:name="PItem" style:family="paragraph" style:parent-style-name="ListItem" style:list-style-name="L1"/>
  <style:style style:name="PBreak" style:family="paragraph" style:parent-style-name="ListItem" style:list-style-name="L1">
   <style:paragraph-properties fo:break-before="page"/>
  </style:style>
  <text:list-style style:name="L1">
   <text:list-level-style-bullet text:level="1" text:bullet-char="&#xF0B7;">
    <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
     <style:list-level-label-alignment text:label-followed-by="listtab" fo:text-indent="-0.25in" fo:margin-left="0.5in"/>
    </style:list-level-properties>
    <style:text-properties style:font-name="Symbol"/>
   </text:list-level-style-bullet>
   <text:list-level-style-bullet text:level="2" text:bullet-char="&#xF0A7;">
    <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
     <style:list-level-label-alignment text:label-followed-by="listtab" fo:text-indent="-0.25in" fo:margin-left="1in"/>
    </style:list-level-properties>
    <style:text-properties style:font-name="Wingdings"/>
   </text:list-level-style-bullet>
  </text:list-style>
 </office:automatic-styles>
 <office:body>
  <office:text>
   <text:p>Opening line.</text:p>
   <text:list text:style-name="L1">
    <text:list-item><text:p text:style-name="PItem">First point</text:p></text:list-item>
    <text:list-item><text:p text:style-name="PItem">Second point</text:p>
     <text:list><text:list-item><text:p text:style-name="PItem">Inner point</text:p></text:list-item></text:list>
    </text:list-item>
   </text:list>
   <text:list text:style-name="L1"><text:list-item><text:p text:style-name="PBreak">Page Two</text:p></text:list-item></text:list>
  </office:text>
 </office:body>
</office:document>
)";

} // namespace

// A .docx made here by LibreOffice from the text above, opened as Word documents are: the
// bullets are Unicode characters, the page break and the items' space after stay.
TEST_F(WordImport, WordBulletsPageBreakAndListSpacing) {
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const FileReference flat = write("list.fodt", kBulletsAndBreak);
    QProcess soffice;
    // The profile inside the test folder keeps this run away from the user's own settings and from
    // a LibreOffice that is already open, which could otherwise take the request over.
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir.path() + "/profile").toString(),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("docx:MS Word 2007 XML"),
                   QStringLiteral("--outdir"), dir.path(), flat.absolutePath()});
    // Up to two minutes, as a first start has to build its profile. The wait also succeeds when
    // soffice ends with an error, which is why the file is looked for next.
    ASSERT_TRUE(soffice.waitForFinished(120000));
    ASSERT_TRUE(QFileInfo::exists(dir.path() + "/list.docx"));
    auto s = newScript();
    ASSERT_TRUE(s->OnImport(FileReference(dir.path() + "/list.docx")));
    ASSERT_TRUE(s->Editor);
    FTDocument& doc = *s->Editor->getDoc();
    QStringList texts;
    for (const auto& p : doc.paragraphs)
        texts << toQString(p->getText(false));
    // Bullets arrive as text, each followed by a tab. The Symbol character F0B7 becomes U+2022 and
    // the Wingdings character F0A7 of the inner level becomes U+25AA, so they show without those
    // fonts.
    EXPECT_EQ(texts.join('|').toStdString(),
              "Opening line.|\u2022\tFirst point|\u2022\tSecond point|\u25aa\tInner point|\u2022\tPage Two");
    ASSERT_EQ(doc.getParagraphCount(), 5);
    // Starts at 1 because "Opening line." is not a list item. The other four take their 0.125 inch
    // from the ListItem style.
    for (int i = 1; i < 5; ++i)
        EXPECT_DOUBLE_EQ(doc.getParagraph(i)->getAfterParagraphSpace(), 0.125) << i;
    // The break belongs to the paragraph that begins the new page, not to the one before it.
    EXPECT_FALSE(doc.getParagraph(3)->getPageBreak());
    EXPECT_TRUE(doc.getParagraph(4)->getPageBreak());
}
