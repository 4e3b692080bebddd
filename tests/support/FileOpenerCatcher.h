#pragma once
// Catches the files given to the system's opener while it lives, with the cache (where
// documents are copied before they are opened) in a temporary folder of its own.
#include "platform/SystemOpener.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <QUrl>

class FileOpenerCatcher {
public:
    FileOpenerCatcher() : oldCache_(qgetenv("XDG_CACHE_HOME")) {
        qputenv("XDG_CACHE_HOME", cache_.path().toLocal8Bit());
        SystemOpener::setHandlerForTesting([this](const QString& file) {
            urls << QUrl::fromLocalFile(file);
            return true;
        });
    }
    ~FileOpenerCatcher() { release(); }
    // Gives the opener and the cache setting back; the cache folder stays until destruction.
    void release() {
        if (released_)
            return;
        released_ = true;
        SystemOpener::setHandlerForTesting(nullptr);
        qputenv("XDG_CACHE_HOME", oldCache_);
    }
    QString cachePath() const { return cache_.path(); }

    QList<QUrl> urls;

private:
    QTemporaryDir cache_;
    QByteArray oldCache_;
    bool released_ = false;
};
