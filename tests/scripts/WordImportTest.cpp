// Word import through the converter, with a fake converter first on PATH and the real one.
#include "ScriptFixture.h"

#include "scripts/mScriptUtil.h"
#include "scripts/mWord.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLabel>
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
  hang) sleep 100000 & sleep 100000 ;;
esac
exit 0
)";

class WordImport : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        savedPath_ = qgetenv("PATH");
        savedTimeout_ = mWord::ConversionTimeoutMs;
    }
    void TearDown() override {
        qputenv("PATH", savedPath_);
        qunsetenv("FAKE_MODE");
        qunsetenv("FAKE_LOG");
        mWord::ConversionTimeoutMs = savedTimeout_;
        ScriptFixture::TearDown();
    }
    // LibreOffice making its profile can take minutes on a busy machine: the program's own
    // time limit is lifted, and the test command's per-test timeout guards against a hang.
    static void useRealConverter() { mWord::ConversionTimeoutMs = 0; }
    void useFake(const char* mode) {
        const QString bin = dir.path() + "/bin";
        QDir().mkpath(bin);
        QFile f(bin + "/soffice");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kFakeConverter);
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
    QStringList log() {
        QFile f(dir.path() + "/log.txt");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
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
    const FileReference word = write("my \"speech\"; draft.docx", "not really Word");
    const FileReference rtf(dir.path() + "/out.rtf");
    ASSERT_TRUE(mWord::ConvertWordToRTF(word, rtf));
    const QStringList args = log();
    ASSERT_EQ(args.size(), 8) << args.join('|').toStdString();
    EXPECT_EQ(args[0], "--headless");
    EXPECT_TRUE(args[1].startsWith("-env:UserInstallation=file:///")) << args[1].toStdString();
    EXPECT_EQ(args[2], "--convert-to");
    EXPECT_EQ(args[3], "rtf");
    EXPECT_EQ(args[4], "--outdir");
    EXPECT_TRUE(QDir::isAbsolutePath(args[5]));
    EXPECT_EQ(args[6], word.absolutePath());
    ASSERT_TRUE(args[7].startsWith("TMPDIR="));
    const QString tmp = args[7].mid(7);
    const QString privateFolder = QFileInfo(tmp).absolutePath();
    EXPECT_EQ(QFileInfo(args[5]).absolutePath(), privateFolder);
    EXPECT_FALSE(QFileInfo::exists(privateFolder)); // removed afterwards
    QFile out(rtf.absolutePath());
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), "{\\rtf1 converted}");
    // One profile for the session: kept between conversions and given to the next one.
    const QString profile = profileOf(args);
    EXPECT_TRUE(QFileInfo(profile).isDir()) << profile.toStdString();
    EXPECT_FALSE(profile.startsWith(privateFolder));
    ASSERT_TRUE(mWord::ConvertWordToRTF(word, rtf));
    EXPECT_EQ(profileOf(log()), profile);
}

TEST_F(WordImport, FailuresGiveFalse) {
    const FileReference word = write("Speech.docx", "x");
    for (const char* mode : {"exit1", "empty", "none"}) {
        useFake(mode);
        EXPECT_FALSE(mWord::ConvertWordToRTF(word, FileReference(dir.path() + "/o.rtf"))) << mode;
    }
    qputenv("PATH", (dir.path() + "/nothing-here").toLocal8Bit());
    EXPECT_FALSE(mWord::ConvertWordToRTF(word, FileReference(dir.path() + "/o.rtf"))) << "missing tool";
}

TEST_F(WordImport, HangIsKilledAtTheTimeLimit) {
    useFake("ok");
    ASSERT_TRUE(mWord::ConvertWordToRTF(write("Quick.doc", "x"), FileReference(dir.path() + "/o.rtf")));
    const QString before = profileOf(log());
    useFake("hang");
    mWord::ConversionTimeoutMs = 300;
    // The converter never ends by itself: that the call returns is the time limit's doing.
    EXPECT_FALSE(mWord::ConvertWordToRTF(write("Slow.doc", "x"), FileReference(dir.path() + "/o.rtf")));
    // A killed converter may leave its profile locked: the next conversion starts a new one.
    EXPECT_FALSE(QFileInfo::exists(before));
    useFake("ok");
    ASSERT_TRUE(mWord::ConvertWordToRTF(write("Quick.doc", "x"), FileReference(dir.path() + "/o.rtf")));
    EXPECT_NE(profileOf(log()), before);
}

TEST_F(WordImport, FailedConversionAlertsAndLeavesNoWindow) {
    useFake("exit1");
    auto s = newScript();
    EXPECT_FALSE(s->OnImport(write("Speech.DOCX", "x")));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Unable to read the Word document (1)"});
    EXPECT_EQ(messages[0].icon, MessageSheetRequest::Icon::Caution);
    EXPECT_EQ(messages[0].window, nullptr);
    EXPECT_FALSE(s->Editor);
    EXPECT_EQ(manager.ScriptList().ItemCount(), 0);
}

TEST_F(WordImport, RealConverterOnSmallDocx) {
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    useRealConverter();
    const FileReference word = write("small speech.docx", fixture("small-speech.docx"));
    const FileReference rtf(dir.path() + "/converted.rtf");
    ASSERT_TRUE(mWord::ConvertWordToRTF(word, rtf));
    QFile f(rtf.absolutePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    EXPECT_TRUE(data.startsWith("{\\rtf")) << data.left(40).toStdString();
    EXPECT_TRUE(data.contains("Hello from Word."));
}

TEST(ScriptUtil, FileTypeExtension) {
    struct Row {
        const char* name;
        const char* ext;
    };
    const Row rows[] = {{"Notes.txt", "txt"}, {"Notes.TXT", "TXT"}, {"archive.tar.gz", "gz"},
                        {"README", ""},        {"ends.", ""},        {".profile", "profile"}};
    for (const Row& r : rows)
        EXPECT_EQ(mScriptUtil::GetFileTypeExtension(FileReference(QString("/tmp/") + r.name)).toStdString(), r.ext)
            << r.name;
}

TEST_F(WordImport, RealDocxImportsIntoTheEditor) {
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    useRealConverter();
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
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("WordConversion"))
            return w;
    return nullptr;
}

// The group of the first child of this process that is running, 0 when there is none.
qint64 childGroup() {
    for (const auto& [pid, info] : testsupport::processes())
        if (info.parent == ::getpid() && info.state != 'Z')
            return info.group;
    return 0;
}

using testsupport::runningInGroup;

} // namespace

// The real converter: while it runs the program answers (a timer fires), a window says what
// is converting, and its Cancel ends the conversion with nothing left behind.
TEST_F(WordImport, ConversionKeepsTheProgramAnswering) {
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    useRealConverter();
    const FileReference word = write("small speech.docx", fixture("small-speech.docx"));
    int ticksWhileConverting = 0;
    QString said;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget* w = conversionWindow()) {
            ++ticksWhileConverting;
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
    QObject::disconnect(&timer, nullptr, nullptr, nullptr);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!group)
            group = childGroup();
        QWidget* w = conversionWindow();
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
    EXPECT_EQ(runningInGroup(group), 0);
    EXPECT_EQ(conversionWindow(), nullptr);
    EXPECT_TRUE(messageTexts().empty());
    EXPECT_FALSE(other->Editor);
    EXPECT_EQ(manager.ScriptList().ItemCount(), 1); // only the first import's script
}
