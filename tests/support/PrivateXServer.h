#pragma once
// An X server of the test's own (Xvfb), for what the shared test display cannot give: its own
// screen layout, or a pointer and stacking that the tests running beside it cannot disturb.
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "support/Waiting.h"

class PrivateXServer {
public:
    // Starts a server with one screen of the given size ("1920x1080x24"); display() is empty
    // when Xvfb is missing or gave no display number.
    explicit PrivateXServer(const QString& screen) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), screen, QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp")});
        QByteArray number;
        const bool told = testsupport::waitWhileRunning(server_, [&] {
            number += server_.readAllStandardOutput();
            return number.contains('\n');
        });
        if (told)
            display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~PrivateXServer() {
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.terminate();
        testsupport::waitForExit(server_, false, 10);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", or empty when the server did not start.
    const QString& display() const { return display_; }

private:
    QProcess server_;
    QString display_;
};
