/*
 * Composes the prompter's frames from cached rows of drawn text and hands them to canvases as
 * strips, or to Graphics as one assembled picture. ComposeStrips is the centre: it has the text
 * rows brought up to date, cuts them into runs of lines, lays overlay bands over them and puts the
 * control strip on top. Rows and bands are turned separately for mirroring, so scrolling can reuse
 * the rows. Pictures are drawn over only while nothing else shares their pixels. With two screens
 * the operator's frame comes first, because the talent's takes over its drawn bands.
 */
#include "prompter/windows/clsPrompterDirectRenderer.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/SharedImages.h"
#include "prompter/engine/clsPrompter.h"
#include "prompter/engine/clsPrompterDoc.h"
#include "prompter/engine/clsTile.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/clsPrompterCanvas.h"
#include "textengine/document/FTPage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {
constexpr int kRow = clsTile::kSize;

// Cuts towards zero: 3.9 gives 3 and -3.9 gives -3.
int truncated(double v) { return static_cast<int>(std::trunc(v)); }

// Rounds down for negative a as well, unlike plain division: with b = 64, -1 gives -1 and -65
// gives -2. b has to be positive.
long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// An opaque 32-bit buffer: frames are copied to the screen without blending.
std::unique_ptr<Picture> makeBuffer(int width, int height) {
    // QImage leaves new pixels uninitialised, so the first content is whatever the caller draws.
    auto picture = std::make_unique<Picture>(0, 0);
    picture->image() = QImage(width, height, QImage::Format_RGB32);
    return picture;
}

bool hasSize(const Picture* picture, int width, int height) {
    return picture && picture->width() == width && picture->height() == height;
}

// The document row on frame row 0, as the text band is drawn: the rounded position, held
// inside what the row arithmetic can take.
long long frameTop(const clsPrompter& p) { return std::llround(std::clamp(p.Position(), -1e9, 1e9)); }

// Packs a colour as 0xRRGGBB, so that EnsureRows notices a changed background with one comparison.
unsigned rgbOf(const Color& c) { return (static_cast<unsigned>(c.red) << 16) | (c.green << 8) | c.blue; }

// Writes the pixels of from in reverse order. The two lines must not overlap, or early writes
// would destroy pixels still to be read.
void reverseInto(QRgb* to, const QRgb* from, int width) {
    // Four pixels at a time, turned with one shuffle.
    using Four = std::uint32_t __attribute__((vector_size(16)));
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        Four four;
        // Blocks are taken from the right end: with a width of 10 the first reads pixels 6 to 9,
        // the second 2 to 5, and the loop below handles 1 and 0. memcpy is used because a line
        // position need not be aligned for the vector type.
        std::memcpy(&four, from + (width - 4 - x), sizeof four);
        four = __builtin_shufflevector(four, four, 3, 2, 1, 0);
        std::memcpy(to + x, &four, sizeof four);
    }
    for (; x < width; ++x)
        to[x] = from[width - 1 - x];
}

// Where each line of image holds anything but background.
std::shared_ptr<const clsPrompterCanvas::Ink> inkOf(const QImage& image, QRgb background) {
    auto ink = std::make_shared<clsPrompterCanvas::Ink>(static_cast<size_t>(image.height()));
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // A line of nothing but background ends with left and right both at width, which counts as
        // no ink. Whole 32-bit pixels are compared, so background needs the full alpha that qRgb
        // gives it.
        int left = 0, right = width;
        while (left < width && line[left] == background)
            ++left;
        while (right > left && line[right - 1] == background)
            --right;
        (*ink)[static_cast<size_t>(y)] = {left, right};
    }
    return ink;
}

// The ink of a picture turned as flipInto turns it.
std::shared_ptr<const clsPrompterCanvas::Ink> flippedInk(const clsPrompterCanvas::Ink& ink, int width, bool h,
                                                         bool v) {
    auto out = std::make_shared<clsPrompterCanvas::Ink>(ink.size());
    const size_t n = ink.size();
    for (size_t k = 0; k < n; ++k) {
        clsPrompterCanvas::InkSpan span = ink[k];
        // In a width of 100, ink from 10 to 30 moves to 70 to 90. Empty spans stay as they are,
        // since they have no columns to turn.
        if (h && span.left < span.right)
            span = {width - span.right, width - span.left};
        (*out)[v ? n - 1 - k : k] = span;
    }
    return out;
}

