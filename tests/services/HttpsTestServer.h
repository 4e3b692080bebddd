/*
 * Serves fixed replies from inside the test process, so requests are answered only while the
 * thread's event loop runs. The constructor loads the certificate and key and starts listening; a
 * test then registers bodies with put() and builds addresses with url(), which needs the port
 * chosen at that point. Each accepted socket goes to serve(), which collects the request header,
 * looks the path up in the shared table and closes the connection. trust() changes a process-wide
 * default, so it has to run before the client sends its first request.
 */
#pragma once
// A small HTTPS server on 127.0.0.1 for the update tests, with the committed self-signed
// test certificate (tests/data/update-server.*), which `trust()` adds to the client's
// default configuration. Each path answers with a fixed body; other paths get 404.
#include "support/TestSupport.h"

#include <QFile>
#include <QHash>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

class HttpsTestServer {
public:
    HttpsTestServer() {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(certificate());
        QFile keyFile(testsupport::dataPath(QStringLiteral("update-server.key")));
        keyFile.open(QIODevice::ReadOnly);
        conf.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
        // Clients are not asked for a certificate of their own; their check of this server's
        // certificate is unaffected.
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(conf);
        QObject::connect(&server, &QSslServer::pendingConnectionAvailable, [this] {
            // Takes connections until none is pending, when the null pointer ends the loop.
            while (auto* socket = qobject_cast<QSslSocket*>(server.nextPendingConnection()))
                serve(socket);
        });
        // Port 0 lets the system pick a free port, so test runs side by side do not collide.
        server.listen(QHostAddress::LocalHost, 0);
    }

    static QSslCertificate certificate() {
        QFile file(testsupport::dataPath(QStringLiteral("update-server.crt")));
        file.open(QIODevice::ReadOnly);
        return QSslCertificate(file.readAll(), QSsl::Pem);
    }
    // Makes clients of this process accept the test certificate.
    static void trust() {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.addCaCertificate(certificate());
        QSslConfiguration::setDefaultConfiguration(conf);
    }

    QString url(const QString& path) const {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
    }
    void put(const QString& path, const QByteArray& body) { bodies[path] = body; }
    bool listening() const { return server.isListening(); }
    // Counts requests whose header arrived in full, known path or not.
    int requests = 0;

private:
    void serve(QSslSocket* socket) {
        // The header may arrive in several pieces, so the buffer has to outlive one readyRead
        // call; both handlers share it and the disconnected one deletes it.
        auto* buffer = new QByteArray;
        QObject::connect(socket, &QSslSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            // The blank line ends the header. Until it is there the handler waits for more data.
            if (!buffer->contains("\r\n\r\n"))
                return;
            ++requests;
            // "GET /install.bin HTTP/1.1" splits into three parts and the path is the second.
            // value(1) gives an empty array for a line without blanks.
            const QList<QByteArray> line = buffer->left(buffer->indexOf("\r\n")).split(' ');
            const QString path = QString::fromLatin1(line.value(1));
            const bool found = bodies.contains(path);
            const QByteArray body = found ? bodies.value(path) : QByteArray("not found");
            socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                          QByteArray("Content-Length: ") + QByteArray::number(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body);
            // Closes only after the reply just written has been sent.
            socket->disconnectFromHost();
        });
    }

    QSslServer server;
    QHash<QString, QByteArray> bodies;
};
