#!/usr/bin/env python3
"""Makes the surface textures of content/assets/textures: colour pictures and normal maps (red
along u, green along v, blue out of the surface; alpha is the roughness scale) for walls, floors,
ceilings, doors, metal and paper. Everything is drawn from tileable value noise with fixed seeds,
so a re-run writes the same files. Python's standard library only (PNG through zlib and struct).

    python3 tools/make_textures.py [OUTPUT_FOLDER]   (default: content/assets/textures)
"""

import math
import os
import random
import struct
import sys
import zlib

SIZE = 256


def write_png(path, width, height, rows, channels):
    """rows: list of bytearrays, each width * channels bytes (RGB or RGBA, 8 bits)."""
    colour_type = 2 if channels == 3 else 6
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Noise:
    """Tileable value noise: a lattice of random values that wraps at `period` cells."""

    def __init__(self, seed, period):
        rng = random.Random(seed)
        self.period = period
        self.values = [rng.random() for _ in range(period * period)]

    def at(self, x, y):
        p = self.period
        xi, yi = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - xi, y - yi
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        v = self.values
        a = v[(yi % p) * p + xi % p]
        b = v[(yi % p) * p + (xi + 1) % p]
        c = v[((yi + 1) % p) * p + xi % p]
        d = v[((yi + 1) % p) * p + (xi + 1) % p]
        return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy


def fractal(seed, octaves, base_period):
    """A SIZE x SIZE field in 0..1 of several octaves, tileable."""
    layers = [Noise(seed * 31 + o, base_period << o) for o in range(octaves)]
    field = [[0.0] * SIZE for _ in range(SIZE)]
    total = sum(0.5 ** o for o in range(octaves))
    for o, n in enumerate(layers):
        scale = n.period / SIZE
        amp = 0.5 ** o / total
        for y in range(SIZE):
            row = field[y]
            for x in range(SIZE):
                row[x] += n.at(x * scale, y * scale) * amp
    return field


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def lerp(a, b, t):
    return a + (b - a) * t


def save_colour(folder, name, colour):
    rows = []
    for y in range(SIZE):
        r = bytearray()
        for x in range(SIZE):
            c = colour(x, y)
            r += bytes(int(clamp(v) * 255 + 0.5) for v in c)
        rows.append(r)
    write_png(os.path.join(folder, name + ".png"), SIZE, SIZE, rows, 3)


def save_normal(folder, name, height, strength, roughness):
    """height(x, y) in 0..1 (tileable); roughness(x, y) in 0..1 goes into alpha."""
    h = [[height(x, y) for x in range(SIZE)] for y in range(SIZE)]
    rows = []
    for y in range(SIZE):
        r = bytearray()
        for x in range(SIZE):
            dx = (h[y][(x + 1) % SIZE] - h[y][(x - 1) % SIZE]) * 0.5 * strength
            dy = (h[(y + 1) % SIZE][x] - h[(y - 1) % SIZE][x]) * 0.5 * strength
            nx, ny, nz = -dx, -dy, 1.0
            inv = 1.0 / math.sqrt(nx * nx + ny * ny + nz * nz)
            r += bytes((int((nx * inv * 0.5 + 0.5) * 255 + 0.5), int((ny * inv * 0.5 + 0.5) * 255 + 0.5),
                        int((nz * inv * 0.5 + 0.5) * 255 + 0.5), int(clamp(roughness(x, y)) * 255 + 0.5)))
        rows.append(r)
    write_png(os.path.join(folder, name + "_n.png"), SIZE, SIZE, rows, 4)


