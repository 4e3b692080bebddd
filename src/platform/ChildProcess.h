#pragma once
// Running a program as a child process: an argument vector (never a shell), its own process
// group, a time limit after which the whole group is killed.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

struct ChildProcessResult {
    bool started = false;  // false: the program could not be started (missing, not executable)
    bool timedOut = false; // killed at the time limit
    bool crashed = false;  // ended by a signal
    bool cancelled = false; // ended by the caller's cancel
    int exitCode = -1;     // the exit status when it ended normally
    // True for a normal end with status 0.
    bool succeeded() const { return started && !timedOut && !crashed && !cancelled && exitCode == 0; }
};

// Runs program with arguments, each passed whole, in environment, and waits (the event loop
// does not run) until it ends or timeoutMs passes; then the program and everything it started
// are killed. A program without a slash is looked up in environment's PATH. With output given,
// what the program writes on its standard output is put there (nothing after a time-out).
ChildProcessResult runChildProcess(const QString& program, const QStringList& arguments,
                                   const QProcessEnvironment& environment, int timeoutMs,
                                   QByteArray* output = nullptr);

// As runChildProcess, but the event loop runs while the program does, so timers fire and
// windows repaint. Once the program runs, started (when given) is called with a function that
// ends the program and everything it started; the result then says cancelled. The function
// does nothing once this call has returned. A request to leave the event loop (the program
// quitting) ends the program the same way.
ChildProcessResult runChildProcessWithEvents(const QString& program, const QStringList& arguments,
                                             const QProcessEnvironment& environment, int timeoutMs,
                                             const std::function<void(const std::function<void()>& cancel)>& started);