// A picture for frames: shared with the display server when they go straight to the screen.
QImage framePicture(int width, int height, bool shared) {
    return shared ? SharedImages::make(width, height) : QImage(width, height, QImage::Format_RGB32);
}

// The first lines of from turned (left to right, upside down) into to's first lines; to is
// made anew only when its size is wrong or something else still holds its pixels.
void flipInto(const QImage& from, QImage& to, int lines, bool h, bool v, bool shared) {
    if (to.width() != from.width() || to.height() < lines || !to.isDetached())
        to = framePicture(from.width(), from.height(), shared);
    const int width = from.width();
    for (int k = 0; k < lines; ++k) {
        const auto* src = reinterpret_cast<const QRgb*>(from.constScanLine(k));
        // Upside down, line k goes to lines - 1 - k, counted from lines and not from the height of
        // to, so a taller target still holds the turned picture in its first lines.
        auto* dst = reinterpret_cast<QRgb*>(to.scanLine(v ? lines - 1 - k : k));
        if (h)
            reverseInto(dst, src, width);
        else
            std::memcpy(dst, src, static_cast<size_t>(width) * 4);
    }
}
} // namespace

clsPrompterDirectRenderer::clsPrompterDirectRenderer(clsPrompter& prompter) : m_oPrompter(prompter) {}

clsPrompterDirectRenderer::~clsPrompterDirectRenderer() = default;

const Picture* clsPrompterDirectRenderer::Buffer() const { return m_pictLast; }

// Drops the rows, the clock face and the key of the last frame, so the next Render composes anew
// even when the prompter's state compares equal.
void clsPrompterDirectRenderer::Invalidate() {
    m_aRows.clear();
    m_iRowsWidth = -1;
    m_pictClock.reset();
    m_bHasKey = false;
}

// Turned are the talent's frame and, outside dual screen mode, the single one. An operator's frame
// shown beside a talent's is not.
bool clsPrompterDirectRenderer::Mirrored(Target target) const {
    const clsPrompter& p = m_oPrompter;
    if (!p.MirrorHorizontal && !p.MirrorVertical)
        return false;
    return target == Target::Talent || (target == Target::Single && !mPrompter::DualScreenMode());
}

// With a height of 600 and the mouse on row 100 the turned case draws at 500, which the later turn
// brings back to about row 100, under the pointer.
int clsPrompterDirectRenderer::CueAdjustmentY(Target target) const {
    const clsPrompter& p = m_oPrompter;
    // The operator's own frame is about to be turned upside down.
    if (target == Target::Single && !mPrompter::DualScreenMode() && p.MirrorVertical)
        return p.Height - p.MouseY;
    return p.MouseY;
}

void clsPrompterDirectRenderer::Render(Graphics& operatorGraphics, Graphics* talentGraphics) {
    clsPrompter& p = m_oPrompter;
    if (p.Width <= 0 || p.Height <= 0)
        return;
    ++m_iFramesComposed;
    // This variant composes on each call; the check for an unchanged frame belongs to the canvas
    // variant, which can tell what its canvases still show.
    if (!talentGraphics) {
        operatorGraphics.drawPicture(ComposeFrame(m_oOperator, Target::Single), 0, 0);
        return;
    }
    operatorGraphics.drawPicture(ComposeFrame(m_oOperator, Target::Operator), 0, 0);
    talentGraphics->drawPicture(ComposeFrame(m_oTalent, Target::Talent), 0, 0);
}

