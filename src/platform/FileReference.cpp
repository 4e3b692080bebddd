/*
 * Holds one cleaned absolute path and asks the file system again for each question about
 * existence, kind or size, so two calls in a row may differ. The empty path stands for no file.
 */
#include "platform/FileReference.h"

#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>

FileReference::FileReference(const QString& path) {
    if (!path.isEmpty())
        path_ = QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

QString FileReference::name() const { return QFileInfo(path_).fileName(); }

FileReference FileReference::parent() const {
    // The root's parent folder is the root again, so without this test a walk upwards would never
    // end.
    if (isNull() || path_ == QStringLiteral("/"))
        return {};
    return FileReference(QFileInfo(path_).absolutePath());
}

bool FileReference::exists() const { return !isNull() && QFileInfo::exists(path_); }

bool FileReference::isFile() const {
    if (isNull())
        return false;
    const QFileInfo info(path_);
    return info.exists() && info.isFile();
}

qint64 FileReference::length() const { return isFile() ? QFileInfo(path_).size() : 0; }

QByteArray FileReference::savedReference() const { return toUtf8(path_); }

std::optional<FileReference> FileReference::resolveSavedReference(const QByteArray& reference) {
    // fromUtf8 puts replacement characters where bytes are invalid, which would name a different
    // path.
    if (reference.isEmpty() || !isValidUtf8(reference))
        return std::nullopt;
    const QString path = QString::fromUtf8(reference);
    // A NUL would cut the path short in the system's calls: such a reference names nothing.
    if (!QDir::isAbsolutePath(path) || path.contains(QChar(0)))
        return std::nullopt;
    FileReference file(path);
    if (!file.exists())
        return std::nullopt;
    return file;
}
