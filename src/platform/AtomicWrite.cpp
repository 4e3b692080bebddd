/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. The
 * caller's output passes through CappedDevice, which counts it, into DescriptorDevice, which
 * collects it into large pieces for the descriptor that Temporary owns. The steps run in a fixed
 * order: make, write, drain, sync, replace. Device errors are kept and surface at the final drain,
 * while Temporary returns an errno that becomes a FileWriteException. Leaving early by an
 * exception removes the temporary through its destructor.
 */
#include "platform/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Shared by the whole process; empty means that no step is made to fail.
std::function<int(WriteStep)> g_faults;

// The errno a test makes this step fail with, or 0.
int injectedFault(WriteStep step) { return g_faults ? g_faults(step) : 0; }

// The same errno means different things at different steps. EACCES from MakeTemporary or Replace
// concerns the folder, since creating and renaming need write permission there; from Write or Sync
// it says nothing about the folder and becomes Other.
WriteFailure causeOf(WriteStep step, int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return WriteFailure::DiskFull;
    case EROFS:
        return WriteFailure::DiskReadOnly;
    case EBUSY:
    case ETXTBSY:
        return WriteFailure::FileLocked;
    case EACCES:
        return step == WriteStep::MakeTemporary || step == WriteStep::Replace ? WriteFailure::FolderReadOnly
                                                                               : WriteFailure::Other;
    case EPERM:
        // An immutable target refuses to be replaced; an immutable folder takes no new file.
        return step == WriteStep::Replace        ? WriteFailure::FileLocked
               : step == WriteStep::MakeTemporary ? WriteFailure::FolderReadOnly
                                                  : WriteFailure::Other;
    case ENOENT:
    case ENOTDIR:
        return step == WriteStep::MakeTemporary ? WriteFailure::FolderMissing : WriteFailure::Other;
    default:
        return WriteFailure::Other;
    }
}

// Supplies the message when there is no errno; otherwise the system's own text is used.
QString describe(WriteFailure cause) {
    switch (cause) {
    case WriteFailure::FolderMissing:
        return QStringLiteral("the folder cannot be made");
    case WriteFailure::FolderReadOnly:
        return QStringLiteral("the folder is read-only");
    case WriteFailure::FileReadOnly:
        return QStringLiteral("the file is read-only");
    case WriteFailure::FileLocked:
        return QStringLiteral("the file is locked or in use");
    case WriteFailure::DiskReadOnly:
        return QStringLiteral("the disk is read-only");
    case WriteFailure::DiskFull:
        return QStringLiteral("the disk is full");
    case WriteFailure::Other:
        break;
    }
    return QStringLiteral("the write failed");
}

// Writes to a file descriptor in large pieces, keeping the errno of the first failure.
class DescriptorDevice : public QIODevice {
public:
    // Unbuffered switches off Qt's own buffer, so buffer_ is the one place where data waits.
    explicit DescriptorDevice(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int error() const { return error_; }
    // Writes what is buffered; false (error() set) when the system refused.
    bool drain() {
        // The first error sticks: later calls fail at once and do not overwrite it.
        if (error_)
            return false;
        if (const int fault = injectedFault(WriteStep::Write)) {
            error_ = fault;
            return false;
        }
        const char* p = buffer_.constData();
        qsizetype left = buffer_.size();
        while (left > 0) {
            const ssize_t n = ::write(fd_, p, size_t(left));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                error_ = errno;
                return false;
            }
            // The system may take fewer bytes than offered, so the loop goes on with the rest.
            p += n;
            left -= n;
        }
        buffer_.clear();
        return true;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        if (error_)
            return -1;
        buffer_.append(data, qsizetype(length));
        // Data below the limit only waits, so the owner must call drain after the last write. With
        // 40000 bytes waiting, 30000 more make 70000, which passes 65536 and sends all 70000.
        if (buffer_.size() >= kPiece && !drain())
            return -1;
        return length;
    }

private:
    static constexpr qsizetype kPiece = 1 << 16;
    int fd_;
    int error_ = 0;
    QByteArray buffer_;
};

// Passes writes on to a file until they pass a size; past it only counts, so that the size
// of the whole output is still known and nothing more reaches the disk.
class CappedDevice : public QIODevice {
public:
    CappedDevice(QIODevice& target, qint64 maxSize) : target_(target), maxSize_(maxSize) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    qint64 total() const { return total_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        total_ += length;
        // The total never shrinks, so once past the limit nothing is passed on again. With a limit
        // of 100 and two writes of 60, the first goes through and the second only raises the total
        // to 120.
        if (total_ <= maxSize_ && !failed_ && target_.write(data, length) != length)
            failed_ = true;
        // Success is reported even after a failure, so that the writer carries on and the total
        // covers the whole output. The failure itself stays in the target device.
        return length;
    }

private:
    QIODevice& target_;
    qint64 maxSize_;
    qint64 total_ = 0;
    bool failed_ = false;
};

