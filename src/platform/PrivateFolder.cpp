/*
 * Creates a temporary folder with owner-only permissions and hands out paths inside it; it counts
 * as valid when both steps succeeded.
 */
#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>

PrivateFolder::PrivateFolder() : dir_(QDir::tempPath() + QStringLiteral("/orlenta-XXXXXX")) {
    valid_ = dir_.isValid() &&
             QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString PrivateFolder::subPath(const QString& name, bool makeFolder) const {
    const QString p = dir_.path() + QLatin1Char('/') + name;
    if (makeFolder) {
        // mkpath also succeeds for a folder that exists, so asking again gives the same path.
        if (!QDir().mkpath(p) ||
            !QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return QString();
    }
    return p;
}
