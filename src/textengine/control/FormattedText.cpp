// The control's settings, its lifecycle (opening, closing, focus, wheel, paint, read-only) and
// the raising operations through which engine objects reach the owner.
#include "textengine/control/FormattedText.h"

#include "platform/Bytes.h"
#include "platform/ControlSurface.h"
#include "platform/Graphics.h"
#include "platform/XmlElement.h"
#include "textengine/custom/FTCustomChart.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FTInsertionPointTimer.h"
#include "textengine/control/FTUpdateTimer.h"
#include "textengine/custom/FTCustom.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/undo/FTCUndoManager.h"

#include <array>

namespace {
// Incremented before use, so the first control gets 1, the second 2, and none is given the 0 that
// the handle member starts with. A number is not taken back when its control goes.
int nextControlHandle = 0;
}

FormattedText::FormattedText() {
    handle = ++nextControlHandle;
    // Measuring must be ready before the first text of any control is laid out.
    FTUtilities::initialize();
    // No owner can have attached a handler yet, so NewDocument is not asked here;
    // callNewDocument() or open() does that later.
    doc = std::make_unique<FTDocument>(this);
}

// Raises no Close event; only close() does. The members left over go in reverse order of
// declaration, so the undo history is destroyed before the document.
FormattedText::~FormattedText() {
    // Timers and scroll bars must not call into a control that is going.
    insertionPointTimer.reset();
    updateTimer.reset();
    // A bar belongs to the owner, who may have pointed it at another control since; only a link
    // that still leads here is cut.
    if (hScrollbar && hScrollbar->getTarget() == this)
        hScrollbar->setTarget(nullptr);
    if (vScrollbar && vScrollbar->getTarget() == this)
        vScrollbar->setTarget(nullptr);
}

// ---- Settings ----

void FormattedText::callNewDocument() {
    std::unique_ptr<FTDocument> given = NewDocument();
    if (given)
        doc = std::move(given);
}

void FormattedText::setDefaultFont(const QString& name) { mDefaultFont = checkFontName(name); }

void FormattedText::setDefaultFontSize(int points) { mDefaultFontSize = points > 0 ? points : 12; }

void FormattedText::setDefaultTabStop(double inches) {
    mDefaultTabStop = inches > 0 ? inches : 0.5;
    if (doc)
        doc->addDefaultTabStops(1, mDefaultTabStop);
}

QString FormattedText::checkFontName(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 ||
        trimmed.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Arial");
    // A script names a few fonts over and over: runs that name one share its characters
    // instead of each holding the copy it was read from.
    thread_local std::array<QString, 8> seen;
    // The slot to overwrite next: the array is a ring, so a ninth different name replaces the
    // first. Unfilled slots are empty strings and cannot match, because an empty name has already
    // returned "Arial". The comparison is case-sensitive, so "Courier" and "courier" take two
    // slots.
    thread_local size_t next = 0;
    for (const QString& known : seen)
        if (known == trimmed)
            return known;
    seen[next] = trimmed;
    next = (next + 1) % seen.size();
    return trimmed;
}

// ---- Lifecycle ----

void FormattedText::open() {
    // From here until the flag is cleared, callInsertionPointChangedEvent drops caret moves.
    opening = true;
    FTUtilities::initialize();
    setInhibitUpdates(true);
    tripleClickTime = FTUtilities::getDoubleClickTime() * 2;
    // (The canvas never erases its background: it paints every pixel itself.)
    inhibitScroll = true;
    adjustDisplayPicture();
    // The owner is asked while the old document is still in place; the old one is replaced only
    // after its background work has been stopped.
    std::unique_ptr<FTDocument> owners = NewDocument();
    if (doc)
        doc->releaseThreads();
    doc = owners ? std::move(owners) : std::make_unique<FTDocument>(this, BackgroundColor);
    // A document supplied by the owner need not have been made for this control, so it is bound
    // here before anything is built on it.
    doc->setParentControl(this);
    // The anchors are made from the document, so they must come after the replacement above; all
    // four start at paragraph 0, offset 0.
    anchorLeft = doc->newInsertionOffset(0, 0);
    anchorRight = doc->newInsertionOffset(0, 0);
    anchorOffset = doc->newInsertionOffset(0, 0);
    lastEndPosition = doc->newInsertionOffset(0, 0);
    undo = std::make_unique<FTCUndoManager>(this, UndoLimit);
    openScrollbars();
    checkDisplayMode();
    adjustScrollbars();
    adjustScrollbarParameters();
    setUpAcceptDrops();
    doc->deleteAll();
    draw();
    inhibitScroll = false;
    // setDefaultTabStop() may have run earlier, but on the document just replaced, so the stored
    // distance is applied again to this one.
    doc->addDefaultTabStops(1, mDefaultTabStop);
    setInhibitUpdates(false);
    insertionPointTimer = std::make_unique<FTInsertionPointTimer>(this);
    updateTimer = std::make_unique<FTUpdateTimer>(this);
    blinkCaret(false);
    // Whatever the set-up recorded must not be undoable: the history starts empty, with a typing
    // step opened at the caret.
    undo->clear();
    undo->startNewInsertion(doc->getInsertionOffset());
    initialized = true;
    opening = false;
    doc->markAllParagraphsDirty();
    doc->compose(0);
    doc->resetInsertionCaret();
    // Raised once the control is initialised and updates are released, so a handler can already
    // load and show content. The resize that follows then fits the control around whatever the
    // handler did.
    callOpen();
    resize();
}