void clsPrompterDirectRenderer::Render(clsPrompterCanvas& operatorCanvas, clsPrompterCanvas* talentCanvas) {
    clsPrompter& p = m_oPrompter;
    if (p.Width <= 0 || p.Height <= 0)
        return;
    const PrompterFrameKey key = PrompterFrameKey::Of(p);
    // The canvases still show the frame of this key: the last frame stands.
    if (m_bHasKey && key == m_oLastKey && m_pLastOperator == &operatorCanvas && m_pLastTalent == talentCanvas &&
        operatorCanvas.FramesShown() == m_iLastOperatorFrame &&
        (!talentCanvas || talentCanvas->FramesShown() == m_iLastTalentFrame))
        return;
    ++m_iFramesComposed;
    // Set before anything is composed, because new rows and bands take their kind of picture from
    // it. The talent's frame follows the operator canvas's setting too.
    m_bShared = operatorCanvas.PresentsDirectly();
    const QSize size(p.Width, p.Height);
    if (!talentCanvas) {
        operatorCanvas.ShowFrame(ComposeStrips(Target::Single), size);
    } else {
        operatorCanvas.ShowFrame(ComposeStrips(Target::Operator), size);
        // Both frames draw the same overlays, with the cue adjustment at the same row.
        talentCanvas->ShowFrame(ComposeStrips(Target::Talent), size);
        m_iLastTalentFrame = talentCanvas->FramesShown();
    }
    // Read after ShowFrame has counted this frame. If anyone else shows a frame on the canvas
    // later, the numbers differ and the next Render composes again even for an equal key.
    m_iLastOperatorFrame = operatorCanvas.FramesShown();
    m_pLastOperator = &operatorCanvas;
    m_pLastTalent = talentCanvas;
    m_oLastKey = key;
    m_bHasKey = true;
}

Picture& clsPrompterDirectRenderer::PrepareBuffer(Buffers& b) {
    const int w = m_oPrompter.Width, h = m_oPrompter.Height;
    // A new size discards both buffers; the spare is made again only once a held buffer calls for
    // it.
    if (!hasSize(b.current.get(), w, h)) {
        b.current = makeBuffer(w, h);
        b.spare.reset();
        return *b.current;
    }
    // A canvas still holding the last frame would make the first stroke copy the whole
    // buffer; the spare, which no canvas holds any more, takes its place.
    if (b.current->image().isDetached())
        return *b.current;
    if (!b.spare)
        b.spare = makeBuffer(w, h);
    // When both buffers are still held, current is returned all the same, and QImage then copies
    // its pixels at the first write.
    if (b.spare->image().isDetached())
        std::swap(b.current, b.spare);
    return *b.current;
}

void clsPrompterDirectRenderer::EnsureRows(long long firstRow, int count, bool h, bool v) {
    clsPrompter& p = m_oPrompter;
    const int left = truncated(p.LeftMarginWidth());
    const unsigned background = rgbOf(p.BackgroundColor);
    // These are the things that change the look of all rows at once. The count belongs here as
    // well, because it decides which slot a row lives in.
    if (m_iRowsWidth != p.Width || m_iRowsLeft != left || m_iRowsVersion != p.DisplayVersion() ||
        m_pRowsDocument != p.Document() || m_uRowsBackground != background ||
        static_cast<int>(m_aRows.size()) != count) {
        // The rows are drawn again; their pictures are kept for it (shared ones are costly
        // to make).
        m_aRows.resize(static_cast<size_t>(count));
        for (Row& row : m_aRows)
            row.valid = false;
        m_iRowsWidth = p.Width;
        m_iRowsLeft = left;
        m_iRowsVersion = p.DisplayVersion();
        m_pRowsDocument = p.Document();
        m_uRowsBackground = background;
    }
    // The range has as many rows as there are slots, so each slot is used once and no row of the
    // frame pushes out another.
    for (long long r = firstRow; r < firstRow + count; ++r)
        RowImage(r, h, v);
}

