"""Shots, weapons, pickups, vehicles, cages, portals, effects, icons and the logo."""

import math

from PIL import Image, ImageDraw, ImageFont

import numpy as np

from kiwi import kiwi
from pix import NIGHT_RIM, OUTLINE, Canvas, mix, ramp, strip

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"


def _cell(draw_fn, w=32, h=32, diagonal=False):
    c = Canvas(w, h)
    c.part(draw_fn, diagonal=diagonal)
    return c


# -- weapons: 1 seed shooter, 2 cannon, 3 seed lob, 4 bomb, 5 grenade, 6 rocket, 7 fireball
BOMB = 4


def _shot(w):
    """The shot of weapon w, flying left and a little upward."""

    def seed(l):
        l.ball(14, 15, 4, 3.5, ramp("green"))
        l.line(18, 16, 26, 19, ramp("lime")[3])

    def cannonball(l):
        for k, y in enumerate((12, 16, 20)):
            l.line(20, y + 2, 28 - k * 2, y + 4, ramp("grey")[3])
        l.ball(14, 15, 6, 6, ramp("dark"))

    def lobseed(l):
        l.ball(15, 17, 5, 6, ramp("orange"))
        l.ball(15, 12, 6, 3, ramp("brown"))
        l.line(21, 18, 27, 22, ramp("yellow")[3])

    def fire(l):
        l.poly([(24, 12), (30, 17), (24, 22), (14, 21), (10, 15)], ramp("red")[2])
        l.ball(12, 16, 6, 6, ramp("orange"))
        l.ball(11, 15, 3, 3, ramp("yellow"))

    def grenade(l):
        l.ball(15, 17, 6, 7, ramp("green"))
        for y in (13, 17, 21):
            l.line(10, y, 20, y, ramp("green")[0])
        l.rect(13, 8, 17, 10, ramp("steel")[2])
        l.ellipse(19, 7, 2.5, 2.5, ramp("steel")[3])

    def bomb(l):
        l.ball(16, 18, 7, 7, ramp("dark"))
        l.rect(14, 9, 18, 11, ramp("grey")[2])
        l.line(17, 9, 21, 5, ramp("wood")[1])
        l.ball(22, 4, 2, 2, ramp("yellow"))


    def rocket(l):
        s = ramp("red")
        l.poly([(22, 12), (30, 10), (28, 18)], ramp("orange")[2])
        l.ball(15, 15, 9, 4, ramp("steel"))
        l.poly([(4, 15), (8, 12), (8, 18)], s[2])
        l.poly([(18, 12), (24, 8), (23, 13)], s[1])
        l.poly([(18, 18), (24, 22), (23, 17)], s[1])

    return [seed, cannonball, lobseed, bomb, grenade, rocket, fire][w - 1]


def _weapon(w):
    """Weapon w as held: it sticks out in front of and below the beak."""

    def barrel(l, rmp, y0, y1, length):
        """A tube pointing left with a lit top edge and a thicker muzzle."""
        l.rect(0, y0, length, y1, rmp[1])
        l.rect(0, y0, length, y0, rmp[-1])
        l.rect(0, y0 - 1, 2, y1 + 1, rmp[0])

    def peashooter(l):
        barrel(l, ramp("lime"), 20, 23, 16)
        l.rect(12, 24, 14, 27, ramp("wood")[1])

    def cannon(l):
        barrel(l, ramp("dark")[:4], 18, 24, 15)
        l.ball(12, 26, 4, 4, ramp("wood"))

    def sling(l):
        wd = ramp("wood")
        l.line(2, 17, 6, 23, wd[1], 2)
        l.line(9, 17, 6, 23, wd[1], 2)
        l.line(6, 23, 10, 28, wd[0], 2)
        l.line(2, 17, 9, 17, ramp("red")[2])

    def bombheld(l):
        l.ball(6, 23, 6, 6, ramp("dark"))
        l.rect(4, 15, 8, 17, ramp("grey")[2])
        l.ball(3, 21, 1.5, 1.5, [(200, 200, 220)])

    def grenadeheld(l):
        l.ball(6, 23, 5, 6, ramp("green"))
        for y in (20, 24):
            l.line(2, y, 10, y, ramp("green")[0])
        l.rect(4, 15, 8, 17, ramp("steel")[2])

    def launcher(l):
        barrel(l, ramp("green")[:3], 19, 24, 20)
        l.ball(1, 21, 1.5, 2, ramp("red"))

    def firewand(l):
        l.line(2, 19, 12, 27, ramp("wood")[1], 2)
        l.ball(3, 18, 4, 4, ramp("orange"))
        l.ball(2, 16, 2, 2.5, ramp("yellow"))

    return [peashooter, cannon, sling, bombheld, grenadeheld, launcher, firewand][w - 1]


