"""Tile sets for the level compiler: one strip of 32x32 tiles per mood plus a manifest.

Every mood has the same layout (same cell numbers and names), only the
materials differ, so a level source can switch mood without renumbering.
Magenta (255, 0, 255) is the key colour of the strips.
"""

import functools
import math

import numpy as np

from items import WATER_BODY, WATER_TOP
from pix import OUTLINE, Canvas, hash01, luminance, mix, ramp, strip
from variants import KEEP, grade, mood_of

T = 32
COLS = 16

# top: the surface material (dark..light); fill: the body (dark..light);
# style: how the surface is drawn
MATERIALS = {
    "meadow": {"top": ramp("green"), "fill": [(84, 52, 34), (112, 72, 44), (136, 92, 56), (164, 116, 72)], "style": "grass",
               "wall": ramp("grey"), "deco": ramp("green"), "flower": ramp("yellow")[2]},
    "forest": {"top": [(30, 76, 40), (46, 104, 50), (70, 132, 60), (110, 168, 80)], "fill": [(52, 36, 30), (70, 50, 40), (90, 66, 50), (112, 84, 62)],
               "style": "grass", "wall": ramp("wood"), "deco": [(30, 76, 40), (46, 104, 50), (70, 132, 60), (110, 168, 80)], "flower": ramp("red")[2]},
    "caves": {"top": [(110, 100, 136), (140, 130, 166), (170, 162, 194), (204, 198, 224)], "fill": [(84, 74, 104), (104, 94, 128), (126, 116, 150), (150, 140, 172)],
              "style": "rock", "wall": [(50, 44, 64), (74, 66, 92), (100, 92, 120), (130, 122, 150)], "deco": ramp("teal"), "flower": ramp("teal")[3]},
    "lake": {"top": [(150, 124, 74), (180, 154, 100), (206, 182, 128), (232, 214, 164)], "fill": [(84, 66, 48), (104, 82, 60), (126, 102, 76), (150, 124, 94)],
             "style": "sand", "wall": ramp("grey"), "deco": ramp("green"), "flower": (255, 255, 255)},
    "night": {"top": [(40, 100, 100), (56, 130, 124), (80, 160, 146), (130, 200, 170)], "fill": [(70, 72, 110), (90, 92, 134), (112, 114, 158), (136, 138, 180)],
              "style": "grass", "wall": [(40, 44, 70), (60, 64, 96), (84, 88, 124), (110, 116, 150)], "deco": [(24, 60, 70), (34, 84, 90), (48, 110, 110), (80, 140, 130)], "flower": (230, 255, 140)},
    "snow": {"top": [(190, 206, 230), (220, 230, 244), (240, 246, 252), (255, 255, 255)], "fill": [(60, 78, 110), (76, 96, 130), (96, 118, 152), (120, 144, 176)],
             "style": "snow", "wall": ramp("ice"), "deco": ramp("teal"), "flower": (255, 255, 255)},
    "volcano": {"top": [(110, 90, 86), (138, 114, 106), (166, 140, 128), (196, 172, 156)], "fill": [(92, 76, 76), (116, 96, 94), (140, 118, 112), (166, 142, 132)],
                "style": "basalt", "wall": [(40, 30, 34), (62, 46, 50), (86, 64, 66), (110, 84, 84)], "deco": ramp("orange"), "flower": ramp("lava")[3]},
    "sky": {"top": ramp("cloud"), "fill": [(96, 100, 146), (116, 120, 168), (140, 144, 190), (168, 172, 214)], "style": "cloud",
            "wall": [(190, 170, 120), (220, 200, 150), (240, 226, 180), (255, 246, 210)], "deco": ramp("cloud"), "flower": ramp("yellow")[3]},
}


# Per mood: the deadly pool that stands where a volcano has lava, and what crates and signs are
# made of (crate style: boards, block or ice).
HAZARDS = {
    "meadow": [(40, 90, 20), (90, 160, 30), (160, 210, 50), (230, 250, 140)],
    "forest": [(60, 20, 70), (110, 40, 120), (170, 80, 170), (230, 160, 230)],
    "caves": [(10, 60, 80), (20, 120, 140), (60, 200, 200), (180, 250, 240)],
    "lake": [(20, 18, 24), (40, 36, 44), (74, 66, 80), (130, 122, 140)],
    "night": [(30, 20, 80), (60, 40, 150), (110, 90, 220), (190, 170, 255)],
    "snow": [(30, 80, 140), (60, 140, 200), (140, 200, 240), (230, 250, 255)],
    "volcano": ramp("lava"),
    "sky": [(50, 50, 80), (90, 90, 130), (160, 160, 200), (255, 250, 160)],
}
CRATES = {
    "meadow": (ramp("wood"), "boards"),
    "forest": ([(54, 40, 24), (86, 64, 34), (120, 92, 50), (90, 140, 60)], "boards"),
    "caves": (ramp("grey"), "block"),
    "lake": ([(110, 96, 80), (156, 140, 116), (196, 182, 156), (230, 220, 196)], "boards"),
    "night": ([(34, 36, 60), (60, 62, 96), (90, 94, 134), (140, 146, 190)], "boards"),
    "snow": (ramp("ice"), "ice"),
    "volcano": ([(40, 30, 34), (70, 52, 54), (104, 80, 76), (255, 140, 20)], "block"),
    "sky": (ramp("gold"), "block"),
}


