// What a script file may be: only regular files are read, a file past the size limit is
// refused as too large, a save past it writes nothing, and a script open in one window is not
// opened in a second.
#include "ScriptFixture.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

const std::string kImportAlert = "Unable to import the selected file. It is in an unrecognized format.";
const std::string kOpenTooLarge = "Unable to open the selected file. It is larger than 256 MB.";
const std::string kImportTooLarge = "Unable to import the selected file. It is larger than 256 MB.";

class ScriptFileLimits : public ScriptFixture {
protected:
    void TearDown() override {
        clsScript::setMaxFileSizeForTesting(0);
        ScriptFixture::TearDown();
    }
    QByteArray readBack(const FileReference& file) {
        QFile f(file.absolutePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
};

} // namespace

TEST_F(ScriptFileLimits, PipesAndDevicesAreRefusedAtOnce) {
    const QString fifo = dir.path() + "/pipe.ol5s";
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", dir.path() + "/zero.txt"));
    ASSERT_TRUE(QFile::link("/dev/zero", dir.path() + "/zero.rtf"));
    // Opening a pipe blocks until a writer comes and a device never ends: either would hang.
    for (const char* name : {"pipe.ol5s", "zero.txt", "zero.rtf"}) {
        SCOPED_TRACE(name);
        messages.clear();
        manager.FileOpenRecentAction(FileReference(dir.path() + "/" + name));
        EXPECT_EQ(messageTexts(), std::vector<std::string>{kImportAlert});
        EXPECT_EQ(manager.ScriptList().ItemCount(), 0);
    }
}

TEST_F(ScriptFileLimits, FileOverTheLimitIsSaidToBeTooLarge) {
    // Sparse: no disk is spent on the size.
    const FileReference big = write("big.txt", "");
    ASSERT_TRUE(QFile::resize(big.absolutePath(), clsScript::kMaxFileSize + 1));
    manager.FileOpenRecentAction(big);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kOpenTooLarge});
    EXPECT_EQ(manager.ScriptList().ItemCount(), 0);

    messages.clear();
    EXPECT_FALSE(newScript()->OnImport(big));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{kImportTooLarge});
}

TEST_F(ScriptFileLimits, SavePastTheLimitKeepsTheOldFile) {
    const QByteArray original = fixture("script-all-content.xml");
    const FileReference file = write("Show.ol5s", original);
    auto s = newScript();
    ASSERT_TRUE(s->OnOpen(file));
    s->Editor->setText(QString(400, QLatin1Char('x')));
    s->setModified(true);
    // One byte short of what the changed script takes.
    clsScript::setMaxFileSizeForTesting(s->Editor->getXML().toUtf8().size() - 1);
    messages.clear();
    EXPECT_FALSE(s->Save());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, "The script is too large to save.");
    EXPECT_TRUE(messages[0].explanation.contains("The file was not changed.")) << messages[0].explanation.toStdString();
    EXPECT_TRUE(s->Modified());
    EXPECT_EQ(readBack(file), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary left

    // Within the limit the streamed file is exactly the document's XML, and opens again.
    clsScript::setMaxFileSizeForTesting(0);
    ASSERT_TRUE(s->Save());
    EXPECT_EQ(QString::fromUtf8(readBack(file)), s->Editor->getXML());
    auto again = newScript();
    ASSERT_TRUE(again->OnOpen(file));
    EXPECT_EQ(text(again), QString(400, QLatin1Char('x')));
}

TEST_F(ScriptFileLimits, OpenScriptBringsItsWindowForward) {
    const FileReference file = write("Show.ol5s", fixture("script-all-content.xml"));
    ASSERT_TRUE(QFile::link(file.absolutePath(), dir.path() + "/link.ol5s"));
    manager.FileOpenRecentAction(file);
    ASSERT_EQ(manager.ScriptList().ItemCount(), 1);
    const std::shared_ptr<clsScript> first = manager.ScriptList().Item(0);
    first->Editor->setText("unsaved words");
    first->setModified(true);
    manager.FileNewAction();
    ASSERT_EQ(manager.ScriptList().ItemCount(), 2);
    // By the same path, through a link and with "..": the one window, its edits kept.
    for (const QString& path : {file.absolutePath(), dir.path() + "/link.ol5s", dir.path() + "/../" +
                                                                                  QFileInfo(dir.path()).fileName() +
                                                                                  "/Show.ol5s"}) {
        SCOPED_TRACE(path.toStdString());
        first->Editor->showMinimized();
        EXPECT_TRUE(manager.OpenScript(FileReference(path)));
        EXPECT_EQ(manager.ScriptList().ItemCount(), 2);
        EXPECT_EQ(text(first), "unsaved words");
        EXPECT_TRUE(first->Modified());
        EXPECT_FALSE(first->Editor->isMinimized());
    }
    EXPECT_TRUE(messages.empty());
}