def projectiles():
    """projectiles.png: shots of weapons 1-7 in cells 0-6, the held weapons in 8-14.

    Cell 7 is the empty hand of an unarmed actor (weapon 0) and stays empty."""
    shots = [_cell(_shot(w)) for w in range(1, 8)]
    # The bomb is dropped (no speed across) and falls: the game draws it mirrored both ways, so the
    # cell holds it turned half round, and on screen its fuse and spark stand on top, lit from the
    # top left. Crows drop it at night too: a pale rim outside its outline.
    shots[BOMB - 1] = shots[BOMB - 1].outline(NIGHT_RIM).rotated(2)
    held = [_cell(_weapon(w)) for w in range(1, 8)]
    return strip(shots + [None] + held + [held[0]], 8, 32, 32)


# -- collectables ------------------------------------------------------


def _glyph_mask(ch, size, w, h, font="DejaVuSans-Bold.ttf"):
    """A crisp mask of one character, centred in a w x h box."""
    f = ImageFont.truetype(FONT_DIR + font, size * 4)
    img = Image.new("L", (w * 4, h * 4), 0)
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = d.textbbox((0, 0), ch, font=f)
    d.text(((w * 4 - (x1 - x0)) / 2 - x0, (h * 4 - (y1 - y0)) / 2 - y0), ch, font=f, fill=255)
    small = img.resize((w, h), Image.BOX)
    return np.array(small) > 110


def _letter(ch):
    """A letter token: a gold ring round a bold letter, clear between them. The display's letter
    slots draw the same cell (darkened while the letter is missing), so the playfield shows
    through its middle and the letter reads either way."""
    c = Canvas(32, 32)

    def ring(l):
        l.ball(16, 16, 15, 15, ramp("gold"))
        l.a[l.ellipse_mask(16, 16, 11.5, 11.5)] = 0

    c.part(ring)
    m = np.zeros((32, 32), bool)
    m[6:26, 6:26] = _glyph_mask(ch, 15, 20, 20)

    def letter(l):
        l.fill(m, (255, 255, 255))
        l.fill(m & ~np.roll(m, -1, axis=0), ramp("yellow")[3])

    c.part(letter)
    return c


def _item(k):
    """Score item k (0-7): kiwifruit, strawberry, cherries, acorn, blue gem, red gem, mushroom, golden feather."""

    def kiwifruit(l):
        l.ball(16, 16, 11, 11, ramp("brown"))
        l.ellipse(16, 16, 9, 9, ramp("lime")[2])
        l.ellipse(16, 16, 6, 6, ramp("lime")[3])
        l.ellipse(16, 16, 2.5, 2.5, (250, 250, 220))
        for a in range(10):
            x = 16 + math.cos(a * 0.628) * 4.5
            y = 16 + math.sin(a * 0.628) * 4.5
            l.px(x, y, OUTLINE)

    def strawberry(l):
        r = ramp("red")
        l.poly([(6, 12), (26, 12), (16, 29)], r[1])
        l.ball(16, 14, 10, 6, r)
        for (x, y) in ((12, 16), (18, 15), (15, 20), (20, 20), (11, 12), (16, 24)):
            l.px(x, y, ramp("yellow")[3])
        l.poly([(10, 8), (16, 11), (22, 8), (16, 5)], ramp("green")[2])

    def cherries(l):
        l.line(10, 20, 17, 5, ramp("green")[1])
        l.line(22, 21, 17, 5, ramp("green")[1])
        l.ball(10, 22, 6, 6, ramp("red"))
        l.ball(22, 23, 6, 6, ramp("red"))

    def acorn(l):
        l.ball(16, 19, 8, 10, ramp("orange"))
        l.ball(16, 11, 10, 5, ramp("brown"))
        l.rect(15, 3, 17, 6, ramp("brown")[0])

    def gem(rname):
        def g(l):
            r = ramp(rname)
            l.poly([(6, 12), (11, 5), (21, 5), (26, 12), (16, 27)], r[1])
            l.poly([(6, 12), (11, 5), (16, 12)], r[3])
            l.poly([(16, 12), (21, 5), (26, 12)], r[2])
            l.poly([(6, 12), (16, 12), (16, 27)], r[2])

        return g

    def mushroom(l):
        l.rect(12, 16, 20, 27, ramp("white")[2])
        l.rect(18, 16, 20, 27, ramp("white")[1])
        l.ball(16, 14, 13, 9, ramp("red"), clip=None)
        for (x, y) in ((10, 10), (19, 9), (15, 15), (23, 14)):
            l.ellipse(x, y, 2, 1.6, (255, 255, 255))

    def feather(l):
        g = ramp("gold")
        l.poly([(6, 27), (14, 10), (25, 3), (22, 14), (10, 26)], g[2])
        l.line(6, 28, 24, 4, g[0])
        l.poly([(14, 10), (25, 3), (18, 11)], g[3])

    fns = [kiwifruit, strawberry, cherries, acorn, gem("blue"), gem("red"), mushroom, feather]
    return _cell(fns[k])