const QImage& clsPrompterDirectRenderer::RowImage(long long r, bool h, bool v) {
    clsPrompter& p = m_oPrompter;
    const long long n = static_cast<long long>(m_aRows.size());
    // The rows form a ring: row r lives in slot r modulo n, made non-negative for rows above the
    // document's start. With 20 slots, rows 0 and 20 share slot 0 and row -1 takes slot 19.
    // Scrolling on by one row therefore redraws one slot, the one whose row has just left the
    // range.
    Row& row = m_aRows[static_cast<size_t>(((r % n) + n) % n)];
    if (!row.valid || row.index != r) {
        Picture picture(0, 0);
        // A row a canvas still shows is left to it: drawing over it would copy it first.
        if (row.plain.width() == p.Width && row.plain.height() == kRow && row.plain.isDetached())
            picture.image() = std::move(row.plain);
        else
            picture.image() = framePicture(p.Width, kRow, m_bShared);
        {
            // The Graphics ends with this block, before the image is moved out of the picture.
            auto g = picture.graphics();
            g->setForeColor(p.BackgroundColor);
            g->fillRect(0, 0, p.Width, kRow);
            // A preview runs its timer before its first script is laid out: no page, no text.
            if (!p.Document() || p.Document()->getPage(0))
                p.DrawText(*g, static_cast<int>(r * kRow), m_iRowsLeft, kRow);
        }
        // Moved and not copied, so the row remains the only holder of the pixels until a strip
        // shares them.
        row.plain = std::move(picture.image());
        row.plainInk = inkOf(row.plain, qRgb(p.BackgroundColor.red, p.BackgroundColor.green, p.BackgroundColor.blue));
        // A turned picture that is still shown elsewhere is let go, while a free one stays as the
        // target for the next flipInto. Resetting the turned ink marks the old turned content as
        // stale.
        if (!row.mirrored.isDetached())
            row.mirrored = QImage();
        row.mirroredInk.reset();
        row.mirroredH = row.mirroredV = false;
        row.index = r;
        row.valid = true;
        ++m_iRowsDrawn;
    }
    if (!h && !v)
        return row.plain;
    // A row is turned on first use and then reused frame after frame, until it is redrawn or the
    // directions change.
    if (row.mirroredH != h || row.mirroredV != v || !row.mirroredInk) {
        flipInto(row.plain, row.mirrored, row.plain.height(), h, v, m_bShared);
        row.mirroredInk = flippedInk(*row.plainInk, row.plain.width(), h, v);
        row.mirroredH = h;
        row.mirroredV = v;
    }
    return row.mirrored;
}

clsPrompterCanvas::Strip clsPrompterDirectRenderer::RowStrip(long long r, bool h, bool v, int from, int at,
                                                             int lines) {
    // Has to come first: it may redraw the slot whose ink is read below.
    const QImage& image = RowImage(r, h, v);
    const long long n = static_cast<long long>(m_aRows.size());
    const Row& row = m_aRows[static_cast<size_t>(((r % n) + n) % n)];
    const Color& b = m_oPrompter.BackgroundColor;
    return {image, from, at, lines, (h || v) ? row.mirroredInk : row.plainInk, qRgb(b.red, b.green, b.blue)};
}

// Gives a picture of exactly this width with at least lines rows; a new one is rounded up, so 36
// lines give 64 and 65 give 128. It may still hold old content, so the caller writes all the lines
// it is going to show.
QImage& clsPrompterDirectRenderer::Scratch(std::deque<QImage>& pool, int width, int lines) {
    // isDetached is the test for a free picture: one held by a strip, a canvas or m_aDrawnBands
    // shares its pixels and is passed over.
    for (QImage& image : pool)
        if (image.width() == width && image.height() >= lines && image.isDetached())
            return image;
    // Heights in steps, so that bands a few rows apart share their pictures.
    pool.push_back(framePicture(width, (lines + 63) / 64 * 64, m_bShared));
    return pool.back();
}

// Copies the unmirrored text of frame rows y0 .. y1 - 1 to the band's lines from 0 on. band has to
// have the width of the rows.
void clsPrompterDirectRenderer::CopyText(QImage& band, long long top, int y0, int y1) {
    const size_t bytes = static_cast<size_t>(band.width()) * 4;
    for (int u = y0; u < y1; ++u) {
        const long long t = top + u;
        // Rounding down keeps t - r * kRow within 0 .. kRow - 1, also for positions above the
        // document's start, where t is negative.
        const long long r = floorDiv(t, kRow);
        std::memcpy(band.scanLine(u - y0), RowImage(r, false, false).constScanLine(static_cast<int>(t - r * kRow)), bytes);
    }
}

