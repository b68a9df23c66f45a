"""Enemies: six land kinds (beetle, hedgehog, frog, crow, weasel, badger), fish and pike, two water kinds, two bosses and the bosses' damage slices.

Land enemies have ten cells each: 0-3 walk, 4 slowing down, 5 standing,
6-8 spare (copies of the standing cell), 9 dying (upside down).  Water enemies
have nine: 0-7 swim, 8 spare.  Everything faces left.  The four walking cells all differ
(a foot lifted, both down with the stride one way, the other foot lifted, both down the other
way), and the dying cell is a picture of its own: on its back, eyes crossed out, stars spinning.
"""

import math

import numpy as np

from pix import NIGHT_RIM, OUTLINE, Canvas, ramp, strip


def _eye(c, x, y, angry=True, dead=False):
    if dead:
        for d in (-1, 0, 1):
            c.px(x + d, y + d, OUTLINE)
            c.px(x + d, y - d, OUTLINE)
        return
    c.px(x, y, (255, 255, 255))
    c.px(x, y + 1, OUTLINE)
    if angry:
        c.px(x - 1, y - 1, OUTLINE)
        c.px(x, y - 1, OUTLINE)
        c.px(x + 1, y - 2, OUTLINE)


def _feet(l, xs, y, col, lift, shift=(0, 0)):
    for i, x in enumerate(xs):
        dy = lift[i % len(lift)]
        x += shift[i % 2]
        l.rect(x - 1, y - dy - 2, x + 1, y - dy, col[0])
        l.rect(x - 2, y - dy, x + 1, y - dy, col[0])


# per walking step: the lift of the two feet, their stride (x shift) and the body's bob
WALK = [(2, 0), (0, 0), (0, 2), (0, 0)]
STRIDE = [(-1, 1), (-2, 2), (1, -1), (2, -2)]
BOB = [0, -1, 0, 1]


def _gait(step, mode):
    """Body bob and the lift of the two feet for a walking step (none when standing)."""
    if mode == "walk":
        return BOB[step], WALK[step]
    return 0, (0, 0)


def _stride(step, mode):
    return STRIDE[step] if mode == "walk" else (0, 0)


def hedgehog(step, mode):
    c = Canvas(32, 32)
    bob, lift = _gait(step, mode)
    c.part(lambda l: _feet(l, [12, 21], 29, ramp("brown"), lift, _stride(step, mode)))

    def spikes(l):
        r = ramp("brown")
        for i in range(9):
            a = math.pi * (0.15 + 0.8 * i / 8)
            x0, y0 = 18 + math.cos(a) * 6, 20 + bob - math.sin(a) * 5
            x1, y1 = 18 + math.cos(a) * 13 + 2, 20 + bob - math.sin(a) * 11
            l.poly([(x0 - 2, y0), (x0 + 2, y0), (x1, y1)], r[1] if i % 2 else r[0])
        l.ball(18, 20 + bob, 11, 8, r)

    c.part(spikes)

    def face(l):
        s = ramp("skin")
        l.ball(8, 22 + bob, 6, 5, s)
        l.ball(3, 22 + bob, 1.6, 1.6, ramp("dark"))

    c.part(face)
    _eye(c, 7, 19 + bob, dead=mode == "dead")
    return c


def beetle(step, mode):
    c = Canvas(32, 32)
    bob, lift = _gait(step, mode)

    def legs(l):
        d = ramp("dark")
        for i, x in enumerate((10, 16, 22)):
            dy = lift[i % 2]
            sw = _stride(step, mode)[i % 2]
            l.line(x, 24 + bob, x - 2 + sw, 29 - dy, d[1])
            l.px(x - 3 + sw, 29 - dy, d[1])

    c.part(legs)

    def shell(l):
        p = ramp("purple")
        l.ball(18, 19 + bob, 11, 8, p)
        l.line(18, 12 + bob, 20, 26 + bob, p[0])
        l.ball(6, 21 + bob, 5, 4, ramp("dark"))
        l.line(3, 19 + bob, 0, 15 + bob, ramp("dark")[2])
        l.line(4, 18 + bob, 2, 14 + bob, ramp("dark")[2])

    c.part(shell)
    c.px(13, 15 + bob, (230, 210, 255))
    c.px(14, 14 + bob, (230, 210, 255))
    _eye(c, 5, 20 + bob, dead=mode == "dead")
    return c


