#!/usr/bin/env python3
"""Draws the four season backgrounds of a run into assets/Pictures/Backgrounds/ (run by hand;
the pictures are kept in git). Each is a vertical gradient with a few soft glows."""
import math
import os
import struct
import zlib

W, H = 960, 540
SEASONS = {
    # name: (top colour, bottom colour, glow colour, glows as (x, y, radius) in 0..1)
    "Spring": ((0.07, 0.20, 0.19), (0.03, 0.09, 0.10), (0.35, 0.75, 0.55), [(0.2, 0.7, 0.35), (0.8, 0.3, 0.25)]),
    "Summer": ((0.20, 0.10, 0.24), (0.09, 0.05, 0.14), (1.00, 0.60, 0.30), [(0.75, 0.75, 0.40), (0.15, 0.2, 0.2)]),
    "Autumn": ((0.22, 0.11, 0.06), (0.09, 0.05, 0.04), (0.95, 0.55, 0.20), [(0.3, 0.3, 0.35), (0.85, 0.8, 0.25)]),
    "Winter": ((0.07, 0.10, 0.22), (0.02, 0.04, 0.10), (0.55, 0.80, 1.00), [(0.5, 0.85, 0.45), (0.1, 0.15, 0.2)]),
}


def png(path, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def draw(top, bottom, glow, glows):
    rows = []
    for j in range(H):
        v = j / (H - 1)
        row = []
        for i in range(W):
            u = i / (W - 1)
            c = [top[k] + (bottom[k] - top[k]) * v for k in range(3)]
            for gx, gy, gr in glows:
                d = math.hypot((u - gx) * W / H, v - gy) / gr
                a = 0.22 * math.exp(-d * d * 2.5)
                c = [c[k] + (glow[k] - c[k]) * a for k in range(3)]
            row += [max(0, min(255, round(x * 255))) for x in c] + [255]
        rows.append(row)
    return rows


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Pictures", "Backgrounds")
    os.makedirs(out, exist_ok=True)
    for name, (top, bottom, glow, glows) in SEASONS.items():
        png(os.path.join(out, name + ".png"), draw(top, bottom, glow, glows))
