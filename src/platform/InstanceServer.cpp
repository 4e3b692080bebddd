/*
 * Passes document paths from a newly started process to one already running. The sender writes
 * each path as a line of UTF-8 and disconnects; the listener gathers the bytes of each connection
 * and parses them only at the disconnect, which thus marks the end of the message. Both sides
 * apply the same limits. Call SendToRunning first and Listen only when it returns false, because
 * Listen removes a name that is already taken and binds it anew.
 */
#include "platform/InstanceServer.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedPointer>
#include <QStandardPaths>
#include <sys/socket.h>
#include <unistd.h>

QString InstanceServer::SocketName() {
    // The user's runtime folder (0700) keeps other users from the socket and from taking its
    // name first; the shared temporary folder is the fallback only.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString name = QStringLiteral("orlenta-%1").arg(static_cast<qulonglong>(::getuid()));
    return runtime.isEmpty() ? name : runtime + QLatin1Char('/') + name;
}

bool InstanceServer::PeerIsThisUser(qintptr descriptor) {
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    // The kernel supplies the peer's credentials, so the other process does not choose them. A
    // failed query counts as another user.
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::getuid();
}

bool InstanceServer::SendToRunning(const QStringList& paths, const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(1000))
        return false;
    QByteArray data;
    int count = 0;
    for (const QString& path : paths) {
        // Resolved here because the receiver has its own current folder: started in /tmp/w,
        // "a/../b.txt" is sent as "/tmp/w/b.txt" and a newline.
        const QByteArray line = QDir::cleanPath(QDir::current().absoluteFilePath(path)).toUtf8() + '\n';
        // The newline counts towards the size. The first path that would pass a limit ends the
        // list; those before it are still sent.
        if (count == kMaxPaths || data.size() + line.size() > kMaxBytes)
            break;
        data += line;
        ++count;
    }
    socket.write(data);
    // The waits drive the socket directly, so sending needs no running event loop.
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return true;
}

bool InstanceServer::Listen(std::function<void(const QString&)> received, const QString& name) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        // A socket left by a program that ended without closing it.
        QLocalServer::removeServer(name);
        if (!server_->listen(name))
            return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this, received] {
        // One signal may stand for several waiting connections, so the queue is drained until it
        // yields null.
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            if (!PeerIsThisUser(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            // Shared by the two handlers below and freed with them when the socket is deleted.
            auto buffer = QSharedPointer<QByteArray>::create();
            connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
                *buffer += socket->readAll();
                // Aborting leads to the disconnected handler, whose own size test then drops the
                // whole message, so no part of it is delivered.
                if (buffer->size() > kMaxBytes)
                    socket->abort();
            });
            connect(socket, &QLocalSocket::disconnected, socket, [this, socket, buffer, received] {
                *buffer += socket->readAll();
                socket->deleteLater();
                if (buffer->size() > kMaxBytes)
                    return;
                int count = 0;
                // "/a\n/b\n" splits into "/a", "/b" and an empty piece; empty and relative pieces
                // are skipped without being counted.
                for (const QByteArray& line : buffer->split('\n')) {
                    const QString path = QString::fromUtf8(line);
                    if (path.isEmpty() || !QDir::isAbsolutePath(path))
                        continue;
                    if (++count > kMaxPaths)
                        break;
                    received(path);
                }
                if (count == 0 && NothingReceived)
                    NothingReceived();
            });
        }
    });
    return true;
}

InstanceServer::~InstanceServer() {
    if (server_)
        server_->close();
}
