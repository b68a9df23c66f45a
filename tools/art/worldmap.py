"""The level-selection map of Verdania (sm.png) and the end picture (end.png).

The stops come from levels/map_stops.txt; each stands in a land drawn in its level's look
(STOP_LOOKS), the last on an island of its own.  The land lies left of the slanting
line along which the game lists the level names, so the names stand on calm
sea; the captions in the top left corner stand on a bay, and the prompts in
the bottom right on open sea.
"""

import math

import numpy as np

from kiwi import kiwi
from pix import OUTLINE, Canvas, hash01, mix, ramp
from scenery import cloud, pine, round_tree, vgrad

W, H = 640, 480


def read_stops(path):
    """The sixteen stops as {level: (x, y)} from lines "<level> <x> <y>"."""
    stops = {}
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3:
                stops[int(parts[0])] = (int(parts[1]), int(parts[2]))
    return stops


def name_line_x(y):
    """Where the game starts a level name at height y."""
    return 224 + 368 * (480 - y) / 480


def coast_x(y):
    """The east coast of the land at row y."""
    wig = 5 * math.sin(y / 23.0) + 3 * math.sin(y / 9.0 + 1)
    x = name_line_x(y) - 40 + wig
    if y > 408:  # below the level names the land reaches further east
        t = min(1.0, (y - 408) / 14.0)
        x = x + (330 - x) * t + wig * 0.5
    if y < 92:  # above the names it reaches east to the volcano
        t = min(1.0, (92 - y) / 16.0)
        x = x + (448 - x) * t
    return x


# Each stop stands in land that looks like its level: the tile set the level is drawn with.
STOP_LOOKS = {
    1: "meadow", 2: "lake", 3: "sky", 4: "forest", 5: "caves", 6: "night", 7: "snow", 8: "lake",
    9: "volcano", 10: "orchard", 11: "dusk", 12: "cinder", 13: "sunset", 14: "drowned", 15: "thornwood",
    16: "summit",
}

# The ground of each look: shade, plain, lit. A lake level's stop stands on an islet in its lake,
# in a marsh.
GROUND = {
    "meadow": [(96, 176, 72), (116, 192, 84), (140, 206, 96)],
    "lake": [(70, 138, 84), (84, 154, 94), (100, 170, 104)],
    "sky": [(136, 186, 236), (160, 204, 244), (196, 226, 250)],
    "forest": [(36, 104, 56), (46, 122, 64), (58, 138, 72)],
    "caves": [(88, 78, 100), (108, 96, 120), (126, 114, 138)],
    "night": [(30, 34, 74), (40, 46, 92), (52, 60, 110)],
    "snow": [(206, 218, 236), (226, 234, 246), (242, 246, 252)],
    "volcano": [(92, 52, 48), (110, 62, 54), (130, 74, 62)],
    "orchard": [(46, 32, 76), (60, 44, 94), (76, 58, 112)],
    "dusk": [(190, 172, 212), (212, 196, 228), (228, 216, 240)],
    "cinder": [(76, 76, 72), (96, 96, 90), (114, 112, 104)],
    "sunset": [(226, 170, 168), (240, 196, 186), (250, 218, 204)],
    "drowned": [(34, 82, 90), (46, 100, 106), (60, 118, 120)],
    "thornwood": [(150, 90, 42), (176, 112, 52), (196, 136, 68)],
    "summit": [(18, 38, 56), (26, 52, 72), (36, 66, 88)],
}
NIGHTS = ("night", "orchard", "summit")
REEDS = [(40, 96, 60), (70, 134, 72)]
LAKE = [(64, 130, 190), (80, 150, 206), (112, 176, 224)]

# Starfall Peak rises from the sea as an island above the scroll.
ISLAND = (566, 40, 56, 33)


def _land_mask():
    ys, xs = np.mgrid[0:H, 0:W]
    coast = np.array([coast_x(y) for y in range(H)])
    land = xs < coast[:, None]
    # the bay behind the captions in the top left corner
    bay = ((xs - 60) / 150.0) ** 2 + ((ys + 10) / 100.0) ** 2 < 1.0
    land &= ~bay
    ix, iy, rx, ry = ISLAND
    wig = 0.08 * np.sin(xs / 7.0) + 0.06 * np.cos(ys / 5.0)
    land |= ((xs - ix) / rx) ** 2 + ((ys - iy) / ry) ** 2 < 1.0 + wig
    land &= (ys > 6) & (xs > 6) & (ys < H - 6)
    return land


