#pragma once
// A reference to a file by its absolute path, and its saved form: the path's UTF-8 bytes,
// which files (preferences, recent files) store in Base64.
#include <QByteArray>
#include <QString>
#include <optional>

class FileReference {
public:
    // No file.
    FileReference() = default;
    // The file at path, made absolute against the working folder and cleaned ("a/../b" is "b");
    // the empty path gives no file.
    explicit FileReference(const QString& path);

    bool isNull() const { return path_.isEmpty(); }
    explicit operator bool() const { return !isNull(); }
    // The absolute path; "" for no file.
    QString absolutePath() const { return path_; }
    // The last component of the path ("Notes.txt").
    QString name() const;
    // What the desktop shows for the file: its name.
    QString displayName() const { return name(); }
    // The folder that holds the file; no file for no file or the root.
    FileReference parent() const;
    // True when something (a file or a folder) is at the path now; never cached.
    bool exists() const;
    // True when a regular file is at the path.
    bool isFile() const;
    // Size in bytes, 0 when there is no file.
    qint64 length() const;

    // The persistent form: the absolute path in UTF-8. Empty for no file.
    QByteArray savedReference() const;
    // The file a saved reference names: the bytes must be valid UTF-8 holding an absolute
    // path, and something must exist there; otherwise nullopt.
    static std::optional<FileReference> resolveSavedReference(const QByteArray& reference);

    friend bool operator==(const FileReference& a, const FileReference& b) { return a.path_ == b.path_; }

private:
    QString path_;
};
