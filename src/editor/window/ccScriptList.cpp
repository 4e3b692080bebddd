#include "editor/window/ccScriptList.h"

#include "common/SystemFonts.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptList.h"
#include "scripts/clsScriptManager.h"
#include "platform/Graphics.h"

#include <QDropEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

Q_DECLARE_METATYPE(std::shared_ptr<clsScript>)

namespace {

// The list box; a drop of its own rows also reports the move (a view may move them without
// the model's move signal).
class ReorderListBox : public QListWidget {
public:
    std::function<void()> Moved;
    explicit ReorderListBox(QWidget* parent) : QListWidget(parent) {}

protected:
    void dropEvent(QDropEvent* event) override {
        QListWidget::dropEvent(event);
        if (event->source() == this && Moved)
            Moved();
    }
};

} // namespace

ccScriptList::ccScriptList(QWidget* parent) : QWidget(parent) {
    resize(kDesignSide, kDesignSide);
    setFocusPolicy(Qt::NoFocus);
    auto* box = new ReorderListBox(this);
    box->Moved = [this] { lst_DragReorderRows(-1, -1); };
    m_lst = box;
    m_lst->setObjectName(QStringLiteral("lst"));
    // Fills the container and grows with it, locked to all four sides.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lst);
    m_lst->setFont(SystemFonts::System());
    m_lst->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lst->setDragDropMode(QAbstractItemView::InternalMove);
    m_lst->setDefaultDropAction(Qt::MoveAction);
    m_lst->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_lst->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lst->setFrameShape(QFrame::StyledPanel);
    m_lst->setTextElideMode(Qt::ElideRight);
    m_lst->setItemDelegate(new RowDelegate(this));
    // The list box moves a dragged row, tag included, through its model.
    connect(m_lst->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int, int, const QModelIndex&, int row) { lst_DragReorderRows(row, -1); });
    connect(m_lst, &QListWidget::currentRowChanged, this, [this] { lst_Change(); });

    m_trmReorder.setPeriod(50);
    m_trmReorder.setMode(Timer::Mode::Off);
    m_trmReorder.Action = [this] { trmReorder_Action(); };
}

ccScriptList::~ccScriptList() { m_trmReorder.setMode(Timer::Mode::Off); }

void ccScriptList::Load(const std::shared_ptr<clsScript>& script) {
    m_oScript = script;
    m_lst->clear();
    if (!m_oScript || !m_oScript->ScriptManager)
        return;
    clsScriptList& list = m_oScript->ScriptManager->ScriptList();
    for (int i = 0; i <= list.ItemCount() - 1; ++i) {
        const std::shared_ptr<clsScript> row = list.Item(i);
        auto* item = new QListWidgetItem(row->Title());
        item->setData(Qt::UserRole, QVariant::fromValue(row));
        // Rows move within the list only; nothing is dropped onto a row.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        m_lst->addItem(item);
    }
    m_lst->setCurrentRow(-1, QItemSelectionModel::Clear);
}

std::shared_ptr<clsScript> ccScriptList::RowScript(int row) const {
    const QListWidgetItem* item = m_lst->item(row);
    return item ? item->data(Qt::UserRole).value<std::shared_ptr<clsScript>>() : nullptr;
}

void ccScriptList::Reorder() {
    if (!m_oScript || !m_oScript->ScriptManager)
        return;
    clsScriptManager* manager = m_oScript->ScriptManager;
    clsScriptList& open = manager->ScriptList();
    std::vector<std::shared_ptr<clsScript>> scripts;
    for (int row = 0; row <= m_lst->count() - 1; ++row) {
        std::shared_ptr<clsScript> script = RowScript(row);
        // A script closed since the rows were loaded stays closed.
        if (script && open.IndexOf(script.get()) >= 0 &&
            std::find(scripts.begin(), scripts.end(), script) == scripts.end())
            scripts.push_back(std::move(script));
    }
    // An open script without a row (opened since the last load) keeps its place at the end:
    // a reorder never closes a script.
    for (int i = 0; i <= open.ItemCount() - 1; ++i)
        if (std::find(scripts.begin(), scripts.end(), open.Item(i)) == scripts.end())
            scripts.push_back(open.Item(i));
    manager->ReOrderList(scripts);
}

bool ccScriptList::lst_DragReorderRows(int, int) {
    m_trmReorder.setMode(Timer::Mode::Single);
    return false;
}

void ccScriptList::trmReorder_Action() { Reorder(); }

bool ccScriptList::lst_CellBackgroundPaint(Graphics& g, int, int) {
    g.setForeColor(kRowColor);
    g.fillRect(0, 0, m_iPaintWidth, m_iPaintHeight);
    return true;
}

bool ccScriptList::lst_CellTextPaint(Graphics& g, int row, int, int x, int y) {
    const QListWidgetItem* item = m_lst->item(row);
    if (!item)
        return true;
    const QFont font = m_lst->font();
    g.setTextFont(font.family());
    g.setTextSize(font.pixelSize());
    g.setBold(false);
    g.setItalic(false);
    g.setUnderline(false);
    g.setForeColor(kTextColor);
    // Condensed: a title wider than the cell ends in an ellipsis, never wraps.
    const QString text = g.metrics().elidedText(item->text(), Qt::ElideRight, std::max(0, m_iPaintWidth - x));
    g.drawString(text, x, y);
    return true;
}

void ccScriptList::RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    painter->save();
    painter->translate(option.rect.topLeft());
    painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
    {
        Graphics g(painter);
        panel_->m_iPaintWidth = option.rect.width();
        panel_->m_iPaintHeight = option.rect.height();
        // The list box's own background, highlight and text are never drawn.
        panel_->lst_CellBackgroundPaint(g, index.row(), 0);
        const QFont font = panel_->m_lst->font();
        const QFontMetricsF metrics(font);
        const int y = static_cast<int>((option.rect.height() + metrics.ascent() - metrics.descent()) / 2);
        panel_->lst_CellTextPaint(g, index.row(), 0, 3, y);
    }
    painter->restore();
}