def tiles(x, y, count, grout):
    """Distance to the nearest grout line of a count x count tile grid, and the tile's index."""
    cell = SIZE / count
    fx, fy = (x % cell) / cell, (y % cell) / cell
    edge = min(fx, 1 - fx, fy, 1 - fy)
    return edge < grout, int(x // cell) + int(y // cell) * count


def make_concrete(folder):
    base = fractal(11, 5, 4)
    stains = fractal(12, 3, 2)
    pits = fractal(13, 2, 32)

    def colour(x, y):
        v = 0.42 + (base[y][x] - 0.5) * 0.35
        s = clamp((stains[y][x] - 0.55) * 3)
        v *= 1 - 0.35 * s
        streak = clamp((stains[(y * 3) % SIZE][x] - 0.6) * 2) * (y / SIZE) * 0.25
        v *= 1 - streak
        return (v * 1.0, v * 0.97, v * 0.92)

    save_colour(folder, "wall_concrete", colour)
    save_normal(folder, "wall_concrete", lambda x, y: base[y][x] * 0.6 + (pits[y][x] > 0.8) * -0.3,
                6.0, lambda x, y: 0.95)


def make_wall_tiles(folder):
    dirt = fractal(21, 4, 4)
    tint = random.Random(22)
    shades = [0.85 + tint.random() * 0.1 for _ in range(64)]
    cracks = fractal(23, 3, 8)

    def colour(x, y):
        grout, i = tiles(x, y, 8, 0.06)
        d = dirt[y][x]
        if grout:
            v = 0.25 + d * 0.1
            return (v, v * 0.95, v * 0.85)
        v = shades[i % 64] * (1 - clamp((d - 0.45) * 1.6) * 0.55)
        crack = abs(cracks[y][x] - 0.5) < 0.006 and d > 0.5
        if crack:
            v *= 0.45
        return (v * 0.86, v * 0.9, v * 0.84)

    save_colour(folder, "wall_tiles", colour)
    save_normal(folder, "wall_tiles", lambda x, y: 0.0 if tiles(x, y, 8, 0.06)[0] else 1.0, 1.5,
                lambda x, y: 1.0 if tiles(x, y, 8, 0.06)[0] else 0.35 + dirt[y][x] * 0.4)


def make_floor(folder):
    base = fractal(31, 5, 4)
    grime = fractal(32, 3, 2)

    def colour(x, y):
        grout, i = tiles(x, y, 4, 0.02)
        checker = 0.36 if (i + i // 4) % 2 == 0 else 0.27
        v = checker + (base[y][x] - 0.5) * 0.12
        v *= 1 - clamp((grime[y][x] - 0.5) * 2) * 0.45
        if grout:
            v *= 0.55
        return (v, v * 0.97, v * 0.93)

    save_colour(folder, "floor_tiles", colour)
    save_normal(folder, "floor_tiles", lambda x, y: (0.0 if tiles(x, y, 4, 0.02)[0] else 0.8) + base[y][x] * 0.2,
                2.5, lambda x, y: 0.45 + grime[y][x] * 0.5)


def make_ceiling(folder):
    speckle = fractal(41, 2, 64)
    water = fractal(42, 4, 2)

    def colour(x, y):
        grout, _ = tiles(x, y, 2, 0.015)
        v = 0.62 + (speckle[y][x] - 0.5) * 0.18
        w = clamp((water[y][x] - 0.58) * 4)
        r, g, b = v, v * 0.97, v * 0.9
        r, g, b = lerp(r, 0.38, w), lerp(g, 0.3, w), lerp(b, 0.18, w)
        if grout:
            r, g, b = 0.3, 0.3, 0.3
        return (r, g, b)

    save_colour(folder, "ceiling_panels", colour)
    save_normal(folder, "ceiling_panels", lambda x, y: (0.0 if tiles(x, y, 2, 0.015)[0] else 1.0) + speckle[y][x] * 0.3,
                2.0, lambda x, y: 1.0)


def make_wood(folder):
    grain = fractal(51, 4, 4)
    wear = fractal(52, 3, 2)

    def height(x, y):
        u = x / SIZE
        ring = math.sin((u * 28 + grain[y][x] * 6 + math.sin(y / SIZE * math.tau) * 0.6) * math.tau / 2)
        return ring * 0.5 + 0.5

    def colour(x, y):
        h = height(x, y)
        plank = (x // 64) % 2
        v = 0.55 + h * 0.2 - plank * 0.06
        v *= 1 - clamp((wear[y][x] - 0.55) * 2) * 0.4
        seam = x % 64 < 2
        if seam:
            v *= 0.4
        return (v * 0.62, v * 0.4, v * 0.24)

    save_colour(folder, "door_wood", colour)
    save_normal(folder, "door_wood", lambda x, y: height(x, y) * 0.3 - (x % 64 < 2) * 0.5, 3.0,
                lambda x, y: 0.7 + wear[y][x] * 0.3)


def make_metal(folder):
    brushed = fractal(61, 3, 64)
    rust = fractal(62, 5, 4)

    def colour(x, y):
        v = 0.5 + (brushed[y][(x * 7) % SIZE] - 0.5) * 0.12
        r = clamp((rust[y][x] - 0.55) * 3)
        rivet = any((x - cx) ** 2 + (y - cy) ** 2 < 16 for cx, cy in ((16, 16), (240, 16), (16, 240), (240, 240)))
        if rivet:
            v *= 1.15
        c = (v * 0.92, v * 0.94, v * 0.98)
        return (lerp(c[0], 0.36, r), lerp(c[1], 0.17, r), lerp(c[2], 0.07, r))

    def height(x, y):
        rivet = max(0.0, 1 - math.sqrt(min((x - cx) ** 2 + (y - cy) ** 2 for cx, cy in ((16, 16), (240, 16), (16, 240), (240, 240)))) / 5)
        return rivet + brushed[y][(x * 7) % SIZE] * 0.05 + rust[y][x] * 0.15

    save_colour(folder, "metal_plate", colour)
    save_normal(folder, "metal_plate", height, 4.0, lambda x, y: 0.25 + clamp((rust[y][x] - 0.5) * 3) * 0.75)


def make_door_metal(folder):
    scratches = fractal(71, 4, 8)
    dirt = fractal(72, 3, 2)

    def inset(x, y):
        # Two raised panels, as on a service door.
        m = 20
        top = m <= x < SIZE - m and m <= y < SIZE // 2 - m // 2
        bottom = m <= x < SIZE - m and SIZE // 2 + m // 2 <= y < SIZE - m
        return 1.0 if top or bottom else 0.0

    def colour(x, y):
        v = 0.34 + inset(x, y) * 0.04 + (scratches[y][x] - 0.5) * 0.1
        v *= 1 - clamp((dirt[y][x] - 0.5) * 2) * 0.35 * (y / SIZE)
        return (v * 0.8, v * 0.88, v * 0.86)

    save_colour(folder, "door_metal", colour)
    save_normal(folder, "door_metal", lambda x, y: inset(x, y) + scratches[y][x] * 0.05, 3.0,
                lambda x, y: 0.45 + dirt[y][x] * 0.4)


def make_paper(folder):
    fibre = fractal(81, 3, 32)
    stain = fractal(82, 3, 2)

    def colour(x, y):
        v = 0.86 + (fibre[y][x] - 0.5) * 0.08
        s = clamp((stain[y][x] - 0.6) * 3) * 0.25
        line = (y % 22) == 0 and 18 < x < SIZE - 10
        r, g, b = v, v * 0.96, v * 0.84
        if line:
            r, g, b = r * 0.78, g * 0.82, b * 0.95
        return (r - s * 0.3, g - s * 0.4, b - s * 0.6)

    save_colour(folder, "paper", colour)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "assets", "textures")
    os.makedirs(folder, exist_ok=True)
    for make in (make_concrete, make_wall_tiles, make_floor, make_ceiling, make_wood, make_metal,
                 make_door_metal, make_paper):
        make(folder)
    print("textures written to", folder)


if __name__ == "__main__":
    main()
