/*
 * Builds a panel of buttons, text labels and a recent-files list, and turns clicks on them into
 * events or application calls. The constructor creates the controls; open(), run by the first show
 * if not called before, gives them icons, colours and wider labels where needed. Buttons call
 * their handlers directly, while mouse events of the labels and the list are caught in
 * eventFilter, which picks the handler. Button and label handlers other than RECENT and QUIT hide
 * the list first. RECENT refills and shows it, and a double-click hands the path stored in the row
 * to the application.
 */
#include "editor/window/ccScriptFileMenu.h"

#include "common/FLM_Resources.h"
#include "common/SystemFonts.h"
#include "common/IApplicationServices.h"
#include "scripts/mRecents.h"
#include "editor/window/clsEditorPictureButton.h"
#include "platform/Picture.h"

#include <QDebug>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

namespace {

// A missing picture is only logged; the null result goes back to the caller.
std::shared_ptr<Picture> load(const char* path) {
    auto picture = FLM_Resources::GetPNG(QString::fromLatin1(path));
    if (!picture)
        qWarning().noquote() << QStringLiteral("File panel: missing picture \"%1\"").arg(QString::fromLatin1(path));
    return picture;
}

} // namespace

ccScriptFileMenu::ccScriptFileMenu(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);

    btnRevert = new QPushButton(QStringLiteral("Revert"), this);
    btnRevert->setFont(SystemFonts::System());
    btnRevert->setGeometry(41, 417, 87, 22);
    btnRevert->hide();
    QObject::connect(btnRevert, &QPushButton::clicked, this, [this] { btnRevert_Action(); });

    // The list has to exist before the labels: eventFilter reads it for each event it sees, and
    // the labels install that filter as they are made.
    lstRecents = new QTreeWidget(this);
    lstRecents->setFont(SystemFonts::System());
    lstRecents->setColumnCount(1);
    lstRecents->setHeaderLabels({QStringLiteral("Recent")});
    lstRecents->setRootIsDecorated(false);
    lstRecents->setItemsExpandable(false);
    lstRecents->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRecents->setDragEnabled(false);
    lstRecents->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRecents->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstRecents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstRecents->header()->setSectionsMovable(false);
    // The single column stretches to the width of the list, so no horizontal scroll bar is needed.
    lstRecents->header()->setSectionResizeMode(QHeaderView::Stretch);
    lstRecents->setGeometry(140, 1, 316, 356);
    lstRecents->hide();
    // An item view receives its mouse events on the viewport, so a filter on the tree itself would
    // miss the double-click.
    lstRecents->viewport()->installEventFilter(this);

    struct Button {
        clsEditorPictureButton** member;
        int top;
        const char* tooltip;
        void (ccScriptFileMenu::*handler)();
    };
    // Each row holds the address of the field to fill, so the loop can both build the button and
    // store it. The tops are 36 pixels apart: 1, 37, 73, 109.
    const Button buttons[] = {
        {&btnSave, 1, "Save", &ccScriptFileMenu::btnSave_Action},
        {&btnSaveAs, 37, "Save As", &ccScriptFileMenu::btnSaveAs_Action},
        {&btnOpen, 73, "Open", &ccScriptFileMenu::btnOpen_Action},
        {&btnClose, 109, "Close", &ccScriptFileMenu::btnClose_Action},
    };
    for (const Button& b : buttons) {
        auto* button = new clsEditorPictureButton(this);
        button->setGeometry(25, b.top, 24, 24);
        button->setToolTip(QString::fromLatin1(b.tooltip));
        button->HasBorder = true;
        button->Transparent = false;
        button->setFocusPolicy(Qt::NoFocus);
        // The handler is copied into the lambda, because the table it comes from ends with the
        // constructor.
        button->Action = [this, h = b.handler] { (this->*h)(); };
        *b.member = button;
    }

    lblRecent = label(QStringLiteral("RECENT"), 145);
    lblNew = label(QStringLiteral("NEW"), 177);
    lblPrint = label(QStringLiteral("PRINT"), 209);
    lblHelp = label(QStringLiteral("HELP"), 241);
    lblPreferences = label(QStringLiteral("Preferences"), 305);
    lblQuit = label(QStringLiteral("QUIT"), 337);
}

ccScriptFileMenu::~ccScriptFileMenu() = default;

QLabel* ccScriptFileMenu::label(const QString& text, int top) {
    auto* l = new QLabel(text, this);
    l->setFont(SystemFonts::System());
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(false);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setAutoFillBackground(false);
    l->setGeometry(25, top, 87, 20);
    // A plain QLabel has no click signal; its presses reach the panel through this filter.
    l->installEventFilter(this);
    return l;
}

