#pragma once
// A fresh temporary folder that only the user may enter (0700), removed with its content
// when the object goes.
#include <QString>
#include <QTemporaryDir>

class PrivateFolder {
public:
    // Made under the system's temporary folder; isValid() false when that failed.
    PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool isValid() const { return valid_; }
    // The folder's absolute path.
    QString path() const { return dir_.path(); }
    // path()/name; the sub-folder is made (0700) when makeFolder holds. "" when that failed.
    QString subPath(const QString& name, bool makeFolder = false) const;

private:
    QTemporaryDir dir_;
    bool valid_ = false;
};
