// Drops: content from elsewhere is inserted at the drop point, a selection or the resize
// picture dragged from this very control is moved there, dropped files are read.
#include "textengine/control/FormattedText.h"

#include "platform/ControlSurface.h"
#include "platform/DragItem.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/TextCodec.h"
#include "textengine/custom/FTCustom.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The parts of "FTCp", each a decimal number without sign, blanks or excess; empty when any
// part is not one.
std::vector<int> ftcpParts(const QByteArray& data) {
    std::vector<int> parts;
    if (data.isEmpty())
        return parts;
    for (const QByteArray& part : data.split('/')) {
        if (part.isEmpty() || part.size() > 10)
            return {};
        for (char c : part)
            if (c < '0' || c > '9')
                return {};
        bool ok = false;
        const int v = part.toInt(&ok);
        if (!ok)
            return {};
        parts.push_back(v);
    }
    return parts;
}

// Up to limit bytes of path; false when it cannot be read or is larger. Only a regular file
// is opened: a pipe would block and a device never ends.
bool readLimited(const QString& path, qint64 limit, QByteArray& bytes) {
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > limit)
        return false;
    bytes = file.read(limit + 1);
    return bytes.size() <= limit;
}

// Pictures larger than this are not read at all.
constexpr qint64 kMaxPictureFile = 256LL * 1024 * 1024;

} // namespace

void FormattedText::setUpAcceptDrops() {
    // Registered once, at the opening: switching read-only or DragAndDrop later changes nothing.
    dropsAccepted = !ReadOnly && DragAndDrop;
}

bool FormattedText::callDragEnter(DragItem* item, int action) {
    // Holds nest: the hold found here comes back when the drag leaves or drops.
    if (!dragHold)
        dragHold = setInhibitUpdates(true);
    return DragEnter(item, action);
}

void FormattedText::releaseDragHold() {
    if (dragHold) {
        setInhibitUpdates(*dragHold);
        dragHold.reset();
    }
}

void FormattedText::callDragExit(DragItem* item, int action) {
    releaseDragHold();
    DragExit(item, action);
}

void FormattedText::callDrop(DragItem* item, int action) {
    releaseDragHold();
    callDropObject(item, action);
}

void FormattedText::callDropObject(DragItem* item, int action) {
    const QPoint p = surface ? surface->pointerPosition() : QPoint();
    callDropObjectAt(item, action, p.x(), p.y());
}

void FormattedText::callDropObjectAt(DragItem* item, int action, int x, int y) {
    if (ReadOnly || !item || !doc)
        return;
    if (DropObject(item, action))
        return;
    FTDocument& d = *doc;
    {
        std::shared_ptr<FTParagraph> paragraph;
        std::shared_ptr<FTPicture> picture;
        if (d.isPointInPicture(x, y, yDisplayPosition, getDisplayHeight(), paragraph, picture) && picture) {
            if (auto* custom = dynamic_cast<FTCustom*>(picture.get()))
                custom->callDropObject(item, action);
            return;
        }
    }
    FTInsertionOffset selectionStart, selectionEnd;
    d.getSelectionRange(selectionStart, selectionEnd);
    // A move needs the drag to come from this very control; the data only says what moves.
    const QByteArray ftcp = item->PrivateRawData(QStringLiteral("FTCp"));
    const std::vector<int> parts = ftcpParts(ftcp);
    const bool fromHere = item->dragSource() == this && !parts.empty() && parts.front() == handle;
    placeCaretUnderMouse(x, y);
    const FTInsertionOffset drop = d.getInsertionOffset();
    if (fromHere && d.isSelected(false) && d.isPositionSelected(drop))
        return;
    OwnStep own(*this);
    // Held until the first paragraph is mended: layout would put an empty paragraph before one
    // that opens a page, which the step does not know.
    std::optional<UpdateHold> hold(std::in_place, *this);
    // Nothing selected stays: an insertion would replace it, a picture in resize mode too.
    const auto placeCaret = [&] {
        d.deselectAll();
        d.deselectResizePictures();
        setInsertionPoint(drop, true);
    };
    do {
        bool moved = false;
        FTUtilities::ParagraphFormat attributes;
        if (const std::shared_ptr<FTParagraph> p = d.getParagraph(drop.paragraph))
            attributes = p->getParagraphFormat();
        if (item->RawDataAvailable(QStringLiteral("FTCx"))) {
            if (fromHere) {
                moved = true;
                if (parts.size() == 1) {
                    if (selectionStart.isSet() && selectionEnd.isSet())
                        handleMoveContent(selectionStart, selectionEnd, drop);
                } else if (parts.size() == 3) {
                    const std::shared_ptr<FTParagraph> p = d.getParagraph(parts[1]);
                    if (p && parts[2] >= 1 && parts[2] <= p->getLength())
                        handleMovePicture(d.newInsertionOffset(parts[1], parts[2]), drop);
                }
            } else {
                placeCaret();
                try {
                    insertXML(QString::fromUtf8(item->RawData(QStringLiteral("FTCx"))));
                } catch (const XmlException&) {
                    // Malformed engine XML changes nothing: the selection comes back.
                    if (selectionStart.isSet() && selectionEnd.isSet())
                        d.selectSegment(selectionStart, selectionEnd);
                    update(true, true, 0);
                    continue;
                }
            }
        } else if (item->PictureAvailable()) {
            placeCaret();
            insertPicture(item->Picture(), item->FolderItem());
        } else if (item->RawDataAvailable(QStringLiteral("RTF "))) {
            placeCaret();
            insertRTF(item->RawData(QStringLiteral("RTF ")));
        } else if (item->TextAvailable()) {
            placeCaret();
            insertText(FTUtilities::withoutEncodingMark(item->Text()));
        } else if (item->FolderItemAvailable()) {
            // The file goes in at the caret: at the drop, not over the selection.
            placeCaret();
            if (!handleFolderDrop(item->FolderItem(), drop))
                DropFolderItem(item->FolderItem(), drop);
        }
        if (!moved) {
            keepFirstParagraphOffPage();
            // A drop that inserted nothing (only an encoding mark, a refused picture) is no step.
            const FTInsertionOffset end = d.getInsertionOffset();
            if (undo && end.operator_compare(drop) != 0)
                undo->saveDrop(drop, end, d.getXML(drop, end), selectionStart, selectionEnd, attributes);
        }
    } while (item->NextItem());
    hold.reset();
    update(true, true, 0);
    TextChanged();
}

