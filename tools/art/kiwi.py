"""The players' kiwis (rezo.png), their accessories and the minimap markers.

Every picture faces left.  Player 1 is a chestnut kiwi with a red scarf,
player 2 a sea-green kiwi with a yellow scarf and a white belly patch, so the
two read apart at a glance even in the 16-pixel minimap markers.
"""

from pix import Canvas, OUTLINE, ramp, strip

PLAYERS = [
    {"body": "kiwi1", "scarf": "scarf1"},
    {"body": "kiwi2", "scarf": "scarf2"},
]


def _leg(c, hx, hy, fx, fy, col):
    """One leg from the hip down to a three-toed foot that points left."""
    c.line(hx, hy, fx, fy, col[0], 1)
    c.line(hx + 1, hy, fx + 1, fy, col[1], 1)
    c.rect(fx - 2, fy, fx + 2, fy, col[0])
    c.px(fx - 3, fy, col[0])


def kiwi(player, pose="stand", step=0, eye="open"):
    """One 32x32 kiwi cell: pose is stand, walk, fall, rise, hang, swim, sit."""
    P = PLAYERS[player]
    body, scarf, legc = ramp(P["body"]), ramp(P["scarf"]), ramp("leg")
    beak = ramp("beak")
    c = Canvas(32, 32)
    bx, by = 18, 19  # body centre
    hx, hy = 10, 13  # head centre
    legs = []
    beak_tip = (1, 23)
    if pose == "stand":
        legs = [((15, 25), (14, 30)), ((20, 25), (20, 30))]
    elif pose == "walk":
        # a four-step cycle: stride, pass, stride, pass; the body bobs on the passes
        cyc = [
            ([(12, 30), (23, 29)], 0),
            ([(16, 30), (19, 28)], -1),
            ([(22, 29), (12, 30)], 0),
            ([(19, 28), (16, 30)], -1),
        ][step % 4]
        (f1, f2), bob = cyc
        by += bob
        hy += bob
        beak_tip = (1, 23 + bob)
        legs = [((15, 25 + bob), f1), ((20, 25 + bob), f2)]
    elif pose == "fall":
        legs = [((15, 25), (13, 31)), ((20, 25), (22, 31))]
        hy -= 1
        beak_tip = (1, 19)
    elif pose == "rise":
        by -= 2
        hx, hy = 10, 9
        beak_tip = (2, 3)
        legs = [((16, 24), (19, 28)), ((20, 24), (24, 27))]
    elif pose == "sit":
        by += 3
        hy += 3
        bob = [0, 1, 0][step % 3]
        by += bob
        hy += bob
        beak_tip = (1, 25 + bob)
        legs = [((14, 27 + bob), (11, 29 + bob))]
    elif pose == "swim":
        by, hy = 20, 14
        hx = 9
        beak_tip = (1, 20)
        kick = [((23, 24), (27, 27)), ((23, 24), (29, 24)), ((23, 24), (28, 21)), ((23, 24), (29, 24))][step % 4]
        legs = [kick, ((20, 25), (21, 29))]
    elif pose == "hang":
        return _hanging(player, step)

    # legs behind the body
    def draw_legs(l):
        for (h, f) in legs:
            _leg(l, h[0], h[1], f[0], f[1], legc)

    c.part(draw_legs)

    def draw_body(l):
        if pose == "swim":
            l.ball(bx, by, 11, 6.5, body)
        else:
            l.ball(bx, by, 10, 7.5, body)
        l.ball(hx, hy, 5.2, 5.0, body)
        # fill the neck between head and body
        l.poly([(hx - 2, hy + 2), (hx + 4, hy - 3), (bx - 2, by - 6), (bx - 5, by + 2)], body[2])
        # hair strokes on the back
        for i in range(4):
            x = bx - 3 + i * 3
            l.px(x, by - 3 + (i % 2), body[1])
            l.px(x + 1, by - 2 + (i % 2), body[1])
        if player == 1:
            # white belly patch for player 2
            l.ellipse(bx - 1, by + 3, 4.5, 2.6, ramp("white")[2])
            l.ellipse(bx - 1, by + 4, 4, 1.4, ramp("white")[1])

    c.part(draw_body)

    # the long beak from the face to the tip
    def draw_beak(l):
        l.line(hx - 4, hy + 1, beak_tip[0], beak_tip[1], beak[1], 2)
        l.line(hx - 4, hy, beak_tip[0] + 1, beak_tip[1] - 1, beak[2], 1)

    c.part(draw_beak)

    # scarf round the neck with a tail that flutters behind
    def draw_scarf(l):
        # a band of three rows round the neck, lit along its top, and two ends flying behind
        nx, ny = hx + 3, hy + 3
        l.poly([(nx - 4, ny - 1), (nx + 1, ny - 4), (nx + 4, ny), (nx - 1, ny + 3)], scarf[1])
        l.line(nx - 3, ny - 1, nx + 1, ny - 3, scarf[2])
        wave = [0, 1, 0, -1][step % 4] if pose == "walk" else 0
        l.poly([(nx + 2, ny - 2), (nx + 9, ny - 3 + wave), (nx + 9, ny + wave), (nx + 3, ny + 1)], scarf[1])
        l.line(nx + 3, ny - 2, nx + 9, ny - 3 + wave, scarf[2])
        l.line(nx + 3, ny + 1, nx + 7, ny + 3 - wave, scarf[0])

    c.part(draw_scarf)

    # the eye
    if eye == "open":
        # a dark 2x2 eye in a pale ring, so it reads on a dark body at 1x
        c.rect(hx - 3, hy - 3, hx, hy, (236, 230, 214))
        c.rect(hx - 2, hy - 2, hx - 1, hy - 1, OUTLINE)
        c.px(hx - 1, hy - 2, (255, 255, 255))
    elif eye == "x":
        for d in (-1, 0, 1):
            c.px(hx - 2 + d, hy - 1 + d, OUTLINE)
            c.px(hx - 2 + d, hy - 1 - d, OUTLINE)
    return c