def _grow(mask, steps):
    for _ in range(steps):
        mask = mask | np.roll(mask, 1, 0) | np.roll(mask, -1, 0) | np.roll(mask, 1, 1) | np.roll(mask, -1, 1)
    return mask


def _shrink(mask, steps):
    for _ in range(steps):
        mask = mask & np.roll(mask, 1, 0) & np.roll(mask, -1, 0) & np.roll(mask, 1, 1) & np.roll(mask, -1, 1)
    return mask


def world_map(stops_path):
    stops = read_stops(stops_path)
    c = Canvas(W, H)
    sea = [(30, 62, 124), (34, 70, 136), (38, 78, 146), (42, 86, 154)]
    vgrad(c, 0, H - 1, sea)
    # wave marks on the sea
    for i in range(90):
        x = int(hash01(301, i) * W)
        y = int(hash01(302, i) * H)
        c.rect(x, y, x + 3, y, (60, 110, 176))
        c.px(x + 1, y - 1, (60, 110, 176))
    land = _land_mask()
    # shallow water rim around the land
    c.fill(_grow(land, 6) & ~land, (64, 128, 186))
    # lands: each land pixel takes the look of the nearest stop
    ys, xs = np.mgrid[0:H, 0:W]
    best = np.full((H, W), 1e9)
    owner = np.zeros((H, W), int)
    for n, (sx, sy) in sorted(stops.items()):
        # each stop's distances wave in a phase of their own, so the borders between lands wind
        wobble = 5 * np.sin(xs / 9.0 + ys / 13.0 + n * 1.7) + 4 * np.cos(ys / 7.0 - xs / 15.0 + n * 2.3)
        d = np.sqrt((xs - sx) ** 2 + (ys - sy) ** 2) + wobble
        closer = d < best
        best = np.where(closer, d, best)
        owner = np.where(closer, n, owner)
    looks = sorted(set(STOP_LOOKS.values()))
    region = np.vectorize(lambda n: looks.index(STOP_LOOKS[n]))(owner)
    tex = (np.sin(xs * 0.7 + ys * 0.3) + np.sin(xs * 0.23 - ys * 0.61) * 0.8) > 0.6
    tex2 = ((xs * 3 + ys * 5) % 11 == 0)
    for ri, name in enumerate(looks):
        g = GROUND[name]
        m = land & (region == ri)
        c.fill(m, g[1])
        c.fill(m & tex, g[2])
        c.fill(m & tex2, g[0])
    # where two lands meet, a darker seam
    seam = land & ((region != np.roll(region, 1, 0)) | (region != np.roll(region, 1, 1)))
    for ri, name in enumerate(looks):
        c.fill(seam & (region == ri), mix(GROUND[name][0], (0, 0, 0), 0.25))
    # the lakes round the lake levels' stops, inside a shore of reeds
    marsh = _shrink(land & (region == looks.index("lake")), 5)
    lakes = np.zeros((H, W), bool)
    for n, (sx, sy) in stops.items():
        if STOP_LOOKS[n] == "lake":
            water = marsh & (((xs - sx) / 36.0) ** 2 + ((ys - sy - 2) / 27.0) ** 2 < 1.0 + 0.06 * np.sin(xs / 4.0 + ys / 5.0))
            c.fill(_grow(water, 2) & land, REEDS[0])
            c.fill(water, LAKE[1])
            c.fill(water & tex, LAKE[2])
            c.fill(water & ~np.roll(water, 2, 0), LAKE[0])
            lakes |= water
    # beach along the coast
    inner = _shrink(land, 3)
    c.fill(land & ~inner, (232, 214, 150))
    c.fill(land & ~inner & (((xs + ys) % 3) == 0), (210, 190, 130))

    _decorate(c, stops, land & ~_grow(lakes, 4), region, looks)
    _path(c, stops)
    _legend(c)
    _frame(c)
    return c