bool FormattedText::handleFolderDrop(const QString& file, const FTInsertionOffset&) {
    const QString suffix = FTUtilities::getSuffix(QFileInfo(file).fileName());
    QByteArray bytes;
    if (suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
        if (!readLimited(file, kMaxDroppedFileSize, bytes))
            return false;
        insertText(decodeTextFile(bytes));
        return true;
    }
    if (suffix.compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0) {
        if (!readLimited(file, kMaxDroppedFileSize, bytes))
            return false;
        insertRTF(bytes);
        return true;
    }
    if (!readLimited(file, kMaxPictureFile, bytes))
        return false;
    const std::shared_ptr<Picture> picture = Picture::fromData(bytes);
    if (!picture)
        return false;
    insertPicture(picture, QFileInfo(file).absoluteFilePath());
    return true;
}

void FormattedText::handleMoveContent(FTInsertionOffset start, FTInsertionOffset end, FTInsertionOffset drop) {
    FTDocument& d = *requireObject(doc.get(), "document");
    OwnStep own(*this);
    const auto length = [&](int paragraph) {
        const std::shared_ptr<FTParagraph> p = d.getParagraph(paragraph);
        return p ? p->getLength() : 0;
    };
    const auto attributes = [&](int paragraph) {
        const std::shared_ptr<FTParagraph> p = d.getParagraph(paragraph);
        return p ? p->getParagraphFormat() : FTUtilities::ParagraphFormat();
    };
    if (start.operator_compare(end) > 0)
        std::swap(start, end);
    // Places past a paragraph's last character are its end.
    start.offset = std::min(start.offset, length(start.paragraph));
    drop.offset = std::min(drop.offset, length(drop.paragraph));
    const bool pastEnd = end.offset > length(end.paragraph);
    end.offset = std::min(end.offset, length(end.paragraph));
    // Whole lines with their end move as lines: they take one paragraph break along (the one
    // after them, or before them at the document's end), so that no empty paragraph stays, and
    // arrive as lines of their own.
    const bool lines = pastEnd && start.offset == 0;
    const FTInsertionOffset textStart = start, textEnd = end;
    bool breakBefore = false;
    if (pastEnd) {
        if (end.paragraph + 1 < d.getParagraphCount()) {
            end = d.newInsertionOffset(end.paragraph + 1, 0);
        } else if (lines && start.paragraph > 0) {
            start = d.newInsertionOffset(start.paragraph - 1, length(start.paragraph - 1));
            breakBefore = true;
        }
    }
    if (lines && drop.offset > 0 && drop.offset == length(drop.paragraph) && drop.paragraph + 1 < d.getParagraphCount())
        drop = d.newInsertionOffset(drop.paragraph + 1, 0);
    if (start.operator_compare(end) == 0 ||
        (start.operator_compare(drop) <= 0 && drop.operator_compare(end) <= 0))
        return;
    const FTUtilities::ParagraphFormat first = attributes(start.paragraph);
    const FTUtilities::ParagraphFormat last = attributes(end.paragraph);
    const FTUtilities::ParagraphFormat moved = attributes(textStart.paragraph);
    d.markDirtySelectedParagraphs();
    const QString xml = d.getXML(start, end);
    const QString text = lines ? d.getXML(textStart, textEnd) : xml;
    d.deselectAll();
    d.setResizePicture();
    // Held until the move is whole: layout would mend a first paragraph that opens a page
    // with an empty paragraph before it, which the step does not know.
    const bool held = setInhibitUpdates(true);
    // The content comes out first; a drop after it stands that much earlier then.
    if (drop.operator_compare(end) > 0) {
        if (drop.paragraph == end.paragraph) {
            drop.paragraph = start.paragraph;
            drop.offset = start.offset + drop.offset - end.offset;
        } else {
            drop.paragraph -= end.paragraph - start.paragraph;
        }
    }
    d.deleteSegment(start, end);
    // What stays where whole paragraphs went from the start on is the end paragraph's rest.
    if (start.offset == 0 && end.paragraph > start.paragraph && !breakBefore)
        setParagraphAttributesAt(start.paragraph, last);
    const FTUtilities::ParagraphFormat sourceRest = attributes(start.paragraph);
    const FTUtilities::ParagraphFormat dropRest = attributes(drop.paragraph);
    const auto emptyRuns = [&](int paragraph) {
        const std::shared_ptr<FTParagraph> p = d.getParagraph(paragraph);
        return p ? p->copyEmptyRuns() : FTParagraph::ItemList();
    };
    FTParagraph::ItemList sourceRestRuns = emptyRuns(start.paragraph), dropRestRuns = emptyRuns(drop.paragraph);
    FTInsertionOffset destinationEnd = drop;
    if (lines && drop.offset > 0 && drop.offset == length(drop.paragraph)) {
        // After the last paragraph: a new one holds the lines.
        d.insertNewParagraph(drop);
        insertXML(text);
        setParagraphAttributesAt(drop.paragraph + 1, moved);
        destinationEnd = d.getInsertionOffset();
    } else {
        setInsertionPoint(drop, false);
        insertXML(text);
        if (lines) {
            d.insertNewParagraph(d.getInsertionOffset());
            if (drop.offset == 0)
                setParagraphAttributesAt(drop.paragraph, moved);
        }
        destinationEnd = d.getInsertionOffset();
        // The text after the drop keeps its own paragraph's attributes.
        if (destinationEnd.paragraph != drop.paragraph)
            setParagraphAttributesAt(destinationEnd.paragraph, dropRest);
    }
    keepFirstParagraphOffPage();
    d.selectSegment(drop, destinationEnd);
    setInhibitUpdates(held);
    update(true, true, 0);
    if (undo)
        undo->saveMove(start, drop, destinationEnd, xml, first, last, sourceRest, dropRest, std::move(sourceRestRuns),
                       std::move(dropRestRuns));
}

