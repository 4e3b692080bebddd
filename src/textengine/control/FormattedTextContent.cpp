// Content the owner sets or inserts, deleting the selection, and the typing style binding.
#include "textengine/control/FormattedText.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/TextCodec.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

namespace {
// Owner text for the engine: NUL characters removed.
QString withoutNul(QString text) {
    text.remove(QChar(0));
    return text;
}
} // namespace

// This and setXMLData differ only in the call that reads the content. The lambda may hold its
// argument by reference because loadXml runs it before returning.
void FormattedText::setXML(const QString& text) {
    loadXml([&text](FTDocument& d) { d.setXML(text); });
}

void FormattedText::setXMLData(const QByteArray& data) {
    loadXml([&data](FTDocument& d) { d.setXMLData(data); });
}

// Replaces the whole content with a single redraw at the end. If reading fails, the history and
// the selection are already gone, and the exception goes on to the caller without a TextChanged.
void FormattedText::loadXml(const std::function<void(FTDocument&)>& read) {
    FTDocument& d = *requireObject(doc.get(), "document");
    const bool previous = setInhibitUpdates(true);
    // The recorded steps hold positions in the old text and would make no sense in the new one.
    if (undo)
        undo->clear();
    // The old selection must not outlive the text it selected.
    d.deselectAll();
    try {
        read(d);
    } catch (...) {
        // Without this, a failed load would leave the control unable to draw.
        setInhibitUpdates(previous);
        throw;
    }
    resize();
    TextChanged();
    // Comes before updateFull, since draw() returns at once while updates are inhibited.
    setInhibitUpdates(previous);
    updateFull();
}

// Follows the order of loadXml: history and selection go before the text, and drawing is released
// just before updateFull.
void FormattedText::setText(const QString& text) {
    FTDocument& d = *requireObject(doc.get(), "document");
    const bool previous = setInhibitUpdates(true);
    if (undo)
        undo->clear();
    d.deselectAll();
    d.setText(text);
    resize();
    TextChanged();
    setInhibitUpdates(previous);
    updateFull();
}

// Chooses the reader by extension, given without its dot and in either case: "RTF" is read as RTF,
// but ".rtf" would be read as plain text. The old content is deleted first, so it is gone even
// when the new data cannot be read.
void FormattedText::importContent(const QByteArray& data, const QString& extension) {
    deleteAll();
    const QString ext = extension.toLower();
    // RTF is read from its bytes: 8-bit text and binary pictures are the reader's to decode.
    if (ext == QLatin1String("rtf"))
        setRTF(data);
    else if (ext == QLatin1String("tl4s") || ext == QLatin1String("tl5s"))
        setXML(decodeUnknownText(data));
    else
        setText(decodeTextFile(data));
}

void FormattedText::deleteAll() {
    FTDocument& d = *requireObject(doc.get(), "document");
    d.deleteAll();
    // An undo step recorded before would replay onto text that is gone.
    if (undo)
        undo->clear();
    // The bound style may belong to a run that was just deleted. With no binding,
    // findInsertionReferences binds to the run at the caret the next time it is called.
    setStyleBinding(nullptr);
    resize();
    // A scroll position from the longer text could lie beyond the end of the empty one.
    vScrollTo(0);
    hScrollTo(0);
    TextChanged();
    updateFull();
}

// The insert methods call this after their edit. recordingOwnStep is not zero while a method such
// as editPasteAction or insertCustomObject uses them for a step of its own.
void FormattedText::clearHistoryForOwnerEdit() {
    // An owner edit that records no step clears the history, so Undo never replays onto it.
    if (undo && recordingOwnStep == 0)
        undo->clear();
}

// The insert methods share this order: edit the document, settle the history, tell the owner,
// redraw. If the edit throws, none of the rest happens.
void FormattedText::insertText(const QString& text) {
    requireObject(doc.get(), "document")->insertString(text, nullptr);
    clearHistoryForOwnerEdit();
    TextChanged();
    update(true, true, 0);
}

// Malformed XML throws before the history is cleared or TextChanged is raised. editPasteAction
// relies on this when it catches the exception and simply returns.
void FormattedText::insertXML(const QString& text) {
    requireObject(doc.get(), "document")->insertXmlString(withoutNul(text), false, false);
    clearHistoryForOwnerEdit();
    TextChanged();
    update(true, true, 0);
}

void FormattedText::insertRTF(const QByteArray& text) {
    QByteArray bytes = text;
    // NUL is removed from the bytes themselves, because the RTF has not been decoded into a string
    // at this point.
    bytes.replace('\0', QByteArray());
    requireObject(doc.get(), "document")->insertRtfString(bytes);
    clearHistoryForOwnerEdit();
    TextChanged();
    update(true, true, 0);
}

void FormattedText::insertPicture(const std::shared_ptr<Picture>& picture, const QString& file) {
    if (!picture)
        return;
    // Limited first: a full-size copy of a huge picture is what the limit avoids.
    const std::shared_ptr<Picture> limited = FTPicture::limitedForEntry(picture);
    // The document gets a picture of its own, so it does not share the caller's.
    auto copy = std::make_shared<Picture>(limited->width(), limited->height());
    {
        // The inner block ends the drawing and releases the graphics before the copy is handed on.
        std::unique_ptr<Graphics> g = copy->graphics();
        g->drawPicture(*limited, 0, 0);
    }
    // The pixels come from the limited copy, but the width and height are those of the picture as
    // given. One that is 20000 wide and gets reduced is still entered with 20000 as its width.
    auto item = FTPicture::fromOutside(this, copy, picture->width(), picture->height());
    if (!file.isEmpty())
        item->associatedFolderItem = file;
    requireObject(doc.get(), "document")->insertPicture(item);
    clearHistoryForOwnerEdit();
    TextChanged();
    update(true, true, 0);
}