# The level names stand on a scroll slanting with their line: from 14 pixels above the last name's
# middle to 14 below the first's. Its inked middle reaches NAME_MARGIN pixels past each end of the
# longest name (13 letters of the 8-pixel small font) along the name line, so a name's corners,
# where the slant comes closest, keep the same margin on both sides. Where the slant would carry
# it past the map's frame, above the last name, its right side stands upright inside the frame
# (LEGEND_RIGHT). Its inked middle is dark, so the blue of the chosen level reads as well as the
# white.
LEGEND_TOP, LEGEND_BOTTOM = 420 - 20 * 16 - 14, 420 - 20 * 1 + 14
NAME_WIDTH, NAME_MARGIN = 13 * 8, 12
LEGEND_LEFT, LEGEND_WIDTH = -NAME_MARGIN - 1, NAME_WIDTH + 2 * NAME_MARGIN + 1
LEGEND_RIGHT = W - 11
LEGEND_INK = [(22, 16, 14), (32, 24, 20)]


def _legend(c):
    p = ramp("parchment")
    y0, y1 = LEGEND_TOP, LEGEND_BOTTOM

    def edges(y, grow=0):
        x = name_line_x(y) + LEGEND_LEFT - grow
        return x, x + LEGEND_WIDTH + 2 * grow

    def sheet(y0, y1, grow):
        (a, b), (d, e) = edges(y0, grow), edges(y1, grow)
        right = LEGEND_RIGHT + grow
        if b <= right:
            return [(a, y0), (b, y0), (e, y1), (d, y1)]
        meet = y0 + (y1 - y0) * (b - right) / (b - e)
        return [(a, y0), (right, y0), (right, meet), (e, y1), (d, y1)]

    c.poly(sheet(y0 - 1, y1 + 1, 3), OUTLINE)
    c.poly(sheet(y0, y1, 2), p[1])
    c.poly(sheet(y0, y1, 1), p[2])
    m = c.poly(sheet(y0 + 2, y1 - 2, -1), LEGEND_INK[0])
    ys, xs = np.mgrid[0:H, 0:W]
    c.fill(m & ((xs * 5 + ys * 3) % 17 == 0), LEGEND_INK[1])
    # the rolled ends of the scroll
    for y in (y0 - 3, y1 - 3):
        a, b = edges(y + 3, 4)
        b = min(b, LEGEND_RIGHT + 4)
        c.rect(a, y - 1, b, y + 7, OUTLINE)
        c.rect(a + 1, y, b - 1, y + 6, p[1])
        c.rect(a + 1, y, b - 1, y + 2, p[2])
        c.rect(a + 1, y + 1, b - 1, y + 1, p[3])
        c.rect(a + 1, y + 6, b - 1, y + 6, p[0])


def _decorate(c, stops, land, region, looks):
    def look_at(x, y):
        return looks[region[int(y), int(x)]]

    def free(x, y, r=20):
        """Keeps decorations off the stops and the path's neighbourhood."""
        if not (0 <= x < W and 0 <= y < H) or not land[int(y), int(x)]:
            return False
        for (sx, sy) in stops.values():
            if (x - sx) ** 2 + (y - sy) ** 2 < r * r:
                return False
        return True

    # the landmarks of the levels, each in its stop's land
    def mark(n, dx, dy, fn, *args):
        fn(c, stops[n][0] + dx, stops[n][1] + dy, *args)

    # scatter of small landmarks, placed on a coarse grid with jitter
    for gy in range(0, H, 22):
        for gx in range(0, W, 22):
            x = gx + int(hash01(gx, gy, 7) * 16)
            y = gy + int(hash01(gx, gy, 8) * 16)
            if not free(x, y):
                continue
            _scatter(c, look_at(x, y), x, y, hash01(gx, gy, 9))
    # stars over the night lands
    for i in range(700):
        x, y = int(hash01(311, i) * W), int(hash01(312, i) * H)
        if free(x, y, 12) and look_at(x, y) in NIGHTS and look_at(x, y - 1) in NIGHTS:
            c.px(x, y, (255, 236, 150) if i % 3 else (220, 236, 255))
    mark(1, -26, -20, _house)
    mark(1, 26, 22, _house)
    mark(1, -4, 30, _house)
    # lanterns round the lantern lake's shore
    for k in range(9):
        a = k * 2 * math.pi / 9 + 0.3
        x, y = stops[2][0] + 39 * math.cos(a), stops[2][1] + 2 + 30 * math.sin(a)
        if 0 <= y < H and look_at(x, y) == "lake":
            _lantern(c, x, y)
    mark(3, 26, -8, _sky_temple)
    mark(4, -26, 24, _great_tree, ramp("green"), (24, 60, 30))
    mark(5, -28, 20, _mine)
    mark(6, -30, 22, _mere)
    mark(6, -26, -24, _moon)
    mark(7, -16, -24, _mountain, 18, [(120, 130, 160), (170, 180, 204), (210, 218, 236)], (255, 255, 255))
    mark(9, 26, 34, _volcano)
    mark(11, 28, -26, _mountain, 20, [(130, 112, 160), (176, 160, 204), (214, 200, 236)], (250, 240, 255))
    mark(12, -34, -6, _lava_pool)
    mark(13, -40, 20, _cloud_keep)
    mark(14, -32, 20, _cave_mouth)
    mark(15, 30, 24, _autumn_tree, 1.8)
    mark(16, 0, 26, _summit)


