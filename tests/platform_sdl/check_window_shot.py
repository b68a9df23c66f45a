"""Checks a screenshot of window_probe's 960 x 720 window: its logical 640 x 480 picture must
appear at a scale of 1.5. Usage: check_window_shot.py SHOT.png. Exits 1 on any mismatch."""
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
    if shot.size != (960, 720):
        print(f"window is {shot.size[0]} x {shot.size[1]}, expected 960 x 720")
        return 1
    bad = 0
    for x, y, want in EXPECTED:
        # The centre of logical pixel (x, y) in the window.
        sx, sy = int((x + 0.5) * 1.5), int((y + 0.5) * 1.5)
        got = shot.getpixel((sx, sy))
        if any(abs(g - w) > TOLERANCE for g, w in zip(got, want)):
            print(f"logical ({x}, {y}) at window ({sx}, {sy}): {got}, expected {want}")
            bad += 1
    if bad:
        return 1
    print("window shows the picture at scale 1.5")
    return 0


if __name__ == "__main__":
    sys.exit(main())
