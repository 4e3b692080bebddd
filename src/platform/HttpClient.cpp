/*
 * Downloads one body at a time into memory: get starts a reply, readyRead gathers its bytes in
 * body_, and finished hands them to PageReceived or a code to Error. reply_ names the request that
 * counts; the handlers compare their own reply with it, so late signals from an aborted or
 * replaced request are ignored.
 */
#include "platform/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

HttpClient::HttpClient(QObject* parent) : QObject(parent), manager_(new QNetworkAccessManager(this)) {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

HttpClient::~HttpClient() {
    close();
}

void HttpClient::get(const QUrl& url, qint64 maxBytes) {
    close();
    body_.clear();
    maxBytes_ = maxBytes;
    QNetworkRequest request(url);
    // Redirects only to addresses at least as safe (https stays https).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager_->get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply != reply_)
            return;
        body_ += reply->readAll();
        if (maxBytes_ > 0 && body_.size() > maxBytes_) {
            // Cleared before abort, which emits finished itself: with reply_ still set, finished
            // would report a second error.
            reply_ = nullptr;
            reply->abort();
            reply->deleteLater();
            body_.clear();
            if (Error)
                Error(kTooLarge);
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        if (reply == reply_ && ReceiveProgress)
            ReceiveProgress(received, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void HttpClient::close() {
    if (QNetworkReply* reply = reply_) {
        // The same order as for an oversized body: the finished signal that abort emits must find
        // no current request.
        reply_ = nullptr;
        reply->abort();
        reply->deleteLater();
    }
}

void HttpClient::finished(QNetworkReply* reply) {
    if (reply != reply_)
        return;
    reply_ = nullptr;
    reply->deleteLater();
    // Qt counts HTTP statuses such as 404 as errors too, so they reach Error with Qt's own code
    // (203 for a 404), not PageReceived.
    if (reply->error() != QNetworkReply::NoError) {
        body_.clear();
        if (Error)
            Error(static_cast<int>(reply->error()));
        return;
    }
    body_ += reply->readAll();
    // With the body moved out and reply_ already null, a callback may call get again without
    // disturbing content.
    const QByteArray content = std::move(body_);
    body_.clear();
    // The last readAll was not measured by the readyRead handler. With a limit of 10, a body of 10
    // bytes passes and one of 11 gives kTooLarge.
    if (maxBytes_ > 0 && content.size() > maxBytes_) {
        if (Error)
            Error(kTooLarge);
        return;
    }
    if (PageReceived)
        PageReceived(content, reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
}
