#pragma once
// Pictures whose pixels the display server reads in place: 32-bit pictures (Format_RGB32)
// made in memory shared with a local X server (MIT-SHM), which ScreenPresenter copies into a
// window without the program copying a pixel. Where the display is not such a server (another
// platform, a remote display, other pixel layouts) they are ordinary pictures and the
// presenter declines.
//
// The pixels stay shared while the picture is one picture: a picture written to while another
// holds the same pixels is copied to ordinary memory, as every QImage is.
#include <QImage>

#include <cstdint>

struct xcb_connection_t;

class SharedImages {
public:
    // True when make() gives pictures the server reads in place. Decided once, on first use,
    // from the running application's display.
    static bool available();
    // A width x height Format_RGB32 picture, in shared memory when available() and the memory
    // can be had, else an ordinary one; its pixels are not cleared.
    static QImage make(int width, int height);
    // The server's name for the memory holding image's pixels (which start at its first
    // byte); 0 when image is not a shared picture (or no longer: it was copied).
    static std::uint32_t segmentOf(const QImage& image);
    // The connection the shared pictures belong to; null when not available().
    static xcb_connection_t* connection();
    // Turns the shared path off (true) or back to what the display allows, for the pictures
    // made from now on: tests of the ordinary path.
    static void setDisabledForTesting(bool disabled);
};
