#!/usr/bin/env python3
"""Makes the models of content/assets/meshes as glTF 2.0 files with their buffer embedded:
a keypad, a card reader, a door leaf, a note sheet, a ceiling lamp and a creature. Each part is a
primitive with its own material (base colour, and an emissive colour for what glows: the keypad's
screen, the reader's light, the lamp's tube, the creature's eyes). Sizes are in metres. Models
face +z in the file, as glTF has it, with +x on the right of someone looking at them; the game
reads them with z turned round, so in the game they face -z, towards a player looking along +z
(as quads and 3D text do), and +x stays that player's right. Each stands on or is centred at its
origin as its maker says. Python's standard library only; re-runnable with
the same output.

    python3 tools/make_meshes.py [OUTPUT_FOLDER]   (default: content/assets/meshes)
"""

import base64
import json
import math
import os
import struct
import sys


class Model:
    def __init__(self):
        self.materials = []
        self.parts = []  # (material index, positions, normals, uvs, indices)

    def material(self, name, colour, emissive=(0, 0, 0), rough=0.8, metal=0.0):
        self.materials.append({
            "name": name,
            "pbrMetallicRoughness": {"baseColorFactor": list(colour) + [1.0],
                                     "metallicFactor": metal, "roughnessFactor": rough},
            "emissiveFactor": list(emissive),
        })
        return len(self.materials) - 1

    def part(self, mat):
        p = (mat, [], [], [], [])
        self.parts.append(p)
        return p

    @staticmethod
    def quad(p, c, u, v, n, uv_size=(1, 1)):
        """A rectangle centred at c spanning +-u and +-v; u x v points along n (outwards), so the
        corners run counter-clockwise seen from outside."""
        _, pos, nrm, uvs, idx = p
        base = len(pos)
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            pos.append([c[i] + su * u[i] + sv * v[i] for i in range(3)])
            nrm.append(list(n))
            uvs.append([(su + 1) * 0.5 * uv_size[0], (1 - sv) * 0.5 * uv_size[1]])
        idx += [base, base + 1, base + 2, base, base + 2, base + 3]

    def box(self, mat, centre, size):
        p = self.part(mat)
        cx, cy, cz = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        faces = [
            ((cx + hx, cy, cz), (0, 0, -hz), (0, hy, 0), (1, 0, 0)),
            ((cx - hx, cy, cz), (0, 0, hz), (0, hy, 0), (-1, 0, 0)),
            ((cx, cy + hy, cz), (hx, 0, 0), (0, 0, -hz), (0, 1, 0)),
            ((cx, cy - hy, cz), (hx, 0, 0), (0, 0, hz), (0, -1, 0)),
            ((cx, cy, cz + hz), (hx, 0, 0), (0, hy, 0), (0, 0, 1)),
            ((cx, cy, cz - hz), (-hx, 0, 0), (0, hy, 0), (0, 0, -1)),
        ]
        for c, u, v, n in faces:
            self.quad(p, c, u, v, n)

    def cylinder(self, mat, base, radius, height, segments=12, axis="y", taper=1.0):
        """A closed cylinder from `base` along +axis; `taper` scales the far end's radius."""
        p = self.part(mat)
        _, pos, nrm, uvs, idx = p

        def place(x, y, z):
            if axis == "y":
                return [base[0] + x, base[1] + y, base[2] + z]
            if axis == "-y":
                return [base[0] + x, base[1] - y, base[2] - z]
            return [base[0] + y, base[1] - x, base[2] + z]  # along +x (a rotation, not a mirror)

        def turn(x, y, z):
            if axis == "y":
                return [x, y, z]
            if axis == "-y":
                return [x, -y, -z]
            return [y, -x, z]

        start = len(pos)
        for s in range(segments + 1):
            a = 2 * math.pi * s / segments
            ca, sa = math.cos(a), math.sin(a)
            for t, r in ((0, radius), (1, radius * taper)):
                pos.append(place(r * ca, t * height, r * sa))
                nrm.append(turn(ca, 0, sa))
                uvs.append([s / segments, 1 - t])
        for s in range(segments):
            a = start + 2 * s
            # Seen from outside, (bottom s, top s, bottom s+1) runs counter-clockwise.
            idx += [a, a + 1, a + 2, a + 2, a + 1, a + 3]
        for t, r, ny in ((0, radius, -1), (1, radius * taper, 1)):
            centre = len(pos)
            pos.append(place(0, t * height, 0))
            nrm.append(turn(0, ny, 0))
            uvs.append([0.5, 0.5])
            for s in range(segments + 1):
                a = 2 * math.pi * s / segments
                pos.append(place(r * math.cos(a), t * height, r * math.sin(a)))
                nrm.append(turn(0, ny, 0))
                uvs.append([0.5 + 0.5 * math.cos(a), 0.5 + 0.5 * math.sin(a)])
            for s in range(segments):
                a, b = centre + 1 + s, centre + 2 + s
                idx += [centre, b, a] if ny > 0 else [centre, a, b]

    def sphere(self, mat, centre, radii, rings=8, segments=12):
        p = self.part(mat)
        _, pos, nrm, uvs, idx = p
        start = len(pos)
        for r in range(rings + 1):
            phi = math.pi * r / rings
            for s in range(segments + 1):
                th = 2 * math.pi * s / segments
                n = [math.sin(phi) * math.cos(th), math.cos(phi), math.sin(phi) * math.sin(th)]
                pos.append([centre[i] + radii[i] * n[i] for i in range(3)])
                ln = math.sqrt(sum((n[i] / radii[i]) ** 2 for i in range(3))) or 1
                nrm.append([n[i] / radii[i] / ln for i in range(3)])
                uvs.append([s / segments, r / rings])
        row = segments + 1
        for r in range(rings):
            for s in range(segments):
                a = start + r * row + s
                idx += [a, a + row, a + 1, a + 1, a + row, a + row + 1]

    def write(self, path, name):
        blob = bytearray()
        views, accessors, primitives = [], [], []

        def add(data, fmt, count, kind, target, comp, minmax=None):
            while len(blob) % 4:
                blob.append(0)
            offset = len(blob)
            blob.extend(struct.pack("<" + fmt * count, *data))
            views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob) - offset,
                          "target": target})
            acc = {"bufferView": len(views) - 1, "componentType": comp, "count": count // {"SCALAR": 1, "VEC2": 2, "VEC3": 3}[kind],
                   "type": kind}
            if minmax:
                acc["min"], acc["max"] = minmax
            accessors.append(acc)
            return len(accessors) - 1

        for mat, pos, nrm, uvs, idx in self.parts:
            flat = [round(c, 5) for v in pos for c in v]
            lo = [min(v[i] for v in pos) for i in range(3)]
            hi = [max(v[i] for v in pos) for i in range(3)]
            a_pos = add(flat, "f", len(flat), "VEC3", 34962, 5126, ([round(x, 5) for x in lo], [round(x, 5) for x in hi]))
            n_flat = [round(c, 5) for v in nrm for c in v]
            a_nrm = add(n_flat, "f", len(n_flat), "VEC3", 34962, 5126)
            uv_flat = [round(c, 5) for v in uvs for c in v]
            a_uv = add(uv_flat, "f", len(uv_flat), "VEC2", 34962, 5126)
            a_idx = add(idx, "H", len(idx), "SCALAR", 34963, 5123)
            primitives.append({"attributes": {"POSITION": a_pos, "NORMAL": a_nrm, "TEXCOORD_0": a_uv},
                               "indices": a_idx, "material": mat})
        doc = {
            "asset": {"version": "2.0", "generator": "hollowgate tools/make_meshes.py"},
            "scene": 0,
            "scenes": [{"nodes": [0]}],
            "nodes": [{"name": name, "mesh": 0}],
            "meshes": [{"name": name, "primitives": primitives}],
            "materials": self.materials,
            "buffers": [{"byteLength": len(blob),
                         "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
            "bufferViews": views,
            "accessors": accessors,
        }
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


def keypad():
    """A wall keypad 16 x 24 cm, 4 cm deep, centred on its origin: 3 x 4 keys and a lit screen."""
    m = Model()
    body = m.material("body", (0.06, 0.065, 0.07), rough=0.5, metal=0.6)
    key = m.material("key", (0.35, 0.36, 0.34), rough=0.6)
    enter = m.material("key_enter", (0.05, 0.3, 0.08), rough=0.6)
    clear = m.material("key_clear", (0.4, 0.05, 0.03), rough=0.6)
    screen = m.material("screen", (0.02, 0.05, 0.02), emissive=(0.1, 0.8, 0.25))
    m.box(body, (0, 0, 0), (0.16, 0.24, 0.04))
    m.box(body, (0, 0, -0.025), (0.18, 0.26, 0.01))  # the plate behind, against the wall
    m.box(screen, (0, 0.085, 0.0205), (0.12, 0.035, 0.002))
    for row in range(4):
        for col in range(3):
            x = (col - 1) * 0.045
            y = 0.035 - row * 0.042
            mat = key
            if row == 3 and col == 0:
                mat = clear
            if row == 3 and col == 2:
                mat = enter
            m.box(mat, (x, y, 0.024), (0.034, 0.032, 0.01))
    return m


def card_reader():
    """A card reader 9 x 14 cm, 3.5 cm deep, centred on its origin: a slot and a status light."""
    m = Model()
    body = m.material("body", (0.1, 0.1, 0.11), rough=0.45, metal=0.5)
    slot = m.material("slot", (0.005, 0.005, 0.005), rough=1)
    stripe = m.material("stripe", (0.6, 0.45, 0.05), rough=0.6)
    light = m.material("light", (0.05, 0.01, 0.01), emissive=(1.0, 0.08, 0.04))
    m.box(body, (0, 0, 0), (0.09, 0.14, 0.035))
    m.box(body, (0, 0.025, 0.022), (0.075, 0.02, 0.01))  # the slot's lips
    m.box(slot, (0, 0.025, 0.0272), (0.065, 0.006, 0.001))
    m.box(stripe, (0, -0.03, 0.0178), (0.07, 0.01, 0.001))
    m.box(light, (0, -0.052, 0.019), (0.012, 0.012, 0.004))
    return m


def door():
    """A door leaf 1 x 2 m, 5 cm thick, centred on its origin: two panels each side and a handle
    on both faces near +x (the right of a player facing the door)."""
    m = Model()
    leaf = m.material("leaf", (0.16, 0.09, 0.05), rough=0.75)
    panel = m.material("panel", (0.13, 0.075, 0.04), rough=0.8)
    metal = m.material("handle", (0.5, 0.48, 0.42), rough=0.3, metal=1)
    m.box(leaf, (0, 0, 0), (1.0, 2.0, 0.05))
    for z in (-0.028, 0.028):
        m.box(panel, (0, 0.45, z), (0.7, 0.75, 0.008))
        m.box(panel, (0, -0.5, z), (0.7, 0.75, 0.008))
    m.box(metal, (0.38, 0.0, -0.06), (0.14, 0.025, 0.025))
    m.box(metal, (0.43, 0.0, -0.04), (0.025, 0.025, 0.04))
    m.box(metal, (0.38, 0.0, 0.06), (0.14, 0.025, 0.025))
    m.box(metal, (0.43, 0.0, 0.04), (0.025, 0.025, 0.04))
    m.box(metal, (0.4, -0.12, 0.027), (0.03, 0.05, 0.006))  # the keyhole plate
    return m


def note():
    """A sheet of paper 21 x 29.7 cm lying flat, face up, its middle on the origin, gently curled."""
    m = Model()
    paper = m.material("paper", (0.75, 0.7, 0.55), rough=0.95)
    p = m.part(paper)
    _, pos, nrm, uvs, idx = p
    cols, rows = 6, 8
    w, d = 0.21, 0.297
    for r in range(rows + 1):
        for c in range(cols + 1):
            u, v = c / cols, r / rows
            x, z = (u - 0.5) * w, (v - 0.5) * d  # the top line away from the reader
            y = 0.002 + 0.006 * (2 * u - 1) ** 2 + 0.004 * (2 * v - 1) ** 4
            pos.append([x, y, z])
            nrm.append([0, 1, 0])
            uvs.append([u, v])
    row = cols + 1
    for r in range(rows):
        for c in range(cols):
            a = r * row + c
            idx += [a, a + row, a + 1, a + 1, a + row, a + row + 1]
    return m


def ceiling_lamp():
    """A ceiling strip lamp 60 cm long: a housing hung on its origin (the ceiling) and a glowing
    tube under it."""
    m = Model()
    housing = m.material("housing", (0.2, 0.2, 0.19), rough=0.5, metal=0.7)
    tube = m.material("tube", (0.9, 0.85, 0.7), emissive=(1.0, 0.9, 0.7))
    m.box(housing, (0, -0.04, 0), (0.6, 0.06, 0.16))
    m.box(housing, (0, -0.005, 0), (0.12, 0.01, 0.08))
    m.cylinder(tube, (-0.27, -0.09, 0), 0.022, 0.54, 10, axis="x")
    return m


def creature():
    """A gaunt figure 1.9 m tall standing on its origin, long arms hanging, glowing eyes."""
    m = Model()
    skin = m.material("skin", (0.16, 0.15, 0.13), rough=0.9)
    dark = m.material("rags", (0.04, 0.035, 0.03), rough=1)
    eyes = m.material("eyes", (0.3, 0.2, 0.05), emissive=(1.0, 0.55, 0.1))
    for side in (-1, 1):
        m.cylinder(skin, (side * 0.11, 0.0, 0.0), 0.06, 0.9, 8, taper=1.3)  # legs
        m.cylinder(skin, (side * 0.3, 1.5, -0.02), 0.045, 0.95, 8, axis="-y", taper=0.7)  # arms
        m.sphere(skin, (side * 0.3, 0.5, 0.02), (0.05, 0.09, 0.04), 5, 8)  # hands, hanging low
        m.sphere(eyes, (side * 0.045, 1.7, 0.1), (0.018, 0.012, 0.01), 4, 6)
    m.box(dark, (0, 0.95, -0.02), (0.42, 0.25, 0.22))  # hips in rags
    m.sphere(skin, (0, 1.3, -0.05), (0.24, 0.3, 0.16), 8, 12)  # chest, hunched back
    m.cylinder(skin, (0, 1.5, -0.02), 0.05, 0.12, 8)  # neck
    m.sphere(skin, (0, 1.7, 0.03), (0.1, 0.13, 0.11), 8, 12)  # head
    return m


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "assets", "meshes")
    os.makedirs(folder, exist_ok=True)
    for name, make in (("keypad", keypad), ("card_reader", card_reader), ("door", door),
                       ("note", note), ("ceiling_lamp", ceiling_lamp), ("creature", creature)):
        make().write(os.path.join(folder, name + ".gltf"), name)
    print("models written to", folder)


if __name__ == "__main__":
    main()
