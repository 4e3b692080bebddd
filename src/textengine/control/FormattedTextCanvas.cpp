/*
 * Connects a Qt widget to a text control by filling the canvas's callback slots with lambdas that
 * forward painting, focus, mouse, key, wheel and resize events, while the overridden handlers deal
 * with context menus and drag and drop. Where a document is required, getDoc() is tested first, so
 * the canvas can exist before the control has one. Drag enter, move and drop pass the same gate,
 * and the dragged data is converted to a DragItem separately at enter and at drop. The lambdas and
 * the destructor use the control by reference, so it must outlive the canvas.
 */
#include "textengine/control/FormattedTextCanvas.h"

#include "textengine/control/FormattedText.h"

#include "platform/DragItem.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

// A replaceable hook: contextMenuEvent runs its menu through this, so a substitute can pick an
// action without a popup. The default blocks until the menu closes and yields null when it is
// dismissed.
std::function<QAction*(QMenu& menu, const QPoint& global)> FormattedTextCanvas::ExecMenu =
    [](QMenu& menu, const QPoint& global) { return menu.exec(global); };

namespace {

// Dropped files the control reads: pictures its decoder knows, ".txt" and ".rtf".
bool readableFile(const QString& path) {
    // suffix() is the part after the last dot, so "notes.old.TXT" gives "TXT" and matches. Text
    // files pass by name alone, without being opened.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0)
        return true;
    // Pictures are judged by what the decoder finds in the file, so text renamed to ".png" fails
    // canRead(), and a readable GIF is refused because its format is not in the list.
    QImageReader reader(path);
    const QByteArray format = reader.format();
    return reader.canRead() && (format == "png" || format == "jpeg" || format == "jpg");
}

// Whether the canvas takes the drag at all; a drag of files only none of which the control
// can read is refused, and the pointer shows it.
bool acceptable(const QMimeData* data) {
    if (!data)
        return false;
    QStringList files;
    // Web links are left out of the list. A drag holding nothing but those leaves it empty and is
    // accepted below like ordinary data.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    if (!files.isEmpty()) {
        // One readable file is enough: "a.txt" dragged together with "b.zip" is accepted.
        for (const QString& f : files)
            if (readableFile(f))
                return true;
        return false;
    }
    return true;
}

} // namespace

FormattedTextCanvas::FormattedTextCanvas(FormattedText& control, QWidget* parent) : Canvas(parent), control_(control) {
    control_.setSurface(this);
    setAcceptDrops(true);
    for (const char* name : {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear"}) {
        const QString item = QLatin1String(name);
        // item is captured by value because the handler runs long after this loop has ended.
        // Without a document it returns false and the command never reaches the control.
        handlers_.Register(item, [this, item] { return control_.getDoc() && control_.handleMenuCommand(item); });
    }
    syncBounds();
    Paint = [this](Graphics& g) {
        if (control_.getDoc())
            control_.paint(g);
    };
    // Focus, enter, exit, move and wheel calls are forwarded even while getDoc() is null, unlike
    // presses, drags, releases and keys.
    GotFocus = [this] { control_.callGotFocus(); };
    LostFocus = [this] { control_.callLostFocus(); };
    MouseEnter = [this] { control_.callMouseEnter(); };
    MouseExit = [this] { control_.callMouseExit(); };
    MouseMove = [this](int x, int y) { control_.callMouseMove(x, y); };
    MouseDown = [this](int x, int y) {
        // Set before callMouseDown so that the control can already tell a contextual press from a
        // plain one while handling it.
        control_.contextualClick = isContextualClick();
        return control_.getDoc() && control_.callMouseDown(x, y);
    };
    MouseDrag = [this](int x, int y) {
        if (control_.getDoc())
            control_.callMouseDrag(x, y);
    };
    MouseUp = [this](int x, int y) {
        if (control_.getDoc())
            control_.callMouseUp(x, y);
    };
    KeyDown = [this](const KeyCodes::OldKey& key) { return control_.getDoc() && control_.callKeyDown(key.key); };
    MouseWheel = [this](int x, int y, int dx, int dy) { return control_.callMouseWheel(x, y, dx, dy); };
    Resized = [this] {
        // The bounds go first, so that resize() at the end works from the new Width and Height.
        // Either scrollbar may be null.
        syncBounds();
        for (FTScrollbar* bar : {control_.getHScrollbar(), control_.getVScrollbar()}) {
            if (bar)
                adoptScrollbar(*bar);
        }
        control_.resize();
    };
}

FormattedTextCanvas::~FormattedTextCanvas() {
    // If another surface has been set since, it stays attached.
    if (control_.getSurface() == this)
        control_.setSurface(nullptr);
}

void FormattedTextCanvas::syncBounds() {
    control_.Left = x();
    control_.Top = y();
    control_.Width = width();
    control_.Height = height();
}

void FormattedTextCanvas::menuEnabling() {
    if (control_.getDoc())
        control_.callEnableMenuItems();
}

void FormattedTextCanvas::contextMenuEvent(QContextMenuEvent* event) {
    if (!control_.getDoc())
        return;
    QMenu menu(this);
    // The control gets the point in widget coordinates; the popup needs the global one.
    const QPoint p = event->pos();
    QAction* chosen = nullptr;
    // When the control declines or adds nothing, no popup opens and chosen stays null, yet the
    // contextual click is still ended below.
    if (control_.callConstructContexualMenu(&menu, p.x(), p.y()) && !menu.isEmpty())
        chosen = ExecMenu(menu, event->globalPos());
    if (chosen)
        control_.callContextualMenuAction(chosen);
    // Whatever was chosen, and by whom, the menu has taken the press's release.
    control_.endContextualClick();
}

void FormattedTextCanvas::dragEnterEvent(QDragEnterEvent* event) {
    if (!control_.getDoc() || !control_.acceptsDrops() || !acceptable(event->mimeData())) {
        event->ignore();
        return;
    }
    const void* source = DragItem::dropSource(*event) == this ? static_cast<const void*>(&control_) : nullptr;
    // The item is freed when this handler returns, so the control receives a pointer good for the
    // length of the call.
    std::unique_ptr<DragItem> item = DragItem::fromMimeData(*event->mimeData(), source);
    control_.callDragEnter(item.get(), static_cast<int>(event->proposedAction()));
    event->acceptProposedAction();
}

void FormattedTextCanvas::dragMoveEvent(QDragMoveEvent* event) {
    // The gate is tested again on each move, since the document or the control's willingness may
    // change during a drag. No item is built here.
    if (!control_.getDoc() || !control_.acceptsDrops() || !acceptable(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void FormattedTextCanvas::dragLeaveEvent(QDragLeaveEvent*) {
    // Qt's leave event carries no data or action, hence the null item and the zero.
    if (control_.getDoc())
        control_.callDragExit(nullptr, 0);
}

void FormattedTextCanvas::dropEvent(QDropEvent* event) {
    if (!control_.getDoc() || !control_.acceptsDrops() || !acceptable(event->mimeData())) {
        event->ignore();
        return;
    }
    // Only a drag this canvas started is the control's own (a move); the data cannot prove it.
    const void* source = DragItem::dropSource(*event) == this ? static_cast<const void*>(&control_) : nullptr;
    std::unique_ptr<DragItem> item = DragItem::fromMimeData(*event->mimeData(), source);
    // Qt reports a fractional position; toPoint() rounds it, so 10.6 becomes 11.
    const QPoint p = event->position().toPoint();
    control_.releaseDragHold();
    control_.callDropObjectAt(item.get(), static_cast<int>(event->dropAction()), p.x(), p.y());
    event->acceptProposedAction();
}
