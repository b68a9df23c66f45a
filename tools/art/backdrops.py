"""Level and title backdrops: bgN (fixed sky), mgN and fgN (parallax layers).

The middle and front layers are 640 x 480 with their upper part empty; the game
lowers them by half and by the whole screen at the top of a map and raises
them as the camera goes down, so their scenery sits in the lower part and
runs down to the bottom edge.  All layers join left to right.
"""

import math

import numpy as np

from pix import Canvas, contrast, hash01, luminance, mix, ramp
from scenery import W, along, cloud, heights, hills, pine, ridge, round_tree, spaced, stars, top_at, vgrad, wrapped
from variants import grade, grade_colour, mood_of

MOODS = ["meadow", "forest", "caves", "lake", "night", "snow", "volcano", "sky"]


def _sky(colors, h=480):
    c = Canvas(W, h)
    vgrad(c, 0, h - 1, colors)
    return c


def _sun(c, x, y, r, col, glow):
    c.ellipse(x, y, r + 6, r + 6, glow)
    c.ellipse(x, y, r, r, col)


# -- 1 meadow --------------------------------------------------------------


def meadow_bg():
    c = _sky([(92, 150, 226), (108, 166, 234), (126, 182, 240), (146, 198, 244), (168, 214, 248), (190, 228, 250), (214, 240, 252)])
    _sun(c, 510, 80, 22, (255, 250, 210), (255, 236, 160))
    for (x, y, w) in ((90, 90, 110), (300, 60, 80), (420, 150, 130), (600, 120, 70), (200, 200, 90)):
        cloud(c, x, y, w, ramp("cloud"))
    far = heights(380, 28, [2, 3, 7], 11)
    ridge(c, far, [(150, 190, 210), (140, 184, 200)], rim=(176, 208, 224))
    return c


def meadow_mg():
    c, tops = hills(130, 34, [1, 2, 5], 3, [(108, 176, 96), (96, 164, 88), (86, 150, 80), (76, 136, 72)], rim=(150, 206, 120))
    along(tops, 9, 5, lambda i, x, t: round_tree(c, x, t + 6, 34 + (i % 3) * 8, [(60, 128, 70), (76, 148, 80), (96, 170, 90), (130, 196, 110)], (90, 70, 56)))
    return c


def _near_meadow(h, base, amp, octaves, seed, trees, tree_h):
    """Near green hills with outlined trees and specks of flowers (level and title)."""
    g = ramp("green")
    c, tops = hills(base, amp, octaves, seed, [g[2], g[1], (40, 104, 46), g[0]], rim=g[3], h=h, stripes=(g[1], 9))
    along(tops, trees, seed + 1, lambda i, x, t: round_tree(c, x, t + 8, tree_h + (i % 2) * 22, g, ramp("wood")[1], outline=(24, 50, 30)))
    flowers = [ramp("yellow")[2], (255, 255, 255), ramp("pink")[2]]

    def flower(i, x, t):
        col = flowers[i % 3]
        wrapped(lambda xx: (c.px(xx, t + 6, col), c.px(xx + 1, t + 5, col), c.px(xx - 1, t + 5, col)), x)

    along(tops, 22, seed + 2, flower)
    return c


def meadow_fg():
    return _near_meadow(480, 250, 40, [1, 3, 4], 8, 6, 70)


# -- 2 forest --------------------------------------------------------------


def forest_bg():
    c = _sky([(120, 170, 150), (140, 186, 160), (160, 200, 170), (184, 214, 180), (206, 226, 190)])
    for i in range(6):
        x = 60 + i * 110
        wrapped(lambda xx: c.poly([(xx, 0), (xx + 30, 0), (xx + 90, 480), (xx + 50, 480)], (210, 230, 190)), x)
    far = heights(300, 20, [3, 5], 21)
    ridge(c, far, [(110, 150, 130), (100, 140, 120)])
    for i, x in enumerate(spaced(26, 22)):
        pine(c, x, top_at(far, x) + 10, 60 + (i % 4) * 10, [(96, 136, 118), (110, 150, 128)], (80, 110, 100))
    return c


def forest_mg():
    c, tops = hills(170, 20, [2, 3], 31, [(60, 110, 80), (52, 98, 72), (44, 86, 64)], rim=(90, 140, 96))
    for i, x in enumerate(spaced(16, 32)):
        pine(c, x, top_at(tops, x) + 8, 80 + (i % 3) * 22, [(36, 84, 60), (50, 106, 72), (66, 126, 84)], (60, 48, 40))
    return c