void FormattedText::close() {
    // The document is reset below, so a second call ends here and Close is not raised twice.
    if (!doc)
        return;
    doc->releaseThreads();
    // The owner hears of the closing while the document and the undo history still exist, so a
    // handler can still read or save the content.
    Close();
    doc->dispose();
    // Null when the control was never opened: the constructor makes a document but no history.
    if (undo)
        undo->dispose();
    anchorLeft.reset();
    anchorOffset.reset();
    anchorRight.reset();
    currentInsertionOffset.reset();
    // The drawing context works on the display picture, so it is released first.
    displayGraphics.reset();
    displayPicture.reset();
    doc.reset();
    imageResizeOffset.reset();
    insertionPointTimer.reset();
    lastEndPosition.reset();
    contextualInsertionOffset.reset();
    styleBinding.reset();
    undo.reset();
    updateTimer.reset();
    initialized = false;
    setVisibleCursorState(true);
}

void FormattedText::callGotFocus() {
    setVisibleCursorState(true);
    setEditMenuAutoEnable(false);
    if (insertionPointTimer)
        insertionPointTimer->start();
    if (updateTimer)
        updateTimer->start();
    // Must be set before blinkCaret(true) below, which does nothing on an unfocused control.
    focusState = true;
    if (doc) {
        // The picture in resize mode may be absent or an ordinary one; the cast then gives null
        // and only custom objects are told.
        if (auto* custom = dynamic_cast<FTCustom*>(doc->getResizePicture().get()))
            custom->callGotFocus();
    }
    blinkCaret(true);
    GotFocus();
    update(false, true, 0);
}

void FormattedText::callLostFocus() {
    if (insertionPointTimer)
        insertionPointTimer->stop();
    if (updateTimer)
        updateTimer->stop();
    // Has to run while focusState is still true, since blinkCaret ignores an unfocused control and
    // the caret would stay visible.
    blinkCaret(false);
    if (doc) {
        if (auto* custom = dynamic_cast<FTCustom*>(doc->getResizePicture().get()))
            custom->callLostFocus();
    }
    focusState = false;
    setEditMenuAutoEnable(true);
    LostFocus();
    update(false, true, 0);
    setVisibleCursorState(true);
    setMouseCursor(std::nullopt);
}

bool FormattedText::callMouseWheel(int x, int y, int deltaX, int deltaY) {
    if (doc && doc->isInResizeMode()) {
        if (const std::shared_ptr<FTPicture> picture = doc->getResizePicture()) {
            // A picture that uses the wheel ends the matter: the control does not scroll and
            // MouseWheel is not raised.
            if (picture->callMouseWheel(x, y, deltaX, deltaY))
                return true;
        }
    }
    // Scrolling comes before the owner is asked, so its answer cannot prevent it. With a step of
    // 4, a deltaY of 3 moves the vertical bar by 12.
    mouseWheelScroll(hScrollbar, vScrollbar, deltaX, deltaY, 4);
    return MouseWheel(x, y, deltaX, deltaY);
}

void FormattedText::paint(Graphics& g) {
    // Null until a first frame has been made, and again after close(). The border and corner are
    // drawn after the picture and Paint comes last, so the owner draws on top of everything.
    if (displayPicture) {
        displayPicture->image(); // ends the frame's painting
        g.drawPicture(*displayPicture, 1, 1);
    }
    drawCorner(g);
    drawBorder(g);
    Paint(g);
}

