#pragma once
// The system clipboard as the old framework's clipboard object: opened, read or filled with
// typed flavours (Flavours.h), closed. What is added is published by Close (or the
// destructor) as one entry; reading sees what the clipboard held when it was opened.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class Picture;
class QMimeData;

class Clipboard {
public:
    Clipboard();
    ~Clipboard();
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    bool RawDataAvailable(const QString& type) const;
    QByteArray RawData(const QString& type) const;
    void AddRawData(const QByteArray& data, const QString& type);

    bool TextAvailable() const;
    QString Text() const;
    void setText(const QString& text);

    bool PictureAvailable() const;
    // Raw data of one of rawTypes, text or a picture. The answer is kept until the clipboard
    // reports a change: each question about another program's clipboard is a round trip.
    bool AnyAvailable(const QStringList& rawTypes) const;
    // The clipboard's picture through the platform's decoder and its limits; null when there
    // is none or it cannot be read.
    std::shared_ptr<::Picture> Picture() const;
    void setPicture(const ::Picture& picture);

    // Publishes what was added (nothing when nothing was); later calls do nothing.
    void Close();

    // A picture in data, decoded with the platform's limits; null when none.
    static std::shared_ptr<::Picture> pictureOf(const QMimeData& data);
    static bool hasPicture(const QMimeData& data);

private:
    const QMimeData* current() const;
    std::unique_ptr<QMimeData> added_;
    bool closed_ = false;
};