def stoat(step, mode):
    """The weasel: a long, low, brown body with a cream throat and belly, a small round head on a
    long neck held up, short legs and a short thin tail."""
    c = Canvas(32, 32)
    bob, lift = _gait(step, mode)
    b = ramp("brown")
    cream = [(200, 180, 140), (232, 214, 176), (250, 240, 214)]

    def tail(l):
        w = [0, 1, 0, -1][step] if mode == "walk" else 0
        l.line(27, 22 + bob, 31, 19 + w, b[1], 2)

    c.part(tail)
    c.part(lambda l: _feet(l, [11, 15, 22, 26], 29, [b[0], b[1]], (lift[0], lift[1], lift[1], lift[0]), _stride(step, mode)))

    def body(l):
        # arched back: two overlapping long ovals
        l.ball(22, 23 + bob, 7, 4, b)
        l.ball(14, 23 + bob, 7, 4, b)
        l.ellipse(15, 26 + bob, 8, 1.5, cream[1])
        # a short neck reaching forward to a small wedge of a head
        l.poly([(5, 18 + bob), (10, 17 + bob), (13, 24 + bob), (7, 25 + bob)], b[2])
        l.rect(6, 20 + bob, 9, 25 + bob, cream[1])
        l.ball(6, 18 + bob, 5, 3.4, b)
        l.ellipse(4, 20 + bob, 3.5, 1.3, cream[2])
        l.ball(8, 14 + bob, 1.7, 1.7, b)

    c.part(body)
    c.px(0, 18 + bob, OUTLINE)
    _eye(c, 4, 17 + bob, dead=mode == "dead")
    return c


def frog(step, mode):
    c = Canvas(32, 32)
    hop = [0, -3, -4, -1][step] if mode == "walk" else 0
    g = ramp("green")

    def legs(l):
        if hop < -2:
            l.line(20, 24 + hop, 25, 29, g[1], 2)
            l.line(12, 24 + hop, 9, 29, g[1], 2)
        else:
            l.ball(21, 25 + hop, 5, 3.5, g)
            l.rect(6, 27 + hop, 12, 28 + hop, g[1])

    c.part(legs)

    def body(l):
        l.ball(16, 20 + hop, 10, 7, g)
        l.ball(10, 13 + hop, 3.5, 3.5, g)
        l.ball(17, 13 + hop, 3.5, 3.5, g)
        l.ellipse(13, 23 + hop, 6, 2.2, ramp("lime")[3])
        l.line(6, 21 + hop, 14, 21 + hop, ramp("red")[1])

    c.part(body)
    for x in (9, 16):
        c.px(x, 12 + hop, (255, 255, 255))
        c.px(x, 13 + hop, OUTLINE)
        c.px(x + 1, 13 + hop, OUTLINE)
    return c


def crow(step, mode):
    c = Canvas(32, 32)
    wing = [0, 1, 2, 1][step] if mode == "walk" else 1
    bob = [0, -1, 0, 1][step] if mode == "walk" else 0
    d = [(24, 22, 34), (40, 38, 56), (62, 60, 84), (96, 96, 124)]

    def tail(l):
        l.poly([(22, 17 + bob), (31, 13 + bob), (31, 21 + bob)], d[1])

    c.part(tail)

    def body(l):
        l.ball(17, 18 + bob, 9, 6, d)
        l.ball(9, 14 + bob, 5, 5, d)
        l.poly([(5, 13 + bob), (0, 16 + bob), (5, 17 + bob)], ramp("yellow")[1])
        l.line(15, 24 + bob, 14, 28 + bob, ramp("orange")[1])
        l.line(19, 24 + bob, 19, 28 + bob, ramp("orange")[1])

    c.part(body)

    def wingf(l):
        if wing == 0:
            l.poly([(13, 16 + bob), (22, 15 + bob), (27, 2 + bob), (20, 4 + bob)], d[2])
        elif wing == 1:
            l.poly([(12, 17 + bob), (23, 16 + bob), (29, 10 + bob), (18, 11 + bob)], d[2])
        else:
            l.poly([(12, 17 + bob), (23, 17 + bob), (26, 27 + bob), (17, 26 + bob)], d[2])

    c.part(wingf)
    c.px(8, 13 + bob, (255, 255, 255))
    c.px(8, 14 + bob, OUTLINE)
    return c.outline(NIGHT_RIM)