def _tex(x, y, salt):
    return hash01(x % T, y % T, salt)


def _fill(c, M, x0=0, y0=0, x1=T - 1, y1=T - 1, v=0):
    """The body texture: base colour with specks and pebbles that tile seamlessly; variant v
    scatters them differently, so large areas do not repeat every tile."""
    f = M["fill"]
    c.rect(x0, y0, x1, y1, f[1])
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            h = _tex(x, y, 5 + v * 7)
            if h < 0.06:
                c.px(x, y, f[0])
            elif h > 0.95:
                c.px(x, y, f[2])
    for k in range(3 + v % 2):
        px = int(hash01(k, 11 + v * 3) * 26) + 3
        py = int(hash01(k, 12 + v * 3) * 26) + 3
        if x0 <= px - 2 and px + 2 <= x1 and y0 <= py - 1 and py + 2 <= y1:
            c.rect(px - 2, py - 1, px + 2, py + 1, f[2])
            c.rect(px - 1, py - 1, px + 1, py - 1, f[3])
            c.rect(px - 2, py + 2, px + 2, py + 2, f[0])


def _surface(c, M, x0, x1, y=0, v=0):
    """The top layer of ground from x0 to x1 (grass, rock, sand, snow, basalt or cloud)."""
    t = M["top"]
    st = M["style"]
    for x in range(x0, x1 + 1):
        # variants keep the ends (x 0 and 31) as they are, so neighbours join
        wob = int(round(1.5 * math.sin(x * math.pi / (T - 1)) * (1 if v == 1 else -1))) if v else 0
        depth = 6 + int(2 * math.sin(x * 0.7) + 1.5 * math.sin(x * 1.9 + 1)) + wob
        if st in ("sand", "rock", "basalt"):
            depth = 5 + int(1.2 * math.sin(x * 0.5))
        if st == "cloud":
            depth = 8 + int(2 * math.sin(x * 0.4))
        c.rect(x, y, x, y + depth, t[1])
        c.rect(x, y + depth - 1, x, y + depth, t[0])
        c.px(x, y, t[3])
        c.px(x, y + 1, t[2])
        if st == "grass" and x % 4 == 1:
            c.px(x, y + depth + 1, t[0])
        if st == "snow" and x % 7 == 3:
            c.rect(x, y + depth, x, y + depth + 3, t[2])
        if st == "basalt" and x % 9 == 4:
            c.rect(x, y + 3, x, y + 9, ramp("lava")[2])


def ground(sides, M, v=0):
    """A ground tile with exposed sides among 'tlrb' outlined and edged (v: the fill's variant)."""
    c = Canvas(T, T)
    _fill(c, M, v=v)
    f = M["fill"]
    if "l" in sides:
        c.rect(0, 0, 2, T - 1, f[2])
        c.rect(0, 0, 0, T - 1, OUTLINE)
    if "r" in sides:
        c.rect(T - 3, 0, T - 1, T - 1, f[0])
        c.rect(T - 1, 0, T - 1, T - 1, OUTLINE)
    if "b" in sides:
        c.rect(0, T - 4, T - 1, T - 1, f[0])
        c.rect(0, T - 1, T - 1, T - 1, OUTLINE)
    if "t" in sides:
        _surface(c, M, 0, T - 1, v=v)
        c.rect(0, 0, T - 1, 0, OUTLINE)
        c.rect(0, 1, T - 1, 1, M["top"][3])
    # round the outer corners
    for corner, (cx, cy, dx, dy) in {"tl": (0, 0, 1, 1), "tr": (T - 1, 0, -1, 1), "bl": (0, T - 1, 1, -1), "br": (T - 1, T - 1, -1, -1)}.items():
        if corner[0] in sides and corner[1] in sides:
            for (ax, ay) in ((0, 0), (1, 0), (0, 1), (2, 0), (0, 2)):
                c.a[cy + ay * dy, cx + ax * dx] = 0
            for (ax, ay) in ((1, 1), (3, 0), (0, 3), (2, 1), (1, 2)):
                c.px(cx + ax * dx, cy + ay * dy, OUTLINE)
    return c


