#include "scripts/mWord.h"

#include "platform/ChildProcess.h"
#include "platform/PrivateFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace mWord {

int ConversionTimeoutMs = 120000;

bool ConvertWordToRTF(const FileReference& wordFile, const FileReference& rtfFile) {
    return MacWordToRTF(wordFile, rtfFile);
}

bool MacWordToRTF(const FileReference& wordFile, const FileReference& rtfFile) {
    if (wordFile.isNull() || rtfFile.isNull())
        return false;
    const PrivateFolder work;
    if (!work.isValid())
        return false;
    const QString profile = work.subPath(QStringLiteral("profile"), true);
    const QString output = work.subPath(QStringLiteral("out"), true);
    const QString tmp = work.subPath(QStringLiteral("tmp"), true);
    if (profile.isEmpty() || output.isEmpty() || tmp.isEmpty())
        return false;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), tmp);
    const QStringList arguments = {
        QStringLiteral("--headless"),
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
        QStringLiteral("--convert-to"),
        QStringLiteral("rtf"),
        QStringLiteral("--outdir"),
        output,
        wordFile.absolutePath(),
    };
    const ChildProcessResult run =
        runChildProcess(QStringLiteral("soffice"), arguments, environment, ConversionTimeoutMs);
    if (!run.succeeded())
        return false;

    // The tool names its output after the input.
    const FileReference converted(output + QLatin1Char('/') + QFileInfo(wordFile.name()).completeBaseName() +
                                  QStringLiteral(".rtf"));
    if (!converted.isFile() || converted.length() <= 0)
        return false;
    QFile::remove(rtfFile.absolutePath());
    if (!QFile::rename(converted.absolutePath(), rtfFile.absolutePath()) &&
        !QFile::copy(converted.absolutePath(), rtfFile.absolutePath()))
        return false;
    const FileReference fresh(rtfFile.absolutePath());
    return fresh.isFile() && fresh.length() > 0;
}

} // namespace mWord
