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

// Writes data as the whole content of path; the folder is made when missing. Throws
// RuntimeException naming the path and the reason when any step fails; the target is then
// unchanged and no temporary file stays behind.
void writeFileAtomically(const QString& path, const QByteArray& data);

// Streams what write puts on its device into path as its whole content, as above. When the
// output passes maxSize bytes nothing is written (the old file stays) and
// FileTooLargeException tells the size the whole output would have taken.
void writeFileAtomically(const QString& path, const std::function<void(QIODevice& device)>& write, qint64 maxSize);
