#include "platform/AtomicWrite.h"

#include "platform/RuntimeException.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

void writeFileAtomically(const QString& path, const QByteArray& data) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw RuntimeException(QStringLiteral("Cannot create the folder %1").arg(info.absolutePath()));
    // QSaveFile writes beside the target and renames on commit; cancelling removes the copy.
    QSaveFile file(info.absoluteFilePath());
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw RuntimeException(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    if (file.write(data) != data.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw RuntimeException(QStringLiteral("Cannot write %1: %2").arg(path, reason));
    }
    if (!file.commit())
        throw RuntimeException(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}
