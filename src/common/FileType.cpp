/*
 * Gives a file type as filter text, registering it with the file choosers at first use.
 */
#include "common/FileType.h"

#include "platform/FileChooser.h"

QString FileType::toString() const {
    if (!registered_) {
        registered_ = true;
        registerFileChooserType(Name, Extensions);
    }
    return Name;
}

QString JoinFilter(const QString& filter, const FileType& type) {
    QString joined = filter + QLatin1Char(';') + type.toString();
    // One replace pass turns ";;;" into ";;", so passes repeat until no pair is left.
    while (joined.contains(QLatin1String(";;")))
        joined.replace(QLatin1String(";;"), QLatin1String(";"));
    return joined;
}
