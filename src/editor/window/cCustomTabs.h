#pragma once
// A row of tabs drawn from pictures: each tab has a selected and a not-selected picture, each
// with a grey mask (white transparent, black opaque). The strip composes them side by side,
// from 25 pixels in, on a grey base line, into one masked picture. A release over a tab
// selects it; every change of Value raises Change.
#include "common/DrawnControl.h"
#include "platform/Event.h"

#include <memory>
#include <vector>

class Picture;

class cCustomTabs : public DrawnControl {
public:
    explicit cCustomTabs(QWidget* parent = nullptr);
    ~cCustomTabs() override;

    // Where the first tab starts, pixels.
    static constexpr int kFirstTab = 25;

    // Appends a tab and asks for a redraw; the strip is composed anew only later. A missing
    // picture draws nothing and counts as width 0.
    void AddTab(std::shared_ptr<Picture> selected, std::shared_ptr<Picture> selectedMask,
                std::shared_ptr<Picture> notSelected, std::shared_ptr<Picture> notSelectedMask);
    // Composes pImage from the tabs and Value at the control's size.
    void CreateImage();

    int Value() const { return mValue; }
    // A different value is stored, composed, redrawn and reported through Change.
    void setValue(int value);

    // The tab whose span (selected widths, start ≤ x < end) holds x; -1 for none.
    int TabAt(int x) const;
    int TabCount() const { return static_cast<int>(m_arpSelected.size()); }
    // The composed strip; none until first composed.
    std::shared_ptr<Picture> pImage;
    // How many times the strip was composed (for tests of its caching).
    int ComposeCount() const { return composeCount_; }

    Event<void()> Change;

protected:
    bool MouseDown(int x, int y) override;
    void MouseUp(int x, int y) override;
    void Paint(Graphics& g) override;

private:
    int mValue = 0;
    std::vector<std::shared_ptr<Picture>> m_arpNotSelected;
    std::vector<std::shared_ptr<Picture>> m_arpNotSelectedMask;
    std::vector<std::shared_ptr<Picture>> m_arpSelected;
    std::vector<std::shared_ptr<Picture>> m_arpSelectedMask;
    int composeCount_ = 0;
};
