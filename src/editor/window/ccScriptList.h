#pragma once
// The script list panel beside the page panel: the titles of the open scripts in the script
// manager's order, which is the running order of next/previous-script prompting. Dragging a
// row moves it (the list box moves its own rows); 50 ms later the new order goes to the
// manager, which reloads the panel of every editor window.
#include "platform/Color.h"
#include "platform/Timer.h"

#include <QListWidget>
#include <QStyledItemDelegate>
#include <QWidget>
#include <memory>

class clsScript;
class Graphics;

class ccScriptList : public QWidget {
public:
    explicit ccScriptList(QWidget* parent = nullptr);
    ~ccScriptList() override;

    static constexpr int kDesignSide = 300;
    // The row colours: mid grey behind light grey text, a selected row alike.
    static constexpr Color kRowColor{0x7D, 0x7D, 0x7D}, kTextColor{0xCD, 0xCD, 0xCD};

    // The child controls.
    QListWidget* lst() const { return m_lst; }
    Timer& trmReorder() { return m_trmReorder; }

    // Stores script and refills the list with every open script of its manager, in the
    // manager's order: each row the script's title, tagged with the script. No row selected.
    void Load(const std::shared_ptr<clsScript>& script);
    // Hands the rows' scripts, top to bottom, to the manager's ReOrderList; only scripts still
    // open go (one closed since the last load does not come back), and an open script without
    // a row follows at the end. Nothing before a Load.
    void Reorder();
    // The script a row is tagged with; none outside the rows.
    std::shared_ptr<clsScript> RowScript(int row) const;
    int RowCount() const { return m_lst->count(); }
    std::shared_ptr<clsScript> Script() const { return m_oScript; }

    // Handlers of the list box and the timer.
    bool lst_DragReorderRows(int newPosition, int parentRow);
    void lst_Change() {}
    bool lst_CellBackgroundPaint(Graphics& g, int row, int column);
    bool lst_CellTextPaint(Graphics& g, int row, int column, int x, int y);
    void trmReorder_Action();

private:
    // Paints each cell through the panel's two paint handlers.
    class RowDelegate : public QStyledItemDelegate {
    public:
        explicit RowDelegate(ccScriptList* panel) : QStyledItemDelegate(panel->m_lst), panel_(panel) {}
        void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    private:
        ccScriptList* panel_;
    };

    QListWidget* m_lst = nullptr;
    Timer m_trmReorder;
    std::shared_ptr<clsScript> m_oScript;
    // The cell being painted: its width for the text's limit.
    int m_iPaintWidth = 0;
    int m_iPaintHeight = 0;
};
