#pragma once
// Running a program as a child process: an argument vector (never a shell), its own process
// group, a time limit after which the whole group is killed.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ChildProcessResult {
    bool started = false;  // false: the program could not be started (missing, not executable)
    bool timedOut = false; // killed at the time limit
    bool crashed = false;  // ended by a signal
    int exitCode = -1;     // the exit status when it ended normally
    // True for a normal end with status 0.
    bool succeeded() const { return started && !timedOut && !crashed && exitCode == 0; }
};

// Runs program with arguments, each passed whole, in environment, and waits (the event loop
// does not run) until it ends or timeoutMs passes; then the program and everything it started
// are killed. A program without a slash is looked up in environment's PATH. With output given,
// what the program writes on its standard output is put there (nothing after a time-out).
ChildProcessResult runChildProcess(const QString& program, const QStringList& arguments,
                                   const QProcessEnvironment& environment, int timeoutMs,
                                   QByteArray* output = nullptr);