def _pickup(w):
    """Weapon w lying about as a pickup: the weapon in a glowing bubble."""
    c = Canvas(32, 32)

    def bubble(l):
        l.ellipse(16, 16, 14, 14, ramp("sky")[1])
        l.ellipse(16, 16, 12.5, 12.5, ramp("sky")[2])
        l.ellipse(16, 16, 11.5, 11.5, ramp("sky")[3])

    c.part(bubble)
    wc = _cell(_weapon(w))
    # bring the held weapon's picture into the middle of the bubble
    op = wc.a[..., 3] > 0
    ys, xs = np.nonzero(op)
    dx = 16 - (xs.min() + xs.max()) // 2
    dy = 16 - (ys.min() + ys.max()) // 2
    c.over(wc, int(dx), int(dy))
    c.px(9, 8, (255, 255, 255))
    c.px(8, 9, (255, 255, 255))
    return c


def collectables():
    """collectables.png: letters U, M, B, R, L (0-4), score items (5-12), weapon pickups (13-19)."""
    cells = [_letter(ch) for ch in "UMBRL"]
    cells += [_item(k) for k in range(8)]
    cells += [_pickup(w) for w in range(1, 8)]
    return strip(cells, 10, 32, 32)


# -- vehicles ------------------------------------------------------------


# Where a rider's centre sits below the vehicle's centre (the seats' topy in the vehicle table,
# tools/data/tables.py). Under a balloon the rider grips the handle with its beak 15 pixels above
# its own centre; in the blimp's car the weasel pilot stands on the floor 14 pixels below it.
BALLOON_SEAT, BLIMP_SEAT = 24, 10


def _grip_row(seat):
    return 32 + seat - 15


def _balloon(l, x, y, rname):
    r = ramp(rname)
    l.line(x, y + 14, 32, _grip_row(BALLOON_SEAT), ramp("white")[0])
    l.ball(x, y, 12, 14, r)
    l.poly([(x - 3, y + 13), (x + 3, y + 13), (x, y + 16)], r[0])
    l.ellipse(x - 5, y - 6, 2.5, 4, r[3])


def _handle(l, seat):
    """The wooden bar a rider hangs from; wide enough for a rider facing either way."""
    wd = ramp("wood")
    y = _grip_row(seat)
    l.rect(19, y, 45, y + 2, wd[2])
    l.rect(19, y, 45, y, wd[3])


def _twin(l, left=True):
    if left:
        _balloon(l, 20, 15, "red")
    _balloon(l, 44, 15, "yellow")
    _handle(l, BALLOON_SEAT)


def _single(l):
    _balloon(l, 32, 16, "red")
    _handle(l, BALLOON_SEAT)


def _craft(l, smoking=False):
    r = ramp("red") if not smoking else [(70, 30, 30), (110, 50, 44), (150, 76, 64), (180, 110, 90)]
    wd = ramp("wood")
    # propeller at the back (right), hull below the seat, hook underneath
    l.rect(52, 24, 54, 40, ramp("steel")[1])
    l.ellipse(58, 32, 3, 11, ramp("steel")[3])
    l.ball(30, 32, 24, 8, r)
    l.rect(10, 26, 48, 27, wd[3])
    l.ball(10, 31, 4, 3, ramp("sky"))
    l.line(32, 40, 32, 43, ramp("steel")[0])
    l.poly([(30, 43), (34, 43), (34, 46), (31, 47), (29, 45)], ramp("steel")[2])
    if smoking:
        l.rect(24, 30, 30, 34, wd[1])
        l.line(24, 30, 30, 34, wd[0])