// Gives the rows DrawOverlays needs, as half-open ranges in unmirrored frame coordinates, sorted
// and without overlap. An overlay that is added or grows needs its range here too, because
// whatever it draws outside the bands does not reach the frame.
std::vector<std::pair<int, int>> clsPrompterDirectRenderer::OverlayBands(int cueAdjustmentY) const {
    const clsPrompter& p = m_oPrompter;
    const int height = p.Height;
    // With room for pens and the arrows' points.
    std::vector<std::pair<int, int>> bands;
    // Only the rows the cue shape covers: each band is copied (and turned) every frame.
    const int c = p.CuePosition(), t = p.LineTop(), lh = std::max(p.LineHeight(), 0);
    switch (p.PointerType) {
    case clsPrompter::FullOutline: bands.emplace_back(c - 2, c + lh + 2); break;
    // DrawArrow reaches 14 rows above and below its centre; 2 more are left for the pen.
    case clsPrompter::Arrow: bands.emplace_back(c - 16, c + 16); break;
    case clsPrompter::SingleLine: bands.emplace_back(c - 2, c + 2); break;
    case clsPrompter::MovingArrow: bands.emplace_back(t - 16, t + 16); break;
    case clsPrompter::MovingSingleLine: bands.emplace_back(t + lh - 2, t + lh + 2); break;
    case clsPrompter::MovingFullOutline:
    case clsPrompter::MovingBall:
    case clsPrompter::MovingBox:
    case clsPrompter::VerticalLine:
    case clsPrompter::HighlightWord: bands.emplace_back(t - 2, t + lh + 2); break;
    default: break;
    }
    if (p.ShowProgress) {
        // The same place as in DrawProgress. With a height of 600, controls of 40 and a position
        // of 0.5 the bar starts on row 275, and the band takes rows 273 to 286.
        const int y = truncated(p.ScriptPosition() * (height - p.ControlsHeight() - 10));
        bands.emplace_back(y - 2, y + 12);
    }
    if (p.ShowTimeElapsed || p.ShowTimeRemaining)
        bands.emplace_back(-2, 34);
    if (p.InCueAdjustmentRegion())
        bands.emplace_back(cueAdjustmentY - 16, cueAdjustmentY + 16);
    std::sort(bands.begin(), bands.end());
    std::vector<std::pair<int, int>> merged;
    // Clipping can leave a band empty, and it is then dropped. Bands that only touch are joined as
    // well: 100 to 120 and 120 to 140 become 100 to 140, so the overlays are drawn once for both.
    for (auto [a, b] : bands) {
        a = std::max(a, 0);
        b = std::min(b, height);
        if (a >= b)
            continue;
        if (!merged.empty() && a <= merged.back().second)
            merged.back().second = std::max(merged.back().second, b);
        else
            merged.emplace_back(a, b);
    }
    return merged;
}

