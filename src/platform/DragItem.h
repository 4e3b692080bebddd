#pragma once
// A drag item as the old framework's: one or more items, each with text, a picture, raw data
// by four-character type (Flavours.h), private raw data seen only inside this process and a
// file; a rectangle and the mouse cursor shown while dragging. A drag started here records
// its source (the object that made it), which is the only proof that a drop comes from that
// very object: the data can be forged by any program, the source cannot.
#include "platform/Picture.h"

#include <QByteArray>
#include <QHash>
#include <QRect>
#include <QString>

#include <Qt>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDropEvent;
class QMimeData;
class QObject;
class QWidget;

class DragItem {
public:
    // An empty item made here: source is the object starting the drag (may be null), widget
    // the window area the platform drag starts from (may be null: Drag does nothing).
    DragItem(const void* source = nullptr, QWidget* widget = nullptr, QRect rect = QRect());
    virtual ~DragItem();
    DragItem(const DragItem&) = delete;
    DragItem& operator=(const DragItem&) = delete;

    // An item for dropped data. source is the object whose drag it is when the drag started
    // in this process, else null; private data is read only then. Local files become one item
    // each (the text a file manager adds for them is not offered); other data one item.
    static std::unique_ptr<DragItem> fromMimeData(const QMimeData& data, const void* source);

    virtual bool TextAvailable() const;
    virtual QString Text() const;
    virtual void setText(const QString& text);
    virtual bool PictureAvailable() const;
    virtual std::shared_ptr<::Picture> Picture() const;
    virtual void setPicture(std::shared_ptr<::Picture> picture);
    virtual bool FolderItemAvailable() const;
    // The file's absolute path; "" when none.
    virtual QString FolderItem() const;
    virtual void setFolderItem(const QString& path);
    virtual bool RawDataAvailable(const QString& type) const;
    virtual QByteArray RawData(const QString& type) const;
    virtual void setRawData(const QString& type, const QByteArray& data);
    virtual QByteArray PrivateRawData(const QString& type) const;
    virtual void setPrivateRawData(const QString& type, const QByteArray& data);
    // Moves to the next item; false when there is none.
    virtual bool NextItem();
    virtual void AddItem(int left, int top, int width, int height);
    // Runs the platform drag with the first item's flavours; returns when it ends.
    virtual void Drag();

    // A drag as a handler sees it: the widget it starts from and what it carries.
    struct Run {
        QWidget& source;
        const QMimeData& data;
        Qt::DropActions actions;
        Qt::DropAction defaultAction;
    };
    // While set, the handler runs every drag in place of the platform's, whose own event loop
    // waits for the button's release; it delivers the drop itself and answers the action taken.
    // Pass nullptr to remove it.
    static void setDragHandler(std::function<Qt::DropAction(const Run& run)> handler);
    // The object a dropped drag started from when it started in this process, else null.
    static QObject* dropSource(const QDropEvent& event);

    const void* dragSource() const { return source_; }
    QRect rect() const { return rect_; }
    std::optional<Qt::CursorShape> MouseCursor;

    // The first item's flavours as MIME data (private data under its own types).
    std::unique_ptr<QMimeData> toMimeData() const;

protected:
    struct Entry {
        QString text;
        bool hasText = false;
        std::shared_ptr<::Picture> picture;
        QString file;
        QHash<QString, QByteArray> raw;
        QHash<QString, QByteArray> priv;
    };
    Entry& entry() { return entries_[current_]; }
    const Entry& entry() const { return entries_[current_]; }

private:
    std::vector<Entry> entries_{1};
    size_t current_ = 0;
    const void* source_;
    QWidget* widget_;
    QRect rect_;
};
