// The key pipeline: the owner's KeyDown, menu shortcuts, navigation keys, keys for a picture
// selected for resizing, the delete keys and typing.
#include "textengine/control/FormattedText.h"
#include "textengine/control/FTUpdateTimer.h"

#include "platform/KeyState.h"
#include "platform/RuntimeException.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

namespace {

// These two are character codes, compared with what codeOf returns, while the three names below
// them are Mac virtual key codes for isKeyDown. The two number ranges overlap: 115 is the letter s
// as a character but Home as a key, so the kinds must not be mixed.
constexpr int kBackspace = 8;
constexpr int kDelete = 127;
constexpr int kMacKeypadEnter = 0x4C;
constexpr int kMacHome = 115, kMacEnd = 119;

// An empty key gives 0, which filterKeys swallows along with the control codes.
int codeOf(const QString& key) {
    if (key.isEmpty())
        return 0;
    // Two UTF-16 units are taken so that a surrogate pair decodes to one code point: U+1F600 gives
    // 128512, where the first unit alone would be half a pair.
    const QList<uint> chars = key.left(2).toUcs4();
    return chars.isEmpty() ? 0 : static_cast<int>(chars.front());
}

// F5, F6, F7, F3, F8, F9, F11, F13, F16, F14, F10, F12, F15, F4, F2, F1, Clear, Help.
constexpr int kFunctionKeys[] = {96, 97, 98, 99, 100, 101, 103, 105, 106, 107, 109, 111, 113, 118, 120, 122, 71, 114};

// Character i (from 1) of text as a one-character string; "" outside it.
QString characterAt(const Text& text, int i) {
    if (i < 1 || i > static_cast<int>(text.size()))
        return QString();
    return toQString(text.substr(static_cast<size_t>(i - 1), 1));
}

// The empty string characterAt gives outside the text is no divider, so such a position never
// stops the word scan.
bool isDivider(const QString& ch) { return !ch.isEmpty() && FTUtilities::isWordDivider(toText(ch)); }

} // namespace

bool FormattedText::isKeyDown(int macKeyCode) { return KeyState::instance().isKeyDown(macKeyCode); }

bool FormattedText::isArrowKeyPressed() {
    return isKeyDown(123) || isKeyDown(124) || isKeyDown(125) || isKeyDown(126);
}

bool FormattedText::isOptionKeyPressed() { return KeyState::instance().optionKey(); }

bool FormattedText::isCommandKeyPressed() { return KeyState::instance().commandKey(); }

bool FormattedText::isShiftKeyPressed() { return KeyState::instance().shiftKey(); }

