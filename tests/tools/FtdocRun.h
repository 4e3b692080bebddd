#pragma once
// The ftdoc tool run as a child process on the offscreen platform, with its runtime folder in
// runtimeDir: its exit status, whether it crashed, and what it wrote.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct FtdocRun {
    int status = -1;
    bool crashed = false;
    QByteArray out;
    QByteArray err;
};

inline FtdocRun runFtdoc(const QStringList& args, const QString& runtimeDir) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(FTDOC_PATH), args);
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    return {p.exitCode(), p.exitStatus() == QProcess::CrashExit, p.readAllStandardOutput(),
            p.readAllStandardError()};
}
