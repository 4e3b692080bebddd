#include "platform/ChildProcess.h"

#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

ChildProcessResult runChildProcess(const QString& program, const QStringList& arguments,
                                   const QProcessEnvironment& environment, int timeoutMs,
                                   QByteArray* output) {
    ChildProcessResult result;
    QString executable = program;
    if (!program.contains(QLatin1Char('/'))) {
        const QStringList path = environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        executable = QStandardPaths::findExecutable(program, path);
        if (executable.isEmpty())
            return result;
    }
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!output)
        process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Its own group, so a time-out also ends what the program started itself.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;
    const qint64 pid = process.processId();
    if (!process.waitForFinished(timeoutMs > 0 ? timeoutMs : -1)) {
        result.timedOut = true;
        if (pid > 0)
            ::kill(-static_cast<pid_t>(pid), SIGKILL);
        process.kill();
        process.waitForFinished(-1);
        return result;
    }
    if (output)
        *output = process.readAllStandardOutput();
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    // Helpers the program left running in its group go with it.
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    return result;
}