void FormattedText::setReadOnly(bool flag) {
    if (flag == ReadOnly)
        return;
    if (flag) {
        setVisibleCursorState(true);
        if (doc)
            doc->deselectResizePictures();
        targetResizePicture.reset();
    }
    ReadOnly = flag;
    updateFull();
}

std::unique_ptr<FTDocument> FormattedText::clone(FormattedText* other) {
    return requireObject(doc.get(), "document")->clone(other);
}

void FormattedText::appendFTC(FormattedText* other) {
    requireObject(doc.get(), "document")->appendFTC(other);
    // Composes as well as redraws, because the appended paragraphs have no layout here yet.
    update(true, true, 0);
}

void FormattedText::setInsertionPoint(const FTInsertionOffset& position, bool recalc) {
    FTDocument& d = *requireObject(doc.get(), "document");
    d.setInsertionPoint(position, recalc);
    // As a click does: the next key must not extend a step recorded at another place.
    if (undo)
        undo->startNewInsertion(d.getInsertionOffset());
}

void FormattedText::setInsertionPoint(int paragraphIndex, int offset, bool recalc) {
    FTDocument& d = *requireObject(doc.get(), "document");
    d.setInsertionPoint(paragraphIndex, offset, recalc);
    // The caret is read back from the document instead of being built from the arguments, so the
    // step starts where the document really put it.
    if (undo)
        undo->startNewInsertion(d.getInsertionOffset());
}

void FormattedText::setMouseCursor(std::optional<Qt::CursorShape> cursor) {
    MouseCursor = cursor;
    if (surface)
        surface->setMouseCursor(cursor);
}

// ---- Raising operations ----

std::shared_ptr<FTParagraphStyle> FormattedText::callDefaultParagraphStyle() { return DefaultParagraphStyle(); }

std::shared_ptr<FTObject> FormattedText::callXmlObjectCreate(XmlElement* element) {
    // An element with this name never reaches the owner, even when the chart reader returns null.
    // A null element skips the test and goes to XmlObjectCreate.
    if (element && element->name().compare(QLatin1String("FTCustomChart"), Qt::CaseInsensitive) == 0)
        return FTCustomChart::fromXml(this, element, true);
    return XmlObjectCreate(element);
}

QString FormattedText::callXmlEncodeTag(FTBase* object) { return XmlEncodeTag(object); }

void FormattedText::callXmlDecodeTag(const QString& text, FTBase* object) {
    // Checked before decoding, so tags cost no work when nobody listens.
    if (text.isEmpty() || !XmlDecodeTag.isHandled())
        return;
    // Tag text comes from files: text that is not Base64 is dropped, not half-decoded.
    const std::optional<QByteArray> data = base64Decode(text);
    if (!data)
        return;
    XmlDecodeTag(*data, object);
}

void FormattedText::callInsertionPointChangedEvent(const FTInsertionOffset& previous,
                                                   const FTInsertionOffset& current) {
    // The opening's own caret placements reach neither the owner nor the spelling. A control
    // used without ever opening (the model alone) reports every move.
    if (opening)
        return;
    InsertionPointChanged(previous, current);
    checkSpellingLive(previous, current);
}

void FormattedText::callMouseExit() {
    setVisibleCursorState(true);
    setMouseCursor(std::nullopt);
    // Raised last, so a cursor the handler sets is not reset to the arrow by the line above.
    MouseExit();
}

void FormattedText::callMouseMove(int x, int y) {
    setVisibleCursorState(true);
    MouseMove(x, y);
    // Runs after the owner's handler, so a cursor chosen here replaces one the handler set.
    setMousePointer(x, y);
}

void FormattedText::drawMisspelledIndicator(Graphics& g, int x1, int y1, int x2, int y2) {
    g.setPenWidth(1);
    g.setPenHeight(2);
    g.setForeColor(Color(255, 127, 127));
    g.drawLine(x1, y1, x2, y2);
}

void FormattedText::setStyleBinding(FTObject* item) {
    if (!item) {
        styleBinding.reset();
        return;
    }
    // Each call makes a new style object instead of altering the current one, so whoever holds the
    // earlier binding keeps it unchanged.
    if (const auto* run = dynamic_cast<const FTStyleRun*>(item))
        styleBinding = std::make_shared<FTCharacterStyle>(this, *run);
}