// True means the key is used up; false leaves it to the menus. The order of the stages matters:
// arrow and page keys are tried before the selected picture's keys, so a handled navigation key
// never deletes that picture, and the ReadOnly test for typing comes late, so navigation still
// works in a read-only text.
bool FormattedText::callKeyDown(const QString& keyIn) {
    if (inMouseDownEvent)
        return true;
    FTDocument& d = *requireObject(doc.get(), "document");
    QString key = keyIn;
    setVisibleCursorState(false);
    const bool saved = setInhibitUpdates(true);
    // The flags leave the redraw to a later update and the timer is woken for it. The saved state
    // is restored, not simply switched off, because updates may already have been held back when
    // the key arrived.
    const auto finish = [&] {
        d.blinkCaret(true);
        setInhibitUpdates(saved);
        updateFlag = true;
        scrollToCaretFlag = true;
        if (updateTimer)
            updateTimer->wake();
        return true;
    };
    // Caret repair: a caret past its paragraph's end goes to that end.
    const FTInsertionOffset caret = d.getInsertionOffset();
    if (const std::shared_ptr<FTParagraph> paragraph = caret.getParagraph()) {
        if (caret.offset > paragraph->getLength())
            d.setInsertionPoint(paragraph.get(), paragraph->getLength(), false);
    }
    if (KeyDown(key))
        return finish();
    // The owner's KeyDown has had its turn by now, so it can take even a key that would otherwise
    // be a menu shortcut.
    const int code = codeOf(key);
    // Ctrl with an arrow, Home, End or a delete key edits; any other Ctrl key is a menu's.
    if (!isArrowKeyPressed() && isCommandKeyPressed() && code != kBackspace && code != kDelete &&
        !isKeyDown(kMacHome) && !isKeyDown(kMacEnd)) {
        // Nothing was edited, so finish is not run, but the update state must still be put back or
        // updates would stay held.
        setInhibitUpdates(saved);
        return false; // left to the menus
    }
    if (handleArrowKeys())
        return finish();
    // finish is bypassed here; saved is handed over because nothing after this call puts the
    // update state back.
    if (handlePageKeys(saved))
        return true;
    if (d.isInResizeMode()) {
        const std::shared_ptr<FTPicture> picture = d.getResizePicture();
        if (picture && picture->callKeyDown(key))
            return finish();
        // The caret stands before the picture and a backspace removes what lies before the caret,
        // so it first steps over: with the picture as character 5, the caret goes from 4 to 5 and
        // handleDeleteKeys below then removes character 5.
        if (code == kBackspace) {
            if (const auto next = d.getInsertionOffset().operator_add(1))
                d.setInsertionPoint(*next, false);
        } else if (code != kDelete) {
            // Any other key removes the picture, then goes on: a typed character replaces it.
            if (const auto next = d.getInsertionOffset().operator_add(1))
                d.setInsertionPoint(*next, false);
            handleDeleteKeys(QString(QChar(kBackspace)));
            d.setResizePicture();
        }
    }
    if (handleDeleteKeys(key))
        return finish();
    // This test must precede filterKeys, which would swallow a control code other than Tab or
    // Return if the keypad key delivered one.
    if (isKeyDown(kMacKeypadEnter))
        key = QStringLiteral("\r");
    else if (filterKeys(key))
        return finish();
    if (ReadOnly)
        return finish();

    // Typing.
    FTInsertionOffset position = d.getInsertionOffset();
    if (d.isSelected(false)) {
        // The undo copy is taken while the selection still exists. The typing step is then
        // recorded at the selection's start, where the new text will stand, not at the caret,
        // which may be at the other end.
        saveUndoDelete(QStringLiteral("Delete"));
        FTInsertionOffset end;
        d.getSelectionRange(position, end);
        // The deletion works from the paragraph's end when the selection starts past it.
        position = heldPlace(position);
    }
    if (undo)
        undo->saveTyping(key, position);
    if (key == QLatin1String("\r"))
        d.compose(0);
    QString typed = key;
    KeyPress(typed);
    // The pending style serves this one insertion and is dropped right after it, so it must be
    // passed before it is cleared.
    d.insertString(typed, styleBinding.get());
    setStyleBinding(nullptr);
    TextChanged();
    return finish();
}

// True means the key is swallowed. Escape (27) is, Tab (9) and Return (13) are not, and 32 to 127
// pass at once without a look at the keyboard.
bool FormattedText::filterKeys(const QString& key) {
    const int c = codeOf(key);
    if (c >= 32 && c <= 127)
        return false;
    if (c == 13 || c == 9)
        return false;
    if (c <= 31)
        return true;
    // Only codes above 127 get this far. An é (233) is typed unless one of the listed keys is
    // physically down.
    for (const int f : kFunctionKeys) {
        if (isKeyDown(f))
            return true;
    }
    return false;
}

bool FormattedText::handleDeleteKeys(const QString& key) {
    const int code = codeOf(key);
    if (code != kBackspace && code != kDelete)
        return false;
    // The key still counts as handled; false would send it on to the later stages of callKeyDown.
    if (ReadOnly)
        return true;
    FTDocument& d = *requireObject(doc.get(), "document");
    const bool forward = code == kDelete;
    if (d.isSelected(false)) {
        // Both the undo copy and the style are taken before the deletion, while there is still a
        // selection to read them from. An emptied document keeps no pending style.
        saveUndoDelete(QStringLiteral("Delete"));
        setSelectStyleBinding();
        deleteSelected();
        if (d.getLength() == 0)
            setStyleBinding(nullptr);
    } else if (isWordKeyPressed()) {
        handleOptionDeleteWord(forward);
    } else {
        const FTInsertionOffset caret = d.getInsertionOffset();
        const bool resizing = d.isInResizeMode();
        // Nothing before the document's start or after its end: no change, no undo step.
        const bool atEdge = !resizing && (forward ? caret.isEnd() : caret.isBeginning());
        if (!atEdge) {
            // The object about to go is fetched before deleteCharacter, and the shared pointer
            // keeps it alive for the undo step.
            std::shared_ptr<FTObject> object;
            if (!forward || resizing) {
                object = d.getObjectAtOffset(caret);
            } else if (const auto next = caret.operator_add(1)) {
                object = d.getObjectAtOffset(*next);
            }
            if (dynamic_cast<FTStyleRun*>(object.get()))
                setStyleBinding(object.get());
            // A join onto an empty paragraph takes its runs away; the step keeps them.
            FTParagraph::ItemList joinedRuns;
            // This is the paragraph that survives a join. With the caret in paragraph 3, Delete
            // pulls paragraph 4 into 3, while Backspace at offset 0 pulls 3 into 2.
            const std::shared_ptr<FTParagraph> into = d.getParagraph(caret.paragraph - (forward ? 0 : 1));
            if (into && !resizing && (forward || caret.offset == 0))
                joinedRuns = into->copyEmptyRuns();
            // The paragraphs the key changes, as they are now.
            FTCUndoManager::KeyParagraphs before;
            if (undo) {
                const std::shared_ptr<FTParagraph> here = d.getParagraph(caret.paragraph);
                if (here)
                    before.caret.emplace(*here, caret.paragraph);
                const int other = caret.paragraph + (forward ? 1 : -1);
                // A join needs the caret at the paragraph's edge: in a paragraph of length 5,
                // Delete joins only at offset 5 and Backspace only at 0. Elsewhere just the
                // caret's paragraph is recorded.
                const bool joins = here && !resizing && (forward ? caret.offset == here->getLength() : caret.offset == 0);
                if (const std::shared_ptr<FTParagraph> p = joins ? d.getParagraph(other) : nullptr)
                    before.joined.emplace(*p, other);
            }
            std::shared_ptr<FTParagraph> merged;
            d.deleteCharacter(forward, merged);
            d.clearResizePicture();
            // After a join the merged paragraph is what the undo step must give back; otherwise it
            // is the single object. If neither exists, no step is saved.
            std::shared_ptr<FTBase> removed = merged ? std::static_pointer_cast<FTBase>(merged)
                                                     : std::static_pointer_cast<FTBase>(object);
            if (removed && undo) {
                const FTInsertionOffset now = d.getInsertionOffset();
                // The runs were copied before it was known whether a join would happen; without
                // one they do not belong in the step.
                if (!merged)
                    joinedRuns.clear();
                if (forward)
                    undo->saveForwardDelete(removed, now, std::move(joinedRuns), std::move(before));
                else
                    undo->saveBackspace(removed, now, std::move(joinedRuns), std::move(before));
            }
        }
    }
    TextChanged();
    return true;
}