def _scatter(c, look, x, y, pick):
    """One small mark of a land's look at (x, y), or none."""
    if look == "meadow":
        if pick < 0.35:
            round_tree(c, x, y, 14, ramp("green"), ramp("wood")[0], outline=(30, 60, 30))
        elif pick < 0.5:
            for dx in (-2, 2):
                c.px(x + dx, y, ramp("yellow")[3])
    elif look == "forest":
        if pick < 0.8:
            pine(c, x, y, 16, [(20, 70, 40), (34, 96, 54), (50, 120, 64)], ramp("wood")[0], outline=(14, 40, 24))
    elif look == "thornwood":
        if pick < 0.6:
            _autumn_tree(c, x, y, 1.0)
        elif pick < 0.8:
            _thorns(c, x, y)
    elif look == "caves":
        if pick < 0.5:
            _mountain(c, x, y, 11, [(70, 62, 84), (128, 116, 146), (160, 150, 178)], None)
        elif pick < 0.7:
            _crystal(c, x, y, (120, 230, 210))
    elif look == "drowned":
        if pick < 0.45:
            _mountain(c, x, y, 11, [(20, 60, 66), (70, 130, 130), (100, 160, 156)], None)
        elif pick < 0.7:
            c.ellipse(x, y, 7, 3, (28, 70, 110))
            c.rect(x - 3, y - 1, x - 1, y - 1, (80, 140, 190))
    elif look == "night":
        if pick < 0.5:
            round_tree(c, x, y, 14, [(20, 24, 60), (30, 36, 80), (44, 50, 100), (70, 76, 130)], (30, 30, 50), outline=(10, 10, 30))
    elif look == "orchard":
        if pick < 0.7:
            round_tree(c, x, y, 13, [(40, 24, 70), (66, 44, 104), (96, 70, 140), (130, 104, 176)], (36, 26, 50), outline=(16, 10, 30))
            c.px(x - 3, y - 8, (250, 200, 90))
            c.px(x + 2, y - 6, (250, 200, 90))
    elif look == "summit":
        if pick < 0.35:
            _mountain(c, x, y, 9, [(14, 30, 46), (40, 74, 94), (60, 100, 118)], None)
    elif look == "snow":
        if pick < 0.45:
            _mountain(c, x, y, 14, [(120, 130, 160), (170, 180, 204), (210, 218, 236)], (255, 255, 255))
        elif pick < 0.75:
            pine(c, x, y, 13, [(20, 80, 70), (40, 120, 100), (60, 150, 120)], ramp("wood")[0], snow=(250, 252, 255), outline=(14, 50, 44))
    elif look == "dusk":
        if pick < 0.45:
            _mountain(c, x, y, 14, [(130, 112, 160), (176, 160, 204), (214, 200, 236)], (250, 240, 255))
        elif pick < 0.75:
            pine(c, x, y, 13, [(60, 70, 110), (90, 100, 140), (120, 130, 170)], ramp("wood")[0], snow=(250, 240, 255), outline=(40, 40, 70))
    elif look == "volcano":
        if pick < 0.4:
            _mountain(c, x, y, 10, [(60, 36, 36), (90, 54, 50), (120, 70, 60)], None)
        elif pick < 0.55:
            c.line(x - 4, y, x + 3, y - 2, ramp("embers")[2])
    elif look == "cinder":
        if pick < 0.4:
            _basalt(c, x, y)
        elif pick < 0.6:
            c.line(x - 4, y, x + 4, y - 1, ramp("embers")[2])
    elif look == "sky":
        if pick < 0.55:
            _puff(c, x, y, ramp("cloud"), (110, 140, 190))
    elif look == "sunset":
        if pick < 0.55:
            _puff(c, x, y, ROSY, (170, 110, 120))
    elif look == "lake":
        if pick < 0.3:
            round_tree(c, x, y, 13, [(24, 70, 40), (40, 104, 56), (64, 136, 70), (110, 176, 96)], ramp("wood")[0], outline=(20, 50, 30))
        elif pick < 0.7:
            for dx in (-2, 0, 2):
                c.line(x + dx, y - 5 + abs(dx), x + dx, y, REEDS[0])


