/*
 * Maps a four-character type to one or more MIME types and uses that one list for testing, reading
 * and writing, so whatever is written under a type is found again under it.
 */
#include "platform/Flavours.h"

#include <QMimeData>

QStringList Flavours::mimeTypes(const QString& type) {
    if (type == QLatin1String("RTF "))
        return {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};
    if (type == QLatin1String("FTCx"))
        return {QStringLiteral("application/x-orlenta-ftcx")};
    // "AB_1" ends in "ab-1": types that differ just in case or in punctuation share one MIME type.
    QString name = type.trimmed().toLower();
    for (QChar& c : name)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('-');
    return {QStringLiteral("application/x-orlenta-") + name};
}

QString Flavours::privateMimeType(const QString& type) { return mimeTypes(type).first() + QLatin1String("-private"); }

bool Flavours::has(const QMimeData& data, const QString& type) {
    for (const QString& mime : mimeTypes(type))
        if (data.hasFormat(mime))
            return true;
    return false;
}

QByteArray Flavours::read(const QMimeData& data, const QString& type) {
    for (const QString& mime : mimeTypes(type))
        if (data.hasFormat(mime))
            return data.data(mime);
    return QByteArray();
}

void Flavours::write(QMimeData& data, const QString& type, const QByteArray& bytes) {
    for (const QString& mime : mimeTypes(type))
        data.setData(mime, bytes);
}
