// Paste and drop payloads of every flavour: the input is cut at 0xFF bytes into the engine's
// own "FTCx", "RTF ", plain text, a picture file's bytes, the private "FTCp" and a file (name
// and content, written to a scratch folder and offered as a file). They are pasted over a
// selection, undone and redone, then dropped and undone; the document must still write engine
// XML that loads again.
#include "FuzzSupport.h"

#include "platform/DragItem.h"
#include "platform/Flavours.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/undo/FTCUndoManager.h"

#include <QByteArray>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

enum Part { kFTCx, kRtf, kText, kPicture, kFTCp, kFileName, kFileContent, kParts };

// A file name the scratch folder can hold: letters, digits and dots, never a path.
QString safeName(const QByteArray& raw) {
    QString name;
    for (const char c : raw.left(24))
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.')
            name += QLatin1Char(c);
    return name.isEmpty() || name.startsWith(QLatin1Char('.')) ? QStringLiteral("dropped.txt") : name;
}

std::unique_ptr<QMimeData> payloads(const QList<QByteArray>& parts, const QTemporaryDir& scratch) {
    auto data = std::make_unique<QMimeData>();
    const auto part = [&](Part p) { return p < parts.size() ? parts[p] : QByteArray(); };
    if (!part(kFTCx).isEmpty())
        Flavours::write(*data, QStringLiteral("FTCx"), part(kFTCx));
    if (!part(kRtf).isEmpty())
        Flavours::write(*data, QStringLiteral("RTF "), part(kRtf));
    if (!part(kText).isEmpty())
        data->setText(QString::fromUtf8(part(kText)));
    if (!part(kPicture).isEmpty()) {
        const QImage image = QImage::fromData(part(kPicture));
        if (!image.isNull() && qint64(image.width()) * image.height() <= 1'000'000)
            data->setImageData(image);
    }
    if (!part(kFTCp).isEmpty())
        data->setData(Flavours::privateMimeType(QStringLiteral("FTCp")), part(kFTCp));
    if (parts.size() > kFileName) {
        const QString path = scratch.filePath(safeName(part(kFileName)));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(part(kFileContent));
            file.close();
            data->setUrls({QUrl::fromLocalFile(path)});
        }
    }
    return data;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir* scratch = new QTemporaryDir;
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split(char(0xFF)).mid(0, kParts);

    FormattedText control;
    // Opened as the editor opens it: the undo history comes with the opening.
    control.open();
    control.setText(QStringLiteral("First paragraph of words\rsecond one\rthird"));
    FTDocument& doc = *control.getDoc();
    FTCUndoManager& undo = *requireObject(control.getUndoManager(), "undo history");
    // The clipboard takes ownership of what it is given.
    QGuiApplication::clipboard()->setMimeData(payloads(parts, *scratch).release());
    control.selectSegment(0, 6, 1, 3);
    control.editPasteAction();
    undo.undo();
    undo.redo();

    const std::unique_ptr<QMimeData> dropped = payloads(parts, *scratch);
    if (const std::unique_ptr<DragItem> item = DragItem::fromMimeData(*dropped, nullptr)) {
        control.selectSegment(0, 2, 0, 5);
        control.callDropObjectAt(item.get(), 0, 20, 20);
        undo.undo();
    }
    // What the document writes, it reads again: an exception here is a fault.
    FormattedText again;
    again.getDoc()->setXML(doc.getXML());
    return 0;
}
