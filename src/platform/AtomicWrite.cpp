#include "platform/AtomicWrite.h"

#include "platform/RuntimeException.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

namespace {

// Passes writes on to a file until they pass a size; past it only counts, so that the size
// of the whole output is still known and nothing more reaches the disk.
class CappedDevice : public QIODevice {
public:
    CappedDevice(QIODevice& target, qint64 maxSize) : target_(target), maxSize_(maxSize) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    qint64 total() const { return total_; }
    bool failed() const { return failed_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        total_ += length;
        if (total_ <= maxSize_ && !failed_ && target_.write(data, length) != length)
            failed_ = true;
        return length;
    }

private:
    QIODevice& target_;
    qint64 maxSize_;
    qint64 total_ = 0;
    bool failed_ = false;
};

} // namespace

FileTooLargeException::FileTooLargeException(const QString& path, qint64 size)
    : RuntimeException(QStringLiteral("%1 would take %2 bytes, more than can be read again").arg(path).arg(size)),
      size_(size) {}

void writeFileAtomically(const QString& path, const QByteArray& data) {
    writeFileAtomically(
        path, [&data](QIODevice& device) { device.write(data); }, std::numeric_limits<qint64>::max());
}

void writeFileAtomically(const QString& path, const std::function<void(QIODevice& device)>& write, qint64 maxSize) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw RuntimeException(QStringLiteral("Cannot create the folder %1").arg(info.absolutePath()));
    QSaveFile file(info.absoluteFilePath());
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw RuntimeException(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    CappedDevice capped(file, maxSize);
    try {
        write(capped);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (capped.total() > maxSize) {
        file.cancelWriting();
        throw FileTooLargeException(path, capped.total());
    }
    if (capped.failed()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw RuntimeException(QStringLiteral("Cannot write %1: %2").arg(path, reason));
    }
    if (!file.commit())
        throw RuntimeException(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}
