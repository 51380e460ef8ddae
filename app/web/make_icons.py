#!/usr/bin/env python3
"""Draws the web app's icons from the game's own look: a slate-blue tile, the first level's cross of floor
cells, a coral ball at the foot of the cross and the coral target ring at its head.
Usage: make_icons.py OUT_FOLDER SIZE..."""
import math
import struct
import sys
import zlib

BACKGROUND = (0.66, 0.72, 0.80)
FLOOR = (0.97, 0.96, 0.93)
CORAL = (0.94, 0.42, 0.38)
# Cells of the cross in units of one cell, centred on the icon; y grows downwards.
CELLS = [(0, -1.5), (0, -0.5), (0, 0.5), (0, 1.5), (-1, -0.5), (1, -0.5)]
CELL = 0.19  # of the icon's width
SAMPLES = 3  # per axis, for smooth edges


def rounded_box(px, py, cx, cy, half, radius):
    dx = max(abs(px - cx) - half + radius, 0.0)
    dy = max(abs(py - cy) - half + radius, 0.0)
    return math.hypot(dx, dy) <= radius


def shade(u, v):
    """Colour of the icon at (u, v) in [0, 1), y down."""
    colour = BACKGROUND
    for (cx, cy) in CELLS:
        if rounded_box(u, v, 0.5 + cx * CELL, 0.5 + cy * CELL, CELL * 0.47, CELL * 0.12):
            colour = FLOOR
    tx, ty = 0.5, 0.5 - 1.5 * CELL
    ring = math.hypot(u - tx, v - ty)
    if CELL * 0.26 <= ring <= CELL * 0.36:
        colour = CORAL
    bx, by = 0.5, 0.5 + 1.5 * CELL
    r = math.hypot(u - bx, v - by) / (CELL * 0.40)
    if r <= 1.0:
        # A lit sphere: brighter towards the upper left.
        light = 0.78 + 0.30 * max(0.0, 1.0 - math.hypot(u - bx + CELL * 0.13, v - by + CELL * 0.13) / (CELL * 0.4))
        colour = tuple(min(1.0, c * light) for c in CORAL)
    return colour


def png(size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade((x + (sx + 0.5) / SAMPLES) / size, (y + (sy + 0.5) / SAMPLES) / size)
                    for i in range(3):
                        acc[i] += c[i]
            rows.extend(round(255 * a / SAMPLES**2) for a in acc)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


if __name__ == "__main__":
    folder = sys.argv[1]
    for size in map(int, sys.argv[2:]):
        with open(f"{folder}/icon-{size}.png", "wb") as out:
            out.write(png(size))
