#!/usr/bin/env python3
"""Draws the prompter's control-strip artwork (the project's own) as PNG files with alpha.

Run from the repository's folder: python3 tools/artwork/prompter_icons.py
Writes resources/PrompterIcons/*.png and resources/EditorIcons/TLIcon_Telvane.png.
"""
import math
import os
import struct
import zlib

LIGHT = (209, 210, 211)
GREEN = (90, 200, 110)
RED = (220, 80, 70)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0) for _ in range(w)] for _ in range(h)]

    def put(self, x, y, c, a=255):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = (c[0], c[1], c[2], a)

    def rect(self, x0, y0, x1, y1, c, a=255):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, c, a)

    def polygon(self, pts, c):
        for y in range(self.h):
            for x in range(self.w):
                if inside(pts, x + 0.5, y + 0.5):
                    self.put(x, y, c)

    def ring(self, cx, cy, r0, r1, c):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r0 <= d <= r1:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, width, c):
        for y in range(self.h):
            for x in range(self.w):
                if seg_dist(x + 0.5, y + 0.5, x0, y0, x1, y1) <= width / 2:
                    self.put(x, y, c)

    def png(self):
        raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def inside(pts, x, y):
    n, result = len(pts), False
    j = n - 1
    for i in range(n):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def seg_dist(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    t = 0 if dx == dy == 0 else max(0, min(1, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))


def play():
    c = Canvas(24, 24)
    c.polygon([(6, 3), (20, 12), (6, 21)], LIGHT)
    return c


def pause():
    c = Canvas(24, 24)
    c.rect(6, 4, 10, 20, LIGHT)
    c.rect(14, 4, 18, 20, LIGHT)
    return c


def beginning():
    c = Canvas(24, 24)
    c.rect(4, 4, 7, 20, LIGHT)
    c.polygon([(20, 4), (8, 12), (20, 20)], LIGHT)
    return c


def end():
    c = Canvas(24, 24)
    c.polygon([(4, 4), (16, 12), (4, 20)], LIGHT)
    c.rect(17, 4, 20, 20, LIGHT)
    return c


def settings():
    c = Canvas(24, 24)
    c.ring(12, 12, 4, 8, LIGHT)
    for k in range(8):
        a = k * math.pi / 4
        c.line(12 + 7 * math.cos(a), 12 + 7 * math.sin(a), 12 + 10.5 * math.cos(a), 12 + 10.5 * math.sin(a), 3, LIGHT)
    return c


def fit_time():
    c = Canvas(22, 22)
    c.ring(11, 11, 8, 10, LIGHT)
    c.line(11, 11, 11, 5, 2, LIGHT)
    c.line(11, 11, 15, 13, 2, LIGHT)
    return c


def cue(on):
    c = Canvas(22, 22)
    c.polygon([(4, 5), (12, 11), (4, 17), (7, 11)], GREEN if on else LIGHT)
    c.polygon([(11, 5), (19, 11), (11, 17), (14, 11)], GREEN if on else LIGHT)
    if not on:
        c.line(3, 19, 19, 3, 2, RED)
    return c


def previous():
    c = Canvas(22, 22)
    c.polygon([(11, 5), (3, 11), (11, 17)], LIGHT)
    c.polygon([(19, 5), (11, 11), (19, 17)], LIGHT)
    return c


def next_script():
    c = Canvas(22, 22)
    c.polygon([(3, 5), (11, 11), (3, 17)], LIGHT)
    c.polygon([(11, 5), (19, 11), (11, 17)], LIGHT)
    return c


def exit_icon():
    c = Canvas(30, 24)
    c.rect(4, 3, 16, 5, LIGHT)
    c.rect(4, 19, 16, 21, LIGHT)
    c.rect(4, 3, 6, 21, LIGHT)
    c.rect(14, 3, 16, 8, LIGHT)
    c.rect(14, 16, 16, 21, LIGHT)
    c.rect(10, 11, 22, 13, LIGHT)
    c.polygon([(21, 7), (27, 12), (21, 17)], LIGHT)
    return c


def slider_track():
    c = Canvas(110, 16)
    c.rect(0, 6, 110, 10, (60, 61, 63))
    c.rect(1, 7, 109, 9, (150, 151, 153))
    for x in (0, 54, 109):
        c.rect(x, 3, x + 1, 13, LIGHT)
    return c


def slider_thumb():
    c = Canvas(12, 16)
    c.rect(0, 0, 12, 16, (120, 121, 123))
    c.rect(1, 1, 11, 15, (235, 236, 237))
    c.rect(5, 3, 7, 13, (120, 121, 123))
    return c


def logo():
    c = Canvas(34, 30)
    c.ring(15, 15, 9, 13, LIGHT)
    c.rect(13, 6, 17, 24, GREEN)
    c.polygon([(26, 9), (33, 15), (26, 21)], GREEN)
    return c


def main():
    out = {
        "PrompterIcons/picPlay.png": play(),
        "PrompterIcons/picPause.png": pause(),
        "PrompterIcons/picBeginning.png": beginning(),
        "PrompterIcons/picEnd.png": end(),
        "PrompterIcons/picSettings.png": settings(),
        "PrompterIcons/picFitTime.png": fit_time(),
        "PrompterIcons/picCueOn.png": cue(True),
        "PrompterIcons/picCueOff.png": cue(False),
        "PrompterIcons/picPrevious.png": previous(),
        "PrompterIcons/picNext.png": next_script(),
        "PrompterIcons/picExit.png": exit_icon(),
        "PrompterIcons/picSlider.png": slider_track(),
        "PrompterIcons/picSliderWidget.png": slider_thumb(),
        "EditorIcons/TLIcon_Telvane.png": logo(),
    }
    for path, canvas in out.items():
        full = os.path.join("resources", path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(canvas.png())


if __name__ == "__main__":
    main()
