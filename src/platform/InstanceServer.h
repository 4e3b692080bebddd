#pragma once
// One running program per user: the first start listens on a per-user local socket (owner
// only, in the user's runtime folder); a later start hands its document paths over it and
// exits. Only absolute paths are taken, at most kMaxPaths of at most kMaxBytes in all.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;

class InstanceServer : public QObject {
public:
    // Hands over at most this many paths of at most kMaxBytes in all.
    static constexpr int kMaxPaths = 64;
    static constexpr int kMaxBytes = 64 * 1024;

    // The per-user socket name.
    static QString SocketName();
    // Sends the absolute paths to a running program; false when none answers.
    static bool SendToRunning(const QStringList& paths, const QString& name = SocketName());

    // Listens; received absolute paths go to received, one by one. False when the socket
    // cannot be made.
    bool Listen(std::function<void(const QString& path)> received, const QString& name = SocketName());
    // Called instead when a start hands over no path (a start without documents).
    std::function<void()> NothingReceived;
    ~InstanceServer() override;

    // Whether the process at the other end of a local socket runs as this user.
    static bool PeerIsThisUser(qintptr descriptor);

private:
    QLocalServer* server_ = nullptr;
};