ROSY = [(200, 140, 150), (236, 176, 170), (252, 214, 200), (255, 238, 226)]


def _puff(c, x, y, cols, outline):
    """A small heaped cloud, lit from the top left."""
    layer = c.window(x - 12, y - 10, x + 12, y + 2)
    for (dx, dy, r) in ((-6, -3, 5), (5, -3, 5), (0, -6, 6)):
        layer.ball(x + dx, y + dy, r, r * 0.85, cols)
    layer.a[int(y) + 1 - layer.oy :, :] = 0
    layer.outline(outline)
    c.paste(layer)


def _lantern(c, x, y):
    layer = c.window(x - 3, y - 10, x + 3, y)
    layer.rect(x, y - 7, x, y, ramp("wood")[0])
    layer.rect(x - 2, y - 10, x + 2, y - 7, ramp("gold")[2])
    layer.px(x - 1, y - 9, ramp("gold")[3])
    layer.outline()
    c.paste(layer)


def _autumn_tree(c, x, y, k):
    """A broad tree of the old wood in autumn: a heaped crown on a short trunk."""
    leaf = [(110, 54, 24), (164, 88, 30), (214, 136, 44), (244, 188, 90)]
    layer = c.window(x - 11 * k, y - 20 * k, x + 11 * k, y)
    layer.rect(x - 1, y - 6 * k, x + 1, y, (70, 40, 24))
    for (dx, dy, r) in ((-5, -9, 5), (5, -9, 5), (0, -13, 6), (-2, -16, 4), (3, -17, 4)):
        layer.ball(x + dx * k, y + dy * k, r * k, r * k * 0.9, leaf)
    layer.outline((60, 30, 16))
    c.paste(layer)


def _thorns(c, x, y):
    layer = c.window(x - 6, y - 6, x + 6, y)
    for dx in (-4, 0, 4):
        layer.poly([(x + dx - 2, y), (x + dx, y - 5), (x + dx + 2, y)], (110, 70, 40))
    layer.outline((50, 26, 16))
    c.paste(layer)


def _crystal(c, x, y, col):
    layer = c.window(x - 3, y - 7, x + 3, y)
    layer.poly([(x - 2, y), (x, y - 6), (x + 2, y)], col)
    layer.px(x - 1, y - 3, (240, 255, 250))
    layer.outline((40, 40, 60))
    c.paste(layer)


def _basalt(c, x, y):
    layer = c.window(x - 6, y - 12, x + 6, y)
    for k, (dx, h) in enumerate(((-4, 7), (0, 11), (4, 8))):
        layer.rect(x + dx - 1, y - h, x + dx + 1, y, (50, 50, 52) if k % 2 else (64, 64, 64))
        layer.rect(x + dx - 1, y - h, x + dx + 1, y - h, (120, 120, 116))
    layer.outline((24, 24, 26))
    c.paste(layer)