def _hanging(player, step):
    """Kiwi hanging below a vehicle: beak clamped on a wooden handle, feet swinging."""
    P = PLAYERS[player]
    body, scarf, legc, beak = ramp(P["body"]), ramp(P["scarf"]), ramp("leg"), ramp("beak")
    c = Canvas(32, 32)
    swing = [-2, 0, 2][step % 3]

    def handle(l):
        l.rect(3, 1, 21, 2, ramp("wood")[2])
        l.rect(3, 3, 21, 3, ramp("wood")[0])

    c.part(handle)

    def legs(l):
        _leg(l, 15, 25, 14 + swing, 30, legc)
        _leg(l, 20, 25, 20 + swing, 30, legc)

    c.part(legs)

    def bod(l):
        l.ball(17, 19, 8, 8, body)
        l.ball(12, 10, 4.6, 4.4, body)
        l.poly([(10, 12), (15, 8), (19, 13), (13, 16)], body[2])
        if player == 1:
            l.ellipse(16, 22, 3.5, 3.5, ramp("white")[2])

    c.part(bod)

    def bk(l):
        l.line(10, 7, 9, 3, beak[1], 2)

    c.part(bk)

    def sc(l):
        l.poly([(10, 13), (16, 11), (17, 14), (11, 16)], scarf[1])
        l.line(11, 13, 15, 12, scarf[2])
        l.poly([(16, 12), (23 + swing, 12), (23 + swing, 14), (17, 15)], scarf[1])

    c.part(sc)
    c.px(11, 9, OUTLINE)
    c.px(11, 8, OUTLINE)
    c.px(12, 8, (255, 255, 255))
    return c


def player_cells(player):
    """The 30 cells of one player, in the order the game picks them."""
    stand = kiwi(player, "stand")
    cells = [stand] + [kiwi(player, "walk", i) for i in range(4)]
    cells.append(stand)  # 5: never chosen
    cells.append(kiwi(player, "fall"))  # 6
    cells.append(kiwi(player, "fall", eye="x").flipped(horizontal=False))  # 7 dying
    cells.append(stand)  # 8: never chosen
    cells += [kiwi(player, "hang", i) for i in range(3)]  # 9-11
    cells += [kiwi(player, "swim", i) for i in range(4)]  # 12-15
    cells += [kiwi(player, "sit", i) for i in range(3)]  # 16-18
    cells += [stand] * 6  # 19-24: never chosen
    cells.append(kiwi(player, "rise"))  # 25
    cells += [stand] * 4  # 26-29
    return cells


def rezo():
    """rezo.png: 60 cells of 32x32, ten to a row; player 1 first, then player 2."""
    return strip(player_cells(0) + player_cells(1), 10, 32, 32)


# -- accessories: overlays drawn at the same centre as cell 0 -------------


def _acc(draw_fn):
    c = Canvas(32, 32)
    c.part(draw_fn)
    return c


