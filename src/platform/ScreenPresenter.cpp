/*
 * Copies rectangles of shared-memory pictures straight into a widget's top-level X window.
 * present() checks that the widget, the window and each picture allow this, waits out the previous
 * frame, clips the pieces and queues one put for each piece left. A request with a reply follows
 * them as a fence, and finish() waits for that reply. The graphics context and the verdict on the
 * window are kept until the window's id changes.
 */
#include "platform/ScreenPresenter.h"

#include "platform/SharedImages.h"

#include <QWidget>
#include <QWindow>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

ScreenPresenter::ScreenPresenter(QWidget* widget) : m_widget(widget) {}

ScreenPresenter::~ScreenPresenter() {
    finish();
    if (xcb_connection_t* c = SharedImages::connection(); c && m_gc) {
        xcb_free_gc(c, m_gc);
        xcb_flush(c);
    }
}

bool ScreenPresenter::windowTakesPictures(std::uint32_t window) {
    xcb_connection_t* c = SharedImages::connection();
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    bool usable = false;
    if (geometry && attributes && geometry->depth == 24) {
        const xcb_setup_t* setup = xcb_get_setup(c);
        // The window's attributes give only the id of its visual, so the colour masks are looked
        // up in the connection's setup data.
        for (auto screen = xcb_setup_roots_iterator(setup); screen.rem && !usable; xcb_screen_next(&screen))
            for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem && !usable;
                 xcb_depth_next(&depth)) {
                if (depth.data->depth != 24)
                    continue;
                for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
                     xcb_visualtype_next(&visual))
                    if (visual.data->visual_id == attributes->visual) {
                        const xcb_visualtype_t& v = *visual.data;
                        usable = v._class == XCB_VISUAL_CLASS_TRUE_COLOR && v.red_mask == 0xff0000 &&
                                 v.green_mask == 0xff00 && v.blue_mask == 0xff;
                        break;
                    }
            }
    }
    std::free(geometry);
    std::free(attributes);
    return usable;
}

bool ScreenPresenter::present(const std::vector<Piece>& pieces) {
    xcb_connection_t* c = SharedImages::connection();
    QWidget* widget = m_widget.data();
    if (!c || !widget || !widget->isVisible())
        return false;
    QWidget* top = widget->window();
    // Qt's pixels must be the screen's: no scaling between them.
    if (!top->windowHandle() || top->devicePixelRatioF() != 1.0)
        return false;
    const auto window = static_cast<std::uint32_t>(top->winId());
    // A widget that comes to stand in another native window brings a new id, and both the test and
    // the context are made again. The first present() takes this path too, as m_window starts at
    // 0.
    if (window != m_window) {
        if (m_gc)
            xcb_free_gc(c, m_gc);
        m_gc = 0;
        m_window = window;
        m_windowUsable = windowTakesPictures(window);
        if (m_windowUsable) {
            m_gc = xcb_generate_id(c);
            // Graphics exposures are on by default in X; off, copies made with this context queue
            // no such events.
            const std::uint32_t noExposures = 0;
            xcb_create_gc(c, m_gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        }
    }
    if (!m_windowUsable)
        return false;
    // All segments are looked up before anything is sent, so one picture that is not shared fails
    // the whole frame with the window untouched.
    std::vector<std::uint32_t> segments;
    segments.reserve(pieces.size());
    for (const Piece& p : pieces) {
        const std::uint32_t segment = p.image ? SharedImages::segmentOf(*p.image) : 0;
        if (!segment)
            return false;
        segments.push_back(segment);
    }
    // m_fence holds a single sequence number, so the earlier fence is collected before a new one
    // replaces it.
    finish();
    const QPoint origin = widget->mapTo(top, QPoint(0, 0));
    const int width = widget->width(), height = widget->height();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        const QImage& image = *p.image;
        int from = p.from, at = p.at, lines = p.lines;
        if (at < 0) {
            from -= at;
            lines += at;
            at = 0;
        }
        lines = std::min({lines, height - at, image.height() - from});
        const int left = std::max(0, p.left);
        const int right = std::min(image.width(), width);
        // With left 5, columns 10, a picture 100 wide and a widget 12 wide, right is 12 and w is
        // 12 - 5 = 7.
        const int w = std::min(right, p.columns < 0 ? right : p.left + p.columns) - left;
        if (lines <= 0 || w <= 0 || from < 0)
            continue;
        xcb_shm_put_image(c, window, m_gc, static_cast<std::uint16_t>(image.width()),
                          static_cast<std::uint16_t>(image.height()), static_cast<std::uint16_t>(left),
                          static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(w),
                          static_cast<std::uint16_t>(lines), static_cast<std::int16_t>(origin.x() + left),
                          static_cast<std::int16_t>(origin.y() + at), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                          segments[i], 0);
    }
    // Answered once the server has done every put before it.
    m_fence = xcb_get_input_focus(c).sequence;
    m_pending = true;
    xcb_flush(c);
    return true;
}

void ScreenPresenter::finish() {
    if (!m_pending)
        return;
    // Cleared before the wait, so a second call returns at once and no reply is asked for twice.
    m_pending = false;
    xcb_connection_t* c = SharedImages::connection();
    if (!c)
        return;
    xcb_get_input_focus_cookie_t cookie{m_fence};
    std::free(xcb_get_input_focus_reply(c, cookie, nullptr));
}