// The object itself is handed to the document, with no copy made here, unlike in insertPicture.
void FormattedText::insertFTPicture(const std::shared_ptr<FTPicture>& picture) {
    requireObject(doc.get(), "document")->insertObject(picture);
    clearHistoryForOwnerEdit();
    TextChanged();
    update(true, true, 0);
}

void FormattedText::insertObject(const std::shared_ptr<FTObject>& object) {
    requireObject(doc.get(), "document")->insertObject(object);
    clearHistoryForOwnerEdit();
    TextChanged();
    update(true, true, 0);
}

void FormattedText::insertTab(int count) {
    if (count <= 0)
        return;
    FTDocument& d = *requireObject(doc.get(), "document");
    // Each tab is a separate object, while the owner gets one TextChanged and the display one
    // update for the whole count.
    for (int i = 0; i < count; ++i)
        d.insertObject(std::make_shared<FTTab>(this, true));
    clearHistoryForOwnerEdit();
    TextChanged();
    update(true, true, 0);
}

// Records its own undo step, so it does not call clearHistoryForOwnerEdit. An empty end in that
// step means that there was only a caret and nothing was deleted.
void FormattedText::insertPageBreak() {
    FTDocument& d = *requireObject(doc.get(), "document");
    FTInsertionOffset start = d.getInsertionOffset();
    std::optional<FTInsertionOffset> end;
    QString xml;
    if (d.isSelected(false)) {
        FTInsertionOffset e;
        d.getSelectionRange(start, e);
        xml = d.getXML(start, e);
        end = e;
    }
    // The step keeps the lines the selection spans as they are before it goes.
    if (undo)
        undo->savePageBreak(start, end, xml);
    if (end)
        d.deleteSelected();
    // The start of the selection is still a valid place after the deletion, because only text
    // behind it was removed.
    d.insertPageBreak(start);
    TextChanged();
    updatePages(true, true, 0);
}

// Wraps insertObject in a named undo step. The replaced content and the paragraph format are read
// before the insertion, and the inserted content after it.
void FormattedText::insertCustomObject(const std::shared_ptr<FTObject>& object, const QString& undoName) {
    FTDocument& d = *requireObject(doc.get(), "document");
    FTInsertionOffset start, end;
    const QString before = d.getSelectedXML(start, end);
    FTUtilities::ParagraphFormat attributes;
    if (const std::shared_ptr<FTParagraph> p = d.getParagraph(start.paragraph))
        attributes = p->getParagraphFormat();
    {
        // This edit records its own step, so the history stays.
        OwnStep own(*this);
        insertObject(object);
    }
    // The caret now stands behind the inserted object, so start to after encloses what was added.
    const FTInsertionOffset after = d.getInsertionOffset();
    const QString inserted = d.getXML(start, after);
    if (undo)
        undo->saveCustomInsertion(undoName, start, end, after, before, inserted, attributes);
}

// Neither records a step nor clears the history. A caller that wants Undo must call saveUndoDelete
// first, as Cut and Clear do.
void FormattedText::deleteSelected() {
    FTDocument& d = *requireObject(doc.get(), "document");
    if (!d.isSelected(false))
        return;
    d.deleteSelected();
    TextChanged();
    update(true, true, 0);
}

void FormattedText::saveUndoDelete(const QString& undoName) {
    FTDocument& d = *requireObject(doc.get(), "document");
    if (!d.isSelected(false) || !undo)
        return;
    FTInsertionOffset start, end;
    d.getSelectionRange(start, end);
    // A start beyond the paragraph's end is moved back by one: with a length of 10, offset 11
    // becomes 10.
    if (const std::shared_ptr<FTParagraph> p = start.getParagraph(); p && start.offset > p->getLength())
        start.offset = std::max(start.offset - 1, 0);
    undo->saveDelete(undoName, d.getXML(start, end), start, end);
}

// Takes the typing style from the end of the selection, where editCutAction takes it from the
// start.
void FormattedText::setSelectStyleBinding() {
    FTDocument& d = *requireObject(doc.get(), "document");
    if (!d.isSelected(false))
        return;
    FTInsertionOffset start, end;
    d.getSelectionRange(start, end);
    const std::shared_ptr<FTObject> item = d.getObjectAtOffset(end);
    if (dynamic_cast<FTStyleRun*>(item.get()))
        setStyleBinding(item.get());
}

// Gives the run and the style for the next typed text, and creates an empty run if the caret has
// none. An existing binding wins over the run found, so the two results can differ.
void FormattedText::findInsertionReferences(std::shared_ptr<FTCharacterStyle>& style,
                                            std::shared_ptr<FTStyleRun>& run) {
    FTDocument& d = *requireObject(doc.get(), "document");
    run = d.getCurrentStyleRun();
    if (!run) {
        run = std::make_shared<FTStyleRun>(this, true);
        const FTInsertionOffset caret = d.getInsertionOffset();
        if (const std::shared_ptr<FTParagraph> p = d.getParagraph(caret.paragraph)) {
            // At offset 0 the new run goes before everything in the paragraph, otherwise after its
            // last object.
            if (caret.offset == 0)
                p->insertObject(0, run, true);
            else
                p->addObject(run);
        }
    }
    if (!styleBinding)
        setStyleBinding(run.get());
    style = styleBinding;
}

// Returns without an update when nothing is selected, so it can be called freely.
void FormattedText::deselectAll() {
    FTDocument& d = *requireObject(doc.get(), "document");
    if (!d.isSelected(false))
        return;
    d.deselectAll();
    update(true, true, 2);
}

void FormattedText::selectAll() {
    requireObject(doc.get(), "document")->selectAll();
    update(true, true, 1);
}
