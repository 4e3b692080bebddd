#pragma once
// Waits whose hang guards hold on a machine at any load. A wait ends as soon as its condition
// holds; it gives up only once the processes it waits on have spent a bound of CPU time
// without getting there. A busy machine makes a wait longer but gives the same work the same
// CPU time, so a bound that a sound run never nears on a quiet machine holds at load 40 too.
// A process blocked for good spends nothing: the test command's per-test timeout ends it.
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <csignal>
#include <ctime>
#include <functional>
#include <map>
#include <unistd.h>
#include <vector>

namespace testsupport {

// Far above what any sound wait of the tests spends, in a Debug build.
constexpr double kWaitCpuSeconds = 30;
// What a child of the tests may spend before it counts as hung.
constexpr double kChildCpuSeconds = 300;

// CPU seconds this process has used, all its threads.
inline double ownCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// One line of /proc/N/stat.
struct ProcessInfo {
    char state = 0; // 'Z' once it ended and waits for its parent
    qint64 parent = 0;
    qint64 group = 0;
    double cpu = 0; // its own CPU seconds and those of the children it has reaped
};

// "pid (name) state ppid pgrp ..." with utime, stime, cutime and cstime as fields 14 to 17;
// the name may hold blanks and parentheses, so fields count from the last ')'.
inline bool readProcess(qint64 pid, ProcessInfo& out) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = f.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return false;
    // fields[0] is field 3, the state.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 15)
        return false;
    static const double tick = double(sysconf(_SC_CLK_TCK));
    out.state = fields[0].isEmpty() ? 0 : fields[0][0];
    out.parent = fields[1].toLongLong();
    out.group = fields[2].toLongLong();
    out.cpu = (fields[11].toDouble() + fields[12].toDouble() + fields[13].toDouble() + fields[14].toDouble()) / tick;
    return true;
}

// Every process of the machine by its id.
inline std::map<qint64, ProcessInfo> processes() {
    std::map<qint64, ProcessInfo> all;
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        ProcessInfo info;
        if (number && readProcess(pid, info))
            all[pid] = info;
    }
    return all;
}

// Processes of group that have not ended.
inline int runningInGroup(qint64 group) {
    int n = 0;
    for (const auto& [pid, info] : processes())
        n += info.group == group && info.state != 'Z';
    return n;
}

namespace detail {

inline std::vector<qint64> treeOf(qint64 root, const std::map<qint64, ProcessInfo>& all) {
    std::multimap<qint64, qint64> children;
    for (const auto& [pid, info] : all)
        children.emplace(info.parent, pid);
    std::vector<qint64> tree{root};
    for (size_t i = 0; i < tree.size(); ++i) {
        const auto [from, to] = children.equal_range(tree[i]);
        for (auto it = from; it != to; ++it)
            tree.push_back(it->second);
    }
    return tree;
}

} // namespace detail

// CPU seconds of process root and every process below it, running or reaped; 0 once root is
// gone.
inline double treeCpuSeconds(qint64 root) {
    if (root <= 0)
        return 0;
    const std::map<qint64, ProcessInfo> all = processes();
    if (!all.count(root))
        return 0;
    double sum = 0;
    for (const qint64 pid : detail::treeOf(root, all))
        sum += all.at(pid).cpu;
    return sum;
}

// Kills root and every process below it.
inline void killTree(qint64 root) {
    if (root <= 0)
        return;
    const std::vector<qint64> tree = detail::treeOf(root, processes());
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        ::kill(pid_t(*it), SIGKILL);
}

// Turns the event loop (posted events and deferred deletes too) until done() holds; false
// when this process spends cpuSeconds first.
inline bool waitUntil(const std::function<bool()>& done, double cpuSeconds = kWaitCpuSeconds) {
    const double start = ownCpuSeconds();
    while (!done()) {
        if (ownCpuSeconds() - start > cpuSeconds)
            return done();
        QTest::qWait(5);
    }
    return true;
}

// Waits for the child a caller watches in its own way (wait4, a QProcess): ended() is asked
// after each short wait; false when the child's processes spend cpuSeconds first.
inline bool waitForChild(qint64 pid, const std::function<bool()>& ended, double cpuSeconds = kChildCpuSeconds) {
    for (int turn = 1; !ended(); ++turn) {
        // The walk over /proc costs this process, not the child's bound; now and then is enough.
        if (turn % 8 == 0 && treeCpuSeconds(pid) > cpuSeconds)
            return ended();
    }
    return true;
}

// Waits for p to start; false when it could not. Starting is the system's work (fork and
// exec), never a hang of the program's.
inline bool waitForStart(QProcess& p) {
    while (p.state() == QProcess::Starting)
        p.waitForStarted(50);
    return p.state() == QProcess::Running;
}

// Waits until done() holds while p runs, turning this process's event loop meanwhile when
// events is set (a child that asks this process something, such as the clipboard's
// contents). A child that spends cpuSeconds first is killed with what it started. Whether
// done() held.
inline bool waitWhileRunning(QProcess& p, const std::function<bool()>& done, bool events = false,
                             double cpuSeconds = kChildCpuSeconds) {
    waitForStart(p);
    const qint64 pid = p.processId();
    const auto over = [&] { return done() || p.state() == QProcess::NotRunning; };
    const bool ended = waitForChild(pid, [&] {
        if (over())
            return true;
        if (events) {
            p.waitForFinished(5);
            QCoreApplication::processEvents();
        } else {
            p.waitForFinished(30);
        }
        return over();
    }, cpuSeconds);
    const bool held = ended && done();
    if (!ended) {
        killTree(pid);
        p.waitForFinished(-1);
    }
    return held;
}

// Waits for p to end, as waitWhileRunning does; false when it was killed.
inline bool waitForExit(QProcess& p, bool events = false, double cpuSeconds = kChildCpuSeconds) {
    return waitWhileRunning(p, [&] { return p.state() == QProcess::NotRunning; }, events, cpuSeconds);
}

// Waits until p has written something to read (or ended); false when it ended with nothing.
inline bool waitForOutput(QProcess& p, double cpuSeconds = kChildCpuSeconds) {
    waitForStart(p);
    const qint64 pid = p.processId();
    waitForChild(pid, [&] {
        return p.bytesAvailable() > 0 || p.state() == QProcess::NotRunning || p.waitForReadyRead(30);
    }, cpuSeconds);
    return p.bytesAvailable() > 0;
}

// Waits until window is shown on the screen.
inline bool waitExposed(QWindow* window) {
    return window && waitUntil([window] { return window->isExposed(); });
}
inline bool waitExposed(QWidget* widget) {
    return widget && waitUntil([widget] {
        const QWindow* window = widget->window()->windowHandle();
        return window && window->isExposed();
    });
}

// Waits until window is the active window.
inline bool waitActive(QWindow* window) {
    return window && waitUntil([window] { return window->isActive(); });
}
inline bool waitActive(QWidget* widget) {
    return widget && waitUntil([widget] { return QApplication::activeWindow() == widget->window(); });
}

} // namespace testsupport
