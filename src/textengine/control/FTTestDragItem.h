#pragma once
// A drag item that records what it is given and never drags, so that the flavours of a drag
// can be examined and handed to the drop handling without the platform's drag service.
#include "platform/DragItem.h"

#include <QHash>

class FTTestDragItem : public DragItem {
public:
    // source: the control whose drag this stands for (a drop on it is a move).
    explicit FTTestDragItem(const void* source = nullptr) : DragItem(source) {}

    QHash<QString, QByteArray> rawDataDictionary;
    QHash<QString, QByteArray> privateRawDataDictionary;
    QString text;
    std::shared_ptr<::Picture> picture;
    QString folderItem;
    int DropLeft = 0;
    int DropTop = 0;
    int Handle = 0;

    bool TextAvailable() const override { return !text.isEmpty(); }
    QString Text() const override { return text; }
    void setText(const QString& t) override { text = t; }
    bool PictureAvailable() const override { return picture != nullptr; }
    std::shared_ptr<::Picture> Picture() const override { return picture; }
    void setPicture(std::shared_ptr<::Picture> p) override { picture = std::move(p); }
    bool FolderItemAvailable() const override { return !folderItem.isEmpty(); }
    QString FolderItem() const override { return folderItem; }
    void setFolderItem(const QString& path) override { folderItem = path; }
    // Private data is not looked at.
    bool RawDataAvailable(const QString& type) const override { return rawDataDictionary.contains(type); }
    QByteArray RawData(const QString& type) const override { return rawDataDictionary.value(type); }
    void setRawData(const QString& type, const QByteArray& data) override { rawDataDictionary.insert(type, data); }
    QByteArray PrivateRawData(const QString& type) const override { return privateRawDataDictionary.value(type); }
    void setPrivateRawData(const QString& type, const QByteArray& data) override {
        privateRawDataDictionary.insert(type, data);
    }
    bool NextItem() override { return false; }
    void AddItem(int, int, int, int) override {}
    void Drag() override {}
};