def _blimp(l, torn=False):
    """An airship: a long silver envelope with a red band, a cross of small tail fins, a cabin with
    windows and a propeller slung underneath; torn, it sags, patched and dull."""
    g = [(84, 94, 124), (128, 140, 168), (176, 188, 212), (226, 232, 244)]
    band = ramp("red")
    ry = 12
    if torn:
        g = [(86, 80, 74), (124, 116, 104), (160, 152, 136), (196, 188, 170)]
        band = [(90, 40, 36), (130, 64, 54), (160, 90, 76)]
        ry = 10
    # tail fins: above, below and one flat towards the viewer
    l.poly([(44, 9), (54, 1), (59, 1), (56, 12)], band[1])
    l.poly([(44, 23), (54, 31), (59, 31), (56, 20)], band[1])
    l.ball(30, 16, 27, ry, g)
    l.rect(8, 14, 52, 16, band[1])
    l.rect(8, 14, 52, 14, band[2])
    l.poly([(48, 15), (61, 13), (61, 19), (48, 18)], band[0])
    if torn:
        l.poly([(24, 8), (32, 11), (27, 14), (22, 11)], OUTLINE)
        l.rect(34, 19, 41, 23, ramp("wood")[2])
        l.line(34, 19, 41, 23, ramp("wood")[0])
    # the car slung under the envelope from its two ends, the pilot standing in it with head
    # and back over the rim; its propeller at the back
    wd = ramp("wood")
    floor = 32 + BLIMP_SEAT + 14
    rim = floor - 6
    for x in (13, 50):
        l.line(x, 22, x, rim, ramp("dark")[2])
    l.poly([(13, rim), (51, rim), (48, floor), (16, floor)], wd[1])
    l.rect(12, rim, 52, rim + 1, wd[3])
    l.rect(15, floor - 1, 49, floor, wd[0])
    for x in (22, 32, 42):
        l.line(x, rim + 2, x, floor - 2, wd[0])
    l.rect(52, rim + 3, 54, rim + 5, ramp("steel")[1])
    l.ellipse(56, rim + 4, 1.5, 5, ramp("steel")[3])


def _cloudride(l, storm=True):
    cols = [(70, 74, 96), (100, 104, 128), (130, 136, 160), (170, 176, 196)] if storm else [(150, 160, 186), (190, 198, 220), (222, 228, 242), (250, 252, 255)]
    big = 1.0 if storm else 0.6
    for (x, y, r) in ((18, 38, 11), (32, 34, 13), (46, 38, 11), (32, 42, 12), (10, 43, 7), (54, 43, 7)):
        l.ball(32 + (x - 32) * big, 28 + (y - 28) * big, r * big, r * big * 0.8, cols)
    if storm:
        l.poly([(30, 48), (38, 48), (33, 55), (38, 55), (28, 63), (31, 56), (26, 56)], ramp("yellow")[2])


def _vehicle(k):
    fns = [
        lambda l: _twin(l),
        lambda l: _craft(l),
        lambda l: _single(l),
        lambda l: _craft(l, True),
        lambda l: _blimp(l),
        lambda l: _blimp(l, True),
        lambda l: _cloudride(l, True),
        lambda l: _cloudride(l, False),
    ]
    return fns[k]


def _burst(c, cx, cy, r, col):
    pts = []
    for i in range(16):
        a = i * math.pi / 8
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    c.poly(pts, col)


