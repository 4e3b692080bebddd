#pragma once
// An asynchronous HTTP GET into memory over QNetworkAccessManager, through the system's
// proxy settings, with Qt's certificate checks. One request at a time; a new one aborts the
// one under way. The events fire on the event loop, never inside get.
#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

class HttpClient : public QObject {
    Q_OBJECT
public:
    // Error code of a body that grew past the limit given to get.
    static constexpr int kTooLarge = -1;

    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    // Starts fetching url; the body may hold at most maxBytes (0: no limit of its own).
    void get(const QUrl& url, qint64 maxBytes = 0);
    // Aborts the request under way, if any; no event follows.
    void close();
    bool isBusy() const { return reply_ != nullptr; }

    // The whole body and the HTTP status (0 when there was none).
    std::function<void(const QByteArray& content, int status)> PageReceived;
    // A network or TLS failure (QNetworkReply::NetworkError), or kTooLarge.
    std::function<void(int code)> Error;
    // Bytes so far and the total (-1 when the server gives none).
    std::function<void(qint64 received, qint64 total)> ReceiveProgress;

private:
    void finished(QNetworkReply* reply);

    QNetworkAccessManager* manager_;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    qint64 maxBytes_ = 0;
};
