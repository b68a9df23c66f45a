#!/usr/bin/python3
"""Writes contact sheets of the committed pictures, for looking at the art as a whole.

Usage: /usr/bin/python3 tools/art/contact_sheet.py [OUTPUT_DIR]   (default /tmp)

Writes sprites.png (every strip, doubled), screens.png (the title, the map
and a level mock-up composed as the game draws them) and tiles.png.
"""

import os
import sys

import numpy as np
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
MEDIA = os.path.join(REPO, "content", "media")
BG = (84, 100, 128)


def keyed(path):
    """A picture with magenta made transparent."""
    a = np.array(Image.open(path).convert("RGBA"))
    a[np.all(a[..., :3] == (255, 0, 255), axis=-1), 3] = 0
    return Image.fromarray(a)


def cell(img, cw, ch, i):
    cols = img.width // cw
    x, y = (i % cols) * cw, (i // cols) * ch
    return img.crop((x, y, x + cw, y + ch))


def sprites_sheet(out):
    names = ["rezo", "enemies", "waterenemies", "projectiles", "collectables", "vehicles", "misc", "water", "mapicons",
             "levelicons", "accessories", "elevator", "explosion", "xtralife", "bubble", "boss", "damage", "logo"]
    pics = [(n, keyed(os.path.join(MEDIA, "images", n + ".png"))) for n in names]
    pics += [(n, keyed(os.path.join(MEDIA, "fonts", n + ".png"))) for n in ("main", "tiny")]
    scale = 2
    width = 1400
    x = y = 0
    rowh = 0
    placed = []
    for n, p in pics:
        w, h = p.width * scale, p.height * scale
        if x + w > width:
            x, y, rowh = 0, y + rowh + 16, 0
        placed.append((n, p, x, y))
        x += w + 16
        rowh = max(rowh, h)
    sheet = Image.new("RGBA", (width, y + rowh + 16), BG + (255,))
    d = ImageDraw.Draw(sheet)
    for n, p, x, y in placed:
        big = p.resize((p.width * scale, p.height * scale), Image.NEAREST)
        sheet.alpha_composite(big, (x, y + 10))
        d.text((x, y), n, fill=(255, 255, 255))
    sheet.convert("RGB").save(os.path.join(out, "sprites.png"))


def text(screen, font, cw, ch, adv, s, x, y, xalign=0, yalign=0, color=(255, 255, 255)):
    x0 = x - (len(s) * adv // 2) * xalign
    y0 = y - (ch // 2) * yalign
    for i, b in enumerate(s.encode("latin-1")):
        k = b - 33
        if 0 <= k < 256:
            g = cell(font, cw, ch, k)
            if color != (255, 255, 255):
                a = np.array(g).astype(np.float32)
                a[..., :3] *= np.array(color, np.float32) / 255.0
                g = Image.fromarray(a.astype(np.uint8))
            screen.alpha_composite(g, (x0 + i * adv, y0))


def put(screen, img, x, y):
    """Pastes img centred at (x, y), clipped to the screen."""
    box = Image.new("RGBA", screen.size, (0, 0, 0, 0))
    box.paste(img, (int(x - img.width // 2), int(y - img.height // 2)))
    screen.alpha_composite(box)


def screens_sheet(out):
    B = lambda n: keyed(os.path.join(MEDIA, "backdrops", n))  # noqa: E731
    I = lambda n: keyed(os.path.join(MEDIA, "images", n))  # noqa: E731
    main, tiny = keyed(os.path.join(MEDIA, "fonts", "main.png")), keyed(os.path.join(MEDIA, "fonts", "tiny.png"))
    shots = []
    # the title after 200 frames
    s = Image.new("RGBA", (640, 480), (0, 0, 0, 255))
    bg1, mg0, fg0 = B("bg1.png"), B("mg0.png"), B("fg0.png")
    layers = [(bg1, -320, 0), (bg1, 320, 0)]
    for layer, y, div in ((mg0, 50, 4), (fg0, 100, 2)):
        sx = -((200 // div) % 640)
        layers += [(layer, sx, y), (layer, sx + 640, y)]
    for layer, x, y in layers:
        box = Image.new("RGBA", (640, 480), (0, 0, 0, 0))
        box.paste(layer, (x, y))
        s.alpha_composite(box)
    put(s, I("logo.png"), 320, 240)
    text(s, main, 32, 32, 16, "A kiwi's rescue", 320, 320, 1, 1)
    for i, item in enumerate(["Start 1 player", "Start 2 players", "Easy mode: No", "Options", "Quit"]):
        text(s, tiny, 16, 16, 8, item, 320, 392 + 16 * i, 1, 1, (0, 128, 255) if i == 0 else (255, 255, 255))
    shots.append(s)
    # the level map
    s = Image.new("RGBA", (640, 480), (0, 0, 0, 255))
    s.alpha_composite(B("sm.png"))
    text(s, main, 32, 32, 16, "Verdania", 16, 16)
    text(s, main, 32, 32, 16, "Umbrulmu", 16, 48)
    icons = I("levelicons.png")
    with open(os.path.join(REPO, "levels", "map_stops.txt")) as f:
        stops = {int(a): (int(b), int(c)) for a, b, c in (l.split() for l in f if l.strip())}
    for lv in (8, 16):
        put(s, cell(icons, 32, 32, lv - 1), *stops[lv])
    put(s, cell(icons, 32, 32, 16), *stops[3])
    for lv in range(1, 17):
        y = 420 - 20 * lv
        x = int(224 + 368 * (480 - y) / 480)
        col = (0, 128, 255) if lv == 3 else ((128, 128, 128) if lv > 5 else (255, 255, 255))
        text(s, tiny, 16, 16, 8, "Level name %d" % lv, x, y, 0, 1, col)
    text(s, tiny, 16, 16, 8, "Select a level", 624, 464, 2, 1)
    shots.append(s)
    # a meadow level scene: backdrops halfway down a map, some ground and objects
    for mood_n, mood in enumerate(["meadow", "forest", "caves", "lake", "night", "snow", "volcano", "sky"], 1):
        s = Image.new("RGBA", (640, 480), (0, 0, 0, 255))
        s.alpha_composite(B("bg%d.png" % mood_n))
        for name, y in (("mg%d.png" % mood_n, 120), ("fg%d.png" % mood_n, 240)):
            box = Image.new("RGBA", (640, 480), (0, 0, 0, 0))
            box.paste(B(name), (-100, y))
            box.paste(B(name), (540, y))
            s.alpha_composite(box)
        tiles = keyed(os.path.join(REPO, "levels", "tiles", mood + ".png"))
        names = {}
        with open(os.path.join(REPO, "levels", "tiles", mood + ".txt")) as f:
            for line in f:
                if not line.startswith("#") and line.strip():
                    p = line.split()
                    names[p[1]] = int(p[0])
        T = lambda n: cell(tiles, 32, 32, names[n])  # noqa: E731
        for cx in range(20):
            s.alpha_composite(T("ground_t" if cx not in (0, 9, 10, 19) else ("ground_tl" if cx in (0, 10) else "ground_tr")), (cx * 32, 384))
            for cy in (13, 14):
                s.alpha_composite(T("ground_fill"), (cx * 32, cy * 32))
        for cx in range(5, 9):
            s.alpha_composite(T("ledge_mid" if cx not in (5, 8) else ("ledge_left" if cx == 5 else "ledge_right")), (cx * 32, 256))
        s.alpha_composite(T("tuft"), (32, 352))
        s.alpha_composite(T("flowers"), (96, 352))
        s.alpha_composite(T("bush"), (480, 352))
        rezo, en = I("rezo.png"), I("enemies.png")
        put(s, cell(rezo, 32, 32, 0), 120, 368)
        put(s, cell(rezo, 32, 32, 32).transpose(Image.FLIP_LEFT_RIGHT), 220, 368)
        put(s, cell(en, 32, 32, 11), 420, 368)
        put(s, cell(en, 32, 32, 31), 300, 200)
        put(s, cell(I("collectables.png"), 32, 32, 0), 224, 224)
        put(s, cell(I("collectables.png"), 32, 32, 5), 256, 224)
        put(s, cell(I("vehicles.png"), 64, 64, 0), 560, 200)
        put(s, cell(I("misc.png"), 64, 64, 0), 560, 352)
        put(s, cell(I("projectiles.png"), 32, 32, 0), 160, 360)
        for k in range(8):
            g = cell(I("collectables.png"), 32, 32, [0, 1, 2, 3, 0, 4, 1, 0][k])
            a = np.array(g).astype(np.float32)
            if k > 2:
                a[..., :3] *= np.array((0, 0, 64), np.float32) / 255.0
            a[..., 3] *= 0.8
            put(s, Image.fromarray(a.astype(np.uint8)), 32, 120 + 40 * k)
        put(s, cell(rezo, 32, 32, 0), 32, 32)
        text(s, tiny, 16, 16, 8, "X3", 32, 40)
        text(s, tiny, 16, 16, 8, "Items: 07", 8, 80)
        shots.append(s)
    sheet = Image.new("RGB", (1280, 480 * ((len(shots) + 1) // 2)))
    for i, sh in enumerate(shots):
        sheet.paste(sh.convert("RGB"), ((i % 2) * 640, (i // 2) * 480))
    sheet.save(os.path.join(out, "screens.png"))


def tiles_sheet(out):
    moods = ["meadow", "forest", "caves", "lake", "night", "snow", "volcano", "sky"]
    pics = [keyed(os.path.join(REPO, "levels", "tiles", m + ".png")) for m in moods]
    sheet = Image.new("RGBA", (pics[0].width, sum(p.height + 4 for p in pics)), BG + (255,))
    y = 0
    for p in pics:
        sheet.alpha_composite(p, (0, y))
        y += p.height + 4
    sheet = sheet.resize((sheet.width * 2, sheet.height * 2), Image.NEAREST)
    sheet.convert("RGB").save(os.path.join(out, "tiles.png"))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp"
    os.makedirs(out, exist_ok=True)
    sprites_sheet(out)
    screens_sheet(out)
    tiles_sheet(out)
    print("contact sheets in", out)
