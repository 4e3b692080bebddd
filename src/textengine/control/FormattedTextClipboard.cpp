// The Edit actions, their menu items' enabling, the clipboard and the contextual menu.
#include "textengine/control/FormattedText.h"

#include "platform/Clipboard.h"
#include "platform/MenuItem.h"
#include "platform/MenuItemAccess.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

#include <QAction>

namespace {

// The position of each name is its index in editItem and in editMenuAutoEnableState: 0 Undo, 1
// Redo, 2 Cut, 3 Copy, 4 Paste, 5 Clear. callEnableMenuItems uses these numbers directly, so
// reordering the names would enable the wrong items.
const char* const kEditItems[6] = {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear"};

QAction* editItem(int i) { return MenuItemAccess::item(QLatin1String(kEditItems[i])); }

} // namespace

// ---- Copy, Cut, Clear, Paste, Undo, Redo ----

void FormattedText::editCopyAction() {
    // ReadOnly is not tested, because copying changes nothing. The document is tested here since
    // copySelected throws without one.
    if (doc && doc->isSelected(false))
        copySelected();
}

// Offers the selection in several forms at once, so that the reader can choose. The engine's own
// XML goes in for either kind of selection, followed by a picture or by RTF and plain text. Cut
// uses the same method, so it must leave the selection in place.
void FormattedText::copySelected() {
    FTDocument& d = *requireObject(doc.get(), "document");
    if (!d.isSelected(false))
        return;
    Clipboard board;
    FTInsertionOffset start, end;
    d.getSelectionRange(start, end);
    board.AddRawData(d.getXML(start, end).toUtf8(), QStringLiteral("FTCx"));
    // In resize mode the selection is a single picture, so other programs get its original picture
    // instead of RTF and text.
    if (d.isInResizeMode()) {
        if (const std::shared_ptr<FTPicture> picture = d.getResizePicture()) {
            if (const std::shared_ptr<Picture> original = picture->getOriginalPicture())
                board.setPicture(*original);
        }
    } else {
        board.AddRawData(d.getRTF(start, end).toLatin1(), QStringLiteral("RTF "));
        QString text = toQString(d.getText(start, end));
        // The engine ends lines with a carriage return, while plain text on the clipboard uses a
        // line feed: "a\rb" goes out as "a\nb".
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        board.setText(text);
    }
    board.Close();
}

// The copy, the undo step and the style lookup all read the selected text, so they must come
// before deleteSelected.
void FormattedText::editCutAction() {
    if (ReadOnly || !doc || !doc->isSelected(false))
        return;
    FTDocument& d = *doc;
    copySelected();
    saveUndoDelete(QStringLiteral("Cut"));
    FTInsertionOffset start, end;
    d.getSelectionRange(start, end);
    // Text typed next takes the style of the first cut character.
    const std::shared_ptr<FTObject> item = d.getObjectAtOffset(start);
    // When the selection starts with something other than a style run, the typing style stays as
    // it was.
    if (dynamic_cast<FTStyleRun*>(item.get()))
        setStyleBinding(item.get());
    deleteSelected();
    update(true, true, 0);
}

// Works like Cut without the clipboard, but takes the typing style after the deletion, from
// whatever then stands at the caret. Updates are held so that the redraw inside deleteSelected
// does not show a half-finished state.
void FormattedText::editClearAction() {
    if (ReadOnly || !doc || !doc->isSelected(false))
        return;
    FTDocument& d = *doc;
    const bool held = setInhibitUpdates(true);
    saveUndoDelete(QStringLiteral("Clear"));
    deleteSelected();
    FTInsertionOffset start, end;
    d.getSelectionRange(start, end);
    // Once the selection is gone its range can come back with a negative paragraph, and the caret
    // then gives the place to look at.
    if (start.paragraph < 0)
        start = d.getInsertionOffset();
    const std::shared_ptr<FTObject> item = d.getObjectAtOffset(start);
    if (dynamic_cast<FTStyleRun*>(item.get()))
        setStyleBinding(item.get());
    // The earlier state is put back, not simply false, so that a hold set by a caller stays in
    // force.
    setInhibitUpdates(held);
    update(true, true, 0);
}

// Replaces the selection with the richest form the clipboard offers and records the whole as one
// undo step. What the step needs from the old text is gathered first, then the content goes in,
// and the inserted range is measured after layout.
void FormattedText::editPasteAction() {
    if (ReadOnly || !doc)
        return;
    FTDocument& d = *doc;
    FTInsertionOffset start, end;
    // Must run before the insertion: it fills start and end and keeps the replaced content for
    // Undo.
    const QString replaced = d.getSelectedXML(start, end);
    // A selection or caret past its paragraph's end pastes at that end.
    start = heldPlace(start);
    FTUtilities::ParagraphFormat attributes;
    FTCUndoManager::Runs emptyRuns;
    // The insertion can alter the first paragraph's format and its empty runs, so copies are taken
    // now for the undo step.
    if (const std::shared_ptr<FTParagraph> p = d.getParagraph(start.paragraph)) {
        attributes = p->getParagraphFormat();
        emptyRuns = p->copyEmptyRuns();
    }
    {
        // The insert methods called below end in clearHistoryForOwnerEdit, which would otherwise
        // empty the history this paste is about to add to.
        OwnStep own(*this);
        // Held until the first paragraph is mended: layout would put an empty paragraph before
        // one that opens a page, which the step does not know.
        const UpdateHold hold(*this);
        // A true result means the owner did the pasting. The clipboard is then not read, but the
        // step is still recorded below from the caret's new position.
        if (!PasteAction()) {
            Clipboard board;
            try {
                // The order runs from most to least detail. Content copied by this engine also
                // carries RTF or a picture, so testing those first would lose what only the XML
                // holds.
                if (board.RawDataAvailable(QStringLiteral("FTCx")))
                    insertXML(QString::fromUtf8(board.RawData(QStringLiteral("FTCx"))));
                else if (board.RawDataAvailable(QStringLiteral("RTF ")))
                    insertRTF(board.RawData(QStringLiteral("RTF ")));
                else if (board.TextAvailable()) {
                    const QString text = FTUtilities::withoutEncodingMark(board.Text());
                    // Only an encoding mark or characters a text never keeps: nothing goes in,
                    // so the selection stays and no step is recorded.
                    if (FTUtilities::prepareText(text).empty())
                        return;
                    insertText(text);
                } else if (const std::shared_ptr<::Picture> picture =
                               board.PictureAvailable() ? board.Picture() : nullptr) {
                    insertPicture(picture, QString());
                } else {
                    return; // nothing usable: nothing changed, no step
                }
            } catch (const XmlException&) {
                // Malformed engine XML: the document is as it was, selection included.
                return;
            }
            board.Close();
        }
        keepFirstParagraphOffPage();
    }
    update(true, true, 0);
    FTInsertionOffset caret = d.getInsertionOffset();
    // Brings back a caret that stands past its paragraph's end, and moves start by the same amount
    // if it is in that paragraph. With a length of 10, a caret at 12 and a start at 3, over is 2,
    // so the caret becomes 10 and the start 1. The start never goes below 0.
    if (const std::shared_ptr<FTParagraph> p = d.getParagraph(caret.paragraph)) {
        const int over = caret.offset - p->getLength();
        if (over > 0) {
            if (start.paragraph == caret.paragraph)
                start.offset = std::max(start.offset - over, 0);
            caret.offset -= over;
        }
    }
    // Read from the corrected range, so that the step holds just what now stands between start and
    // caret.
    const QString inserted = d.getXML(start, caret);
    if (undo)
        undo->savePaste(start, end, caret, replaced, inserted, attributes, std::move(emptyRuns));
    TextChanged();
}

// ---- Availability and the menu items ----

bool FormattedText::isCutActionAvailable() { return !ReadOnly && doc && doc->isSelected(false); }
bool FormattedText::isClearActionAvailable() { return !ReadOnly && doc && doc->isSelected(false); }
bool FormattedText::isCopyActionAvailable() { return doc && doc->isSelected(false); }

bool FormattedText::isPasteActionAvailable() {
    if (ReadOnly)
        return false;
    return Clipboard().AnyAvailable({QStringLiteral("FTCx"), QStringLiteral("RTF ")});
}

// Only ever switches items on: one whose action is unavailable keeps the state it had. Undo and
// Redo are the exception for their text, which is reset to the bare word so that no old step name
// remains.
void FormattedText::callEnableMenuItems() {
    const auto enable = [](QAction* item, bool available) {
        if (item && available)
            item->setEnabled(true);
    };
    enable(editItem(5), isClearActionAvailable());
    enable(editItem(3), isCopyActionAvailable());
    enable(editItem(2), isCutActionAvailable());
    enable(editItem(4), isPasteActionAvailable());
    if (QAction* item = editItem(0)) {
        if (isUndoActionAvailable()) {
            item->setEnabled(true);
            // A step named "Cut" gives "&Undo Cut". With an empty name, trimming removes the
            // trailing space and leaves "&Undo". The manager is used untested, relying on
            // isUndoActionAvailable being true only when there is one.
            item->setText((QStringLiteral("&Undo ") + undo->getUndoName()).trimmed());
        } else {
            item->setText(QStringLiteral("&Undo"));
        }
    }
    if (QAction* item = editItem(1)) {
        if (isRedoActionAvailable()) {
            item->setEnabled(true);
            item->setText((QStringLiteral("&Redo ") + undo->getRedoName()).trimmed());
        } else {
            item->setText(QStringLiteral("&Redo"));
        }
    }
    // Called last, so that the owner's handler sees the states set above and can change them.
    EnableMenuItems();
}

// False remembers each item's setting and turns it off, and true puts the remembered settings
// back. Calls must come in pairs: a second false in a row would remember the settings already
// turned off.
void FormattedText::setEditMenuAutoEnable(bool enable) {
    if (!enable) {
        for (int i = 0; i < 6; ++i)
            if (QAction* item = editItem(i))
                editMenuAutoEnableState[i] = MenuItemAccess::autoEnable(item);
        for (int i = 0; i < 6; ++i)
            MenuItemAccess::setAutoEnable(editItem(i), false);
    } else {
        for (int i = 0; i < 6; ++i)
            MenuItemAccess::setAutoEnable(editItem(i), editMenuAutoEnableState[i]);
    }
}

// Compares names without regard to case, so "editcopy" works too. The result says that the name
// was recognised, not that anything changed: "EditCut" returns true even with nothing selected.
bool FormattedText::handleMenuCommand(const QString& name) {
    const auto is = [&](const char* item) { return name.compare(QLatin1String(item), Qt::CaseInsensitive) == 0; };
    if (is("EditUndo"))
        editUndoAction();
    else if (is("EditRedo"))
        editRedoAction();
    else if (is("EditCut"))
        editCutAction();
    else if (is("EditCopy"))
        editCopyAction();
    else if (is("EditPaste"))
        editPasteAction();
    else if (is("EditClear"))
        editClearAction();
    else
        return false;
    return true;
}

// ---- Contextual menu ----

bool FormattedText::callConstructContexualMenu(QMenu* base, int x, int y) {
    FTDocument& d = *requireObject(doc.get(), "document");
    // A picture left from an earlier menu must not receive the action chosen from this one.
    targetContextualMenuPicture.reset();
    // callContextualMenuAction returns the caret here before the owner's action runs, in case it
    // has moved while the menu was open.
    contextualInsertionOffset = d.getInsertionOffset();
    const FTInsertionOffset saved = d.getInsertionOffset();
    // The caret goes under the point only to learn the paragraph there.
    bool bias = false;
    d.findInsertionPoint(x, y, bias);
    int page = 0, px = 0, py = 0;
    convertDisplayToPageCoordinates(x, y, page, px, py);
    const std::shared_ptr<FTParagraph> paragraph =
        d.getInsertionPoint() ? d.getInsertionPoint()->getCurrentParagraph() : nullptr;
    // The caret is back in its place before either menu is built, so handlers see the user's own
    // position.
    d.setInsertionPoint(saved, false);
    if (paragraph) {
        if (std::shared_ptr<FTPicture> picture = paragraph->findPictureItem(px, py)) {
            targetContextualMenuPicture = picture;
            MenuItem item(base);
            // The picture has the first say. If it declines, the owner builds the menu, yet the
            // picture stays the target and is also asked first when an item is chosen.
            if (picture->callConstructContextualMenu(&item, x, y))
                return true;
        }
    }
    return ConstructContextualMenu(base, x, y);
}

bool FormattedText::callContextualMenuAction(QAction* hitItem) {
    FTDocument& d = *requireObject(doc.get(), "document");
    if (!d.getParagraph(d.getInsertionOffset().paragraph))
        return false;
    if (targetContextualMenuPicture) {
        MenuItem item(nullptr, hitItem);
        if (targetContextualMenuPicture->callContextualMenuAction(&item))
            return true;
    }
    if (contextualInsertionOffset)
        d.setInsertionPoint(*contextualInsertionOffset, false);
    const bool handled = ContextualMenuAction(hitItem);
    endContextualClick();
    return handled;
}

// Clears the mouse-down state and lets go of the picture, so that the control does not keep it
// alive after the menu is done.
void FormattedText::endContextualClick() {
    inMouseDownEvent = false;
    targetContextualMenuPicture.reset();
}