def inner(corner, M):
    """Filled ground whose one corner meets open air diagonally (a concave corner)."""
    c = Canvas(T, T)
    _fill(c, M)
    t = M["top"]
    if corner in ("tl", "tr"):
        x0 = 0 if corner == "tl" else T - 4
        c.rect(x0, 0, x0 + 3, 5, t[1])
        c.rect(x0, 0, x0 + 3, 0, t[3])
    else:
        x0 = 0 if corner == "bl" else T - 4
        c.rect(x0, T - 4, x0 + 3, T - 1, M["fill"][0])
    return c


def platform(part, M, v=0):
    """A half block: only the top half is solid (a ledge to stand on)."""
    c = Canvas(T, T)
    x0 = 2 if part in ("l", "s") else 0
    x1 = T - 3 if part in ("r", "s") else T - 1
    _fill(c, M, x0, 0, x1, 13, v=v)
    c.rect(x0, 12, x1, 14, M["fill"][0])
    _surface(c, M, x0, x1, v=v)
    layer = Canvas(T, T)
    layer.over(c)
    layer.a[15:, :] = 0
    if part in ("l", "s"):
        layer.a[0:2, 0:4] = 0
        layer.a[13:15, 0:3] = 0
    if part in ("r", "s"):
        layer.a[0:2, T - 4 :] = 0
        layer.a[13:15, T - 3 :] = 0
    out = Canvas(T, T)
    out.over(layer)
    out.outline()
    # hanging roots or icicles under the ledge
    for x in range(x0 + 3 + v * 2, x1 - 2, 6):
        out.rect(x, 16, x, 16 + (x * 7 + v) % 5, M["top"][0] if M["style"] in ("snow", "cloud") else M["fill"][0])
    return out


def slab(M):
    """A half block lying on the floor: only the bottom half is solid."""
    c = Canvas(T, T)
    _fill(c, M, 0, 16, T - 1, T - 1)
    _surface(c, M, 0, T - 1, 16)
    c.rect(0, 16, T - 1, 16, OUTLINE)
    c.rect(0, T - 1, T - 1, T - 1, OUTLINE)
    c.rect(0, 16, 0, T - 1, OUTLINE)
    c.rect(T - 1, 16, T - 1, T - 1, OUTLINE)
    return c


def wall(M, top=False, v=0):
    """A solid block of masonry (stone, logs, ice or marble by mood)."""
    c = Canvas(T, T)
    w = M["wall"]
    c.rect(0, 0, T - 1, T - 1, w[0])
    for row in range(4):
        y = row * 8
        off = (0 if row % 2 == 0 else 8) + (4 * v if row in (1, 2) else 0)
        for bx in range(-8, T, 16):
            x = bx + off
            c.rect(max(0, x + 1), y + 1, min(T - 1, x + 15), y + 7, w[2])
            c.rect(max(0, x + 1), y + 1, min(T - 1, x + 15), y + 1, w[3])
            c.rect(max(0, x + 1), y + 7, min(T - 1, x + 15), y + 7, w[1])
    if v:
        # a cracked brick
        c.line(18, 9, 22, 15, w[0])
        c.line(22, 15, 20, 17, w[0])
    if top:
        c.rect(0, 0, T - 1, 4, w[3])
        c.rect(0, 4, T - 1, 5, w[1])
        c.rect(0, 0, T - 1, 0, OUTLINE)
    return c


