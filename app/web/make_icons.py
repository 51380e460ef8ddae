#!/usr/bin/env python3
"""Draws the web app's icons from the game's own look: a slate-blue tile, the first level's cross of floor
cells, a coral ball at the foot of the cross and the coral target ring at its head. The icons are indexed
PNGs of at most COLOURS colours (median cut), which keeps the smooth edges and the ball's light at half the
bytes of full colour.
Usage: make_icons.py OUT_FOLDER SIZE..."""
import collections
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
COLOURS = 32  # in the palette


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


def pixels(size):
    """The icon's rows of (r, g, b) bytes."""
    image = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade((x + (sx + 0.5) / SAMPLES) / size, (y + (sy + 0.5) / SAMPLES) / size)
                    for i in range(3):
                        acc[i] += c[i]
            row.append(tuple(round(255 * a / SAMPLES**2) for a in acc))
        image.append(row)
    return image


def palette(counts, size):
    """At most size colours for the colours in counts (colour -> pixels): median cut, each box split at its
    pixels' median along its widest channel, the box with the most spread (range times pixels) first."""
    def spread(box):
        return max(max(c[i] for c, _ in box) - min(c[i] for c, _ in box) for i in range(3))

    boxes = [sorted(counts.items())]
    while len(boxes) < size:
        box = max(boxes, key=lambda b: spread(b) * math.sqrt(sum(n for _, n in b)))
        if spread(box) == 0:
            break
        boxes.remove(box)
        channel = max(range(3), key=lambda i: max(c[i] for c, _ in box) - min(c[i] for c, _ in box))
        box.sort(key=lambda cn: cn[0][channel])
        half, seen, cut = sum(n for _, n in box) / 2, 0, 0
        while cut < len(box) - 2 and seen + box[cut][1] < half:
            seen += box[cut][1]
            cut += 1
        boxes += [box[:cut + 1], box[cut + 1:]]
    return sorted(tuple(round(sum(c[i] * n for c, n in box) / sum(n for _, n in box)) for i in range(3))
                  for box in boxes)


def png(size):
    image = pixels(size)
    colours = palette(collections.Counter(c for row in image for c in row), COLOURS)
    nearest = {}
    rows = bytearray()
    for row in image:
        rows.append(0)
        for c in row:
            if c not in nearest:
                nearest[c] = min(range(len(colours)), key=lambda i: sum((a - b)**2 for a, b in zip(c, colours[i])))
            rows.append(nearest[c])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", bytes(v for c in colours for v in c))
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    folder = sys.argv[1]
    for size in map(int, sys.argv[2:]):
        with open(f"{folder}/icon-{size}.png", "wb") as out:
            out.write(png(size))
