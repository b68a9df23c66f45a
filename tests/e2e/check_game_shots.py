"""Checks the photographs of the game's window taken by xvfb_game_test.sh: each screen shows a
picture (not one flat colour), the title differs from the map and from the level, the pause menu
differs from the level behind it, and the title shows again after quitting.
Usage: check_game_shots.py FOLDER. Exits 1 on a mismatch.
       check_game_shots.py --differs A.png B.png: exits 0 when the two photographs differ."""
import sys

from PIL import Image, ImageChops


def load(folder, name):
    return Image.open(f"{folder}/{name}.png").convert("RGB")


def colours(img):
    return len(img.getcolors(maxcolors=1 << 20) or [])


def differs(a, b, share=0.05):
    """True when more than `share` of the pixels differ."""
    diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v > 24 else 0)
    changed = diff.histogram()[255]
    return changed > share * a.width * a.height


def main():
    if sys.argv[1] == "--differs":
        a, b = (Image.open(p).convert("RGB") for p in sys.argv[2:4])
        sys.exit(0 if differs(a, b) else 1)
    folder = sys.argv[1]
    shots = {n: load(folder, n) for n in ("title", "map", "level", "pause", "title_again")}
    ok = True

    def expect(cond, what):
        nonlocal ok
        if not cond:
            print("check:", what)
            ok = False

    expect(shots["title"].size == (960, 720), f"the window is {shots['title'].size}, not 960 x 720")
    for name in ("title", "map", "title_again"):
        expect(colours(shots[name]) > 64, f"the {name} screen is nearly blank")
    expect(differs(shots["title"], shots["map"]), "the map looks like the title")
    expect(differs(shots["title"], shots["level"]), "the level looks like the title")
    expect(differs(shots["map"], shots["level"]), "the level looks like the map")
    expect(differs(shots["pause"], shots["level"], 0.002), "the pause menu does not show")
    # The title again: its backdrops have scrolled on, but most of it is the same picture.
    expect(not differs(shots["title"], shots["title_again"], 0.6), "the title did not come back")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