std::vector<clsPrompterCanvas::Strip> clsPrompterDirectRenderer::ComposeStrips(Target target) {
    clsPrompter& p = m_oPrompter;
    const int width = p.Width, height = p.Height;
    const bool mirrored = Mirrored(target);
    const bool h = mirrored && p.MirrorHorizontal, v = mirrored && p.MirrorVertical;
    const long long top = frameTop(p);
    const long long firstRow = floorDiv(top, kRow);
    const int offset = static_cast<int>(top - firstRow * kRow);
    // Counts partly visible rows too. If rows had 64 lines, a top of 100 would give the first row
    // 1 and the offset 36, and a height of 600 would need (36 + 600 + 63) / 64 = 10 rows.
    const int rows = (offset + height + kRow - 1) / kRow;
    // The number of visible rows varies with the offset. Where DisplayRows is the larger, the
    // count stays steady while scrolling and EnsureRows keeps its rows.
    EnsureRows(firstRow, std::max(rows, p.DisplayRows()), h, v);
    // Only a talent's frame may use the bands left by the frame before it.
    if (target != Target::Talent)
        m_aDrawnBands.clear();
    // Bands of another width go as soon as nothing holds them; one that is still shown is caught
    // by a later frame.
    std::erase_if(m_aBands, [width](const QImage& band) { return band.width() != width && band.isDetached(); });

    // The text: runs of lines of the rows; turned upside down, a row's lines come from its
    // turned picture in the same order, and the runs from the bottom up.
    std::vector<Strip> strips;
    for (int u = 0; u < height;) {
        const long long t = top + u;
        const long long r = floorDiv(t, kRow);
        const int j = static_cast<int>(t - r * kRow);
        const int lines = std::min(kRow - j, height - u);
        if (v)
            strips.push_back(RowStrip(r, h, v, kRow - j - lines, height - u - lines, lines));
        else
            strips.push_back(RowStrip(r, h, v, j, u, lines));
        u += lines;
    }
    // Puts the strips back in order from top to bottom, which cover relies on and the canvas
    // expects.
    if (v)
        std::reverse(strips.begin(), strips.end());

    // A strip laid over the rows it covers.
    const auto cover = [&strips](const Strip& over) {
        // Strips outside the band pass through, and an overlapped one keeps only its parts above
        // and below. A strip on rows 0 to 64 under a band on 20 to 40 leaves 0 to 20, the band,
        // and 40 to 64 with from moved on by 40. The parts share the picture and its ink, so no
        // pixels are copied.
        std::vector<Strip> out;
        out.reserve(strips.size() + 2);
        const int a = over.at, b = over.at + over.lines;
        bool placed = false;
        for (const Strip& s : strips) {
            const int s0 = s.at, s1 = s.at + s.lines;
            if (s1 <= a || s0 >= b) {
                if (s0 >= b && !placed) {
                    out.push_back(over);
                    placed = true;
                }
                out.push_back(s);
                continue;
            }
            if (s0 < a) {
                Strip above = s;
                above.lines = a - s0;
                out.push_back(std::move(above));
            }
            if (!placed) {
                out.push_back(over);
                placed = true;
            }
            if (s1 > b) {
                Strip below = s;
                below.from = s.from + (b - s0);
                below.at = b;
                below.lines = s1 - b;
                out.push_back(std::move(below));
            }
        }
        // Still unplaced here means that all the strips lie above the band, so it goes last.
        if (!placed)
            out.push_back(over);
        strips = std::move(out);
    };

    // The overlays are drawn unmirrored into copies of their bands, which are then turned.
    const int cueY = CueAdjustmentY(target);
    std::vector<DrawnBand> drawnNow;
    for (const auto& [y0, y1] : OverlayBands(cueY)) {
        const int lines = y1 - y0;
        // The talent's bands are the operator's, drawn a moment ago, turned.
        QImage drawn;
        for (const DrawnBand& d : m_aDrawnBands)
            if (d.y0 == y0 && d.y1 == y1)
                drawn = d.image;
        if (drawn.isNull()) {
            QImage& band = Scratch(m_aBands, width, lines);
            CopyText(band, top, y0, y1);
            {
                QPainter painter(&band);
                // Shifts the origin so that frame row y0 falls on the band's first line. Each band
                // draws all overlays, and the edges of its picture cut off what belongs elsewhere.
                painter.translate(0, -y0);
                Graphics g(&painter);
                DrawOverlays(g, cueY);
            }
            drawn = band; // held, so not handed out again as the turned picture
        }
        drawnNow.push_back({y0, y1, drawn});
        if (!mirrored) {
            // Bands carry no ink, so the canvas compares their lines by pixels to find those that
            // stood still.
            cover({drawn, 0, y0, lines});
            continue;
        }
        QImage& turned = Scratch(m_aBands, width, lines);
        flipInto(drawn, turned, lines, h, v, m_bShared);
        // Upside down, the band's last row comes first: with a height of 600, rows 100 to 140 move
        // to 460 to 500.
        cover({turned, 0, v ? height - y1 : y0, lines});
    }
    // Held only from an operator's frame to its talent's.
    if (target == Target::Operator)
        m_aDrawnBands = std::move(drawnNow);
    else
        m_aDrawnBands.clear();

    // The strip, never mirrored, over whatever the frame shows beneath it.
    if (target != Target::Talent && p.AreControlsVisible()) {
        const int lines = std::min(height, p.ControlsHeight());
        if (lines > 0) {
            QImage& band = Scratch(m_aBands, width, lines);
            // Takes the top rows of the frame with the overlays already in place; strip rows below
            // the band's height are skipped.
            clsPrompterCanvas::Assemble(strips, band);
            {
                Picture picture(0, 0);
                // Graphics is obtained from a Picture, so the band is moved into one and back. A
                // copy would be a second holder and make the first stroke duplicate the pixels.
                picture.image() = std::move(band);
                {
                    auto g = picture.graphics();
                    p.DrawControls(*g);
                }
                band = std::move(picture.image());
            }
            cover({band, 0, 0, lines});
        }
    }
    return strips;
}

