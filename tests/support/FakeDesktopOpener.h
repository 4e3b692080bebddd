#pragma once
// A stand-in for the desktop's opener while it lives: a shell script named xdg-open, first in
// PATH, runs body with the file as $1 and writes each file it was given into a list; the
// cache (where documents are copied before they are opened) is a temporary folder of its own.
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class FakeDesktopOpener {
public:
    explicit FakeDesktopOpener(const QByteArray& body)
        : oldPath_(qgetenv("PATH")), oldCache_(qgetenv("XDG_CACHE_HOME")) {
        QFile script(bin_.path() + "/xdg-open");
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + given().toLocal8Bit() + "'\n" + body + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin_.path().toLocal8Bit() + ":" + oldPath_);
        qputenv("XDG_CACHE_HOME", cache_.path().toLocal8Bit());
    }
    ~FakeDesktopOpener() {
        qputenv("PATH", oldPath_);
        qputenv("XDG_CACHE_HOME", oldCache_);
    }
    QString cachePath() const { return cache_.path(); }
    // The files the opener was started on, in order.
    QStringList files() const {
        QFile list(given());
        if (!list.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(list.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QString given() const { return bin_.path() + "/given.txt"; }

    QTemporaryDir bin_;
    QTemporaryDir cache_;
    QByteArray oldPath_;
    QByteArray oldCache_;
};
