#pragma once
// A toolbar drawn on one canvas: a row of picture buttons laid on segment pictures (left end,
// middle, right end, single), each with a caption under its icon, with optional gaps and a
// logo at the right. A completed click raises Action with the item's index.
#include "common/DrawnControl.h"
#include "editor/window/clsToolbarItem.h"
#include "platform/Color.h"
#include "platform/Event.h"

#include <memory>
#include <vector>

class Picture;

class clsToolbar : public DrawnControl {
public:
    explicit clsToolbar(QWidget* parent = nullptr);
    ~clsToolbar() override;

    std::shared_ptr<Picture> pictSingleButton;
    std::shared_ptr<Picture> pictLeftButton;
    std::shared_ptr<Picture> pictCenterButton;
    std::shared_ptr<Picture> pictRightButton;
    Color BackColor;
    Color BorderColor;
    std::shared_ptr<Picture> pictLogoRightSide;

    // Puts item at the end of the bar: left 3 for the first, else right after the last; width
    // 6 for a spacer, 40 otherwise.
    void Append(const std::shared_ptr<clsToolbarItem>& item);
    int Count() const { return static_cast<int>(m_aroItem.size()); }
    // The item at index (from 0); OutOfBoundsException outside 0..Count − 1.
    std::shared_ptr<clsToolbarItem> Item(int index) const;

    // Detaches the items and raises CloseEvent; the owner calls it when its window closes.
    void Close();

    Event<void()> OpenEvent;
    Event<void(int index)> Action;
    Event<void()> CloseEvent;

    // The caption font on g: SmallSystem at its own size, plain; no colour.
    static void SetCaptionStyle(Graphics& g);
    // A button's width: its segment's 40 pixels, wider where its caption needs more.
    static constexpr int kButtonWidth = 40;
    static int CaptionRoom(const QString& caption);

protected:
    void Paint(Graphics& g) override;
    void Open() override;
    bool MouseDown(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void MouseUp(int x, int y) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<Picture> GetBackgroundPicture(int kind) const;
    void DrawButtonItem(Graphics& g, clsToolbarItem& item);
    void Render(Graphics& g);
    bool insidePressed(int x, int y) const;

    std::vector<std::shared_ptr<clsToolbarItem>> m_aroItem;
    std::shared_ptr<clsToolbarItem> m_oPressedItem;
    std::unique_ptr<Picture> m_pictBuffer;
};
