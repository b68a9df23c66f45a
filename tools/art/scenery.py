"""Building blocks for backdrops: banded skies, rolling ridges, trees, clouds.

Every shape that could cross the left or right edge is drawn three times,
640 pixels apart, so backdrops join seamlessly when laid side by side.
"""

import math

import numpy as np

from pix import Canvas, hash01, mix, periodic_noise

W = 640


def vgrad(c, y0, y1, colors, x0=0, x1=None):
    """Fills rows y0..y1 with colour bands from top to bottom, dithered where bands meet."""
    x1 = c.w - 1 if x1 is None else x1
    n = len(colors)
    span = max(1, y1 - y0 + 1)
    for y in range(y0, y1 + 1):
        t = (y - y0) / span * n
        i = min(n - 1, int(t))
        frac = t - i
        row = np.empty((x1 - x0 + 1, 3), np.uint8)
        row[:] = colors[i]
        if i + 1 < n and frac > 0.75:
            # checker dither into the next band
            xs = np.arange(x0, x1 + 1)
            m = (xs + y) % 2 == 0 if frac > 0.875 else (xs + 2 * y) % 4 == 0
            row[m] = colors[i + 1]
        c.a[y, x0 : x1 + 1, 0:3] = row
        c.a[y, x0 : x1 + 1, 3] = 255


def heights(base, amp, octaves, seed, width=W):
    """A skyline: for every x the top y of a ridge (repeats every width pixels)."""
    return np.round(base + periodic_noise(width, octaves, seed, amp)).astype(int)


# While a list, every skyline ridge() draws is added to it (the content test reads the shapes of
# the far silhouettes this way).
DRAWN_SKYLINES = None