def accessories():
    """accessories.png: eight things a kiwi wears, placed on the head of cell 0."""
    hx, hy = 10, 13  # head centre of the standing kiwi
    top = hy - 5

    def tophat(l):
        l.rect(hx - 6, top - 1, hx + 5, top, ramp("dark")[1])
        l.rect(hx - 4, top - 7, hx + 3, top - 2, ramp("dark")[2])
        l.rect(hx - 4, top - 4, hx + 3, top - 3, ramp("red")[2])
        l.rect(hx - 3, top - 7, hx - 2, top - 5, ramp("dark")[3])

    def cap(l):
        l.ball(hx + 1, top + 1, 6, 4, ramp("blue"))
        l.rect(hx - 9, top + 1, hx - 3, top + 2, ramp("blue")[0])

    def crown(l):
        g = ramp("gold")
        l.poly([(hx - 5, top + 1), (hx - 5, top - 5), (hx - 3, top - 2), (hx, top - 7), (hx + 3, top - 2), (hx + 5, top - 5), (hx + 5, top + 1)], g[2])
        l.rect(hx - 5, top, hx + 5, top + 1, g[1])
        l.px(hx, top - 2, ramp("red")[2])
        l.px(hx - 3, top - 1, ramp("blue")[2])
        l.px(hx + 3, top - 1, ramp("green")[2])

    def bow(l):
        p = ramp("pink")
        l.poly([(hx + 2, top - 1), (hx - 3, top - 5), (hx - 3, top + 3)], p[2])
        l.poly([(hx + 2, top - 1), (hx + 7, top - 5), (hx + 7, top + 3)], p[1])
        l.ball(hx + 2, top - 1, 2, 2, p)

    def flower(l):
        for (dx, dy) in ((0, -3), (3, 0), (0, 3), (-3, 0)):
            l.ball(hx + 2 + dx, top - 2 + dy, 2.2, 2.2, ramp("yellow"))
        l.ball(hx + 2, top - 2, 1.6, 1.6, ramp("orange"))

    def glasses(l):
        s = ramp("dark")
        l.rect(hx - 6, hy - 3, hx - 1, hy + 0, s[0])
        l.rect(hx + 1, hy - 3, hx + 5, hy + 0, s[0])
        l.rect(hx - 5, hy - 2, hx - 2, hy - 1, ramp("sky")[2])
        l.rect(hx + 2, hy - 2, hx + 4, hy - 1, ramp("sky")[2])
        l.rect(hx - 1, hy - 2, hx + 1, hy - 2, s[0])

    def sprout(l):
        g = ramp("green")
        l.line(hx + 1, top + 1, hx + 1, top - 4, g[0])
        l.poly([(hx + 1, top - 4), (hx - 5, top - 7), (hx - 4, top - 3)], g[2])
        l.poly([(hx + 1, top - 4), (hx + 7, top - 8), (hx + 6, top - 3)], g[1])

    def partyhat(l):
        y = ramp("purple")
        l.poly([(hx - 4, top + 1), (hx + 6, top + 1), (hx + 3, top - 11)], y[2])
        l.line(hx - 2, top - 1, hx + 5, top - 3, ramp("yellow")[2])
        l.line(hx, top - 5, hx + 4, top - 6, ramp("yellow")[2])
        l.ball(hx + 3, top - 12, 2, 2, ramp("yellow"))

    # Rescued friends wear a knitted jumper of their own colour over the body and scarf, so
    # they never pass for player 1, whose standing picture they are drawn on.
    jumpers = ["blue", "teal", "purple", "pink", "lime", "grey", "orange", "sky"]

    def jumper(name):
        def draw(l):
            r = ramp(name)
            l.ball(18, 20, 10.5, 7, r)
            l.rect(8, 16, 16, 18, r[1])
            l.a[25 - l.oy :, :] = 0
            for x in range(10, 28, 3):
                l.rect(x, 17, x, 23, r[1])
            l.rect(9, 22, 27, 23, r[-1])

        return draw

    cells = []
    for f, j in zip((tophat, cap, crown, bow, flower, glasses, sprout, partyhat), jumpers):
        c = Canvas(32, 32)
        c.part(jumper(j))
        c.part(f)
        cells.append(c)
    return strip(cells, 8, 32, 32)


def mapicons():
    """mapicons.png: 0 player 1's marker, 1 a closed cage, 2 player 2's marker (16x16)."""

    def marker(player):
        P = PLAYERS[player]
        c = Canvas(16, 16)

        def f(l):
            l.ball(9, 9, 5.5, 4.5, ramp(P["body"]))
            l.ball(5, 6, 3, 3, ramp(P["body"]))
            l.line(3, 7, 0, 11, ramp("beak")[1], 1)
            l.rect(5, 8, 8, 9, ramp(P["scarf"])[1])
            l.line(9, 13, 9, 14, ramp("leg")[0])

        c.part(f)
        c.px(4, 5, OUTLINE)
        return c

    def cage():
        c = Canvas(16, 16)

        def f(l):
            g = ramp("steel")
            l.rect(3, 3, 12, 13, g[0])
            l.rect(4, 4, 11, 12, ramp("kiwi1")[2])
            for x in (4, 7, 10):
                l.rect(x, 3, x, 13, g[3])
            l.rect(2, 2, 13, 3, g[2])
            l.rect(2, 13, 13, 14, g[1])

        c.part(f)
        return c

    return strip([marker(0), cage(), marker(1)], 3, 16, 16)
