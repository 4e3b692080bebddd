#pragma once
// A file type: a name the choosers know it by, its extensions (with dots, ";" between) and the
// old system's type and creator codes, kept as data.
#include <QString>

class FileType {
public:
    FileType() = default;
    FileType(const QString& name, const QString& extensions, const QString& macType, const QString& macCreator)
        : Name(name), Extensions(extensions), MacType(macType), MacCreator(macCreator) {}

    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;

    // The type as text: its Name. The first time (per object) it registers the type with the
    // file choosers.
    QString toString() const;
    bool isRegistered() const { return registered_; }

private:
    mutable bool registered_ = false;
};

// filter, ";" and type's name, every ";;" then made ";".
QString JoinFilter(const QString& filter, const FileType& type);