void ccScriptFileMenu::open() {
    if (opened_)
        return;
    // Set before the work starts, so a call to open() from within an Open handler returns at once.
    opened_ = true;
    // The controls open before the panel.
    lblRecent_Open();
    lblNew_Open();
    lblPrint_Open();
    lblHelp_Open();
    lblPreferences_Open();
    lblQuit_Open();
    // The labels' fixed width does not hold every caption in the System font: a label grows
    // to its text rather than cut it.
    for (QLabel* l : {lblRecent, lblNew, lblPrint, lblHelp, lblPreferences, lblQuit})
        l->resize(std::max(l->width(), l->sizeHint().width()), l->height());
    LoadIcons();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // A child widget does not paint its palette's window colour unless this is on.
    setAutoFillBackground(true);
    // Raised last, so a handler finds icons, colours and label sizes in place.
    Open();
}

void ccScriptFileMenu::showEvent(QShowEvent* event) {
    // Does nothing when the owner has already called open().
    open();
    QWidget::showEvent(event);
}

void ccScriptFileMenu::LoadIcons() {
    const struct {
        clsEditorPictureButton* button;
        const char* icon;
        const char* pressed;
    } rows[] = {
        {btnSave, "EditorIcons/FILE_Save.png", "EditorIcons/FILE_Save_g.png"},
        {btnSaveAs, "EditorIcons/FILE_SaveAs.png", "EditorIcons/FILE_SaveAs_g.png"},
        {btnOpen, "EditorIcons/FILE_Open.png", "EditorIcons/FILE_Open_g.png"},
        {btnClose, "EditorIcons/FILE_Close.png", "EditorIcons/FILE_Close_g.png"},
    };
    for (const auto& r : rows) {
        r.button->setIcon(load(r.icon));
        r.button->setPressedIcon(load(r.pressed));
    }
}

void ccScriptFileMenu::colourLabel(QLabel* l) {
    IApplicationServices* services = IApplicationServices::Get();
    const std::optional<Color> backcolor = services ? services->EditorBackcolor() : std::nullopt;
    // The default colour serves both when there are no application services and when they name no
    // colour.
    const Color colour = backcolor.value_or(clsEditorPictureButton::kEditorBackcolor);
    // Starts from the label's own palette, so only the text colour changes.
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour.toQColor());
    l->setPalette(pal);
}

// ---- Recent files ----

void ccScriptFileMenu::LoadRecents() {
    // Clearing deletes the old rows and their selection, so row pointers must not be kept across a
    // reload.
    lstRecents->clear();
    for (const clsRecentMenu* entry : mRecents::aroRecents()) {
        auto* row = new QTreeWidgetItem(lstRecents, QStringList{entry->Caption()});
        // The path travels with the row, as the caption alone need not identify the file.
        row->setData(0, Qt::UserRole, entry->fRecent.absolutePath());
    }
}

std::vector<std::pair<QString, FileReference>> ccScriptFileMenu::RecentRows() const {
    std::vector<std::pair<QString, FileReference>> rows;
    for (int i = 0; i < lstRecents->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lstRecents->topLevelItem(i);
        rows.emplace_back(row->text(0), FileReference(row->data(0, Qt::UserRole).toString()));
    }
    return rows;
}

void ccScriptFileMenu::HideRecents() { lstRecents->hide(); }

void ccScriptFileMenu::lstRecents_DoubleClick() {
    // Single selection means at most one row here.
    const QList<QTreeWidgetItem*> selected = lstRecents->selectedItems();
    if (selected.isEmpty())
        return;
    // A file that has gone since is left alone, without a message.
    if (IApplicationServices* services = IApplicationServices::Get())
        services->OpenRecent(FileReference(selected.first()->data(0, Qt::UserRole).toString()));
}

// ---- Enabling ----

void ccScriptFileMenu::RevertEnabled(bool enabled) {
    if (btnRevert->isEnabled() != enabled)
        btnRevert->setEnabled(enabled);
}

void ccScriptFileMenu::SaveAsEnabled(bool enabled) {
    if (btnSaveAs->isEnabled() != enabled)
        btnSaveAs->setEnabled(enabled);
}

void ccScriptFileMenu::SaveEnabled(bool enabled) {
    if (btnSave->isEnabled() != enabled)
        btnSave->setEnabled(enabled);
}

bool ccScriptFileMenu::IsRevertEnabled() const { return btnRevert->isEnabled(); }
bool ccScriptFileMenu::IsSaveAsEnabled() const { return btnSaveAs->isEnabled(); }
bool ccScriptFileMenu::IsSaveEnabled() const { return btnSave->isEnabled(); }

