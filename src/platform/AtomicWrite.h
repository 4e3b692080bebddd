#pragma once
// Replacing a file whole: the data goes to a temporary file in the target's folder, which is
// then renamed over the target, so a failed write leaves the old file as it was.
#include <QByteArray>
#include <QString>

// Writes data as the whole content of path; the folder is made when missing. Throws
// RuntimeException naming the path and the reason when any step fails; the target is then
// unchanged and no temporary file stays behind.
void writeFileAtomically(const QString& path, const QByteArray& data);