Picture& clsPrompterDirectRenderer::ComposeFrame(Buffers& b, Target target) {
    std::vector<Strip> strips = ComposeStrips(target);
    Picture& buffer = PrepareBuffer(b);
    clsPrompterCanvas::Assemble(strips, buffer.image());
    // Points at the buffer in b, so after a frame for two screens Buffer gives the talent's
    // picture. Rendering to canvases leaves it alone.
    m_pictLast = &buffer;
    return buffer;
}

// Works in unmirrored frame coordinates; ComposeStrips calls it for each band it has to draw,
// RenderStraight once for the whole picture. The cue comes first, so the progress bar, clock and
// cue adjustment lie over it.
void clsPrompterDirectRenderer::DrawOverlays(Graphics& g, int cueAdjustmentY) {
    clsPrompter& p = m_oPrompter;
    RenderCues(g);
    if (p.ShowProgress)
        DrawProgress(g, p.ScriptPosition(), 0, 0, 20, p.Height - p.ControlsHeight());
    if (p.ShowTimeElapsed || p.ShowTimeRemaining)
        DrawClock(g);
    if (p.InCueAdjustmentRegion())
        DrawCueAdjustment(g, cueAdjustmentY);
}

void clsPrompterDirectRenderer::DrawClock(Graphics& g) {
    clsPrompter& p = m_oPrompter;
    const int x = p.Width - 80;
    // RenderStraight takes this way, so its picture does not depend on the cached face.
    if (m_bStraight) {
        p.DrawTime(g, x, 0, 80, 32);
        return;
    }
    // The face changes once a second: drawn once for the second shown, then copied.
    const int seconds = p.ClockSeconds();
    // The face is matched by the second alone; for any other change it is Invalidate that drops
    // it.
    if (!m_pictClock || seconds != m_iClockSeconds) {
        m_pictClock = makeBuffer(80, 32);
        auto face = m_pictClock->graphics();
        p.DrawTime(*face, 0, 0, 80, 32);
        m_iClockSeconds = seconds;
    }
    g.drawPicture(*m_pictClock, x, 0);
    g.setForeColor(p.CueColor);
}

// Draws a whole frame in one pass, without the row and band pictures: background, text and
// overlays, then the turn, then the controls. withTalent selects the talent's frame, otherwise it
// is the single one. Gives null when the frame has no area.
std::unique_ptr<Picture> clsPrompterDirectRenderer::RenderStraight(bool withTalent) {
    clsPrompter& p = m_oPrompter;
    const int width = p.Width, height = p.Height;
    if (width <= 0 || height <= 0)
        return nullptr;
    auto picture = makeBuffer(width, height);
    const Target target = withTalent ? Target::Talent : Target::Single;
    m_bStraight = true;
    {
        auto g = picture->graphics();
        g->setForeColor(p.BackgroundColor);
        g->fillRect(0, 0, width, height);
        if (!p.Document() || p.Document()->getPage(0))
            p.DrawText(*g, static_cast<int>(frameTop(p)), truncated(p.LeftMarginWidth()), height);
        DrawOverlays(*g, CueAdjustmentY(target));
    }
    m_bStraight = false;
    if (Mirrored(target)) {
        // The Graphics above is gone by now, so the image can be replaced by its turned version.
        QImage& image = picture->image();
        image = std::move(image).mirrored(p.MirrorHorizontal, p.MirrorVertical);
    }
    // Drawn after the turn, so the controls stay readable in a mirrored frame; a talent's frame
    // has none.
    if (target == Target::Single && p.AreControlsVisible()) {
        auto g = picture->graphics();
        p.DrawControls(*g);
    }
    return picture;
}

