// File references, their saved form, and replacing a file whole.
#include "platform/AtomicWrite.h"
#include "platform/FileReference.h"
#include "platform/RuntimeException.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}
} // namespace

TEST(FileReference, NamesAndPaths) {
    const FileReference f("/tmp/some/../notes.b.txt");
    EXPECT_EQ(f.absolutePath(), "/tmp/notes.b.txt");
    EXPECT_EQ(f.name(), "notes.b.txt");
    EXPECT_EQ(f.displayName(), "notes.b.txt");
    EXPECT_EQ(f.parent().absolutePath(), "/tmp");
    EXPECT_TRUE(FileReference("relative").absolutePath().startsWith(QDir::currentPath()));
    EXPECT_TRUE(FileReference().isNull());
    // The root has nothing above it, so its parent is a null reference and not the root again.
    EXPECT_TRUE(FileReference("/").parent().isNull());
}

TEST(FileReference, SavedReferenceRoundTrip) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/a b;\"é\".txt";
    QFile file(path);
    // The file has to exist, because resolving refuses a path that leads nowhere, as the next test
    // shows.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const FileReference f(path);
    EXPECT_EQ(f.savedReference(), path.toUtf8());
    const auto back = FileReference::resolveSavedReference(f.savedReference());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->absolutePath(), path);
}

TEST(FileReference, UnresolvableReferences) {
    // In order: empty, relative, missing, not valid UTF-8, and a zero byte inside. The last row
    // passes its length, 7, because the constructor would otherwise stop at the zero and leave
    // plain "/tmp".
    const QByteArray rows[] = {
        QByteArray(),
        QByteArray("relative/path"),
        QByteArray("/no/such/file/anywhere"),
        QByteArray("/tmp/\xff\xfe"),
        QByteArray("/tmp\0/x", 7),
    };
    for (const QByteArray& r : rows)
        EXPECT_FALSE(FileReference::resolveSavedReference(r)) << r.toStdString();
}

TEST(AtomicWrite, WritesReplacesAndMakesFolders) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/new/folder/file.txt";
    writeFileAtomically(path, "first");
    EXPECT_EQ(readAll(path), "first");
    writeFileAtomically(path, "second");
    EXPECT_EQ(readAll(path), "second");
    // Hidden files are counted too, so a temporary file left behind by either write would make
    // this 2.
    EXPECT_EQ(QDir(dir.path() + "/new/folder").entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(AtomicWrite, FailureKeepsOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/file.txt";
    writeFileAtomically(path, "old content");
    // A folder where the parent must be: nothing can be written below it.
    QFile blocker(dir.path() + "/plain");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // "plain" is a file, so the missing-folder step that served the test above can't succeed here.
    EXPECT_THROW(writeFileAtomically(dir.path() + "/plain/x.txt", "data"), RuntimeException);
    // The target is a folder: the rename fails after the data was written aside.
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/target/inside"));
    EXPECT_THROW(writeFileAtomically(dir.path() + "/target", "data"), RuntimeException);
    EXPECT_EQ(readAll(path), "old content");
    // Neither failed write may leave its temporary data behind, under a hidden name or a plain
    // one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // file.txt, plain
}
