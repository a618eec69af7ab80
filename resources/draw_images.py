#!/usr/bin/env python3
"""Draws the client's ten images (run from anywhere; writes beside this file).

Shapes are tested per sample point, 4x4 samples per pixel, so edges come out
smooth without any drawing library.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
SS = 4

BLUE = (0x00, 0x70, 0xCC)
HOVER = (0x40, 0xA9, 0xFF)
GREY = (0x55, 0x55, 0x55)
WHITE = (0xFF, 0xFF, 0xFF)


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4])
                   for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def render(name, size, layers):
    """layers: list of (colour, inside(x, y)) painted in order; x, y in 0..1."""
    w = h = size
    px = []
    for py in range(h):
        for pxi in range(w):
            r = g = b = a = 0.0
            for colour, inside in layers:
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        x = (pxi + (sx + 0.5) / SS) / w
                        y = (py + (sy + 0.5) / SS) / h
                        if inside(x, y):
                            hits += 1
                cov = hits / (SS * SS)
                if cov == 0:
                    continue
                # "over" compositing with straight alpha
                na = cov + a * (1 - cov)
                r = (colour[0] * cov + r * a * (1 - cov)) / na
                g = (colour[1] * cov + g * a * (1 - cov)) / na
                b = (colour[2] * cov + b * a * (1 - cov)) / na
                a = na
            px += [round(r), round(g), round(b), round(a * 255)]
    write_png(os.path.join(OUT, name), w, h, px)


def circle(cx, cy, rad):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad


def ring(cx, cy, rad, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - rad) <= width / 2


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded(x0, y0, x1, y1, rad):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        dx = max(x0 + rad - x, 0, x - (x1 - rad))
        dy = max(y0 + rad - y, 0, y - (y1 - rad))
        return dx * dx + dy * dy <= rad * rad
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                hit = not hit
        return hit
    return inside


def segment(ax, ay, bx, by, width):
    def inside(x, y):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - ax - t * vx, y - ay - t * vy) <= width / 2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def globe():
    # outline, equator, two meridian arcs and the central meridian
    meridians = lambda x, y: abs(math.hypot((x - 0.5) / 0.45, (y - 0.5)) - 0.4) <= 0.04
    return union(ring(0.5, 0.5, 0.4, 0.08), segment(0.12, 0.5, 0.88, 0.5, 0.07),
                 segment(0.5, 0.1, 0.5, 0.9, 0.07),
                 lambda x, y: meridians(x, y) and circle(0.5, 0.5, 0.4)(x, y))


def gear():
    def teeth(x, y):
        ang = math.atan2(y - 0.5, x - 0.5)
        rad = math.hypot(x - 0.5, y - 0.5)
        tooth = math.cos(ang * 8) > 0.3
        return rad <= (0.46 if tooth else 0.36)
    return minus(teeth, circle(0.5, 0.5, 0.15))


def chevron(down, width=0.13):
    if down:
        return union(segment(0.2, 0.35, 0.5, 0.65, width), segment(0.5, 0.65, 0.8, 0.35, width))
    return union(segment(0.2, 0.65, 0.5, 0.35, width), segment(0.5, 0.35, 0.8, 0.65, width))


def up_arrow(cx, top, bottom, half, width):
    return union(segment(cx, top, cx, bottom, width),
                 segment(cx - half, top + half, cx, top, width),
                 segment(cx + half, top + half, cx, top, width))


def cloud():
    return union(circle(0.33, 0.55, 0.17), circle(0.55, 0.42, 0.22), circle(0.74, 0.58, 0.14),
                 rounded(0.16, 0.55, 0.88, 0.72, 0.08))


def main():
    os.makedirs(OUT, exist_ok=True)
    play = polygon([(0.40, 0.30), (0.40, 0.70), (0.72, 0.50)])
    render("vodClient.png", 64, [(BLUE, rounded(0.04, 0.04, 0.96, 0.96, 0.2)), (WHITE, play)])
    render("ic_setting_lang.png", 20, [(GREY, globe())])
    render("ic_setting_lang_hover.png", 20, [(HOVER, globe())])
    render("icon_setting.png", 20, [(GREY, gear())])
    render("icon_setting_hover.png", 20, [(HOVER, gear())])
    render("icon_down.png", 12, [(GREY, chevron(True, 0.16))])
    render("ic_upload.png", 16, [(WHITE, union(up_arrow(0.5, 0.12, 0.72, 0.28, 0.14),
                                               segment(0.15, 0.88, 0.85, 0.88, 0.12)))])
    render("ic_cloud_upload.png", 96, [(HOVER, cloud()),
                                       (WHITE, up_arrow(0.52, 0.40, 0.76, 0.12, 0.06))])
    render("item_angle_up.png", 12, [(GREY, chevron(False))])
    render("item_angle_down.png", 12, [(GREY, chevron(True))])


if __name__ == "__main__":
    main()
