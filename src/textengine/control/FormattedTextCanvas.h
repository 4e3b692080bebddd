#pragma once
// The widget side of a FormattedText: a canvas in a window that delivers the framework's
// notifications to the control and shows its display picture. The control stays the model;
// it reaches the canvas only as its ControlSurface. Neither owns the other; the canvas
// detaches itself from the control when it goes.
//
// It also takes part in menu commands as the focus control (the Edit items go to the
// control, the menu update runs the control's enabling), builds the contextual menu and
// delivers drags and drops.
#include "platform/Canvas.h"
#include "platform/MenuCommandTarget.h"

#include <functional>

class FormattedText;
class QAction;
class QMenu;

class FormattedTextCanvas : public Canvas, public IMenuCommandTarget {
    Q_OBJECT
public:
    // Binds control to a new canvas. The control is opened by its owner (open()) once both
    // are set up; the canvas keeps the control's Left, Top, Width and Height up to date.
    explicit FormattedTextCanvas(FormattedText& control, QWidget* parent = nullptr);
    ~FormattedTextCanvas() override;

    FormattedText& control() const { return control_; }

    MenuHandlerRegistry& menuHandlers() override { return handlers_; }
    void menuEnabling() override;

    // Shows a built contextual menu at a global point and returns the chosen item (null for
    // none); tests answer it.
    static std::function<QAction*(QMenu& menu, const QPoint& global)> ExecMenu;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void syncBounds();

    FormattedText& control_;
    MenuHandlerRegistry handlers_;
};