// Finds the far end of the word, selects from there to the caret and deletes that selection, so
// the whole word is one undo step.
void FormattedText::handleOptionDeleteWord(bool forward) {
    FTDocument& d = *requireObject(doc.get(), "document");
    if (d.isSelected(false))
        return;
    const FTInsertionOffset caret = d.getInsertionOffset();
    const int count = d.getParagraphCount();
    int para = caret.paragraph;
    int pos = caret.offset;
    const int step = forward ? 1 : -1;
    if (!forward)
        pos -= 1;
    const auto lengthOf = [&](int index) {
        const std::shared_ptr<FTParagraph> p = d.getParagraph(index);
        return p ? p->getLength() : 0;
    };
    const auto textOf = [&](int index) {
        const std::shared_ptr<FTParagraph> p = d.getParagraph(index);
        return p ? p->getText(true) : Text();
    };
    // One divider next to the caret is passed over.
    if (para >= 0 && para < count) {
        const int length = lengthOf(para);
        if (isDivider(characterAt(textOf(para), pos)) && pos >= 0 && pos <= length)
            pos += step;
    }
    // Then the word, across paragraph ends, to a divider or an end of the document.
    while (para < count) {
        const Text text = textOf(para);
        const int length = lengthOf(para);
        bool stopped = false;
        while (pos >= 0 && pos <= length) {
            if (isDivider(characterAt(text, pos))) {
                stopped = true;
                break;
            }
            pos += step;
        }
        if (stopped)
            break;
        para += step;
        if (para < 0) {
            para = 0;
            pos = 0;
            break;
        }
        // The scan enters the next paragraph at its first character, or the previous one at its
        // last.
        pos = forward ? 1 : lengthOf(para);
    }
    FTInsertionOffset start(&d, caret.paragraph, caret.offset, false);
    FTInsertionOffset end(&d, para, pos, false);
    if (start.operator_compare(end) == 0 && start.paragraph == end.paragraph)
        return;
    // A forward scan that meets no divider leaves para equal to count. With 3 paragraphs, place
    // (3, 1) becomes the end of paragraph 2.
    if (end.paragraph >= count)
        end = FTInsertionOffset(&d, count - 1, lengthOf(count - 1), false);
    // A backward scan ends before the caret, and selectSegment is given its ends in document
    // order.
    if (start.paragraph > end.paragraph || (start.paragraph == end.paragraph && start.offset > end.offset))
        std::swap(start, end);
    // Tested again because the clamping above can bring the end back onto the caret, as with
    // Delete at the document's end; no empty undo step is saved.
    if (start.paragraph == end.paragraph && start.offset == end.offset)
        return;
    d.selectSegment(start, end);
    saveUndoDelete(forward ? QStringLiteral("Forward Delete") : QStringLiteral("Delete"));
    deleteSelected();
}