def vehicles():
    """vehicles.png: eight vehicles (0-7) and their hit look (8-15), 64x64 each.

    0 twin balloon, 1 propeller craft, 2 single balloon, 3 smoking craft,
    4 blimp, 5 torn blimp, 6 storm cloud, 7 wisp.  A rider hangs from the
    handle under balloons or from the craft's hook, stands in the blimp's car,
    and sits on top of the craft and the clouds.
    """
    whole = [_cell(_vehicle(k), 64, 64) for k in range(8)]
    hit = []
    for k in range(8):
        h = Canvas(64, 64)
        if k == 0:  # the left balloon bursts
            h.part(lambda l: _twin(l, left=False))
            h.part(lambda l: _burst(l, 20, 15, 13, ramp("yellow")[3]))
        elif k in (2,):
            h.part(lambda l: _handle(l, BALLOON_SEAT))
            h.part(lambda l: _burst(l, 32, 16, 15, ramp("yellow")[3]))
        else:
            h.over(whole[k].copy().darken(0.4, (120, 30, 10)))
            h.part(lambda l: _burst(l, 40, 22, 11, ramp("yellow")[3]))
            h.part(lambda l: _burst(l, 22, 34, 7, ramp("orange")[2]))
        hit.append(h)
    return strip(whole + hit, 8, 64, 64)


# -- misc: cage (0-3) and portal (4-7) -------------------------------------