def _lava_pool(c, x, y):
    layer = c.window(x - 14, y - 7, x + 14, y + 7)
    layer.ellipse(x, y, 13, 6, ramp("lava")[1])
    layer.ellipse(x - 2, y - 1, 9, 3, ramp("lava")[2])
    layer.rect(x - 5, y - 2, x - 1, y - 2, ramp("lava")[3])
    layer.outline((40, 36, 34))
    c.paste(layer)
    for dx in (-18, 16):
        _basalt(c, x + dx, y + 4)


def _volcano(c, x, y):
    _mountain(c, x, y, 26, [(70, 40, 40), (110, 62, 54), (140, 84, 70)], None)
    top = y - 26 * 1.2
    c.poly([(x - 5, top + 4), (x + 5, top + 4), (x + 8, top + 14), (x + 1, top + 10), (x - 6, top + 17)], ramp("lava")[2])
    for k, (dx, dy) in enumerate(((-4, -6), (3, -12), (-1, -19))):
        c.ellipse(x + dx, top + dy, 4 + k, 3 + k, (120, 110, 120))


def _great_tree(c, x, y, leaf, outline):
    round_tree(c, x, y, 30, leaf, ramp("wood")[1], outline=outline)


def _mine(c, x, y):
    """A rocky hill with the timbered mouth of the glowworm mine."""
    _mountain(c, x, y, 16, [(70, 62, 84), (128, 116, 146), (160, 150, 178)], None)
    layer = c.window(x - 7, y - 10, x + 7, y)
    layer.rect(x - 6, y - 10, x + 6, y, ramp("wood")[1])
    layer.rect(x - 4, y - 8, x + 4, y, (24, 20, 34))
    layer.px(x - 2, y - 4, (140, 250, 200))
    layer.px(x + 2, y - 6, (140, 250, 200))
    layer.outline()
    c.paste(layer)


def _cave_mouth(c, x, y):
    """A drowned cave: a rock arch over dark water."""
    _mountain(c, x, y, 17, [(20, 60, 66), (70, 130, 130), (100, 160, 156)], None)
    c.ellipse(x, y - 2, 7, 8, (14, 34, 44))
    c.ellipse(x, y + 1, 12, 4, (28, 70, 110))
    c.rect(x - 5, y, x - 1, y, (80, 140, 190))


def _mere(c, x, y):
    """The moonlit mere with a willow on its shore."""
    c.ellipse(x, y, 20, 9, (16, 22, 56))
    c.ellipse(x, y, 17, 7, (28, 40, 90))
    c.rect(x - 3, y - 1, x + 5, y - 1, (230, 230, 200))
    c.rect(x - 1, y + 1, x + 3, y + 1, (180, 186, 170))
    round_tree(c, x + 22, y - 2, 16, [(16, 34, 50), (28, 54, 70), (44, 76, 92), (70, 104, 120)], (30, 30, 50), outline=(8, 12, 26))


def _moon(c, x, y, sky=GROUND["night"][1]):
    c.ellipse(x, y, 7, 7, (250, 244, 210))
    c.ellipse(x + 3, y - 2, 6, 6, sky)


def _sky_temple(c, x, y):
    """A floating island with the pillars of the windy heights."""
    layer = c.window(x - 16, y - 20, x + 16, y + 10)
    layer.poly([(x - 14, y), (x + 14, y), (x + 6, y + 6), (x, y + 10), (x - 6, y + 6)], (120, 110, 160))
    layer.rect(x - 14, y - 1, x + 14, y, (170, 160, 200))
    for dx in (-9, 9):
        layer.rect(x + dx - 1, y - 14, x + dx + 1, y - 1, (240, 226, 170))
    layer.rect(x - 13, y - 17, x + 13, y - 14, (250, 236, 186))
    layer.outline()
    c.paste(layer)