void FormattedText::setParagraphAttributesAt(int paragraph, const FTUtilities::ParagraphFormat& attributes) {
    if (const std::shared_ptr<FTParagraph> p = requireObject(doc.get(), "document")->getParagraph(paragraph)) {
        p->setParagraphFormat(attributes);
        // The document's first paragraph never opens a page.
        if (paragraph == 0)
            p->setPageBreak(false);
        p->makeDirty();
    }
}

void FormattedText::keepFirstParagraphOffPage() {
    if (const std::shared_ptr<FTParagraph> top = requireObject(doc.get(), "document")->getParagraph(0);
        top && top->getPageBreak())
        setParagraphAttributesAt(0, top->getParagraphFormat());
}

void FormattedText::handleMovePicture(FTInsertionOffset pictureEnd, FTInsertionOffset drop) {
    FTDocument& d = *requireObject(doc.get(), "document");
    const std::optional<FTInsertionOffset> next = drop.operator_add(1);
    if (next && pictureEnd.operator_compare(*next) == 0)
        return; // the picture would land on its own place
    const bool held = setInhibitUpdates(true);
    if (d.getPictureAtOffset(pictureEnd)) {
        d.setResizePicture();
        const std::optional<FTInsertionOffset> before = pictureEnd.operator_subtract(1);
        if (before) {
            d.selectSegment(*before, pictureEnd);
            handleMoveContent(*before, pictureEnd, drop);
            FTInsertionOffset start, end;
            d.getSelectionRange(start, end);
            d.deselectResizePictures();
            d.setResizePictureAtOffset(start);
            d.deselectAll();
        }
    }
    setInhibitUpdates(held);
    update(true, true, 0);
}
