#include "platform/SharedImages.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <deque>
#include <unordered_map>

namespace {

struct Segment {
    std::uint32_t id = 0;
    void* address = nullptr;
    size_t size = 0;
};

// Segments let go by their pictures are kept for the next ones, up to this many bytes:
// making one costs system calls, a round trip to the server and fresh pages.
constexpr size_t kPoolBytes = size_t(48) << 20;

struct State {
    bool decided = false;
    bool usable = false;
    bool disabled = false;
    xcb_connection_t* connection = nullptr;
    // Pixels of live shared pictures by their first byte.
    std::unordered_map<const uchar*, Segment> live;
    std::deque<Segment> pool;
    size_t pooled = 0;
};

State& state() {
    static State s;
    return s;
}

// The server draws depth-24 pixels as 32-bit words with the host's byte order, as
// Format_RGB32 holds them: then a picture's rows are the server's rows.
bool layoutMatches(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24)
            return f.data->bits_per_pixel == 32;
    return false;
}

// A shared segment of size bytes attached to the server; false (nothing left behind) when
// the server cannot attach it, as a remote one cannot.
bool attach(xcb_connection_t* c, size_t size, Segment& segment) {
    const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const std::uint32_t seg = xcb_generate_id(c);
    xcb_generic_error_t* error = xcb_request_check(c, xcb_shm_attach_checked(c, seg, id, true));
    // Attached or not, the segment goes when the last user lets it go.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        shmdt(address);
        return false;
    }
    segment = {seg, address, size};
    return true;
}

void destroy(const Segment& segment) {
    // In request order: the server has read what was sent before it lets the segment go.
    if (xcb_connection_t* c = state().connection) {
        xcb_shm_detach(c, segment.id);
        xcb_flush(c);
    }
    shmdt(segment.address);
}

void emptyPool() {
    State& s = state();
    for (const Segment& segment : s.pool)
        destroy(segment);
    s.pool.clear();
    s.pooled = 0;
}

void decide() {
    State& s = state();
    s.decided = true;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || !layoutMatches(c))
        return;
    xcb_shm_query_version_reply_t* version =
        xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
    if (!version)
        return;
    std::free(version);
    // A first segment shows whether the server shares memory with us.
    Segment probe;
    if (!attach(c, 4096, probe))
        return;
    s.connection = c;
    s.usable = true;
    destroy(probe);
    // The server lets the segments go with the connection; ours must not be detached after.
    QObject::connect(qGuiApp, &QObject::destroyed, [] {
        State& s = state();
        s.usable = false;
        s.connection = nullptr;
        emptyPool();
    });
}

void release(void* info) {
    auto* segment = static_cast<Segment*>(info);
    State& s = state();
    s.live.erase(static_cast<const uchar*>(segment->address));
    if (s.connection) {
        s.pool.push_back(*segment);
        s.pooled += segment->size;
    } else {
        destroy(*segment);
    }
    delete segment;
    while (s.pooled > kPoolBytes) {
        destroy(s.pool.front());
        s.pooled -= s.pool.front().size;
        s.pool.pop_front();
    }
    // The last shared picture gone (no prompter shows frames): the memory goes back.
    if (s.live.empty())
        emptyPool();
}

// A pooled segment of at least size bytes and not much more, taken from the pool.
bool takePooled(size_t size, Segment& segment) {
    State& s = state();
    for (auto it = s.pool.begin(); it != s.pool.end(); ++it)
        if (it->size >= size && it->size <= size + size / 2) {
            segment = *it;
            s.pooled -= it->size;
            s.pool.erase(it);
            return true;
        }
    return false;
}

} // namespace

bool SharedImages::available() {
    State& s = state();
    if (!s.decided)
        decide();
    return s.usable && !s.disabled;
}

xcb_connection_t* SharedImages::connection() {
    return available() ? state().connection : nullptr;
}

QImage SharedImages::make(int width, int height) {
    if (width <= 0 || height <= 0 || !available())
        return QImage(width, height, QImage::Format_RGB32);
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    Segment segment;
    if (!takePooled(size, segment) && !attach(state().connection, size, segment))
        return QImage(width, height, QImage::Format_RGB32);
    auto* bits = static_cast<uchar*>(segment.address);
    state().live[bits] = segment;
    return QImage(bits, width, height, width * 4, QImage::Format_RGB32, release, new Segment(segment));
}

std::uint32_t SharedImages::segmentOf(const QImage& image) {
    const auto& live = state().live;
    if (live.empty() || image.isNull())
        return 0;
    // The start of the pixels: a picture that was copied has its own, in ordinary memory.
    const auto found = live.find(image.constBits());
    if (found == live.end())
        return 0;
    return found->second.id;
}

void SharedImages::setDisabledForTesting(bool disabled) {
    state().disabled = disabled;
}
