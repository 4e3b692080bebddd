#pragma once
// Catches the files given to the system's opener while it lives, with the cache (where
// documents are copied before they are opened) in a temporary folder of its own.
#include <QByteArray>
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

class FileOpenerCatcher : public QObject {
    Q_OBJECT
public:
    FileOpenerCatcher() : oldCache_(qgetenv("XDG_CACHE_HOME")) {
        qputenv("XDG_CACHE_HOME", cache_.path().toLocal8Bit());
        QDesktopServices::setUrlHandler("file", this, "open");
    }
    ~FileOpenerCatcher() override { release(); }
    // Gives the opener and the cache setting back; the cache folder stays until destruction.
    void release() {
        if (released_)
            return;
        released_ = true;
        QDesktopServices::unsetUrlHandler("file");
        qputenv("XDG_CACHE_HOME", oldCache_);
    }
    QString cachePath() const { return cache_.path(); }

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }

private:
    QTemporaryDir cache_;
    QByteArray oldCache_;
    bool released_ = false;
};