def badger(step, mode):
    c = Canvas(32, 32)
    bob, lift = _gait(step, mode)
    g = [(40, 36, 44), (70, 66, 76), (110, 106, 118), (150, 146, 158)]
    c.part(lambda l: _feet(l, [8, 13, 20, 25], 29, [(30, 26, 34), (50, 46, 56)], (lift[0], lift[1], lift[1], lift[0]), _stride(step, mode)))

    def body(l):
        l.ball(18, 19 + bob, 12, 8, g)
        l.ball(8, 19 + bob, 7, 6, [(200, 204, 214), (230, 232, 240), (250, 250, 255), (255, 255, 255)])
        l.poly([(3, 17 + bob), (13, 14 + bob), (13, 17 + bob), (4, 19 + bob)], g[0])
        l.ball(2, 21 + bob, 1.8, 1.6, ramp("dark"))
        l.ball(12, 13 + bob, 2, 2, g)

    c.part(body)
    _eye(c, 7, 17 + bob, dead=mode == "dead")
    return c


LAND = [beetle, hedgehog, frog, crow, stoat, badger]


def land_cells(fn):
    walk = [fn(i, "walk") for i in range(4)]
    slow = fn(1, "walk")
    stand = fn(0, "stand")
    return walk + [slow, stand, stand, stand, stand, dead(fn)]


def dead(fn):
    """The dying cell: the creature on its back, paled, lying on the floor, stars over it."""
    body = fn(0, "dead").flipped(horizontal=False)
    rows = (body.a[..., 3] > 0).any(axis=1).nonzero()[0]
    body = body.shifted(0, 31 - int(rows[-1]))
    body.darken(0.25, (200, 200, 210))
    c = Canvas(32, 32)
    c.over(body)
    top = int((c.a[..., 3] > 0).any(axis=1).nonzero()[0][0])
    for k, x in enumerate((8, 16, 24)):
        y = max(2, top - 4 - (k % 2) * 3)
        for d in (-1, 1):
            c.px(x + d, y, ramp("yellow")[3])
            c.px(x, y + d, ramp("yellow")[3])
        c.px(x, y, (255, 255, 255))
    return c


def enemies():
    """enemies.png: 60 cells of 32x32, one row of ten per land enemy kind."""
    cells = []
    for fn in LAND:
        cells += land_cells(fn)
    return strip(cells, 10, 32, 32)


def fish(step):
    c = Canvas(64, 32)
    o = ramp("orange")
    wag = [0, 2, 3, 2, 0, -2, -3, -2][step]

    def tail(l):
        l.poly([(44, 16), (58, 6 + wag), (55, 16), (58, 26 + wag)], o[1])

    c.part(tail)

    def body(l):
        l.ball(28, 16, 18, 10, o)
        l.poly([(22, 7), (34, 1), (38, 8)], o[0])
        l.poly([(28, 24), (34, 30), (36, 24)], o[0])
        l.ellipse(22, 21, 11, 3.5, ramp("yellow")[3])
        for x in (30, 35, 40):
            l.line(x, 10, x + 2, 22, o[1])

    c.part(body)
    # teeth and eye
    c.rect(11, 19, 19, 19, OUTLINE)
    for x in (12, 15, 18):
        c.px(x, 18, (255, 255, 255))
        c.px(x, 20, (255, 255, 255))
    c.rect(17, 10, 19, 12, (255, 255, 255))
    c.px(17, 11, OUTLINE)
    c.px(17, 12, OUTLINE)
    c.line(15, 8, 20, 10, OUTLINE)
    return c


def pike(step):
    c = Canvas(64, 32)
    g = [(40, 80, 50), (62, 112, 66), (96, 146, 84), (150, 190, 120)]
    wag = [0, 2, 3, 2, 0, -2, -3, -2][step]
    sway = [0, 1, 1, 1, 0, -1, -1, -1][step]

    def tail(l):
        l.poly([(48, 16 + sway), (62, 8 + wag), (59, 16 + sway), (62, 24 + wag)], g[1])
        l.poly([(36, 10), (44, 6), (46, 11)], g[1])
        l.poly([(36, 22), (44, 26), (46, 21)], g[1])

    c.part(tail)

    def body(l):
        l.ball(28, 16, 22, 6.5, g)
        l.poly([(2, 15), (10, 11), (12, 19), (3, 18)], g[2])
        l.ellipse(24, 19, 16, 2.5, ramp("yellow")[3])
        for k in range(7):
            l.ellipse(22 + k * 4, 12 + (k % 2) * 3, 1.5, 1, ramp("yellow")[2])

    c.part(body)
    c.rect(2, 17, 10, 17, OUTLINE)
    for x in (4, 7):
        c.px(x, 16, (255, 255, 255))
    c.rect(11, 12, 12, 13, (255, 230, 80))
    c.px(11, 13, OUTLINE)
    return c