def backwall(M, top=False):
    """Masonry far behind the path (ruins, cave walls): dim, flat and unoutlined, so it reads as
    background and never as a block to stand on; the top row is broken off."""
    c = wall(M).darken(0.55, (16, 12, 24))
    if top:
        for x in range(T):
            h = 4 + int(4 * hash01(x // 4, 41)) + (x % 4 == 0)
            c.a[:h, x] = 0
    return c


def crate(M):
    """A crate (solid), of the mood's material: boards, a carved block or ice."""
    c = Canvas(T, T)
    wd, style = CRATES[M["name"]]
    c.rect(0, 0, T - 1, T - 1, wd[2])
    c.rect(2, 2, T - 3, T - 3, wd[1])
    if style == "boards":
        c.line(3, 3, T - 4, T - 4, wd[2], 3)
        for y in (10, 20):
            c.rect(2, y, T - 3, y, wd[0])
    elif style == "block":
        c.rect(6, 6, T - 7, T - 7, wd[2])
        c.rect(9, 9, T - 10, T - 10, wd[3])
        c.rect(11, 11, T - 12, T - 12, wd[1])
    else:
        c.line(5, 22, 14, 6, wd[3], 2)
        c.line(12, 26, 20, 12, wd[3], 1)
    c.rect(0, 0, T - 1, 0, wd[3])
    c.rect(0, 0, 0, T - 1, wd[3])
    c.rect(0, T - 1, T - 1, T - 1, OUTLINE)
    c.rect(T - 1, 0, T - 1, T - 1, OUTLINE)
    for (x, y) in ((3, 3), (T - 4, 3), (3, T - 4), (T - 4, T - 4)):
        c.px(x, y, ramp("steel")[3])
    return c


def water_tile(f, top=False):
    """Deep water, frame f of 4: slow ripples of light; the top tile is lit near the surface."""
    c = Canvas(T, T)
    c.rect(0, 0, T - 1, T - 1, WATER_BODY)
    if top:
        c.rect(0, 0, T - 1, 5, mix(WATER_BODY, WATER_TOP[0], 0.6))
        c.rect(0, 6, T - 1, 9, mix(WATER_BODY, WATER_TOP[0], 0.3))
        for x in range(T):
            if (x + f * 3) % 11 < 4:
                c.px(x, 1 + (x // 11 + f) % 3, WATER_TOP[1] if len(WATER_TOP) > 1 else WATER_TOP[0])
    for k in range(4):
        y = (k * 8 + f * 2) % T
        x = int(hash01(k, 3) * 20) + (f * 3 + k * 5) % 8
        c.rect(x, y, min(T - 1, x + 5), y, WATER_TOP[0])
        c.rect(x + 1, y + 1, min(T - 1, x + 3), y + 1, mix(WATER_BODY, WATER_TOP[0], 0.5))
    return c


def thorns(f, M):
    """A bed of thorns on the floor, frame f of 2: tall pale spikes with red tips on a dark
    bramble, which read as danger in every mood."""
    c = Canvas(T, T)
    st = [(50, 20, 26), (90, 36, 40), (140, 60, 56)]
    spike = [(150, 140, 130), (220, 212, 196), (250, 246, 236)]

    def draw(l):
        l.rect(0, T - 8, T - 1, T - 1, st[0])
        for x in range(0, T, 4):
            l.rect(x, T - 9 - (x // 4) % 2, x + 2, T - 8, st[1])
        for k, (x, h) in enumerate(((3, 16), (9, 22), (15, 14), (21, 24), (27, 17))):
            lean = f * (1 if k % 2 else -1)
            tip = (x + lean, T - 8 - h)
            l.poly([(x - 3, T - 7), (x + 3, T - 7), tip], spike[1])
            l.line(x - 2, T - 8, tip[0], tip[1] + 1, spike[2])
            l.line(x + 2, T - 8, tip[0] + 1, tip[1] + 2, spike[0])
            l.rect(tip[0], tip[1], tip[0], tip[1] + 2, ramp("red")[2])

    c.part(draw)
    return c


def lava(f, top, M):
    """The mood's deadly pool (lava, acid, poison, ice-cold water, tar, storm), frame f of 4;
    the top tile has a bubbling surface."""
    c = Canvas(T, T)
    L = HAZARDS[M["name"]]
    y0 = 8 if top else 0
    c.rect(0, y0, T - 1, T - 1, L[1])
    for k in range(5):
        x = int(hash01(k, 21) * 28)
        y = (int(hash01(k, 22) * 28) - f * 3) % T
        if y >= y0 + 2:
            c.rect(x, y, min(T - 1, x + 3), y, L[2])
    if top:
        for x in range(T):
            h = y0 + int(round(1.5 * math.sin(2 * math.pi * (x / T) * 2 + f * math.pi / 2)))
            c.rect(x, h, x, h + 1, L[3])
            c.rect(x, h + 2, x, h + 3, L[2])
        bx = (f * 9 + 5) % (T - 6)
        c.ellipse(bx + 3, y0 - 1 - (f % 2), 2.5, 2.5, L[3])
    return c


def deco(kind, M):
    """Decoration (not solid): tufts, flowers, leaves, bushes, pillars, stones, a sign."""
    c = Canvas(T, T)
    g = M["deco"]

    def tuft(l, offs):
        for k, (x, h) in enumerate(offs):
            l.line(x, T - 1, x + (k % 3 - 1) * 2, T - 1 - h, g[1 + k % 2], 2)

    def draw(l):
        if kind == "tuft":
            tuft(l, [(6, 10), (10, 14), (14, 9), (20, 12), (24, 8)])
        elif kind == "tuft_2":
            tuft(l, [(4, 7), (9, 12), (16, 16), (22, 11), (27, 7)])
        elif kind == "flowers":
            tuft(l, [(8, 8), (16, 10), (24, 8)])
            for x, h in ((8, 11), (16, 14), (24, 11)):
                l.ellipse(x, T - h, 2.5, 2.5, M["flower"])
                l.px(x, T - h, (255, 250, 200))
        elif kind == "bush":
            l.ball(10, 24, 9, 8, g)
            l.ball(22, 23, 9, 9, g)
            l.ball(16, 18, 8, 7, g)
        elif kind.startswith("pillar"):
            w = M["wall"]
            l.rect(9, 0, 22, T - 1, w[2])
            l.rect(9, 0, 11, T - 1, w[3])
            l.rect(20, 0, 22, T - 1, w[1])
            for x in (14, 17):
                l.rect(x, 0, x, T - 1, w[1])
            if kind == "pillar_top":
                l.rect(5, 0, 26, 6, w[2])
                l.rect(5, 0, 26, 1, w[3])
                l.rect(7, 7, 24, 9, w[1])
            if kind == "pillar_base":
                l.rect(5, T - 7, 26, T - 1, w[2])
                l.rect(5, T - 7, 26, T - 6, w[3])
                l.rect(7, T - 10, 24, T - 8, w[1])
        elif kind == "stone":
            l.ball(16, 25, 12, 7, M["wall"])
            l.ball(9, 27, 6, 4, M["wall"])
        elif kind == "sign":
            wd = CRATES[M["name"]][0]
            l.rect(14, 14, 17, T - 1, wd[1])
            l.poly([(4, 8), (22, 8), (28, 13), (22, 18), (4, 18)], wd[2])
            l.rect(7, 12, 19, 13, wd[0])

    c.part(draw)
    return c


BARK = ramp("brown")


def bark(M):
    """The wall of a great tree's trunk (solid): upright bark ridges with dark furrows and a knot,
    wood in every mood, so a tree reads as a tree and not as masonry."""
    c = Canvas(T, T)
    b = BARK
    c.rect(0, 0, T - 1, T - 1, b[1])
    for k, x in enumerate((2, 10, 17, 25)):
        w = 5 + (k % 2)
        c.rect(x, 0, x + w - 1, T - 1, b[2])
        c.rect(x, 0, x, T - 1, b[3])
        c.rect(x + w, 0, x + w, T - 1, b[0])
    for x, y in ((6, 7), (21, 19), (13, 27)):
        c.rect(x, y, x + 1, y + 3, b[0])
    c.ellipse(21, 9, 3.5, 2.5, b[0])
    c.ellipse(21, 9, 1.5, 1, b[1])
    return c


def heartwood(M):
    """The inside of a hollow trunk, far behind the kiwi (not solid): dim wood with growth rings
    and grain, unoutlined, so it reads as the tree's back wall and never as a block."""
    c = Canvas(T, T)
    b = [mix(col, (16, 12, 24), 0.45) for col in ramp("wood")]
    c.rect(0, 0, T - 1, T - 1, b[1])
    for k, x in enumerate((1, 6, 12, 17, 23, 28)):
        c.rect(x, 0, x, T - 1, b[0])
        c.rect(x + 1, 0, x + 1, T - 1, b[2] if k % 2 else b[1])
    c.ellipse(9, 20, 2.5, 4, b[0])
    c.ellipse(25, 7, 2, 3, b[0])
    return c


def rockface(M):
    """Bare rock far behind the path (not solid): the mood's earth, dim and unoutlined, for the
    walls of caves and air pockets where no sky may show."""
    c = Canvas(T, T)
    _fill(c, M, v=1)
    return c.darken(0.55, (16, 12, 24))


def curtain_top(M):
    """The crenellated top of a wall far behind the path (not solid): the back wall's masonry
    with merlons, for the curtain wall of a keep."""
    c = backwall(M)
    for x0, x1 in ((0, 5), (13, 21), (29, 31)):
        c.a[:7, x0:x1 + 1] = 0
    return c


def battlement(M):
    """A wall block crowned by merlons (solid): the top of a keep or a tower."""
    c = wall(M, True)
    c.a[:7, 6:13] = 0
    c.a[:7, 22:29] = 0
    layer = Canvas(T, T)
    layer.over(c)
    layer.outline()
    out = Canvas(T, T)
    out.over(layer)
    out.over(c)
    return out


def cornice(M):
    """The beam over a row of columns (solid on its upper half, like a ledge): a moulded band of
    the mood's masonry."""
    c = Canvas(T, T)
    w = M["wall"]

    def draw(l):
        l.rect(0, 0, T - 1, 15, w[2])
        l.rect(0, 0, T - 1, 2, w[3])
        l.rect(0, 6, T - 1, 7, w[1])
        l.rect(0, 13, T - 1, 15, w[1])
        for x in (4, 12, 20, 28):
            l.rect(x, 9, x + 3, 11, w[1])

    c.part(draw)
    return c


def gable(part, M):
    """The triangular front of a temple roof (not solid): left slope, middle or right slope, in
    the mood's masonry with a cornice along the slope."""
    c = Canvas(T, T)
    w = M["wall"]

    def draw(l):
        if part == "m":
            l.rect(0, 0, T - 1, T - 1, w[2])
            for y in (10, 21):
                l.rect(0, y, T - 1, y, w[1])
        elif part == "l":
            l.poly([(0, T), (T, 0), (T, T)], w[2])
            l.line(0, T - 1, T - 1, 0, w[3], 4)
        else:
            l.poly([(0, 0), (T, T), (0, T)], w[2])
            l.line(0, 0, T - 1, T - 1, w[3], 4)

    c.part(draw)
    return c


# Where the clumps of a canopy's leaves lie in a cell (x, y, radius); the pattern repeats every
# cell, so a block of leaf cells reads as one crown.
LEAF_CLUMPS = ((4, 4, 6), (15, 2, 6), (26, 5, 6), (9, 13, 6), (21, 12, 6), (31, 15, 5), (3, 22, 6),
               (15, 22, 6), (26, 23, 6), (9, 30, 6), (21, 31, 5), (31, 29, 5))


def leaves(sides, M):
    """Foliage of a tree's crown (front layer, no collision): round clumps of leaves filling the
    cell, so that leaf cells join into one mass. Open sides (among 'tlrb') end in a lumpy edge of
    clumps, never a straight one, so a crown never reads as a ledge; an open bottom hangs down to
    the cell's bottom row in the middle, where a trunk below meets it."""
    c = Canvas(T, T)
    g = M["deco"]

    def edge(u, big):
        # depth of the cut at position u along an open side: two round lumps per cell
        lump = (u % 16) - 8 + 0.5
        return (7 if big else 5) - math.sqrt(max(0.0, 64 - lump * lump)) * (0.8 if big else 0.6)

    def draw(l):
        l.rect(0, 0, T - 1, T - 1, g[0])
        for dx in (-T, 0, T):
            for dy in (-T, 0, T):
                for x, y, r in LEAF_CLUMPS:
                    l.ball(x + dx, y + dy, r, r - 1, g)
        keep = np.ones((T, T), bool)
        yy, xx = np.mgrid[0:T, 0:T]
        for x in range(T):
            for y in range(T):
                if "t" in sides and y < edge(x, True):
                    keep[y, x] = False
                if "b" in sides and T - 1 - y < edge(x, False):
                    keep[y, x] = False
                if "l" in sides and x < edge(y, True):
                    keep[y, x] = False
                if "r" in sides and T - 1 - x < edge(y, True):
                    keep[y, x] = False
        for corner, (cx, cy) in {"tl": (10, 10), "tr": (21, 10), "bl": (10, 21), "br": (21, 21)}.items():
            if corner[0] in sides and corner[1] in sides:
                inside = ((xx < cx) if corner[1] == "l" else (xx > cx)) & ((yy < cy) if corner[0] == "t" else (yy > cy))
                keep &= ~(inside & ((xx - cx) ** 2 + (yy - cy) ** 2 > 10 * 10))
        l.a[~keep] = 0

    c.part(draw)
    return c


def trunk(part, M):
    """The trunk of a tree standing under a crown of leaves (not solid): bark on a shaft, a root
    flare at its foot, and at its top two limbs that spread into the crown above."""
    c = Canvas(T, T)
    b = BARK

    def draw(l):
        if part == "top":
            l.poly([(11, T), (20, T), (27, 0), (19, 0), (16, 8), (12, 0), (4, 0)], b[1])
            l.line(12, T - 1, 6, 1, b[2], 2)
            l.line(19, T - 1, 24, 1, b[0], 1)
        else:
            l.rect(11, 0, 20, T - 1, b[1])
            l.rect(12, 0, 13, T - 1, b[2])
            l.rect(19, 0, 20, T - 1, b[0])
            for y in (5, 17, 27):
                l.rect(15 + y % 3, y, 16 + y % 3, y + 4, b[0])
        if part == "base":
            l.poly([(4, T), (11, T - 10), (20, T - 10), (27, T)], b[1])
            l.line(5, T - 1, 11, T - 9, b[2], 1)

    c.part(draw)
    return c


def impost(M):
    """A block of the mood's masonry under a lintel where it rests on a pillar (front layer): it
    fills the lower half of the lintel's cell, down to the pillar's capital in the cell below."""
    c = Canvas(T, T)
    w = M["wall"]

    def draw(l):
        l.rect(5, 16, 26, T - 1, w[2])
        l.rect(5, 16, 26, 18, w[1])
        l.rect(5, 19, 7, T - 1, w[3])
        l.rect(24, 19, 26, T - 1, w[1])
        l.rect(9, 24, 22, 25, w[1])

    c.part(draw)
    return c


def plank(M):
    """Boards of a plank walk (solid on their upper half, like a ledge), of the mood's wood."""
    c = Canvas(T, T)
    wd = CRATES[M["name"]][0] if CRATES[M["name"]][1] == "boards" else ramp("wood")

    def draw(l):
        l.rect(0, 1, T - 1, 12, wd[2])
        l.rect(0, 1, T - 1, 2, wd[3])
        l.rect(0, 6, T - 1, 7, wd[1])
        l.rect(0, 11, T - 1, 12, wd[0])
        for x in (3, 28):
            l.px(x, 4, ramp("steel")[3])
            l.px(x, 9, ramp("steel")[3])
        l.rect(15, 1, 15, 12, wd[0])

    c.part(draw)
    return c


def post(top, M):
    """A wooden post carrying a plank walk (front layer): it runs the whole cell, or from the
    middle of the plank's cell down when `top`, so it meets the boards' underside."""
    c = Canvas(T, T)
    wd = ramp("wood")

    def draw(l):
        y0 = 14 if top else 0
        l.rect(13, y0, 18, T - 1, wd[1])
        l.rect(13, y0, 14, T - 1, wd[2])
        l.rect(18, y0, 18, T - 1, wd[0])
        for y in range(y0 + 5, T, 11):
            l.rect(15, y, 16, y + 1, wd[0])

    c.part(draw)
    return c


# The layout: (name, tl, tr, bl, br, kind, frames, delay, builder)
def layout():
    L = []

    def add(name, q, kind, frames, delay, fn):
        L.append((name, q, kind, frames, delay, fn))

    for name, sides in (("ground_tl", "tl"), ("ground_t", "t"), ("ground_tr", "tr"), ("ground_l", "l"), ("ground_fill", ""), ("ground_r", "r"),
                        ("ground_bl", "bl"), ("ground_b", "b"), ("ground_br", "br"), ("ground_single", "tlrb"), ("ground_tlr", "tlr"), ("ground_lr", "lr")):
        add(name, (1, 1, 1, 1), "-", 1, 0, lambda M, s=sides: ground(s, M))
    for corner in ("tl", "tr", "bl", "br"):
        add("inner_" + corner, (1, 1, 1, 1), "-", 1, 0, lambda M, c=corner: inner(c, M))
    for part in ("l", "m", "r", "s"):
        add("ledge_" + {"l": "left", "m": "mid", "r": "right", "s": "single"}[part], (1, 1, 0, 0), "-", 1, 0, lambda M, p=part: platform(p, M))
    add("step", (0, 0, 1, 1), "-", 1, 0, slab)
    add("rock", (1, 1, 1, 1), "-", 1, 0, lambda M: wall(M))
    add("rock_top", (1, 1, 1, 1), "-", 1, 0, lambda M: wall(M, True))
    add("crate", (1, 1, 1, 1), "-", 1, 0, crate)
    add("water", (0, 0, 0, 0), "water", 4, 9, [lambda M, f=f: water_tile(f) for f in range(4)])
    add("thorns", (0, 0, 1, 1), "deadly", 2, 19, [lambda M, f=f: thorns(f, M) for f in range(2)])
    add("lava_top", (0, 0, 0, 0), "deadly", 4, 7, [lambda M, f=f: lava(f, True, M) for f in range(4)])
    add("lava", (0, 0, 0, 0), "deadly", 4, 7, [lambda M, f=f: lava(f, False, M) for f in range(4)])
    for kind in ("tuft", "tuft_2", "flowers", "leaves", "bush", "pillar_top", "pillar", "pillar_base", "stone", "sign"):
        add(kind, (0, 0, 0, 0), "-", 1, 0, lambda M, k=kind: leaves("", M) if k == "leaves" else deco(k, M))
    # Later additions keep the cells above where they are.  Entries of the same name are variants
    # the level compiler takes in turn by position.
    for v in (1, 2):
        add("ground_fill", (1, 1, 1, 1), "-", 1, 0, lambda M, v=v: ground("", M, v))
        add("ground_t", (1, 1, 1, 1), "-", 1, 0, lambda M, v=v: ground("t", M, v))
    add("ledge_mid", (1, 1, 0, 0), "-", 1, 0, lambda M: platform("m", M, 1))
    add("rock", (1, 1, 1, 1), "-", 1, 0, lambda M: wall(M, v=1))
    add("water_top", (0, 0, 0, 0), "water", 4, 9, [lambda M, f=f: water_tile(f, True) for f in range(4)])
    add("backwall", (0, 0, 0, 0), "-", 1, 0, backwall)
    add("backwall_top", (0, 0, 0, 0), "-", 1, 0, lambda M: backwall(M, True))
    add("bark", (1, 1, 1, 1), "-", 1, 0, bark)
    add("heartwood", (0, 0, 0, 0), "-", 1, 0, heartwood)
    add("rockface", (0, 0, 0, 0), "-", 1, 0, rockface)
    add("log", (1, 1, 1, 1), "-", 1, 0, lambda M: bark(M).rotated(1))
    add("battlement", (1, 1, 1, 1), "-", 1, 0, battlement)
    add("cornice", (1, 1, 0, 0), "-", 1, 0, cornice)
    add("curtain_top", (0, 0, 0, 0), "-", 1, 0, curtain_top)
    for part in ("l", "m", "r"):
        add("gable_" + {"l": "left", "m": "mid", "r": "right"}[part], (0, 0, 0, 0), "-", 1, 0, lambda M, p=part: gable(p, M))
    # The edges of a crown of leaves, by the open sides the level compiler looks for.
    for suffix, sides in (("single", "tlrb"), ("tlr", "tlr"), ("tl", "tl"), ("tr", "tr"), ("t", "t"), ("bl", "bl"), ("br", "br"), ("b", "b"),
                          ("l", "l"), ("r", "r")):
        add("leaves_" + suffix, (0, 0, 0, 0), "-", 1, 0, lambda M, s=sides: leaves(s, M))
    for part in ("top", "mid", "base"):
        add("trunk" if part == "mid" else "trunk_" + part, (0, 0, 0, 0), "-", 1, 0, lambda M, p=part: trunk(p, M))
    add("impost", (0, 0, 0, 0), "-", 1, 0, impost)
    add("plank", (1, 1, 0, 0), "-", 1, 0, plank)
    add("post_top", (0, 0, 0, 0), "-", 1, 0, lambda M: post(True, M))
    add("post", (0, 0, 0, 0), "-", 1, 0, lambda M: post(False, M))
    return L


def _tile(M, look, name, f):
    """One cell of a tile, regraded for a variant look unless it keeps the mood's colours."""
    cell = f(M)
    return cell if name in KEEP else grade(cell, look)


def tileset(look):
    """The strip and the manifest lines of one mood or variant look."""
    mood = mood_of(look)
    M = dict(MATERIALS[mood], name=mood)
    cells, lines = [], []
    for name, q, kind, frames, delay, fn in layout():
        fns = fn if isinstance(fn, list) else [fn]
        lines.append("%d %s %d %d %d %d %s %d %d" % (len(cells), name, q[0], q[1], q[2], q[3], kind, frames, delay))
        for f in fns:
            cells.append(_tile(M, look, name, f))
    return strip(cells, COLS, T, T), lines


MANIFEST_HEAD = """# Tile set "%s": one line per tile, fields separated by single spaces:
# cell name tl tr bl br kind frames delay
# cell: first cell in %s.png (32x32 cells, %d to a row, numbered row by row from 0)
# tl tr bl br: 1 where that 16x16 quarter is solid
# kind: - (plain), water or deadly
# frames: number of cells from cell on that make the animation (1 = still)
# delay: animation delay; each frame shows for delay + 1 ticks (60 ticks a second)
"""


def manifest(mood, lines):
    return MANIFEST_HEAD % (mood, mood, COLS) + "\n".join(lines) + "\n"


def is_terrain(name):
    """The tiles a kiwi walks on, which must stand out from the backdrop layers."""
    return name.startswith("ground") or name.startswith("ledge")


@functools.lru_cache(maxsize=None)
@functools.lru_cache(maxsize=None)
def terrain_luminance(look):
    """Mean luminance of the ground and ledge tiles of a mood or look (each tile counts the same)."""
    mood = mood_of(look)
    M = dict(MATERIALS[mood], name=mood)
    terrain = [_tile(M, look, name, fn) for name, _, _, _, _, fn in layout() if is_terrain(name)]
    return sum(luminance(c) for c in terrain) / len(terrain)
