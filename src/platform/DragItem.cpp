/*
 * Carries what a drag or drop holds and turns it to and from QMimeData. On the way in,
 * fromMimeData fills a list of entries and the getters read the current one, which NextItem
 * advances. On the way out, the setters fill the current entry and Drag packs the first one, then
 * runs an installed handler or a blocking QDrag. The handler and the source of a handled drag are
 * shared by the whole process, and dropSource falls back to that source when the drop event names
 * none.
 */
#include "platform/DragItem.h"

#include "platform/Clipboard.h"
#include "platform/Flavours.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {
// The raw types a drop is looked at for; others are not offered.
const char* const kRawTypes[] = {"FTCx", "RTF "};
const char* const kPrivateTypes[] = {"FTCp"};

std::function<Qt::DropAction(const DragItem::Run&)>& handlerSlot() {
    static std::function<Qt::DropAction(const DragItem::Run&)> handler;
    return handler;
}

// The source of the handled drag in progress: QDrag names only its own.
QObject*& handledSource() {
    static QObject* source = nullptr;
    return source;
}
} // namespace

DragItem::DragItem(const void* source, QWidget* widget, QRect rect) : source_(source), widget_(widget), rect_(rect) {}

DragItem::~DragItem() = default;

std::unique_ptr<DragItem> DragItem::fromMimeData(const QMimeData& data, const void* source) {
    auto item = std::make_unique<DragItem>(source);
    QStringList files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    if (!files.isEmpty()) {
        // A new item already holds one blank entry; without the clear, two files would give three
        // entries.
        item->entries_.clear();
        for (const QString& f : files) {
            Entry e;
            e.file = f;
            item->entries_.push_back(std::move(e));
        }
        return item;
    }
    Entry& e = item->entries_.front();
    if (data.hasText()) {
        e.text = data.text();
        e.hasText = true;
    }
    if (Clipboard::hasPicture(data))
        e.picture = Clipboard::pictureOf(data);
    for (const char* type : kRawTypes) {
        const QString t = QLatin1String(type);
        if (Flavours::has(data, t))
            e.raw.insert(t, Flavours::read(data, t));
    }
    if (source) {
        for (const char* type : kPrivateTypes) {
            const QString mime = Flavours::privateMimeType(QLatin1String(type));
            if (data.hasFormat(mime))
                e.priv.insert(QLatin1String(type), data.data(mime));
        }
    }
    return item;
}

bool DragItem::TextAvailable() const { return entry().hasText; }
QString DragItem::Text() const { return entry().text; }
// The flag is set even for an empty string, so empty text counts as available, unlike an empty
// file path.
void DragItem::setText(const QString& text) {
    entry().text = text;
    entry().hasText = true;
}
bool DragItem::PictureAvailable() const { return entry().picture != nullptr; }
std::shared_ptr<::Picture> DragItem::Picture() const { return entry().picture; }
void DragItem::setPicture(std::shared_ptr<::Picture> picture) { entry().picture = std::move(picture); }
bool DragItem::FolderItemAvailable() const { return !entry().file.isEmpty(); }
QString DragItem::FolderItem() const { return entry().file; }
void DragItem::setFolderItem(const QString& path) { entry().file = path; }
bool DragItem::RawDataAvailable(const QString& type) const { return entry().raw.contains(type); }
QByteArray DragItem::RawData(const QString& type) const { return entry().raw.value(type); }
void DragItem::setRawData(const QString& type, const QByteArray& data) { entry().raw.insert(type, data); }
QByteArray DragItem::PrivateRawData(const QString& type) const { return entry().priv.value(type); }
void DragItem::setPrivateRawData(const QString& type, const QByteArray& data) { entry().priv.insert(type, data); }

bool DragItem::NextItem() {
    // With two entries the first call moves current_ from 0 to 1 and returns true; the second
    // returns false and stays on the last entry.
    if (current_ + 1 >= entries_.size())
        return false;
    ++current_;
    return true;
}

// The new entry does not become current: setters keep filling the old one until NextItem is
// called.
void DragItem::AddItem(int, int, int, int) { entries_.emplace_back(); }

std::unique_ptr<QMimeData> DragItem::toMimeData() const {
    auto data = std::make_unique<QMimeData>();
    const Entry& e = entries_.front();
    if (e.hasText)
        data->setText(e.text);
    if (e.picture)
        data->setImageData(e.picture->maskedImage());
    if (!e.file.isEmpty())
        data->setUrls({QUrl::fromLocalFile(e.file)});
    for (auto it = e.raw.cbegin(); it != e.raw.cend(); ++it)
        Flavours::write(*data, it.key(), it.value());
    for (auto it = e.priv.cbegin(); it != e.priv.cend(); ++it)
        data->setData(Flavours::privateMimeType(it.key()), it.value());
    return data;
}

void DragItem::Drag() {
    if (!widget_)
        return;
    constexpr Qt::DropActions kActions = Qt::CopyAction | Qt::MoveAction;
    std::unique_ptr<QMimeData> data = toMimeData();
    // Copied, so the running handler survives a call to setDragHandler made from inside it.
    if (const auto handler = handlerSlot()) {
        // Puts the earlier source back on every way out, exceptions included, so a drag nested in
        // another leaves the outer one's source intact.
        struct SourceScope {
            QObject* kept;
            explicit SourceScope(QObject* source) : kept(handledSource()) { handledSource() = source; }
            ~SourceScope() { handledSource() = kept; }
        } scope(widget_);
        // Run holds references, and data is freed when this function returns, so a handler must
        // not keep them past the call.
        handler(Run{*widget_, *data, kActions, Qt::CopyAction});
        return;
    }
    auto* drag = new QDrag(widget_);
    // QDrag takes ownership of the MIME data, hence release().
    drag->setMimeData(data.release());
    drag->exec(kActions, Qt::CopyAction);
}

void DragItem::setDragHandler(std::function<Qt::DropAction(const Run&)> handler) {
    handlerSlot() = std::move(handler);
}

QObject* DragItem::dropSource(const QDropEvent& event) {
    if (QObject* source = event.source())
        return source;
    return handledSource();
}
