/*
 * Starts a program in its own process group, waits for its end and reports how it ended. Both
 * entry points find the executable, set up the process through prepare, and record the process id
 * on which the group kill depends. One blocks in QProcess's own wait; the other runs a local event
 * loop that the program's end, a timer or the caller's cancel function can leave. Either way, what
 * remains of the group is killed before the result is returned.
 */
#include "platform/ChildProcess.h"

#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The program's path: as given with a slash, else found on environment's PATH; "" when absent.
QString findProgram(const QString& program, const QProcessEnvironment& environment) {
    if (program.contains(QLatin1Char('/')))
        return program;
    const QStringList path = environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return QStandardPaths::findExecutable(program, path);
}

void prepare(QProcess& process, const QString& executable, const QStringList& arguments,
             const QProcessEnvironment& environment, bool keepOutput) {
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    // A program that reads its input gets end of file at once instead of waiting for input until
    // the time limit.
    process.setStandardInputFile(QProcess::nullDevice());
    if (!keepOutput)
        process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Its own group, so a time-out also ends what the program started itself.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

// Kills the program's group and waits for the program.
void killGroup(QProcess& process, qint64 pid) {
    // A negative id addresses the whole group: for pid 4200 the signal goes to group 4200. The
    // guard matters because an id of 0 would signal the caller's own group.
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process.kill();
    // No limit is needed here, since a program cannot catch or ignore SIGKILL; the wait also
    // collects its exit.
    process.waitForFinished(-1);
}

} // namespace

ChildProcessResult runChildProcess(const QString& program, const QStringList& arguments,
                                   const QProcessEnvironment& environment, int timeoutMs,
                                   QByteArray* output) {
    ChildProcessResult result;
    const QString executable = findProgram(program, environment);
    if (executable.isEmpty())
        return result;
    QProcess process;
    prepare(process, executable, arguments, environment, output != nullptr);
    process.start();
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;
    // Taken while the program runs, because QProcess reports 0 once it has ended and the group
    // could no longer be addressed.
    const qint64 pid = process.processId();
    // A timeoutMs of 0 or less waits without limit.
    if (!process.waitForFinished(timeoutMs > 0 ? timeoutMs : -1)) {
        result.timedOut = true;
        killGroup(process, pid);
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

ChildProcessResult runChildProcessWithEvents(const QString& program, const QStringList& arguments,
                                             const QProcessEnvironment& environment, int timeoutMs,
                                             const std::function<void(const std::function<void()>& cancel)>& started) {
    ChildProcessResult result;
    const QString executable = findProgram(program, environment);
    if (executable.isEmpty())
        return result;
    QProcess process;
    prepare(process, executable, arguments, environment, false);
    process.start();
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;
    const qint64 pid = process.processId();

    // Shared with the cancel function, which may outlive this call.
    struct Wait {
        QPointer<QEventLoop> loop;
        bool ended = false;
        bool timedOut = false;
        bool cancelled = false;
    };
    // The cancel function holds its own reference, so a call after this function has returned
    // still finds valid memory.
    const auto wait = std::make_shared<Wait>();
    QEventLoop loop;
    wait->loop = &loop;
    QObject::connect(&process, &QProcess::finished, &loop, [wait] {
        wait->ended = true;
        wait->loop->quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [wait] {
        wait->timedOut = true;
        wait->loop->quit();
    });
    if (timeoutMs > 0)
        limit.start(timeoutMs);
    // Runs before the local loop does, so the callback may cancel at once, and the program may
    // also end while it runs.
    if (started)
        started([wait] {
            wait->cancelled = true;
            if (wait->loop)
                wait->loop->quit();
        });
    // Calling quit on a loop that is not yet running has no effect, so anything that has already
    // happened must be checked here, or exec could wait for a signal that will not come again.
    if (!wait->ended && !wait->timedOut && !wait->cancelled && process.state() != QProcess::NotRunning)
        loop.exec();
    // From here a late cancel sees a null loop and only sets its flag. The finished handler uses
    // the pointer without a check, so it is disconnected before killGroup, whose wait can emit
    // finished again.
    wait->loop.clear();
    limit.stop();
    QObject::disconnect(&process, nullptr, &loop, nullptr);

    if (!wait->ended && process.state() != QProcess::NotRunning) {
        // Timed out, cancelled, or the event loop asked to end.
        result.timedOut = wait->timedOut;
        // The time limit wins when both happened. A loop that ended with neither flag set also
        // counts as cancelled.
        result.cancelled = !wait->timedOut;
        killGroup(process, pid);
        return result;
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    return result;
}
