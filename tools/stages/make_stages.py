#!/usr/bin/env python3
"""Draws the stages that ship with the app and writes their templates.

Background 1 is a small room with fourteen things to find; its levels 1 to 3 are the tutorial's
stages and level 1 is also the stage the puzzle plays when it is entered without one. Everything is
drawn here from plain shapes, so the pictures and the layouts can be made again at any time:

    tools/stages/make_stages.py            # writes resources/Tutorial/
    tools/stages/make_stages.py --check    # fails when resources/Tutorial/ differs from what it would write

Pictures are 100 pixels a world unit, the background centred on the world origin. Templates are object
trees: each level's root carries a LevelLayout, each item a SpriteRenderer, a SpriteMask and a PuzzleItem
whose rectangle, in world units, is its hit area.
"""
import argparse
import json
import math
import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
OUT = ROOT / "resources" / "Tutorial"
PPU = 100


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(c) if len(c) == 4 else list(c) + [255]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.put(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(max(0, int(cy - ry)), min(self.h, int(cy + ry) + 1)):
            for x in range(max(0, int(cx - rx)), min(self.w, int(cx + rx) + 1)):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                    self.put(x, y, c)

    def circle(self, cx, cy, r, c):
        self.ellipse(cx, cy, r, r, c)

    def polygon(self, points, c):
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            for x in range(self.w):
                if inside(points, x + 0.5, y + 0.5):
                    self.put(x, y, c)

    def png(self):
        # Rows top first, as PNG stores them; our y runs down the picture too.
        raw = b"".join(b"\x00" + bytes(v for p in self.px[y * self.w:(y + 1) * self.w] for v in p)
                       for y in range(self.h))
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def inside(points, x, y):
    hit = False
    j = len(points) - 1
    for i in range(len(points)):
        (xi, yi), (xj, yj) = points[i], points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def star(cx, cy, outer, inner, n=5, turn=-math.pi / 2):
    pts = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        a = turn + k * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# Each item: id, name, picture size in pixels, and how it is drawn on a canvas of that size.
def draw_cup(c):
    c.rect(14, 18, 50, 58, (236, 236, 228))
    c.ellipse(54, 36, 10, 12, (236, 236, 228))
    c.ellipse(54, 36, 5, 7, (0, 0, 0, 0))
    c.rect(14, 18, 50, 24, (120, 160, 210))


def draw_key(c):
    c.circle(18, 32, 14, (222, 180, 60))
    c.circle(18, 32, 6, (0, 0, 0, 0))
    c.rect(30, 28, 70, 36, (222, 180, 60))
    c.rect(56, 36, 62, 46, (222, 180, 60))
    c.rect(64, 36, 70, 44, (222, 180, 60))


def draw_star(c):
    c.polygon(star(32, 34, 30, 12), (250, 210, 40))


def draw_moon(c):
    c.circle(32, 32, 28, (240, 230, 150))
    c.circle(44, 24, 24, (0, 0, 0, 0))


def draw_apple(c):
    c.circle(32, 38, 24, (200, 40, 40))
    c.rect(30, 6, 34, 18, (100, 70, 30))
    c.ellipse(42, 12, 8, 4, (60, 150, 60))


def draw_bell(c):
    c.polygon([(32, 6), (50, 22), (54, 50), (10, 50), (14, 22)], (230, 190, 70))
    c.rect(6, 50, 58, 54, (200, 160, 50))
    c.circle(32, 58, 5, (150, 110, 30))


def draw_clock(c):
    c.circle(32, 32, 28, (90, 60, 40))
    c.circle(32, 32, 23, (245, 240, 225))
    c.rect(31, 14, 33, 33, (30, 30, 30))
    c.rect(31, 31, 46, 33, (30, 30, 30))


def draw_leaf(c):
    c.ellipse(32, 32, 14, 28, (70, 160, 70))
    c.rect(31, 8, 33, 60, (40, 100, 40))


def draw_fish(c):
    c.ellipse(30, 32, 22, 13, (80, 150, 220))
    c.polygon([(48, 32), (62, 18), (62, 46)], (80, 150, 220))
    c.circle(18, 28, 3, (20, 20, 20))


def draw_hat(c):
    c.rect(4, 46, 76, 54, (40, 40, 60))
    c.rect(18, 14, 62, 48, (40, 40, 60))
    c.rect(18, 38, 62, 44, (180, 40, 60))


def draw_book(c):
    c.rect(10, 8, 54, 58, (150, 50, 40))
    c.rect(14, 12, 50, 54, (170, 70, 55))
    c.rect(46, 10, 52, 56, (240, 235, 210))


def draw_candle(c):
    c.rect(22, 24, 42, 60, (245, 240, 230))
    c.rect(31, 16, 33, 24, (40, 40, 40))
    c.ellipse(32, 10, 5, 8, (250, 170, 40))


def draw_ring(c):
    c.circle(32, 38, 20, (220, 190, 80))
    c.circle(32, 38, 14, (0, 0, 0, 0))
    c.polygon([(32, 4), (42, 16), (32, 24), (22, 16)], (120, 200, 240))


def draw_feather(c):
    c.polygon([(12, 58), (50, 6), (58, 14), (20, 60)], (230, 230, 240))
    c.rect(14, 56, 20, 62, (160, 160, 170))


ITEMS = [
    (1, "cup", (64, 64), draw_cup),
    (2, "key", (72, 64), draw_key),
    (3, "star", (64, 64), draw_star),
    (4, "moon", (64, 64), draw_moon),
    (5, "apple", (64, 64), draw_apple),
    (6, "bell", (64, 64), draw_bell),
    (7, "clock", (64, 64), draw_clock),
    (8, "leaf", (64, 64), draw_leaf),
    (9, "fish", (64, 64), draw_fish),
    (10, "hat", (80, 64), draw_hat),
    (11, "book", (64, 64), draw_book),
    (12, "candle", (64, 64), draw_candle),
    (13, "ring", (64, 64), draw_ring),
    (14, "feather", (64, 64), draw_feather),
]

BACKGROUND = (1600, 900)

# Where each item of a level sits: its centre in world units. Level 1 holds every item; the tutorial's
# shorter levels hold fewer. Two items overlap on purpose (the book on the hat's brim), so that taps
# there go by the level's order.
LEVELS = {
    1: [(1, -5.5, 1.02), (2, -2.0, -3.0), (3, 4.5, 3.2), (4, 6.3, 2.6), (5, -6.6, -2.1), (6, 0.8, 3.0),
        (7, 2.4, 1.4), (8, -3.6, 3.4), (9, 5.8, -3.1), (10, -0.6, -1.2), (11, -0.2, -0.9), (12, 2.3, -1.18),
        (13, -4.4, -0.4), (14, 7.0, 0.2)],
    2: [(1, -5.0, 1.0), (3, 4.0, 3.0), (5, -6.0, -2.0), (7, 2.0, 1.5), (9, 5.5, -3.0), (12, 0.0, -2.0)],
    3: [(2, -2.5, -2.5), (4, 6.0, 2.0), (6, 0.5, 3.2), (8, -3.0, 3.0), (10, -0.5, -0.5), (11, 3.5, -1.5),
        (13, -5.5, 0.5), (14, 6.5, -1.0)],
}


def draw_background():
    w, h = BACKGROUND
    c = Canvas(w, h)
    wall, floor = (206, 190, 160), (150, 110, 80)
    c.rect(0, 0, w, h * 0.62, wall)
    c.rect(0, h * 0.62, w, h, floor)
    for x in range(0, w, 80):  # floor boards
        c.rect(x, h * 0.62, x + 3, h, (120, 85, 60))
    c.rect(0, h * 0.60, w, h * 0.63, (110, 80, 55))  # skirting
    c.rect(980, 90, 1380, 420, (120, 90, 60))  # window frame
    c.rect(1000, 110, 1360, 400, (170, 210, 240))  # sky
    c.rect(1175, 110, 1185, 400, (120, 90, 60))
    c.rect(1000, 250, 1360, 260, (120, 90, 60))
    c.rect(120, 380, 760, 420, (120, 80, 50))  # shelf
    c.rect(500, 600, 1100, 640, (110, 70, 45))  # table top
    c.rect(530, 640, 560, 860, (90, 60, 40))
    c.rect(1040, 640, 1070, 860, (90, 60, 40))
    c.ellipse(260, 760, 200, 70, (170, 60, 60))  # rug
    return c


def templates():
    bg = {"name": "1",
          "components": [{"type": "SpriteRenderer", "sprite": "bg_1", "sorting_order": -100},
                         {"type": "StageBackground", "camera_position": [0, 0, -10], "near": 0.3, "far": 1000,
                          "fov": 60, "exposure": 1}]}
    out = {"1": bg}
    sizes = {item_id: size for item_id, _, size, _ in ITEMS}
    names = {item_id: name for item_id, name, _, _ in ITEMS}
    for level, placed in LEVELS.items():
        children = []
        for order, (item_id, x, y) in enumerate(placed, start=1):
            w, h = (v / PPU for v in sizes[item_id])
            rect = [round(x - w / 2, 3), round(y - h / 2, 3), w, h]
            children.append({
                "name": names[item_id],
                "position": [x, y, 0],
                "components": [
                    {"type": "SpriteRenderer", "sprite": f"item_{item_id}", "sorting_order": order},
                    {"type": "SpriteMask", "sprite": f"item_{item_id}"},
                    {"type": "PuzzleItem", "item_id": item_id, "rect": rect, "sorting_order": order},
                ],
            })
        name = f"Level1-{level}"
        out[name] = {"name": name, "components": [{"type": "LevelLayout"}], "children": children}
    return out


def files():
    made = {"bg_1.png": draw_background().png()}
    for item_id, _, (w, h), draw in ITEMS:
        canvas = Canvas(w, h)
        draw(canvas)
        made[f"item_{item_id}.png"] = canvas.png()
    for name, tree in templates().items():
        made[f"{name}.json"] = (json.dumps(tree, indent=2) + "\n").encode()
    return made


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    made = files()
    if args.check:
        stale = [n for n, data in made.items() if not (OUT / n).exists() or (OUT / n).read_bytes() != data]
        for n in stale:
            print(f"resources/Tutorial/{n} is not what tools/stages/make_stages.py writes")
        return 1 if stale else 0
    OUT.mkdir(parents=True, exist_ok=True)
    for n, data in made.items():
        (OUT / n).write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