// The temporary file beside the target; closed, and removed unless it replaced the target.
class Temporary {
public:
    // In the target's own folder because rename cannot cross file systems.
    explicit Temporary(const QString& folder)
        : path_(QFile::encodeName(folder + QStringLiteral("/.orlenta-save-XXXXXX"))) {}
    ~Temporary() {
        if (fd_ >= 0)
            ::close(fd_);
        if (made_ && !placed_)
            ::unlink(path_.constData());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Each step gives 0 or the errno it failed with.
    int make(mode_t mode) {
        if (const int fault = injectedFault(WriteStep::MakeTemporary))
            return fault;
        // Replaces the X's in path_ in place, so path_ then names the real file for rename and
        // unlink.
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0)
            return errno;
        made_ = true;
        ::fchmod(fd_, mode); // the permissions the file had; should this fail it stays 0600
        return 0;
    }
    int fd() const { return fd_; }
    int sync() {
        if (const int fault = injectedFault(WriteStep::Sync))
            return fault;
        // EINVAL means that this kind of file cannot be synced, which does not fail the save.
        if (::fsync(fd_) != 0 && errno != EINVAL)
            return errno;
        const int fd = fd_;
        // Cleared before closing, so the destructor does not close the same number again, even if
        // this close reports an error.
        fd_ = -1;
        // A full disk may show only here (network file systems).
        return ::close(fd) != 0 && errno != EINTR ? errno : 0;
    }
    int replace(const QByteArray& target) {
        if (const int fault = injectedFault(WriteStep::Replace))
            return fault;
        if (::rename(path_.constData(), target.constData()) != 0)
            return errno;
        // From here the destructor must not unlink, as the file now lives under the target's name.
        placed_ = true;
        return 0;
    }

private:
    QByteArray path_;
    int fd_ = -1;
    bool made_ = false;
    bool placed_ = false;
};

} // namespace

FileTooLargeException::FileTooLargeException(const QString& path, qint64 size)
    : RuntimeException(QStringLiteral("%1 would take %2 bytes, more than can be read again").arg(path).arg(size)),
      size_(size) {}

FileWriteException::FileWriteException(const QString& path, WriteFailure cause, int error)
    : RuntimeException(QStringLiteral("Cannot write %1: %2")
                           .arg(path, error ? QString::fromLocal8Bit(std::strerror(error)) : describe(cause))),
      path_(path), cause_(cause), reason_(error ? QString::fromLocal8Bit(std::strerror(error)) : QString()) {}

void setWriteFaultsForTesting(std::function<int(WriteStep)> answer) { g_faults = std::move(answer); }

void writeFileAtomically(const QString& path, const QByteArray& data) {
    // With the largest possible limit the size check cannot trigger.
    writeFileAtomically(
        path, [&data](QIODevice& device) { device.write(data); }, std::numeric_limits<qint64>::max());
}

void writeFileAtomically(const QString& path, const std::function<void(QIODevice& device)>& write, qint64 maxSize) {
    const QFileInfo info(path);
    // A link is followed: its target is the file replaced.
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    // Taken from the resolved target, so for a followed link it is the real file's folder. A link
    // that points to nothing is not followed and is itself replaced.
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        // mkpath returns only true or false. Clearing errno first keeps an older error from being
        // taken for its cause; if it stays 0, the message comes from describe.
        errno = 0;
        if (!QDir().mkpath(folder)) {
            const int error = errno;
            const WriteFailure cause = causeOf(WriteStep::MakeTemporary, error);
            throw FileWriteException(target,
                                     cause == WriteFailure::DiskFull || cause == WriteFailure::DiskReadOnly
                                         ? cause
                                         : WriteFailure::FolderMissing,
                                     error);
        }
    }
    const QByteArray native = QFile::encodeName(target);
    mode_t mode = 0;
    struct stat st {};
    if (::stat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            throw FileWriteException(target, WriteFailure::Other, EISDIR);
        // A file marked read-only stays as it is, also for a user whom the system would let
        // write it.
        if (::access(native.constData(), W_OK) != 0) {
            const int error = errno;
            throw FileWriteException(target,
                                     error == EPERM    ? WriteFailure::FileLocked
                                     : error == EROFS ? WriteFailure::DiskReadOnly
                                                      : WriteFailure::FileReadOnly,
                                     error);
        }
        // access can succeed for a privileged user although no write bit is set. Mode 0444 has
        // none of the bits in 0222 and is refused here.
        if ((st.st_mode & 0222) == 0)
            throw FileWriteException(target, WriteFailure::FileReadOnly, EACCES);
        mode = st.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. With a mask of 022 a
        // new file gets 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    // Declared before the devices, so it outlives them and their descriptor stays valid. An
    // exception from here on, also one thrown by the caller's write, removes the file.
    Temporary temporary(folder);
    if (const int error = temporary.make(mode))
        throw FileWriteException(target, causeOf(WriteStep::MakeTemporary, error), error);
    DescriptorDevice file(temporary.fd());
    CappedDevice capped(file, maxSize);
    write(capped);
    // Checked before the drain: an output that is too large is reported as such even if the disk
    // failed too, and the waiting rest is not written.
    if (capped.total() > maxSize)
        throw FileTooLargeException(path, capped.total());
    // Writes the remainder, and also reports an error kept from an earlier piece.
    if (!file.drain())
        throw FileWriteException(target, causeOf(WriteStep::Write, file.error()), file.error());
    // Must precede the rename, or a crash could leave the target's name on data that never reached
    // the disk.
    if (const int error = temporary.sync())
        throw FileWriteException(target, causeOf(WriteStep::Sync, error), error);
    if (const int error = temporary.replace(native))
        throw FileWriteException(target, causeOf(WriteStep::Replace, error), error);
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Results are ignored here: the target is already replaced, so an exception could no longer
    // promise that it is unchanged.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}