def waterenemies():
    """waterenemies.png: 18 cells of 64x32, nine per kind (0-7 swim, 8 spare)."""
    cells = []
    for fn in (fish, pike):
        sw = [fn(i) for i in range(8)]
        cells += sw + [sw[0]]
    return strip(cells, 9, 64, 32)


# -- bosses ------------------------------------------------------------
#
# A boss cell is 256 x 128 with the boss's centre in its middle. Three things are drawn in it:
# - the body, about twice a kiwi each way: within 28 pixels of the centre across, from 40 above it
#   down to the feet on the row 16 below it (row 79);
# - the ward, a bubble of force where the kiwi's seeds strike it (a shot hits a boss within 64
#   pixels of its centre): a thin light rim with glints and sparkles, open at the bottom; only the
#   body hurts a kiwi that touches it;
# - the gauge, 32 lights, one in each eighth of the cell's width: the toad king's row of jewels
#   along the top, the saucer's running lights on the front of the flat halo ring it flies in
#   (the saucer is also the UFO of the first level, which must not wear a gauge). The game lays
#   the damage slices (8 pixels wide, one per light) over the cell from its front (the left of
#   the picture; the game mirrors the slices' places with a boss facing right) as the boss loses
#   health, and each slice holds that light put out, so the lights go out from the front, one for
#   every 32nd of the boss's health, and the slices over the body add bright cracks, a split
#   crown and sparks.

CX, CY = 128, 64  # the boss's centre in its cell
FEET_ROW = CY + 15  # the row a boss stands on
TOP_ROW = CY - 40  # the highest row of a body
SLICE = 8  # the width of a damage slice
GAUGE = (1, 9)  # the rows of the toad king's jewels, outline included
HULL = 25  # the saucer's hull's half width, outline included


def _window():
    """The part of the cell where a body may be drawn: within 28 pixels of the centre across and
    from 40 above it down to its feet."""
    w = np.zeros((128, 256), bool)
    w[TOP_ROW : FEET_ROW + 1, CX - 28 : CX + 28] = True
    return w


def _body(boss):
    """Where the body is drawn."""
    return (boss.a[..., 3] > 0) & _window()


def _turning_room():
    """The part of the body's window beside the saucer's hull, kept clear of its halo: the saucer
    turns at a wall with its hull against it."""
    room = _window()
    room[:, CX - HULL : CX + HULL] = False
    return room


def _clear_part(c, draw, outline=True, clear=None):
    """Like Canvas.part, but keeps a part of the cell clear: the turning room beside the hull
    unless told otherwise."""
    layer = Canvas(256, 128)
    draw(layer)
    if outline:
        layer.outline()
    layer.a[_turning_room() if clear is None else clear] = 0
    c.over(layer)


def _symmetric(draw):
    """Draws a shape and its mirror image about the cell's middle (x to 256 - x)."""
    draw(1)
    draw(-1)


def _jewel(l, i, colours):
    """The gauge's jewel i: a rounded gem in the middle of its slice, lit from the top left."""
    x0 = i * SLICE
    top, bottom = GAUGE[0] + 1, GAUGE[1] - 1
    l.rect(x0 + 2, top, x0 + 5, bottom, colours[1])
    l.rect(x0 + 1, top + 1, x0 + 6, bottom - 1, colours[1])
    l.rect(x0 + 4, top + 3, x0 + 5, bottom - 1, colours[0])
    l.rect(x0 + 5, top + 2, x0 + 6, bottom - 1, colours[0])
    l.rect(x0 + 2, top + 1, x0 + 3, top + 2, colours[2])
    l.px(x0 + 2, top + 1, colours[3])


def _gauge(c, colours):
    c.part(lambda l: [_jewel(l, i, colours) for i in range(32)])


# a jewel put out: a hollow socket, a pale rim round a dark middle, so the row's full length
# still reads on a dark wall as on a light sky
SPENT_RIM, SPENT_HOLE = (176, 176, 192), (52, 46, 66)


