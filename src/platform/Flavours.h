#pragma once
// The clipboard and drag flavours the old framework named by four-character types, as MIME
// types. "FTCx" (engine XML) and "FTCp" (the drag source's identity) are private types;
// "RTF " is offered as text/rtf and application/rtf. Other types map to a private type.
#include <QString>
#include <QStringList>

class QMimeData;

namespace Flavours {

// The MIME types a raw type is written as, preferred first.
QStringList mimeTypes(const QString& type);
// The raw data of type in data, taken from the first of its MIME types present; empty when none.
bool has(const QMimeData& data, const QString& type);
QByteArray read(const QMimeData& data, const QString& type);
void write(QMimeData& data, const QString& type, const QByteArray& bytes);
// Private raw data: the same under types of its own, only ever read for drags of this process.
QString privateMimeType(const QString& type);

} // namespace Flavours
