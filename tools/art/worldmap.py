"""The level-selection map of Verdania (sm.png) and the end picture (end.png).

The stops come from levels/map_stops.txt.  The land lies left of the slanting
line along which the game lists the level names, so the names stand on calm
sea; the captions in the top left corner stand on a bay, and the prompts in
the bottom right on open sea.
"""

import math

import numpy as np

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


REGIONS = [
    ("meadow", [1, 2, 3]),
    ("forest", [4, 5, 6]),
    ("caves", [7, 8, 9]),
    ("night", [10, 11]),
    ("snow", [12, 13, 14]),
    ("volcano", [15]),
]

GROUND = {
    "meadow": [(96, 176, 72), (116, 192, 84), (140, 206, 96)],
    "forest": [(36, 104, 56), (46, 122, 64), (58, 138, 72)],
    "caves": [(124, 96, 70), (142, 112, 82), (160, 128, 96)],
    "night": [(54, 58, 104), (64, 70, 120), (78, 84, 136)],
    "snow": [(206, 218, 236), (224, 232, 244), (240, 246, 252)],
    "volcano": [(92, 52, 48), (110, 62, 54), (130, 74, 62)],
}


def _land_mask():
    ys, xs = np.mgrid[0:H, 0:W]
    coast = np.array([coast_x(y) for y in range(H)])
    land = xs < coast[:, None]
    # the bay behind the captions in the top left corner
    bay = ((xs - 60) / 150.0) ** 2 + ((ys + 10) / 100.0) ** 2 < 1.0
    land &= ~bay
    land &= (ys > 6) & (xs > 6) & (ys < H - 6)
    return land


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
    near = land.copy()
    for _ in range(6):
        near = near | np.roll(near, 1, 0) | np.roll(near, -1, 0) | np.roll(near, 1, 1) | np.roll(near, -1, 1)
    c.fill(near & ~land, (64, 128, 186))
    # regions: each land pixel takes the mood of the nearest stop
    ys, xs = np.mgrid[0:H, 0:W]
    best = np.full((H, W), 1e9)
    region = np.zeros((H, W), int)
    wobble = 9 * (np.sin(xs / 9.0 + ys / 23.0) + np.cos(ys / 7.0 - xs / 29.0))
    for ri, (_, lv) in enumerate(REGIONS):
        for n in lv:
            sx, sy = stops[n]
            d = np.sqrt((xs - sx) ** 2 + (ys - sy) ** 2) + wobble
            closer = d < best
            best = np.where(closer, d, best)
            region = np.where(closer, ri, region)
    tex = (np.sin(xs * 0.7 + ys * 0.3) + np.sin(xs * 0.23 - ys * 0.61) * 0.8) > 0.6
    tex2 = ((xs * 3 + ys * 5) % 11 == 0)
    for ri, (name, _) in enumerate(REGIONS):
        g = GROUND[name]
        m = land & (region == ri)
        c.fill(m, g[1])
        c.fill(m & tex, g[2])
        c.fill(m & tex2, g[0])
    # beach along the coast
    inner = land.copy()
    for _ in range(3):
        inner = inner & np.roll(inner, 1, 1) & np.roll(inner, -1, 1) & np.roll(inner, 1, 0) & np.roll(inner, -1, 0)
    c.fill(land & ~inner, (232, 214, 150))
    c.fill(land & ~inner & (((xs + ys) % 3) == 0), (210, 190, 130))

    _decorate(c, stops, land, region)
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


def _decorate(c, stops, land, region):
    def free(x, y, r=20):
        """Keeps decorations off the stops and the path's neighbourhood."""
        if not (0 <= x < W and 0 <= y < H) or not land[int(y), int(x)]:
            return False
        for (sx, sy) in stops.values():
            if (x - sx) ** 2 + (y - sy) ** 2 < r * r:
                return False
        return True

    names = [n for n, _ in REGIONS]
    # a lake in the meadow beside the second stop
    lx, ly = stops[2][0] + 36, stops[2][1] + 34
    c.ellipse(lx, ly, 26, 12, (64, 128, 186))
    c.ellipse(lx, ly, 22, 9, (80, 150, 206))
    c.rect(lx - 8, ly - 2, lx - 2, ly - 2, (200, 230, 250))
    # scatter of small landmarks, placed on a coarse grid with jitter
    for gy in range(0, H, 22):
        for gx in range(0, W, 22):
            x = gx + int(hash01(gx, gy, 7) * 16)
            y = gy + int(hash01(gx, gy, 8) * 16)
            if not free(x, y) or abs(x - lx) < 34 and abs(y - ly) < 20:
                continue
            name = names[region[y, x]]
            pick = hash01(gx, gy, 9)
            if name == "meadow":
                if pick < 0.35:
                    round_tree(c, x, y, 14, ramp("green"), ramp("wood")[0], outline=(30, 60, 30))
                elif pick < 0.5:
                    for dx in (-2, 2):
                        c.px(x + dx, y, ramp("yellow")[3])
            elif name == "forest":
                if pick < 0.8:
                    pine(c, x, y, 16, [(20, 70, 40), (34, 96, 54), (50, 120, 64)], ramp("wood")[0], outline=(14, 40, 24))
            elif name == "caves":
                if pick < 0.5:
                    _mountain(c, x, y, 12, [(96, 72, 56), (150, 118, 88), (186, 156, 120)], None)
            elif name == "night":
                if pick < 0.6:
                    round_tree(c, x, y, 14, [(20, 24, 60), (30, 36, 80), (44, 50, 100), (70, 76, 130)], (30, 30, 50), outline=(10, 10, 30))
                elif pick < 0.7:
                    c.px(x, y, (255, 230, 120))
            elif name == "snow":
                if pick < 0.6:
                    _mountain(c, x, y, 14, [(120, 130, 160), (170, 180, 204), (210, 218, 236)], (255, 255, 255))
            elif name == "volcano":
                if pick < 0.4:
                    _mountain(c, x, y, 10, [(60, 36, 36), (90, 54, 50), (120, 70, 60)], None)
    # the volcano beside its stop
    vx, vy = stops[15][0] + 44, stops[15][1] + 10
    _mountain(c, vx, vy + 14, 30, [(70, 40, 40), (110, 62, 54), (140, 84, 70)], None)
    c.poly([(vx - 5, vy - 16), (vx + 5, vy - 16), (vx + 9, vy - 4), (vx + 1, vy - 8), (vx - 7, vy - 2)], ramp("lava")[2])
    for k, (dx, dy) in enumerate(((-4, -24), (3, -30), (-1, -37))):
        c.ellipse(vx + dx, vy + dy, 4 + k, 3 + k, (120, 110, 120))
    # the cloud island of the last stop, over the sea
    sx, sy = stops[16]
    cloud(c, sx, sy + 14, 72, ramp("cloud"), outline=(110, 130, 170))
    # little houses of Verdania in the meadow
    for (hx, hy) in ((stops[1][0] + 30, stops[1][1] - 18), (stops[2][0] - 36, stops[2][1] + 8)):
        if free(hx, hy, 14):
            _house(c, hx, hy)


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
