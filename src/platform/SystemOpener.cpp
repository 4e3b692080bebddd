/*
 * Gives the file to the test handler when one is set, else starts the opener as a child process
 * and follows it by signals. Both ways a process can end lead to one closure, which lowers the
 * running count, reports a failure and disposes of the process.
 */
#include "platform/SystemOpener.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

std::function<bool(const QString&)>& testHandler() {
    static std::function<bool(const QString&)> handler;
    return handler;
}

int& runningCount() {
    static int count = 0;
    return count;
}

// The zero timer defers failed to the event loop, so it does not run inside open.
void failLater(std::function<void()> failed) {
    if (failed)
        QTimer::singleShot(0, qApp, std::move(failed));
}

} // namespace

void SystemOpener::open(const QString& file, std::function<void()> failed) {
    if (testHandler()) {
        if (!testHandler()(file))
            failLater(std::move(failed));
        return;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        failLater(std::move(failed));
        return;
    }
    // Owned by the application: an opener that runs the viewer itself outlives this call.
    auto* process = new QProcess(qApp);
    process->setProgram(opener);
    process->setArguments({file});
    // A viewer the opener starts inherits these: no pipe of ours may hold it up.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Counted before start, so the decrement in finish has its increment even if starting fails at
    // once.
    ++runningCount();
    // Each connection holds its own copy of finish; the shared flag lets only the first call act.
    auto done = std::make_shared<bool>(false);
    auto finish = [process, done, failed = std::move(failed)](bool ok) {
        if (*done)
            return;
        *done = true;
        --runningCount();
        if (!ok && failed)
            failed();
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::finished, process, [finish](int code, QProcess::ExitStatus status) {
        finish(status == QProcess::NormalExit && code == 0);
    });
    // Other errors are left to finished, where a crash arrives as a status other than NormalExit.
    QObject::connect(process, &QProcess::errorOccurred, process, [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(false);
    });
    process->start();
}

int SystemOpener::running() { return runningCount(); }

void SystemOpener::setHandlerForTesting(std::function<bool(const QString& file)> handler) {
    testHandler() = std::move(handler);
}