def _cloud_keep(c, x, y):
    """The keep on the clouds, walls and two towers on a rosy cloud."""
    cloud(c, x, y + 8, 44, ROSY, outline=(170, 110, 120))
    layer = c.window(x - 18, y - 20, x + 18, y + 4)
    stone = [(150, 120, 130), (196, 166, 172), (226, 204, 206)]
    layer.rect(x - 14, y - 8, x + 14, y + 2, stone[1])
    for tx in (-14, 14):
        layer.rect(x + tx - 4, y - 18, x + tx + 4, y + 2, stone[1])
        layer.rect(x + tx - 4, y - 18, x + tx - 2, y + 2, stone[2])
        for k in (-4, 0, 4):
            layer.rect(x + tx + k - 1, y - 21, x + tx + k, y - 19, stone[1])
    for k in range(-10, 11, 4):
        layer.rect(x + k - 1, y - 10, x + k, y - 9, stone[1])
    layer.rect(x - 2, y - 4, x + 2, y + 2, (60, 40, 50))
    layer.outline()
    c.paste(layer)


def _summit(c, x, y):
    """Starfall Peak: a dark mountain whose summit the stop stands on, beacons on its ridge and
    falling stars over it."""
    rock = [(14, 30, 46), (40, 74, 94), (60, 100, 118)]
    for dx in (-30, 32):
        _mountain(c, x + dx, y + 4, 16, rock, None)
    _mountain(c, x, y + 4, 34, rock, None)
    _moon(c, x + 38, y - 16, GROUND["summit"][1])
    for (bx, by) in ((x - 18, y - 2), (x + 20, y - 2)):
        c.rect(bx - 1, by - 8, bx + 1, by, (140, 160, 170))
        c.rect(bx - 1, by - 10, bx + 1, by - 9, (255, 220, 120))
    for (sx, sy, n) in ((x - 44, y - 52, 9), (x + 40, y - 50, 7)):
        for k in range(n):
            c.px(sx + k, sy + k // 2, mix((255, 250, 210), GROUND["summit"][1], k / n))


def _mountain(c, x, y, r, cols, cap):
    layer = c.window(x - r, y - r * 1.3, x + r, y)
    layer.poly([(x - r, y), (x, y - r * 1.2), (x + r, y)], cols[1])
    layer.poly([(x - r, y), (x, y - r * 1.2), (x - r * 0.1, y)], cols[2])
    if cap is not None:
        layer.poly([(x, y - r * 1.2), (x + r * 0.35, y - r * 0.78), (x - r * 0.38, y - r * 0.78)], cap)
    layer.outline(mix(cols[0], (0, 0, 0), 0.4))
    c.paste(layer)


def _house(c, x, y):
    layer = c.window(x - 8, y - 12, x + 8, y + 3)
    layer.rect(x - 5, y - 5, x + 5, y + 2, (236, 220, 190))
    layer.poly([(x - 7, y - 5), (x, y - 11), (x + 7, y - 5)], ramp("red")[1])
    layer.rect(x - 1, y - 2, x + 1, y + 2, ramp("wood")[0])
    layer.outline()
    c.paste(layer)


def _catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return tuple(
        0.5 * (2 * b + (-a + c_) * t + (2 * a - 5 * b + 4 * c_ - d) * t2 + (-a + 3 * b - 3 * c_ + d) * t3)
        for a, b, c_, d in zip(p0, p1, p2, p3)
    )


def _path(c, stops):
    """A dotted trail from stop to stop, and a round clearing at every stop."""
    pts = [stops[i] for i in range(1, 17)]
    ext = [pts[0]] + pts + [pts[-1]]
    dots = []
    for i in range(len(pts) - 1):
        p0, p1, p2, p3 = ext[i], ext[i + 1], ext[i + 2], ext[i + 3]
        seg = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        n = max(2, int(seg / 7))
        for k in range(1, n):
            x, y = _catmull(p0, p1, p2, p3, k / n)
            if math.hypot(x - p1[0], y - p1[1]) > 10 and math.hypot(x - p2[0], y - p2[1]) > 10:
                dots.append((x, y))
    layer = Canvas(W, H)
    for (x, y) in dots:
        layer.rect(x - 1, y - 1, x + 1, y + 1, (250, 236, 190))
    layer.outline((60, 40, 30))
    c.over(layer)
    for n, (x, y) in stops.items():
        spot = c.window(x - 9, y - 6, x + 9, y + 8)
        spot.ball(x, y + 1, 8, 6, [(150, 120, 80), (206, 178, 120), (240, 220, 170), (255, 244, 210)])
        spot.outline((50, 34, 28))
        c.paste(spot)


def _frame(c):
    """A wooden frame round the map."""
    wd = ramp("wood")
    for i, col in enumerate((OUTLINE, wd[1], wd[2], wd[1], OUTLINE)):
        c.a[i, :, 0:3] = col
        c.a[H - 1 - i, :, 0:3] = col
        c.a[:, i, 0:3] = col
        c.a[:, W - 1 - i, 0:3] = col


# Where the hero stands in the end picture: the centre of its 32-pixel cell, as the game centres the
# other kiwis' cells (player 2 at x 144, the friends from x 176).
HERO = (112, 336)


def end_picture():
    """end.png: the kiwis' home meadow at sunset; the kiwis stand on its grass at y 336 and 368."""
    c = Canvas(W, H)
    vgrad(c, 0, 300, [(60, 50, 110), (110, 70, 130), (180, 90, 120), (230, 130, 110), (250, 180, 120), (255, 220, 150)])
    c.ellipse(470, 280, 40, 40, (255, 236, 180))
    c.ellipse(470, 280, 34, 34, (255, 248, 214))
    for (x, y, w) in ((120, 90, 120), (360, 60, 150), (560, 150, 100)):
        cloud(c, x, y, w, [(150, 80, 120), (200, 110, 130), (240, 150, 140), (255, 200, 170)])
    from scenery import heights, ridge

    far = heights(270, 18, [2, 3, 5], 401)
    ridge(c, far, [(110, 80, 120), (100, 72, 110)], rim=(150, 110, 140))
    mid = heights(300, 14, [1, 3], 402)
    ridge(c, mid, [(70, 110, 80), (60, 98, 72)], rim=(120, 150, 100))
    vgrad(c, 330, H - 1, [(84, 150, 64), (76, 140, 58), (66, 126, 52), (56, 112, 46)])
    c.rect(0, 328, W - 1, 330, (150, 200, 100))
    for i in range(200):
        x = int(hash01(403, i) * W)
        y = 334 + int(hash01(404, i) * 140)
        c.px(x, y, (110, 176, 80))
        c.px(x, y - 1, (110, 176, 80))
    # the kiwis' home: a round burrow in a mound, left of the party
    # the mound rises out of the meadow (nothing of it below the grass line), its doorway opens at
    # ground level, and a trodden patch of earth leads in
    layer = Canvas(W, H)
    layer.ball(80, 334, 64, 52, ramp("green"))
    layer.a[331:, :] = 0
    layer.outline((24, 50, 30))
    layer.a[331:, :] = 0
    c.over(layer)
    door = c.ellipse_mask(84, 331, 19, 20)
    door[331:, :] = False
    c.fill(door, (40, 30, 24))
    c.fill(door & ~np.roll(door, 3, axis=0), (70, 52, 38))
    c.ellipse(86, 336, 30, 5, ramp("brown")[1])
    c.ellipse(86, 335, 24, 3, ramp("brown")[2])
    # the hero home again: player 1's kiwi before its door, facing the friends it brought back (the
    # game draws them, and player 2 in a two-player game, to its right on the same grass line)
    c.over(kiwi(0, "stand").flipped(), HERO[0] - 16, HERO[1] - 16)
    round_tree(c, 560, 334, 120, ramp("green"), ramp("wood")[1], outline=(24, 50, 30))
    # bunting between the burrow and the tree
    for i in range(23):
        t0, t1 = i / 23, (i + 1) / 23
        c.line(120 + t0 * 430, 230 + math.sin(t0 * math.pi) * 40, 120 + t1 * 430, 230 + math.sin(t1 * math.pi) * 40, (90, 60, 60))
    for i in range(24):
        t = i / 23
        x = 120 + t * 430
        y = 230 + math.sin(t * math.pi) * 40
        col = [ramp("red")[2], ramp("yellow")[2], ramp("blue")[2]][i % 3]
        c.poly([(x - 4, y), (x + 4, y), (x, y + 8)], col)
        c.px(x, y, OUTLINE)
    return c