def forest_fg():
    c, tops = hills(300, 16, [2, 5], 41, [(40, 90, 48), (34, 76, 42), (28, 62, 36)], rim=(80, 140, 70))
    for i, x in enumerate(spaced(5, 42)):
        def trunk(xx, i=i):
            layer = Canvas(W, 480)
            w = 14 + (i % 2) * 6
            top = 70 + (i % 3) * 20
            layer.rect(xx - w // 2, top, xx + w // 2, 480, ramp("wood")[1])
            layer.rect(xx - w // 2, top, xx - w // 2 + 3, 480, ramp("wood")[2])
            layer.rect(xx + w // 2 - 3, top, xx + w // 2, 480, ramp("wood")[0])
            for y in range(top + 20, 480, 37):
                layer.line(xx - w // 2 + 4, y, xx + 2, y + 6, ramp("wood")[0])
            crown = [(22, 60, 34), (32, 80, 44), (46, 104, 56), (70, 132, 72)]
            for (dx, dy, r) in ((-34, 8, 26), (34, 10, 24), (0, -10, 34), (-16, 20, 22), (18, 22, 22)):
                layer.ball(xx + dx, top + dy, r * 1.2, r, crown)
            layer.outline((16, 30, 20))
            c.over(layer)

        wrapped(trunk, x)
    for i, x in enumerate(spaced(14, 43)):
        t = top_at(tops, x)
        def fern(xx, t=t, i=i):
            layer = Canvas(W, 480)
            g = ramp("green")
            for k in range(-2, 3):
                layer.line(xx, t + 10, xx + k * 9, t - 8 + abs(k) * 4, g[2 if k % 2 else 1], 3)
            layer.outline((20, 44, 26))
            c.over(layer)

        wrapped(fern, x)
    return c


# -- 3 caves ---------------------------------------------------------------


def caves_bg():
    c = _sky([(40, 30, 46), (46, 36, 54), (54, 42, 62), (46, 36, 54), (36, 28, 44)])
    # far rock columns and hanging stalactites
    for i, x in enumerate(spaced(12, 51)):
        L = 60 + int(hash01(51, i, 3) * 120)
        wrapped(lambda xx, L=L: c.poly([(xx - 14, 0), (xx + 14, 0), (xx + 2, L), (xx - 1, L)], (62, 50, 72)), x)
    for i, x in enumerate(spaced(7, 52)):
        wrapped(lambda xx: c.poly([(xx - 30, 480), (xx - 8, 250), (xx + 8, 250), (xx + 30, 480)], (58, 46, 66)), x)
    for i, x in enumerate(spaced(18, 53)):
        y = 120 + int(hash01(53, i) * 300)
        col = [(110, 200, 220), (180, 120, 230)][i % 2]
        wrapped(lambda xx, y=y, col=col: (c.px(xx, y, col), c.px(xx + 1, y + 1, mix(col, (0, 0, 0), 0.5))), x)
    return c


def caves_mg():
    c, tops = hills(200, 40, [2, 5, 9], 61, [(80, 64, 84), (70, 56, 76), (62, 48, 68)], rim=(110, 92, 120))
    for i, x in enumerate(spaced(10, 62)):
        t = top_at(tops, x)
        hgt = 30 + int(hash01(62, i) * 50)
        wrapped(lambda xx, t=t, hgt=hgt: c.poly([(xx - 10, t + 4), (xx, t - hgt), (xx + 10, t + 4)], (86, 70, 92)), x)
    return c


def caves_fg():
    c, tops = hills(290, 30, [2, 4, 7], 71, [(56, 42, 52), (48, 36, 46), (40, 30, 40)], rim=(96, 78, 92))
    for i, x in enumerate(spaced(8, 72)):
        t = top_at(tops, x)
        cols = [ramp("teal"), ramp("purple")][i % 2]

        def crystal(xx, t=t, cols=cols):
            layer = Canvas(W, 480)
            for k, (dx, hh) in enumerate(((-6, 20), (0, 34), (7, 24))):
                layer.poly([(xx + dx - 4, t + 6), (xx + dx - 3, t - hh + 6), (xx + dx, t - hh), (xx + dx + 4, t + 6)], cols[2])
                layer.line(xx + dx - 2, t - hh + 6, xx + dx - 2, t + 4, cols[3])
            layer.outline((30, 20, 36))
            c.over(layer)

        wrapped(crystal, x)
    return c


# -- 4 lake ----------------------------------------------------------------


def lake_bg():
    c = _sky([(250, 200, 150), (250, 214, 170), (246, 224, 190), (234, 230, 206), (210, 226, 222)], 480)
    _sun(c, 200, 250, 26, (255, 244, 200), (255, 226, 160))
    for (x, y, w) in ((80, 80, 100), (330, 120, 130), (540, 70, 90)):
        cloud(c, x, y, w, [(220, 170, 150), (240, 196, 170), (252, 220, 196), (255, 240, 220)])
    hills = heights(300, 18, [2, 3, 6], 81)
    ridge(c, hills, [(140, 150, 170), (130, 140, 160)], rim=(166, 170, 186))
    # the lake from the horizon down, with glints of the sun
    vgrad(c, 330, 479, [(120, 160, 196), (100, 146, 190), (84, 132, 184), (70, 118, 176)])
    for i in range(60):
        x = int(hash01(82, i) * W)
        y = 334 + int(hash01(83, i) * 140)
        L = 4 + int(hash01(84, i) * 10)
        near_sun = abs(x - 200) < 60
        col = (255, 236, 190) if near_sun else (150, 190, 220)
        c.rect(x, y, min(W - 1, x + L), y, col)
    return c


def _open_water(c, tops, drop, colours, shadow, glint, seed, count=70):
    """Open water below a far shore (drop pixels under its skyline) down to the bottom edge, with
    the shore's reflection along it and glints of light on it."""
    shore = (np.array(tops) + drop).astype(int)
    ys = np.arange(480)[:, None]
    water = ys >= shore[None, :]
    lake = Canvas(W, 480)
    vgrad(lake, int(shore.min()), 479, colours)
    c.a[water] = lake.a[water]
    c.fill(water & (ys < shore[None, :] + 3), shadow)
    for i in range(count):
        x = int(hash01(seed, i) * W)
        y = int(shore.max()) + 8 + int(hash01(seed + 1, i) * (470 - shore.max() - 8))
        L = 6 + int(hash01(seed + 2, i) * 14)
        wrapped(lambda xx, y=y, L=L: c.rect(xx, y, xx + L, y, glint), x)


def lake_mg():
    """The far shore: a wooded strip with the open lake below it, reaching to the near bank."""
    c, tops = hills(190, 22, [1, 3, 5], 91, [(96, 140, 110), (84, 126, 100), (72, 112, 92)], rim=(140, 180, 130))
    along(tops, 12, 92, lambda i, x, t: pine(c, x, t + 6, 40 + (i % 3) * 10, [(58, 100, 84), (72, 118, 94)], (70, 60, 50)))
    _open_water(c, tops, 34, [(150, 186, 210), (124, 168, 204), (104, 152, 196), (88, 138, 188)], (70, 104, 100), (214, 232, 240), 93)
    return c


def _reeds(c, tops, count, seed, greens, head, outline):
    """Clumps of reeds with a brown head along a bank."""
    for i, x in enumerate(spaced(count, seed)):
        t = top_at(tops, x)

        def reed(xx, t=t, i=i):
            layer = Canvas(W, 480)
            for k in range(3):
                hh = 40 + ((i + k) % 3) * 14
                layer.line(xx + k * 4, t + 8, xx + k * 4 + (k - 1) * 3, t - hh, greens[k % 2], 2)
            layer.rect(xx + 3, t - 46 - (i % 3) * 8, xx + 5, t - 36 - (i % 3) * 8, head)
            layer.outline(outline)
            c.over(layer)

        wrapped(reed, x)


def lake_fg():
    c, tops = hills(330, 14, [2, 5], 101, [(186, 170, 120), (160, 146, 100), (134, 122, 84)], rim=(220, 206, 150), stripes=((150, 136, 94), 6))
    g = ramp("green")
    _reeds(c, tops, 18, 102, (g[1], g[2]), ramp("brown")[1], (30, 50, 30))
    along(tops, 6, 103, lambda i, x, t: wrapped(lambda xx, t=t: _rock(c, xx, t + 12, 18, ramp("grey")), x))
    return c


def _rock(c, x, y, r, rmp):
    layer = Canvas(W, 480)
    layer.ball(x, y, r, r * 0.7, rmp)
    layer.outline((30, 30, 40))
    c.over(layer)


# -- 5 night ---------------------------------------------------------------


def _night_sky(moon_x, moon_y, full=False, count=140):
    c = _sky([(10, 14, 40), (14, 20, 52), (20, 28, 66), (28, 38, 82), (40, 50, 100)])
    stars(c, 0, 360, count, 111, [(255, 255, 255), (200, 220, 255), (255, 240, 190)])
    _sun(c, moon_x, moon_y, 26, (250, 248, 220), (60, 70, 120))
    if full:
        for dx, dy, r in ((-8, -6, 6), (9, 4, 4), (-2, 11, 3)):  # the full moon's seas
            c.ellipse(moon_x + dx, moon_y + dy, r, r, (222, 222, 200))
    else:
        c.ellipse(moon_x + 12, moon_y - 8, 22, 22, (20, 28, 66))
    return c


def _fireflies(c, seed, y0=200):
    for i in range(30):
        x = int(hash01(seed, i) * W)
        y = y0 + int(hash01(seed + 1, i) * (460 - y0))
        c.px(x, y, (230, 255, 140))
        c.px(x, y - 1, (120, 160, 60))


# Night levels each stand in a place of their own: the mere's shore (the mood itself), the orchard
# and the summit (its variants, which draw their own layers before their colours are regraded).


def night_bg():
    """A moonlit mere: low far hills, and the lake from the horizon down with the moon's path."""
    c = _night_sky(470, 110)
    far = heights(316, 12, [2, 3, 6], 112)
    ridge(c, far, [(36, 40, 84), (32, 36, 76)], rim=(56, 60, 110))
    vgrad(c, 340, 479, [(22, 30, 70), (18, 26, 62), (16, 22, 54), (12, 18, 46)])
    c.rect(0, 340, W - 1, 341, (30, 36, 80))
    for i in range(50):
        y = 346 + int(hash01(113, i) * 128)
        half = 3 + int(hash01(114, i) * 6) + (y - 346) // 12
        x = 460 + int((hash01(115, i) - 0.5) * (10 + (y - 346) * 0.4))
        c.rect(x - half, y, x + half, y, (200, 200, 170) if i % 3 else (120, 130, 150))
    return c


def night_mg():
    """The mere's far shore: reed beds and alders, the dark water below reaching to the near bank."""
    c, tops = hills(200, 16, [1, 3, 5], 121, [(26, 40, 70), (22, 34, 62), (18, 28, 54)], rim=(50, 70, 110))
    along(tops, 8, 122, lambda i, x, t: round_tree(c, x, t + 6, 34 + (i % 3) * 8, [(16, 30, 52), (22, 40, 66), (30, 52, 82), (46, 70, 104)], (20, 24, 40)))
    _open_water(c, tops, 30, [(24, 34, 74), (20, 30, 66), (16, 26, 58), (14, 22, 50)], (12, 18, 40), (140, 150, 196), 123, 110)
    return c


def night_fg():
    """The near bank of the mere: a low shore of reeds and stones, fireflies over it."""
    c, tops = hills(330, 12, [2, 5], 131, [(20, 34, 48), (16, 28, 40), (12, 22, 34)], rim=(44, 66, 88))
    _reeds(c, tops, 16, 132, ((20, 44, 50), (30, 60, 64)), (40, 34, 40), (4, 8, 16))
    along(tops, 5, 133, lambda i, x, t: wrapped(lambda xx, t=t: _rock(c, xx, t + 12, 16, [(14, 20, 34), (24, 32, 50), (36, 46, 66), (54, 66, 88)]), x))
    _fireflies(c, 134)
    return c


def _fruit_tree(c, x, ground, h, leaf, trunk, fruit, seed, outline=None):
    """A round fruit tree with pale fruit among its leaves."""
    round_tree(c, x, ground, h, leaf, trunk, outline=outline)
    r = h * 0.34
    for k in range(5 + h // 20):
        fx = x + (hash01(seed, k) - 0.5) * r * 2.2
        fy = ground - h + r + (hash01(seed, k, 1) - 0.3) * r * 1.4
        wrapped(lambda xx, fy=fy: c.rect(xx, fy, xx + 1, fy + 1, fruit), fx)


def orchard_bg():
    """An orchard at night: a full moon low over rolling farmland and a farmhouse with a lit window."""
    c = _night_sky(150, 150, full=True)
    far = heights(330, 18, [1, 2], 141)
    ridge(c, far, [(36, 40, 84), (32, 36, 76)], rim=(56, 60, 110))
    hx, hy = 430, top_at(far, 430) + 4
    c.rect(hx - 14, hy - 12, hx + 14, hy + 6, (24, 28, 60))
    c.poly([(hx - 18, hy - 12), (hx, hy - 26), (hx + 18, hy - 12)], (30, 34, 70))
    c.rect(hx - 6, hy - 6, hx - 2, hy - 2, (250, 220, 130))
    c.rect(hx + 6, hy - 22, hx + 8, hy - 16, (24, 28, 60))
    return c


def orchard_mg():
    """Rows of young fruit trees, evenly spaced, on the gentle slope behind."""
    c, tops = hills(190, 14, [1, 2], 151, [(28, 42, 72), (24, 36, 64), (20, 30, 56)], rim=(52, 72, 110))
    for i in range(12):
        x = i * W // 12 + 26
        _fruit_tree(c, x, top_at(tops, x) + 6, 42, [(16, 30, 52), (22, 40, 66), (30, 52, 82), (46, 70, 104)], (20, 24, 40), (150, 150, 120), 152 + i)
    return c


def orchard_fg():
    """Old fruit trees in the grass close by, their fruit catching the moonlight."""
    c, tops = hills(310, 20, [1, 3], 161, [(16, 30, 46), (12, 24, 38), (10, 20, 32)], rim=(40, 64, 90), stripes=((20, 36, 52), 7))
    for i in range(4):
        x = i * W // 4 + 80
        _fruit_tree(c, x, top_at(tops, x) + 8, 96, [(10, 22, 36), (16, 32, 50), (24, 46, 66), (40, 66, 90)], (14, 16, 26), (200, 196, 150), 162 + i, outline=(4, 8, 16))
    _fireflies(c, 163, 240)
    return c


def summit_bg():
    """The summit: a sky thick with stars and falling ones over a range of snow-capped peaks."""
    c = _night_sky(520, 80, count=260)
    for i in range(5):
        x, y = 40 + int(hash01(171, i) * 560), 30 + int(hash01(172, i) * 150)
        for k in range(14):
            c.px(x - k * 2, y - k, (230, 236, 255) if k < 4 else (110, 120, 170))
            c.px(x - k * 2 - 1, y - k, (110, 120, 170) if k < 8 else (50, 60, 110))
    peaks = heights(270, 60, [3, 5, 8, 13], 173)
    ridge(c, peaks, [(40, 44, 88), (34, 38, 78)], rim=(96, 104, 146))
    ys = np.arange(480)[:, None]
    c.fill((ys >= peaks[None, :] + 2) & (ys < peaks[None, :] + 10 + (peaks[None, :] < 240) * 10), (70, 78, 120))
    return c


def summit_mg():
    """Bare crags below the summit: a jagged ridge and pointed rocks, above the last trees."""
    c, tops = hills(200, 40, [2, 5, 11], 181, [(30, 38, 66), (26, 32, 58), (22, 28, 50)], rim=(64, 76, 116))
    rock = [(20, 26, 46), (32, 40, 68), (46, 56, 90)]
    along(tops, 11, 182, lambda i, x, t: wrapped(lambda xx, t=t, i=i: _spire(c, xx, t, 24 + (i % 4) * 12, rock, (i % 3) - 1), x))
    return c


def summit_fg():
    """The summit path's edge: broken rock and boulders, nothing growing."""
    c, tops = hills(300, 34, [2, 4, 9], 191, [(18, 24, 40), (14, 20, 34), (10, 16, 28)], rim=(50, 62, 90))
    rock = [(12, 16, 28), (22, 28, 46), (34, 42, 64), (52, 62, 88)]
    along(tops, 6, 192, lambda i, x, t: wrapped(lambda xx, t=t: _rock(c, xx, t + 10, 20, rock), x))
    along(tops, 5, 193, lambda i, x, t: wrapped(lambda xx, t=t, i=i: _spire(c, xx, t, 40 + (i % 2) * 20, rock[1:], 0), x))
    return c


# -- 6 snow ----------------------------------------------------------------


def snow_bg():
    c = _sky([(150, 180, 216), (168, 196, 226), (186, 210, 234), (204, 222, 240), (222, 234, 246)])
    peaks = heights(250, 70, [2, 3, 5], 141)
    ridge(c, peaks, [(170, 186, 214), (156, 174, 204)], rim=(240, 246, 252))
    # snow caps: everything of the ridge within 30 pixels of its top is white
    ys = np.arange(480)[:, None]
    cap = (ys >= peaks[None, :]) & (ys < peaks[None, :] + 26 + (peaks[None, :] < 210) * 20)
    c.fill(cap, (236, 242, 250))
    for (x, y, w) in ((100, 70, 90), (380, 110, 120)):
        cloud(c, x, y, w, ramp("cloud"))
    return c


def snow_mg():
    c, tops = hills(190, 24, [1, 3, 6], 151, [(220, 230, 244), (200, 214, 234), (186, 200, 226)], rim=(255, 255, 255))
    for i, x in enumerate(spaced(14, 152)):
        pine(c, x, top_at(tops, x) + 6, 50 + (i % 3) * 14, [(60, 96, 100), (76, 116, 116)], (70, 60, 56), snow=(245, 250, 255))
    return c


def snow_fg():
    c, tops = hills(310, 22, [1, 2, 5], 161, [(240, 246, 252), (214, 226, 242), (190, 206, 232)], rim=(255, 255, 255))
    for i, x in enumerate(spaced(6, 162)):
        pine(c, x, top_at(tops, x) + 10, 100 + (i % 2) * 30, ramp("teal"), ramp("wood")[0], snow=(250, 252, 255), outline=(30, 50, 60))
    return c


# -- 7 volcano -------------------------------------------------------------


def volcano_bg():
    c = _sky([(60, 20, 30), (100, 30, 30), (150, 50, 30), (200, 80, 40), (230, 120, 60)])
    for (x, y, w) in ((120, 60, 140), (420, 90, 160)):
        cloud(c, x, y, w, [(50, 30, 40), (70, 44, 50), (90, 60, 60), (110, 76, 70)])
    # The far volcano comes to two broken lips with the crater's notch between them: a peak, never
    # a flat top. Its left flank takes the light; nothing runs down it.
    xs = np.arange(W)
    dx = np.abs(xs - 330)
    rough = np.array([3 * math.sin(x / 7.0) + 2 * math.sin(x / 3.1 + 1) for x in xs])
    cone = 180 + dx * 0.95 + np.where(dx < 16, (16 - dx) * 1.6, 0) + np.where(dx > 20, rough, 0)
    cone = np.minimum(cone, 420).astype(int)
    ridge(c, cone, [(70, 36, 40), (60, 30, 36)], rim=(110, 50, 40))
    ys = np.arange(480)[:, None]
    c.fill((ys >= cone[None, :] + 3) & (xs[None, :] < 330 - (ys - 180) * 0.35), (80, 42, 44))
    # the crater's glow in the notch (in embers: far lava is dim and grey beside the deadly lava of
    # the tiles), and smoke rising from it
    E = ramp("embers")
    c.ellipse(330, 205, 6, 2, E[2])
    for dx_, dy, r in ((0, -16, 12), (-10, -36, 16), (6, -60, 20), (-4, -88, 24)):
        c.ball(330 + dx_, 196 + dy, r * 1.3, r, [(60, 44, 52), (84, 64, 70), (110, 88, 92), (140, 116, 116)])
    far = heights(400, 16, [3, 5], 171)
    ridge(c, far, [(50, 26, 32), (44, 22, 28)])
    return c


def _spire(c, xx, t, hgt, cols, lean=0):
    """A pointed rock spire standing on a ridge at xx (top t): shaded left to right, no flat top."""
    c.poly([(xx - 11, t + 6), (xx + lean, t - hgt), (xx + 11, t + 6)], cols[1])
    c.poly([(xx - 11, t + 6), (xx + lean, t - hgt), (xx - 2, t + 6)], cols[2])


def volcano_mg():
    # Dark slopes with pointed basalt spires; no lava runs (a glowing streak in a backdrop would read
    # as deadly lava).
    rock = [(44, 28, 32), (60, 40, 44), (76, 54, 58)]
    c, tops = hills(190, 40, [2, 4, 7], 181, [(60, 40, 44), (52, 34, 38), (44, 28, 32)], rim=(96, 72, 72))
    along(tops, 9, 182, lambda i, x, t: wrapped(lambda xx, t=t, i=i: _spire(c, xx, t, 26 + (i % 3) * 16, rock, (i % 3) - 1), x))
    return c


def volcano_fg():
    c, tops = hills(300, 36, [2, 3, 8], 191, [(40, 30, 34), (34, 26, 30), (28, 22, 26)], rim=(90, 60, 56))
    ys = np.arange(480)[:, None]
    # cracks in the rock, in deep shade rather than glowing
    cracks = (np.arange(W)[None, :] * 7 + ys * 3) % 97 < 5
    c.fill(cracks & (ys > tops[None, :] + 20) & (c.a[..., 3] > 0), (22, 16, 20))
    along(tops, 7, 192, lambda i, x, t: wrapped(lambda xx, t=t: _rock(c, xx, t + 6, 14, [(40, 30, 34), (60, 44, 48), (84, 60, 60), (110, 80, 74)]), x))
    return c


# -- 8 sky -----------------------------------------------------------------


def sky_bg():
    c = _sky([(70, 130, 220), (90, 150, 230), (112, 170, 240), (140, 192, 246), (170, 212, 250), (200, 230, 252)])
    _sun(c, 120, 90, 24, (255, 252, 220), (255, 240, 170))
    sea = heights(400, 10, [3, 7], 201)
    ridge(c, sea, [(236, 244, 252), (220, 232, 248)], rim=(255, 255, 255))
    for (x, y, w) in ((300, 360, 200), (560, 380, 160), (60, 390, 140)):
        cloud(c, x, y, w, ramp("cloud"))
    return c


def _cloud_tower(c, x, base, h, seed):
    """A towering cloud rising from the cloud sea at base: puffs narrowing upward to a round,
    uneven crown, so it stands on the sea rather than floating, and its top is never flat."""
    def draw(xx):
        layer = c.window(xx - 70, base - h - 40, xx + 70, base + 40)
        puffs = [(0, 0, 58)]
        for k in range(1, 6):
            t = k / 5.0
            r = 56 - 36 * t
            dx = (hash01(seed, k) - 0.5) * 30 * t
            puffs.append((dx, -h * t, r * (0.8 + 0.3 * hash01(seed, k, 2))))
        for dx, dy, r in puffs:
            layer.ball(xx + dx, base + dy, r, r * 0.85, [(200, 214, 238), (222, 232, 248), (238, 244, 252), (252, 253, 255)])
        c.paste(layer)

    wrapped(draw, x)


def sky_mg():
    # Far cloud towers rise from the cloud sea; nothing floats apart from it (a far island in the air
    # would read as a platform).
    c = Canvas(W, 480)
    for i, x in enumerate(spaced(4, 211)):
        _cloud_tower(c, x, 336, 110 + int(hash01(211, i) * 70), 213 + i)
    c.darken(0.25, (196, 216, 240))
    tops = heights(330, 20, [2, 5, 9], 212)
    ridge(c, tops, [(226, 236, 250), (210, 224, 246)], rim=(250, 252, 255), dither=False)
    return c


def sky_fg():
    c = Canvas(W, 480)
    for i, x in enumerate(spaced(5, 221)):
        cloud(c, x, 330 + (i % 2) * 30, 170, ramp("cloud"), outline=(140, 160, 196), lumpy=True)
    tops = heights(380, 18, [3, 4, 7], 222)
    ridge(c, tops, [(255, 255, 255), (236, 244, 252), (220, 232, 248)], rim=(255, 255, 255), dither=False)
    return c


LAYERS = {
    "meadow": (meadow_bg, meadow_mg, meadow_fg),
    "forest": (forest_bg, forest_mg, forest_fg),
    "caves": (caves_bg, caves_mg, caves_fg),
    "lake": (lake_bg, lake_mg, lake_fg),
    "night": (night_bg, night_mg, night_fg),
    "snow": (snow_bg, snow_mg, snow_fg),
    "volcano": (volcano_bg, volcano_mg, volcano_fg),
    "sky": (sky_bg, sky_mg, sky_fg),
}

# Looks that draw layers of their own rather than regrading their mood's.
LOOK_LAYERS = {
    "orchard": (orchard_bg, orchard_mg, orchard_fg),
    "summit": (summit_bg, summit_mg, summit_fg),
}


def _drawer(look, which):
    return LOOK_LAYERS.get(look, LAYERS[mood_of(look)])[("bg", "mg", "fg").index(which)]


def title_mg():
    """mg0.png: distant hills of the title, 640 x 430 (drawn from y 50)."""
    c, tops = hills(150, 40, [1, 2, 4], 231, [(130, 190, 120), (116, 178, 108), (104, 164, 98)], rim=(170, 220, 140), h=430)
    along(tops, 8, 232, lambda i, x, t: round_tree(c, x, t + 6, 30 + (i % 3) * 8, [(70, 140, 80), (86, 158, 90), (106, 178, 100), (140, 204, 120)], (90, 70, 56)))
    return c


# The hedge in deep shade along the bottom of the title, behind the menu's items (screen rows 384
# to 464, rows 284 to 364 of the front layer): dark enough that the blue selection reads as well
# as the white items.
TITLE_HEDGE = [(14, 34, 22), (10, 28, 18), (8, 22, 14)]


def title_fg():
    """fg0.png: near hills of the title, 640 x 380 (drawn from y 100), a shaded hedge below."""
    c = _near_meadow(380, 240, 30, [1, 2, 3], 241, 5, 80)
    tops = heights(266, 4, [9, 14, 23], 242)
    m = ridge(c, tops, TITLE_HEDGE, rim=(26, 58, 36), dither=False)
    # leaves catching a little light in the shade
    ys, xs = np.mgrid[0 : c.h, 0 : c.w]
    c.fill(m & (ys - tops[None, :] > 3) & ((xs * 7 + ys * 13) % 23 == 0), (20, 46, 28))
    return c


# How each mood keeps its playfield readable: its backdrop layers are hazed toward a light colour
# (terrain darker than the scenery) or dimmed toward a dark one (terrain lighter than the scenery),
# just as far as it takes for the ground and ledge tiles to stand out by MIN_CONTRAST.
MIN_CONTRAST = 2.2
READABLE = {
    "meadow": ("haze", (196, 226, 246)),
    "forest": ("haze", (200, 226, 200)),
    "caves": ("dim", (12, 8, 18)),
    "lake": ("haze", (246, 228, 204)),
    "night": ("dim", (4, 6, 18)),
    "snow": ("haze", (236, 242, 250)),
    "volcano": ("dim", (24, 8, 12)),
    "sky": ("haze", (220, 236, 252)),
}


def readable(look, c):
    """The layer hazed or dimmed by the smallest step of 4 % that makes the terrain of a mood or
    variant look stand out."""
    from tiles import terrain_luminance

    t = terrain_luminance(look)
    direction, tint = READABLE[mood_of(look)]
    tint = grade_colour(tint, look)
    # Each step is tried on the layer's colours, each weighted by how often it is drawn: the same
    # mean as the whole picture's, at the cost of a few hundred pixels.
    rgb = c.a[c.a[..., 3] > 0][:, 0:3].astype(np.uint32)
    keys, counts = np.unique((rgb[:, 0] << 16) | (rgb[:, 1] << 8) | rgb[:, 2], return_counts=True)
    swatch = Canvas(len(keys), 1)
    swatch.a[0, :, 0], swatch.a[0, :, 1], swatch.a[0, :, 2] = keys >> 16, (keys >> 8) & 255, keys & 255
    swatch.a[0, :, 3] = 255
    for k in range(26):
        lum = luminance(swatch.copy().darken(k * 0.04, tint), counts)
        if contrast(lum, t) >= MIN_CONTRAST and (lum > t) == (direction == "haze"):
            return c.copy().darken(k * 0.04, tint)
    raise ValueError("%s: no haze makes the terrain stand out" % look)


def skylines(look, which):
    """The skylines of the ridges drawn in a backdrop layer of a look, in drawing order."""
    import scenery

    scenery.DRAWN_SKYLINES = []
    try:
        _drawer(look, which)()
        return scenery.DRAWN_SKYLINES
    finally:
        scenery.DRAWN_SKYLINES = None


def layer(look, which):
    """Backdrop layer which ('bg', 'mg' or 'fg') of a mood or variant look, as the game shows it."""
    drawn = _drawer(look, which)()
    return readable(look, grade(drawn, look))
