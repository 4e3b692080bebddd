#pragma once
// Replacing a file whole: the data goes to a temporary file in the target's folder, which is
// then renamed over the target, so a failed write leaves the old file as it was.
#include "platform/RuntimeException.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// A write refused because its output would pass the size allowed.
class FileTooLargeException : public RuntimeException {
public:
    FileTooLargeException(const QString& path, qint64 size);
    // Bytes the whole output would have taken.
    qint64 size() const { return size_; }
    QString kind() const override { return QStringLiteral("FileTooLargeException"); }

private:
    qint64 size_;
};

// What stopped a write, as far as the user can do something about it.
enum class WriteFailure {
    Other,          // see reason()
    FolderMissing,  // the folder is not there and cannot be made
    FolderReadOnly, // no new file may be made in the folder
    FileReadOnly,   // the file is marked read-only
    FileLocked,     // the file is locked (immutable) or in use
    DiskReadOnly,   // the folder is on a read-only file system
    DiskFull,       // no space left (or the user's quota is used up)
};

// A write that failed; the target is unchanged and no temporary file stays behind.
class FileWriteException : public RuntimeException {
public:
    FileWriteException(const QString& path, WriteFailure cause, int error);
    // The absolute path of the file that was to be written.
    const QString& path() const { return path_; }
    WriteFailure cause() const { return cause_; }
    // The system's own words for the error (strerror), empty when there was none.
    const QString& reason() const { return reason_; }
    QString kind() const override { return QStringLiteral("FileWriteException"); }

private:
    QString path_;
    WriteFailure cause_;
    QString reason_;
};

// Writes data as the whole content of path; the folder is made when missing. Throws
// FileWriteException when any step fails; the target is then unchanged and no temporary file
// stays behind.
void writeFileAtomically(const QString& path, const QByteArray& data);

// Streams what write puts on its device into path as its whole content, as above. When the
// output passes maxSize bytes nothing is written (the old file stays) and
// FileTooLargeException tells the size the whole output would have taken. An exception write
// throws passes on, the target unchanged.
void writeFileAtomically(const QString& path, const std::function<void(QIODevice& device)>& write, qint64 maxSize);

// The steps of a write at which a test may make it fail.
enum class WriteStep { MakeTemporary, Write, Sync, Replace };
// Tests: answer is asked before each step and a non-zero errno it returns fails that step as
// the system would (EACCES, ENOSPC, ...). An empty function ends the faults.
void setWriteFaultsForTesting(std::function<int(WriteStep step)> answer);
