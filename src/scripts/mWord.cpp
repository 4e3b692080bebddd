#include "scripts/mWord.h"

#include "platform/ChildProcess.h"
#include "platform/PrivateFolder.h"
#include "scripts/winWordConversion.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace mWord {

int ConversionTimeoutMs = 120000;

namespace {

// One LibreOffice profile for the session: the converter takes seconds to make a new one.
std::unique_ptr<PrivateFolder> g_profile;
bool g_converting = false;

} // namespace

bool ConvertWordToRTF(const FileReference& wordFile, const FileReference& rtfFile, bool* cancelled) {
    return MacWordToRTF(wordFile, rtfFile, cancelled);
}

bool MacWordToRTF(const FileReference& wordFile, const FileReference& rtfFile, bool* cancelled) {
    if (cancelled)
        *cancelled = false;
    if (wordFile.isNull() || rtfFile.isNull())
        return false;
    const PrivateFolder work;
    if (!work.isValid())
        return false;
    // Two conversions at once (a file handed over during one) cannot share a profile.
    std::unique_ptr<PrivateFolder> ownProfile;
    if (g_converting)
        ownProfile = std::make_unique<PrivateFolder>();
    else if (!g_profile || !g_profile->isValid())
        g_profile = std::make_unique<PrivateFolder>();
    const PrivateFolder& profileFolder = ownProfile ? *ownProfile : *g_profile;
    const QString profile = profileFolder.isValid() ? profileFolder.subPath(QStringLiteral("profile"), true) : QString();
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
    // The program goes on answering while the converter runs, and says what it is doing.
    // Tracked, not owned alone: should the window it stands over close meanwhile, it goes too.
    QPointer<winWordConversion> window;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        window = new winWordConversion(wordFile.displayName(), QApplication::activeWindow());
    const bool outer = !g_converting;
    g_converting = true;
    const ChildProcessResult run = runChildProcessWithEvents(
        QStringLiteral("soffice"), arguments, environment, ConversionTimeoutMs,
        [&window](const std::function<void()>& cancel) {
            if (window)
                window->Show(cancel);
        });
    if (outer)
        g_converting = false;
    delete window.data();
    if (cancelled)
        *cancelled = run.cancelled;
    // A converter that was killed may leave its profile locked: the next one starts afresh.
    if (!ownProfile && (run.timedOut || run.cancelled || run.crashed))
        g_profile.reset();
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