void clsPrompterDirectRenderer::RenderCues(Graphics& g) {
    clsPrompter& p = m_oPrompter;
    const int type = p.PointerType;
    // Types outside this range draw nothing and leave the colour and the pen as they were.
    if (type < clsPrompter::FullOutline || type > clsPrompter::HighlightWord)
        return;
    g.setForeColor(p.CueColor);
    g.setPenWidth(1);
    g.setPenHeight(1);
    const double l = p.LeftMarginWidth(), r = p.RightMarginWidth();
    const int c = p.CuePosition(), t = p.LineTop(), h = p.LineHeight();
    const double pos = p.LinePosition();
    const int left = truncated(l), column = truncated(p.Width - l - r), right = truncated(p.Width - r);
    // The ball and the box are h wide, so their travel is shorter by h and they end flush with the
    // right margin. With a width of 1000, margins of 50 and a line height of 60, position 0.5
    // gives 50 + 840 * 0.5 = 470.
    const int movingX = truncated(l + (p.Width - l - h - r) * pos);
    switch (type) {
    case clsPrompter::FullOutline: g.drawRect(left, c, column, h); break;
    case clsPrompter::Arrow: DrawArrow(g, 20, c); break;
    case clsPrompter::SingleLine: g.drawLine(left, c, right, c); break;
    case clsPrompter::MovingFullOutline: g.drawRect(left, t, column, h); break;
    case clsPrompter::MovingArrow: DrawArrow(g, 20, t); break;
    case clsPrompter::MovingSingleLine: g.drawLine(left, t + h, right, t + h); break;
    case clsPrompter::MovingBall: g.drawOval(movingX, t, h, h); break;
    case clsPrompter::MovingBox: g.drawRect(movingX, t, h, h); break;
    // The line needs no room for a width of its own, so its travel is the full text column.
    case clsPrompter::VerticalLine: DrawVerticalLineCue(g, truncated(l + (p.Width - l - r) * pos)); break;
    case clsPrompter::HighlightWord: {
        int wordLeft = 0, wordWidth = 0;
        p.FindCurrentWordBounds(wordLeft, wordWidth);
        if (wordWidth > 0)
            g.drawRect(wordLeft, t, wordWidth, h);
        break;
    }
    default: break;
    }
}

// Draws two chevrons pointing right, 13 pixels apart, with their tips on row y at x + 20 and x +
// 33. The points are pairs of x and y, running from the tip along the lower arm to the notch and
// back along the upper arm.
void clsPrompterDirectRenderer::DrawArrow(Graphics& g, int x, int y) {
    for (int dx : {0, 13}) {
        const double a = x + dx;
        g.fillPolygon({a + 20, double(y), a + 10, y + 14.0, a, y + 14.0, a + 10, double(y), a, y - 14.0, a + 10,
                       y - 14.0});
    }
}

void clsPrompterDirectRenderer::DrawVerticalLineCue(Graphics& g, int x) {
    const clsPrompter& p = m_oPrompter;
    g.setPenWidth(2);
    g.drawLine(x, p.LineTop(), x, p.LineTop() + p.LineHeight());
    // Put back to 1, because the same Graphics goes on to draw the other overlays.
    g.setPenWidth(1);
}

void clsPrompterDirectRenderer::DrawProgress(Graphics& g, double fraction, int left, int top, int width,
                                             int travel) {
    g.setForeColor(m_oPrompter.CueColor);
    // The bar's own 10 rows are taken off the travel, so fraction 1 ends flush with its bottom: a
    // travel of 560 puts the bar on row 550. OverlayBands repeats this sum, and the two have to
    // agree.
    g.fillRect(left, truncated(top + fraction * (travel - 10)), width, 10);
}

void clsPrompterDirectRenderer::DrawCueAdjustment(Graphics& g, int y) {
    const clsPrompter& p = m_oPrompter;
    g.setForeColor(p.CueColor);
    g.setPenWidth(1);
    g.setPenHeight(1);
    // Starts just past the second arrow tip, which lies at 20 + 13 + 20 = 53.
    g.drawLine(54, y, truncated(p.Width - p.RightMarginWidth()), y);
    DrawArrow(g, 20, y);
}
