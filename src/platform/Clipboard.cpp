/*
 * Reads the system clipboard and gathers new content for it. Each read fetches the clipboard's
 * present data through current(), so content added to this object is not visible to its own reads.
 * The adding methods fill one shared QMimeData, created on first use, and Close hands it over as a
 * single entry that replaces the old content. AnyAvailable keeps its last answer in a static
 * shared by all Clipboard objects, cleared by the clipboard's change signal.
 */
#include "platform/Clipboard.h"

#include "platform/Flavours.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>

#include <algorithm>

Clipboard::Clipboard() = default;

// Publishes whatever was added if the caller has not closed the object.
Clipboard::~Clipboard() { Close(); }

const QMimeData* Clipboard::current() const {
    QClipboard* board = QGuiApplication::clipboard();
    return board ? board->mimeData(QClipboard::Clipboard) : nullptr;
}

bool Clipboard::RawDataAvailable(const QString& type) const {
    const QMimeData* data = current();
    return data && Flavours::has(*data, type);
}

QByteArray Clipboard::RawData(const QString& type) const {
    const QMimeData* data = current();
    return data ? Flavours::read(*data, type) : QByteArray();
}

void Clipboard::AddRawData(const QByteArray& data, const QString& type) {
    if (!added_)
        added_ = std::make_unique<QMimeData>();
    Flavours::write(*added_, type, data);
}

bool Clipboard::TextAvailable() const {
    const QMimeData* data = current();
    return data && data->hasText();
}

QString Clipboard::Text() const {
    const QMimeData* data = current();
    return data ? data->text() : QString();
}

void Clipboard::setText(const QString& text) {
    if (!added_)
        added_ = std::make_unique<QMimeData>();
    added_->setText(text);
}

// Looks only at format names, so true does not promise a usable picture: pictureOf can still
// return null, for instance when the picture is too large.
bool Clipboard::hasPicture(const QMimeData& data) {
    if (data.hasImage())
        return true;
    for (const QString& f : data.formats())
        if (f.startsWith(QLatin1String("image/")))
            return true;
    return false;
}

std::shared_ptr<::Picture> Clipboard::pictureOf(const QMimeData& data) {
    // The encoded bytes first: the platform's decoder refuses oversized pictures before any
    // pixel memory is taken.
    for (const char* mime : {"image/png", "image/jpeg"}) {
        if (data.hasFormat(QLatin1String(mime))) {
            // Data that fails to decode does not end the search: after PNG comes JPEG, then the
            // image Qt itself offers.
            if (std::shared_ptr<::Picture> p = ::Picture::fromData(data.data(QLatin1String(mime))))
                return p;
        }
    }
    if (!data.hasImage())
        return nullptr;
    const QImage image = qvariant_cast<QImage>(data.imageData());
    // This path bypasses fromData, so the size limit is applied here before a Picture is built.
    if (image.isNull() || !::Picture::isAcceptableSize(image.width(), image.height()))
        return nullptr;
    try {
        return std::make_shared<::Picture>(image);
    } catch (const RuntimeException&) {
        return nullptr;
    }
}

bool Clipboard::PictureAvailable() const {
    const QMimeData* data = current();
    return data && hasPicture(*data);
}

namespace {

// The answer for the last types asked, kept until the clipboard says its content changed:
// the interface update asks four times a second, and each question about another program's
// clipboard costs round trips to the X server.
struct Availability {
    QPointer<QClipboard> board;
    bool known = false;
    QStringList types;
    bool available = false;
};

Availability& availability() {
    static Availability kept;
    return kept;
}

} // namespace

bool Clipboard::AnyAvailable(const QStringList& rawTypes) const {
    Availability& kept = availability();
    QClipboard* board = QGuiApplication::clipboard();
    // True on the first call and whenever the clipboard object is a different one, so the change
    // handler is connected once per clipboard. The board is also the connection's context, which
    // ends the connection with it.
    if (kept.board != board) {
        kept.board = board;
        kept.known = false;
        if (board)
            QObject::connect(board, &QClipboard::changed, board, [](QClipboard::Mode mode) {
                // Changes to the mouse selection are ignored, because current() reads only the
                // Clipboard mode.
                if (mode == QClipboard::Clipboard)
                    availability().known = false;
            });
    }
    // Only one list is remembered, and its order counts: asking for A, B and then B, A queries the
    // clipboard again.
    if (kept.known && kept.types == rawTypes)
        return kept.available;
    const QMimeData* data = current();
    bool available = false;
    if (data) {
        // A local copy of the format names with empty contents. The tests below then run on it
        // without fetching any data from the clipboard's owner.
        QMimeData formats;
        for (const QString& format : data->formats())
            formats.setData(format, QByteArray());
        available = formats.hasText() || hasPicture(formats) ||
                    std::any_of(rawTypes.begin(), rawTypes.end(),
                                [&](const QString& type) { return Flavours::has(formats, type); });
    }
    // Without a clipboard no change signal could clear the answer, so it is not kept and the next
    // call asks again.
    kept.known = board != nullptr;
    kept.types = rawTypes;
    kept.available = available;
    return available;
}

std::shared_ptr<::Picture> Clipboard::Picture() const {
    const QMimeData* data = current();
    return data ? pictureOf(*data) : nullptr;
}

void Clipboard::setPicture(const ::Picture& picture) {
    if (!added_)
        added_ = std::make_unique<QMimeData>();
    added_->setImageData(picture.maskedImage());
}

void Clipboard::Close() {
    if (closed_)
        return;
    // Set before publishing, so the destructor's call after an explicit Close does nothing.
    closed_ = true;
    if (!added_)
        return;
    // The clipboard takes ownership of the data, hence release. Without a clipboard the data stays
    // in added_ and is freed with this object.
    if (QClipboard* board = QGuiApplication::clipboard())
        board->setMimeData(added_.release(), QClipboard::Clipboard);
}