def _cage(state):
    c = Canvas(64, 64)
    s = ramp("steel")
    if state >= 2:
        pose = "rise" if state == 3 else "stand"
        k = kiwi(0, pose)
        c.over(k, 4 if state == 2 else 0, 32 - (6 if state == 3 else 0))
    else:
        c.over(kiwi(0, "stand"), 16, 30)

    def bars(l):
        l.rect(10, 58, 54, 63, ramp("wood")[1])
        l.rect(10, 58, 54, 58, ramp("wood")[3])
        roof_y = 22
        if state == 0:
            for x in range(14, 52, 8):
                l.rect(x, roof_y, x + 1, 58, s[2])
            l.ball(32, roof_y, 22, 6, ramp("wood"))
            l.rect(31, 8, 33, roof_y - 5, s[1])
        elif state == 1:
            for x in range(14, 52, 8):
                l.rect(x, roof_y + 14, x + 1, 58, s[2])
            l.ball(32, roof_y + 6, 22, 6, ramp("wood"))
            l.rect(31, 8, 33, roof_y, s[1])
        else:
            for x in (14, 50):
                l.rect(x, 48, x + 1, 58, s[2])

    layer = Canvas(64, 64)
    bars(layer)
    layer.outline()
    c.over(layer)
    if state == 1:
        _burst(c, 32, 34, 8, ramp("yellow")[3])
    if state >= 2:
        sp = 16 if state == 2 else 8
        for (x, y) in ((44, 20 + sp // 2), (52, 30 - sp // 4), (40, 12 + sp // 3)):
            c.px(x, y, ramp("yellow")[3])
            c.px(x - 1, y, ramp("yellow")[2])
            c.px(x + 1, y, ramp("yellow")[2])
            c.px(x, y - 1, ramp("yellow")[2])
            c.px(x, y + 1, ramp("yellow")[2])
    return c


def _portal(f):
    """Portal opening stage f (0-3): a swirling purple hole with a stone rim."""
    c = Canvas(64, 64)
    r = [8, 14, 20, 26][f]

    def swirl(l):
        p = ramp("purple")
        l.ellipse(32, 33, r + 2, r * 1.1 + 2, ramp("grey")[1])
        l.ellipse(32, 33, r, r * 1.1, p[0])
        for i in range(3):
            rr = r * (0.75 - i * 0.22)
            l.ellipse(32 + i, 33 - i, rr, rr * 1.1, p[i + 1])
        l.ellipse(33, 32, max(1.5, r * 0.15), max(1.5, r * 0.15), (250, 240, 255))
        for k in range(4 + 2 * f):
            a = k * 2.4 + f
            x = 32 + math.cos(a) * r * 0.8
            y = 33 + math.sin(a) * r * 0.9
            l.px(x, y, p[3])

    c.part(swirl)
    return c


def misc():
    """misc.png: cage closed with a kiwi (0), opening (1), open with the kiwi freed (2, 3), portal (4-7)."""
    return strip([_cage(i) for i in range(4)] + [_portal(f) for f in range(4)], 4, 64, 64)


# -- water surface ---------------------------------------------------------

WATER_BODY = (46, 110, 190)
WATER_TOP = [(72, 150, 220), (130, 196, 240), (236, 248, 255)]


def water():
    """water.png: 20 frames of the water surface (the surface sits on the cell's bottom edge)."""
    cells = []
    for f in range(20):
        c = Canvas(32, 32)
        ph = 2 * math.pi * f / 20
        for x in range(32):
            a = 2 * math.pi * x / 32
            h = 26.5 + 1.6 * math.sin(a + ph) + 0.8 * math.sin(2 * a - 2 * ph)
            top = int(round(h))
            c.rect(x, top, x, 31, WATER_BODY)
            c.rect(x, top, x, min(31, top + 1), WATER_TOP[1])
            c.px(x, top, WATER_TOP[2] if math.sin(a + ph) > 0.4 else WATER_TOP[1])
            c.px(x, top + 3, WATER_TOP[0])
        cells.append(c)
    return strip(cells, 10, 32, 32)


# -- map icons, elevator, effects, bubble, logo ------------------------------


def levelicons():
    """levelicons.png: little flags (0-15, only 7 and 15 are drawn: lair and sky fort), 16 marker, 17 spare."""
    cells = []
    for i in range(18):
        c = Canvas(32, 32)
        if i == 7:
            def lair(l):
                d = ramp("dark")
                l.poly([(2, 28), (8, 12), (16, 6), (24, 12), (30, 28)], d[2])
                l.ellipse(16, 24, 6, 6, d[0])
                l.ball(12, 13, 2, 2, ramp("red"))
                l.ball(20, 13, 2, 2, ramp("red"))

            c.part(lair)
        elif i == 15:
            def fort(l):
                cl = ramp("cloud")
                l.ball(16, 26, 14, 5, cl)
                l.rect(8, 10, 24, 24, ramp("grey")[2])
                for x in (8, 13, 18, 23):
                    l.rect(x, 7, x + 1, 10, ramp("grey")[2])
                l.rect(14, 16, 18, 24, ramp("dark")[1])
                l.line(16, 2, 16, 7, ramp("wood")[0])
                l.poly([(16, 2), (22, 4), (16, 6)], ramp("red")[2])

            c.part(fort)
        elif i == 16:
            def marker(l):
                y = ramp("yellow")
                l.ellipse(16, 16, 14, 14, y[2])
                l.ellipse(16, 16, 11, 11, (0, 0, 0))
                for (x0, y0, x1, y1) in ((16, 0, 16, 6), (16, 26, 16, 31), (0, 16, 6, 16), (26, 16, 31, 16)):
                    l.line(x0, y0, x1, y1, y[3], 2)

            c.part(marker)
            inner = c.ellipse_mask(16, 16, 10, 10)
            c.a[inner] = 0
        else:
            def flag(l):
                l.line(12, 6, 12, 26, ramp("wood")[0], 2)
                l.poly([(13, 6), (24, 9), (13, 13)], ramp("red")[2])
                l.ellipse(12, 27, 5, 2, ramp("green")[1])

            c.part(flag)
        cells.append(c)
    return strip(cells, 9, 32, 32)


def elevator():
    """elevator.png: a 64x32 wooden lift; the deck's top edge (its outline) is the picture's middle row."""
    c = Canvas(64, 32)

    def deck(l):
        wd, s = ramp("wood"), ramp("steel")
        l.rect(1, 17, 62, 23, wd[2])
        l.rect(1, 17, 62, 18, wd[3])
        for x in range(8, 62, 12):
            l.line(x, 19, x, 23, wd[1])
        l.rect(1, 23, 62, 23, wd[0])
        l.poly([(10, 24), (54, 24), (40, 30), (24, 30)], s[1])
        l.ball(32, 27, 4, 3, ramp("gold"))

    c.part(deck)
    return c


def explosion():
    """explosion.png: six frames: a flash, a fireball, then smoke that spreads and thins."""
    fire = [ramp("red"), ramp("orange"), ramp("yellow")]
    smoke = [(70, 66, 74), (110, 106, 112), (150, 146, 150), (190, 186, 186)]
    cells = []
    for f in range(6):
        c = Canvas(32, 32)

        def boom(l, f=f):
            ring = [0, 4, 7, 9, 11, 12][f]
            puff = [0, 0, 5, 5.5, 5, 3.5][f]
            for k in range(6):
                if puff <= 0:
                    break
                a = k * math.pi / 3 + f * 0.4
                x = 16 + math.cos(a) * ring
                y = 16 + math.sin(a) * ring - f * 0.6
                l.ball(x, y, puff, puff, smoke)
            core = [5, 11, 10, 7, 0, 0][f]
            if core:
                if f == 1:
                    _burst(l, 16, 16, 15, fire[1][2])
                l.ball(16, 16, core, core, fire[min(2, 3 - f)] if f else fire[2])
                l.ellipse(15, 15, core * 0.45, core * 0.45, (255, 252, 230))

        c.part(boom)
        cells.append(c)
    return strip(cells, 6, 32, 32)


def xtralife():
    """xtralife.png: the text 1UP (0) and three sparkles (1-3)."""
    c = Canvas(32, 32)
    m = np.zeros((32, 32), bool)
    m[8:24, 1:31] = _glyph_mask("1UP", 12, 30, 16, "DejaVuSansCondensed-Bold.ttf")
    c.fill(m, ramp("yellow")[2])
    top = m & ~np.roll(m, 1, axis=0)
    c.fill(top, ramp("yellow")[3])
    c.outline()
    cells = [c]
    for k in range(3):
        s = Canvas(32, 32)

        def spark(l, k=k):
            col = [ramp("yellow")[3], ramp("sky")[3], ramp("pink")[2]][k]
            r = [7, 5, 6][k]
            l.poly([(16, 16 - r), (17, 15), (16 + r, 16), (17, 17), (16, 16 + r), (15, 17), (16 - r, 16), (15, 15)], col)
            l.px(16, 16, (255, 255, 255))

        s.part(spark)
        cells.append(s)
    return strip(cells, 4, 32, 32)


def bubble():
    """bubble.png: one small air bubble."""
    c = Canvas(10, 10)
    c.ellipse(5, 5, 4.5, 4.5, ramp("sky")[2])
    c.ellipse(5, 5, 3.5, 3.5, ramp("sky")[1])
    c.px(3, 3, (255, 255, 255))
    c.px(4, 3, (255, 255, 255))
    c.outline(mix(ramp("blue")[0], (255, 255, 255), 0.2))
    return c


def logo():
    """logo.png: the game's name in chunky shaded letters with a kiwi beside it, holding up a glimmer."""
    w, h = 480, 128
    c = Canvas(w, h)
    m = np.zeros((h, w), bool)
    m[22:102, 4:384] = _glyph_mask("Glimmerfen", 60, 380, 80, "DejaVuSans-Bold.ttf")
    # vertical gradient from warm yellow to orange, lit at the top edge of each stroke
    ys = np.arange(h)[:, None].repeat(w, axis=1)
    g0, g1 = np.array(ramp("yellow")[3], float), np.array(ramp("orange")[1], float)
    t = np.clip((ys - 24) / 70.0, 0, 1)[..., None]
    col = (g0 + (g1 - g0) * t).round().astype(np.uint8)
    c.a[m, 0:3] = col[m]
    c.a[m, 3] = 255
    edge = m & ~np.roll(m, 2, axis=0)
    c.fill(edge, (255, 255, 230))
    # a thick outline: dark, then a green glow ring
    for _ in range(2):
        c.outline(OUTLINE)
    shadow = c.copy().shifted(4, 5)
    base = Canvas(w, h)
    base.fill(shadow.a[..., 3] > 0, ramp("teal")[0])
    base.over(c)
    # the kiwi, three times its size, and the glimmer it looks up to
    k = kiwi(0)
    big = Canvas(96, 96)
    big.a = np.repeat(np.repeat(k.a, 3, axis=0), 3, axis=1)
    base.over(big, 384, 30)
    glow = Canvas(w, h)
    gx, gy = 398, 22
    glow.ellipse(gx, gy, 13, 13, ramp("yellow")[1])
    glow.ellipse(gx, gy, 9, 9, ramp("yellow")[2])
    glow.poly([(gx - 18, gy), (gx, gy - 4), (gx + 18, gy), (gx, gy + 4)], ramp("yellow")[3])
    glow.poly([(gx, gy - 18), (gx + 4, gy), (gx, gy + 18), (gx - 4, gy)], ramp("yellow")[3])
    glow.ellipse(gx, gy, 4, 4, (255, 255, 255))
    glow.outline(OUTLINE)
    base.over(glow)
    sparkles = [(40, 12), (200, 8), (300, 116), (470, 50), (130, 116), (430, 12)]
    for (x, y) in sparkles:
        for d in range(-3, 4):
            base.px(x + d, y, ramp("yellow")[3])
            base.px(x, y + d, ramp("yellow")[3])
        base.px(x, y, (255, 255, 255))
    return base