def ridge(c, tops, colors, rim=None, rim_w=2, dither=True, stripes=None):
    """Fills below a skyline; colours go from the top of the ridge downward in bands."""
    if DRAWN_SKYLINES is not None:
        DRAWN_SKYLINES.append(np.array(tops[: c.w], int))
    h = c.h
    ys = np.arange(h)[:, None]
    depth = ys - tops[None, :]
    m = depth >= 0
    n = len(colors)
    band = 26
    idx = np.clip(depth // band, 0, n - 1)
    for i in range(n):
        c.fill(m & (idx == i), colors[i])
    if dither and n > 1:
        xs = np.arange(c.w)[None, :]
        edge = m & ((depth % band) >= band - 4) & (idx < n - 1) & ((xs + ys) % 2 == 0)
        for i in range(n - 1):
            c.fill(edge & (idx == i), colors[i + 1])
    if rim is not None:
        c.fill(m & (depth < rim_w), rim)
    if stripes is not None:
        col, every = stripes
        xs = np.arange(c.w)[None, :]
        s = m & (depth > 6) & (((xs // 7) * 13 + ys) % every == 0) & ((xs % 7) < 4)
        c.fill(s, col)
    return m


def wrapped(fn, x, *args, reach=200, **kw):
    """Draws a shape at x and at x +- 640 (so it repeats across the seam), skipping copies
    that lie more than reach pixels outside the picture."""
    for dx in (-W, 0, W):
        if -reach <= x + dx < W + reach:
            fn(x + dx, *args, **kw)


def round_tree(c, x, ground, h, leaf, trunk, outline=None):
    """A broad-leaved tree standing on ground at x, h pixels tall."""
    def draw(x):
        layer = c.window(x - h * 0.8, ground - h * 1.1, x + h * 0.8, ground + 1)
        layer.rect(x - 2, ground - h // 2, x + 2, ground, trunk)
        r = h * 0.34
        cy = ground - h + r
        for (dx, dy, k) in ((-r * 0.55, r * 0.25, 0.8), (r * 0.55, r * 0.3, 0.75), (0, 0, 1.0)):
            layer.ball(x + dx, cy + dy, r * k, r * k * 0.9, leaf)
        if outline is not None:
            layer.outline(outline)
        c.paste(layer)

    wrapped(draw, x)


def pine(c, x, ground, h, leaf, trunk, snow=None, outline=None):
    """A fir tree of three tiers."""
    def draw(x):
        layer = c.window(x - h * 0.5, ground - h - 1, x + h * 0.5, ground + 1)
        layer.rect(x - 1, ground - 4, x + 1, ground, trunk)
        for k in range(3):
            top = ground - h + k * h * 0.26
            bot = top + h * 0.42
            half = h * (0.18 + 0.08 * k)
            layer.poly([(x, top), (x + half, bot), (x - half, bot)], leaf[1] if len(leaf) > 1 else leaf[0])
            layer.poly([(x, top), (x - half, bot), (x - half * 0.3, bot)], leaf[-1])
            if snow is not None:
                layer.poly([(x, top), (x + half * 0.35, top + h * 0.12), (x - half * 0.45, top + h * 0.12)], snow)
        if outline is not None:
            layer.outline(outline)
        c.paste(layer)

    wrapped(draw, x)


def cloud(c, x, y, w, colors, outline=None, lumpy=False):
    """A puffy cloud with a flat underside, w pixels wide, lit from the top left. A lumpy one
    has puffs of unequal size, so its top is never flat (for clouds near platform scale)."""
    def draw(x):
        layer = c.window(x - w * 0.75 - 8, y - w * 0.4 - 8, x + w * 0.75 + 8, y + 8)
        n = max(3, int(w / 18))
        m = np.zeros((layer.h, layer.w), bool)
        for i in range(n):
            t = i / (n - 1)
            cx = x - w / 2 + t * w
            r = (0.5 + 0.5 * math.sin(t * math.pi)) * w * 0.2 + 4
            if lumpy:
                r *= 0.6 if i % 2 else 0.8
            m |= layer.ellipse_mask(cx, y - r * 0.4, r, r * 0.85)
        m[int(y) + 4 - layer.oy :, :] = False
        lit = m & ~np.roll(np.roll(m, 3, axis=0), 2, axis=1)
        low = m & ~np.roll(m, -4, axis=0)
        layer.fill(m, colors[2])
        layer.fill(low, colors[1])
        layer.fill(lit & ~low, colors[3])
        if outline is not None:
            layer.outline(outline)
        c.paste(layer)

    wrapped(draw, x)


def stars(c, y0, y1, count, seed, colors):
    """Scattered twinkling stars (single pixels and little crosses)."""
    for i in range(count):
        x = int(hash01(seed, i, 1) * W)
        y = int(y0 + hash01(seed, i, 2) * (y1 - y0))
        col = colors[i % len(colors)]
        c.px(x, y, col)
        if i % 7 == 0:
            for d in (-1, 1):
                c.px((x + d) % W, y, mix(col, (0, 0, 0), 0.4))
                c.px(x, y + d, mix(col, (0, 0, 0), 0.4))


def spaced(count, seed, jitter=0.6):
    """Deterministic x positions spread evenly around the 640-pixel loop."""
    step = W / count
    return [int((i + 0.5 + (hash01(seed, i) - 0.5) * jitter) * step) % W for i in range(count)]


def top_at(tops, x):
    """The ridge's top y at x (x may lie outside 0..639)."""
    return int(tops[int(x) % W])


def hills(base, amp, octaves, seed, colors, rim=None, h=480, **kw):
    """A new transparent layer with one rolling ridge; returns the layer and its skyline."""
    c = Canvas(W, h)
    tops = heights(base, amp, octaves, seed)
    ridge(c, tops, colors, rim=rim, **kw)
    return c, tops


def along(tops, count, seed, fn):
    """Calls fn(i, x, top) for count evenly spread spots on a skyline."""
    for i, x in enumerate(spaced(count, seed)):
        fn(i, x, top_at(tops, x))
