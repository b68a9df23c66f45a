"""Checks a screenshot of window_probe's window: in the 960 x 720 window its logical 640 x 480
picture must appear at a scale of 1.5; in the 1000 x 600 window ("wide") letterboxed at 1.25
between black bars 100 pixels wide. Usage: check_window_shot.py SHOT.png [wide]. Exits 1 on a
mismatch."""
import sys

from PIL import Image

TOLERANCE = 12  # per channel, for the filtered scaling at colour edges

# (logical x, logical y, expected colour): each point lies well inside its area.
EXPECTED = [
    (160, 60, (255, 0, 0)),  # red quarter
    (480, 120, (0, 255, 0)),  # green quarter
    (160, 360, (0, 0, 255)),  # blue quarter
    (560, 400, (255, 255, 255)),  # white quarter
    (110, 110, (255, 255, 0)),  # yellow square 100..119
    (101, 101, (255, 255, 0)),
    (118, 118, (255, 255, 0)),
    (97, 110, (255, 0, 0)),  # just left of the square
    (122, 110, (255, 0, 0)),  # just right of it
    (420, 320, (0, 0, 0)),  # the image's black centre, 410..429
    (404, 304, (0, 255, 255)),  # its cyan frame, 400..409
    (435, 335, (0, 255, 255)),
    (444, 320, (255, 255, 255)),  # past the image
]


def main():
    shot = Image.open(sys.argv[1]).convert("RGB")
    wide = len(sys.argv) > 2 and sys.argv[2] == "wide"
    size, scale, left = ((1000, 600), 1.25, 100) if wide else ((960, 720), 1.5, 0)
    if shot.size != size:
        print(f"screenshot is {shot.size[0]} x {shot.size[1]}, expected {size[0]} x {size[1]}")
        return 1
    # The centre of logical pixel (x, y) on the screenshot.
    points = [(left + int((x + 0.5) * scale), int((y + 0.5) * scale), want) for x, y, want in EXPECTED]
    if wide:  # the letterbox bars left and right
        points += [(5, 300, (0, 0, 0)), (97, 10, (0, 0, 0)), (903, 590, (0, 0, 0)), (995, 300, (0, 0, 0))]
    bad = 0
    for sx, sy, want in points:
        got = shot.getpixel((sx, sy))
        if any(abs(g - w) > TOLERANCE for g, w in zip(got, want)):
            print(f"screenshot ({sx}, {sy}): {got}, expected {want}")
            bad += 1
    if bad:
        return 1
    print(f"the picture shows at scale {scale}" + (", letterboxed" if wide else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
