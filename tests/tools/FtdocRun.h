#pragma once
// The ftdoc tool run as a child process on the offscreen platform, with its runtime folder in
// runtimeDir: its exit status, whether it crashed, and what it wrote.
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "support/Waiting.h"

struct FtdocRun {
    int status = -1;
    bool crashed = false;
    QByteArray out;
    QByteArray err;
};

// onDisplay leaves the platform to the tool (the X display of DISPLAY, or display when it is
// given) and keeps this process's events running meanwhile, so that it can serve the X
// clipboard it owns.
inline FtdocRun runFtdoc(const QStringList& args, const QString& runtimeDir, bool onDisplay = false,
                         const QString& display = QString()) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (onDisplay)
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    else
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(FTDOC_PATH), args);
    EXPECT_TRUE(testsupport::waitForExit(p, onDisplay)) << args.join(' ').toStdString();
    return {p.exitCode(), p.exitStatus() == QProcess::CrashExit, p.readAllStandardOutput(),
            p.readAllStandardError()};
}
