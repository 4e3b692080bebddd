#pragma once
// Puts strips of shared pictures (SharedImages) on the part of its window a widget covers,
// copied there by the display server: a frame reaches the screen with that one copy, and
// nothing of it passes through the window's backing store, which keeps what the widget last
// painted. The widget must not be covered by other widgets of its window.
#include <QImage>
#include <QPointer>

#include <cstdint>
#include <vector>

class QWidget;

class ScreenPresenter {
public:
    // Lines from .. from + lines - 1 of image onto the widget's rows at .. at + lines - 1, of
    // them the columns left .. left + columns - 1 (columns below 0: to the picture's edge).
    struct Piece {
        const QImage* image = nullptr;
        int from = 0;
        int at = 0;
        int lines = 0;
        int left = 0;
        int columns = -1;
    };

    // widget: where the pieces go (not owned).
    explicit ScreenPresenter(QWidget* widget);
    ~ScreenPresenter();
    ScreenPresenter(const ScreenPresenter&) = delete;
    ScreenPresenter& operator=(const ScreenPresenter&) = delete;

    // Sends the pieces, each cut at the widget's edges; their
    // pixels must stay as they are until finish(). False, with nothing sent, when the widget
    // is not shown, its window or a picture cannot go this way (the caller paints instead).
    bool present(const std::vector<Piece>& pieces);
    // Returns once the server has read the pictures of the last present.
    void finish();

private:
    // The window's pixels are the pictures' pixels: depth 24, true colour, 8 bits each of
    // red, green and blue where Format_RGB32 has them.
    bool windowTakesPictures(std::uint32_t window);

    QPointer<QWidget> m_widget;
    std::uint32_t m_window = 0;
    std::uint32_t m_gc = 0;
    bool m_windowUsable = false;
    bool m_pending = false;
    unsigned int m_fence = 0;
};