// ---- Buttons ----

void ccScriptFileMenu::btnRevert_Action() {
    // The list goes first, so it is not left standing while a Revert handler runs. The other
    // buttons keep the same order.
    HideRecents();
    Revert();
}

void ccScriptFileMenu::btnSave_Action() {
    HideRecents();
    Save();
}

void ccScriptFileMenu::btnSaveAs_Action() {
    HideRecents();
    SaveAs();
}

void ccScriptFileMenu::btnOpen_Action() {
    HideRecents();
    OpenFile();
}

void ccScriptFileMenu::btnClose_Action() {
    HideRecents();
    CloseFile();
}

// ---- Labels: each acts on the press and takes no drag or release of it ----

void ccScriptFileMenu::lblRecent_Open() { colourLabel(lblRecent); }
void ccScriptFileMenu::lblNew_Open() { colourLabel(lblNew); }
void ccScriptFileMenu::lblPrint_Open() { colourLabel(lblPrint); }
void ccScriptFileMenu::lblHelp_Open() { colourLabel(lblHelp); }
void ccScriptFileMenu::lblPreferences_Open() {
    colourLabel(lblPreferences);
    // The capitals are set before open() measures the labels, so the width fits the text that is
    // shown.
    lblPreferences->setText(QStringLiteral("PREFERENCES"));
}
void ccScriptFileMenu::lblQuit_Open() { colourLabel(lblQuit); }

bool ccScriptFileMenu::lblRecent_MouseDown() {
    // The rows are rebuilt at each press, even with the list already open; a second press
    // refreshes it and does not hide it.
    LoadRecents();
    lstRecents->show();
    // eventFilter does not read this result; it ends the press itself, whatever a label handler
    // returns.
    return false;
}

bool ccScriptFileMenu::lblNew_MouseDown() {
    HideRecents();
    NewScript();
    return false;
}

bool ccScriptFileMenu::lblPrint_MouseDown() {
    HideRecents();
    PrintScript();
    return false;
}

bool ccScriptFileMenu::lblHelp_MouseDown() {
    HideRecents();
    // Without application services the press only hides the list.
    if (IApplicationServices* services = IApplicationServices::Get())
        services->ShowHelp();
    return false;
}

bool ccScriptFileMenu::lblPreferences_MouseDown() {
    HideRecents();
    if (IApplicationServices* services = IApplicationServices::Get())
        services->EditPreferences();
    return false;
}

bool ccScriptFileMenu::lblQuit_MouseDown() {
    // Every window is asked to close in turn; the list stays as it is.
    if (IApplicationServices* services = IApplicationServices::Get())
        services->QuitApplication();
    return false;
}

// Returning true ends an event here; otherwise the base class answers and the watched control
// handles it as usual.
bool ccScriptFileMenu::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == lstRecents->viewport()) {
        if (type == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            lstRecents_DoubleClick();
            // Opening rebuilt the rows: the click must not go on to select the row now under
            // the pointer.
            lstRecents->clearSelection();
            return true;
        }
        // Other events go on to the list, which needs them for selecting and scrolling.
        return QWidget::eventFilter(watched, event);
    }
    // Built from the fields at each event. While the constructor is still making a label, its
    // field is null and matches nothing, so early events fall through to the base class.
    const std::pair<QLabel*, bool (ccScriptFileMenu::*)()> labels[] = {
        {lblRecent, &ccScriptFileMenu::lblRecent_MouseDown},
        {lblNew, &ccScriptFileMenu::lblNew_MouseDown},
        {lblPrint, &ccScriptFileMenu::lblPrint_MouseDown},
        {lblHelp, &ccScriptFileMenu::lblHelp_MouseDown},
        {lblPreferences, &ccScriptFileMenu::lblPreferences_MouseDown},
        {lblQuit, &ccScriptFileMenu::lblQuit_MouseDown},
    };
    for (const auto& [l, handler] : labels) {
        if (watched != l)
            continue;
        // Qt sends the second press of a quick pair as a double-click. It counts as a press of its
        // own, so two quick clicks on NEW raise NewScript twice.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            // Other mouse buttons run no command, but their press is still swallowed.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                (this->*handler)();
            return true;
        }
        // A press the label did not take brings no drag and no release.
        if (type == QEvent::MouseButtonRelease || type == QEvent::MouseMove)
            return true;
        // The label is found but the event is no mouse action of interest, such as a paint, so the
        // search stops and the label gets it.
        break;
    }
    return QWidget::eventFilter(watched, event);
}