def _spent(c):
    def draw(l):
        for i in range(32):
            _jewel(l, i, [SPENT_RIM] * 4)
            x0 = i * SLICE
            l.rect(x0 + 2, GAUGE[0] + 2, x0 + 5, GAUGE[1] - 2, SPENT_HOLE)

    c.part(draw)


# the ward's colours: a blue inner line under a pale rim, so it reads on a day sky as on the
# night, and white glints
FIELD_IN, FIELD_RIM, FIELD_GLINT = (70, 150, 214), (184, 236, 255), (250, 252, 255)
WARD_X = 61.5  # the ward's half width, just inside the shot's reach


def _ward(c, top, base):
    """The ward: a bubble of force round the body, its top half rounded (a little fuller than an
    ellipse, as a shot hits within 64 pixels each way) `top` rows above the centre, its sides
    coming straight down to `base` rows below it, and open underneath, so it stands on the floor
    (or on the saucer's halo) rather than cutting into it."""

    def at(deg, inset):
        """The point of the top half `inset` pixels inside the rim, `deg` degrees round from the
        left (180) over the top (270) to the right (360)."""
        a = math.radians(deg)
        u, v = math.cos(a), math.sin(a)
        r = (abs(u) ** 2.6 + abs(v) ** 2.6) ** (-1 / 2.6)
        return CX - 0.5 + u * r * (WARD_X - inset), CY - 0.5 + v * r * (top - inset)

    def arc(l, inset, colour, a0, a1):
        for k in range(int(a0 * 8), int(a1 * 8) + 1):
            l.px(*at(k / 8, inset), colour)

    def shell(l, inset, colour):
        arc(l, inset, colour, 180, 360)
        for dy in range(base + 1):
            _symmetric(lambda s: l.px(CX - 0.5 + s * (WARD_X - inset), CY + dy, colour))

    def sparkle(l, x, y):
        for d in (-2, -1, 1, 2):
            l.px(x + d, y, FIELD_RIM)
            l.px(x, y + d, FIELD_RIM)
        l.px(x, y, FIELD_GLINT)

    def draw(l):
        shell(l, 1, FIELD_IN)
        shell(l, 0, FIELD_RIM)
        # light from the top left: a glint along the rim there and a reflection inside it, a
        # smaller one on the right, and a sparse shimmer of dots inside the glint
        arc(l, 0, FIELD_GLINT, 202, 242)
        arc(l, 4, FIELD_GLINT, 210, 232)
        arc(l, 4, FIELD_RIM, 320, 330)
        for inset in (7, 10):
            for k in range(0, 60, 4 + inset // 5):
                l.px(*at(198 + k, inset), FIELD_RIM)
        for deg in (196, 238, 300, 336):
            x, y = at(deg, 0)
            sparkle(l, int(x), int(y))

    # the body's window is the body's alone
    _clear_part(c, draw, outline=False, clear=_window())


def boss_toad():
    """The first boss: the toad king, crouched on his throne lane, crown on his head, in his ward,
    with the gauge over him."""
    c = Canvas(256, 128)
    g = [(40, 90, 40), (64, 130, 52), (100, 170, 70), (160, 210, 110)]
    _ward(c, 50, FEET_ROW - CY)
    _gauge(c, ramp("red"))

    def legs(l):
        _symmetric(lambda s: l.ball(CX + s * 18, 68, 8, 10, g))  # the haunches
        for x in (107, 115, 141, 149):
            l.ball(x, 77, 4, 2.5, g)

    c.part(legs)

    def body(l):
        l.ball(CX, 60, 25, 18, g)
        l.ellipse(124, 69, 17, 7, (220, 220, 150))
        l.ellipse(124, 71, 13, 4, (236, 236, 176))
        for (x, y) in ((146, 54), (150, 62), (139, 50), (141, 62)):
            l.ball(x, y, 2.5, 2.5, [g[0], g[1], g[2]])

    c.part(body)
    # a wide scowling maw, corners turned down, with fangs
    maw = [(104, 62), (111, 57), (127, 58), (138, 62), (127, 63), (111, 64)]
    c.poly(maw, (110, 20, 30))
    for a, b in zip(maw, maw[1:] + maw[:1]):
        c.line(a[0], a[1], b[0], b[1], OUTLINE, 1)
    for x in (111, 118, 125, 131):
        c.poly([(x - 1, 58), (x + 2, 58), (x + 0.5, 61)], (250, 246, 226))

    def eyes(l):
        _symmetric(lambda s: l.ball(CX + s * 12, 41, 8, 8, g))
        for ex in (116, 140):
            l.ellipse(ex - 1, 41, 5.5, 5.5, (255, 120, 30))
            l.ellipse(ex - 1, 42, 4, 3, (255, 190, 60))

    c.part(eyes)
    for ex in (115, 139):
        # slit pupils and a heavy brow slanting down towards the middle of the face
        c.rect(ex, 37, ex, 45, OUTLINE)
        c.px(ex - 3, 38, (255, 255, 240))
        inner = 1 if ex < CX else -1
        c.line(ex - 7 * inner, 33, ex + 6 * inner, 36, OUTLINE, 1)
    gd = ramp("gold")

    def crown(l):
        l.poly([(117, 33), (117, 25), (121, 29), (124.5, 24.5), (128, 29), (131.5, 24.5), (135, 29), (139, 25), (139, 33)], gd[2])
        l.rect(117, 30, 138, 32, gd[1])
        l.rect(118, 25, 118, 29, gd[3])
        l.ball(CX, 30.5, 2, 1.5, ramp("red"))

    c.part(crown)
    return c


# The saucer's halo: a flat ring of light round it across the whole cell, seen nearly edge on, in
# the plane of its rim, with the 32 running lights on its front arc, one in each slice. The saucer
# turns at a wall with its hull (25 pixels either side of its centre) against it, so the halo
# keeps out of the body's window beside the hull: it breaks off there, and the lights beside the
# hull sit at the outer side of their slices.
HALO_Y, HALO_A, HALO_B = 62, 126, 12  # its middle row and half axes (outer edge)
HALO_BAND = 2  # its thickness


def _halo(c, front):
    """The ring as a trail of light: a dot every few pixels along its middle line, the front arc
    (below the middle) or the back arc. Being dotted, it shows no break at the turning room."""
    ry = HALO_B - HALO_BAND / 2

    def draw(l):
        for x in range(256):
            if x % 3:
                continue
            u = (x + 0.5 - CX) / (HALO_A - HALO_BAND / 2)
            if abs(u) >= 1:
                continue
            y = HALO_Y + (1 if front else -1) * ry * math.sqrt(1 - u * u)
            l.px(x, y, ramp("steel")[3] if front else ramp("steel")[1])

    _clear_part(c, draw, outline=False)


def _running_light(i):
    """The place of running light i: in the middle of slice i (beside the hull, at the slice's
    outer side), on the front arc's band."""
    x0 = i * SLICE
    x = x0 + 4.5
    if _turning_room()[CY, x0 : x0 + SLICE].any():
        x = x0 + 1.5 if x0 < CX else x0 + SLICE - 1.5
    dx = (x - CX) / (HALO_A - HALO_BAND / 2)
    return x, HALO_Y + (HALO_B - HALO_BAND / 2) * math.sqrt(max(0.0, 1 - dx * dx))


def _running_lights(c, lit):
    """The 32 running lights, lit (red and yellow by turns) or put out: a dark socket with a
    last spark in it. A light put out keeps its shape, so the saucer's outline stays the same."""

    def draw(l):
        for i in range(32):
            x, y = _running_light(i)
            if lit:
                l.ball(x, y, 1.5, 2, ramp("yellow") if i % 2 else ramp("red"))
                continue
            socket = l.ball(x, y, 1.5, 2, ramp("dark")[1:])
            rows, cols = np.nonzero(socket)
            top = rows.min()
            l.px(cols[rows == top].max(), top, ramp("yellow")[2])
            l.px(cols[rows == top + 1].max(), top + 1, (255, 255, 255))

    _clear_part(c, draw)


def boss_ufo():
    """The second boss, also the UFO that beams the friends away in the first level: a saucer
    with its green captain under the glass, hovering above its feet, flying in its halo ring of
    running lights, under its ward."""
    c = Canvas(256, 128)
    s, g, sk = ramp("steel"), ramp("green"), ramp("sky")
    _halo(c, front=False)
    _ward(c, 50, 9)

    def dome(l):
        l.ball(CX, 44, 16, 18, sk)
        l.ellipse(120, 35, 3, 5, sk[3])

    c.part(dome)

    def pilot(l):
        l.ball(CX, 49, 9, 8, g)
        _symmetric(lambda s: l.ball(CX + s * 5, 40, 1.5, 3, g))  # feelers
        for ex in (124, 132):
            l.ellipse(ex, 48, 2, 3, (255, 255, 255))
            l.px(ex - 1, 49, OUTLINE)

    c.part(pilot)

    def saucer(l):
        l.ball(CX, 62, 24, 8, s)
        l.ellipse(CX, 66, 19, 3, s[0])
        for k in range(7):
            x = 107.5 + k * 6.8
            l.ball(x, 62, 2.5, 2, ramp("yellow") if k % 2 else ramp("red"))
        l.ball(CX, 72, 10, 4, ramp("grey"))

    c.part(saucer)

    def glow(l):
        l.ellipse(CX, 77, 6, 1.5, ramp("lime")[3])

    c.part(glow)
    _halo(c, front=True)
    _running_lights(c, lit=True)
    return c


def bosses():
    """boss.png: 2 cells of 256x128 (the toad king, then the saucer)."""
    return strip([boss_toad(), boss_ufo()], 1, 256, 128)


def _spark(l, x, y, r):
    """A four-pointed spark, white in the middle."""
    l.line(x - r, y, x + r, y, ramp("yellow")[2], 1)
    l.line(x, y - r, x, y + r, ramp("yellow")[2], 1)
    l.line(x - r // 2, y - r // 2, x + r // 2, y + r // 2, ramp("yellow")[2], 1)
    l.line(x - r // 2, y + r // 2, x + r // 2, y - r // 2, ramp("yellow")[2], 1)
    l.rect(x - 1, y, x + 1, y, ramp("yellow")[3])
    l.rect(x, y - 1, x, y + 1, ramp("yellow")[3])
    l.px(x, y, (255, 255, 255))


def _marks(boss, cracks, sparks):
    """The bright marks of a hurt boss: glowing cracks and sparks on its body, outlined."""
    m = Canvas(256, 128)

    def draw(l):
        for pts in cracks:
            for a, b in zip(pts, pts[1:]):
                l.line(a[0], a[1], b[0], b[1], (255, 236, 150), 2)
        for x, y, r in sparks:
            _spark(l, x, y, r)

    # edged in a dusky violet rather than the near-black outline, so the marks light the body
    # up and do not darken it
    m.part(draw, outline=False)
    m.outline(ramp("dark")[2])
    keep = _body(boss)
    m.a[~keep] = 0
    return m


# marks per boss: the crack lines and the sparks (x, y, radius), so that each slice over the
# body gets one
TOAD_MARKS = (
    [
        [(119, 31), (122, 27), (121, 24)],  # the crown split
        [(134, 32), (137, 27)],
        [(103, 60), (106, 55), (104, 50), (108, 46)],
        [(142, 44), (146, 49), (144, 53), (149, 57), (152, 55)],
        [(111, 70), (115, 74), (113, 78)],
        [(129, 48), (133, 53), (130, 57)],
        [(136, 66), (141, 70), (140, 75)],
    ],
    [(110, 45, 4), (125, 45, 3), (146, 69, 4), (126, 74, 3), (152, 62, 3), (106, 66, 3)],
)
UFO_MARKS = (
    [
        [(115, 34), (119, 39), (117, 44), (121, 50)],  # the dome cracked
        [(138, 32), (135, 37), (139, 42)],
        [(104, 63), (108, 60), (112, 64)],
        [(142, 60), (146, 64), (151, 61)],
        [(122, 70), (127, 73), (133, 70)],
    ],
    [(110, 56, 4), (146, 56, 4), (128, 64, 3), (118, 68, 3), (133, 29, 3), (105, 66, 3), (151, 65, 3), (128, 40, 3)],
)


def _hurt(boss, marks, spent):
    """What the damage slices lay over a boss: its lights put out and its marks."""
    h = Canvas(256, 128)
    spent(h)
    h.over(_marks(boss, *marks))
    return h


def damage():
    """damage.png: 64 cells of 8x128; each row holds a boss's hurt look cut into 32 slices. The
    game draws the saucer's slices one pixel lower than the saucer, so its row is drawn one higher."""
    toad = _hurt(boss_toad(), TOAD_MARKS, _spent)
    ufo = _hurt(boss_ufo(), UFO_MARKS, lambda h: _running_lights(h, lit=False)).shifted(0, -1)
    return strip([toad, ufo], 1, 256, 128)
