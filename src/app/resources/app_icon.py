"""The program icon: a globe with a speech bubble, at 16, 32 and 48 pixels."""

from image_files import write_ico
from letters import letter
from paint import Canvas, gradient
from shapes import circle, ellipse, polygon, rounded_rect, stroke, union

SIZES = (16, 32, 48)
OCEAN = gradient([(0.0, (120, 200, 250)), (1.0, (20, 70, 160))])


def draw(size):
    """Drawn on a grid of 48 units; lines keep at least one pixel at the small sizes."""
    k = size / 48
    pen = max(1.0, 1.6 * k)
    canvas = Canvas(size, size)
    cx, cy, r = 20 * k, 20 * k, 18 * k
    disc = circle(cx, cy, r)
    canvas.fill(disc, lambda x, y: OCEAN(((x - cx + r * 0.5) ** 2 + (y - cy + r * 0.5) ** 2) ** 0.5 / (1.6 * r)))
    land = union([circle(cx - 6 * k, cy - 7 * k, 6 * k), circle(cx + 7 * k, cy + 3 * k, 5 * k),
                  circle(cx - 5 * k, cy + 9 * k, 4 * k)])
    canvas.fill(land & disc, (122, 196, 120), 0.8)
    meridian = ellipse(cx, cy, r * 0.5, r)
    grid = [meridian.grown(pen / 2) - meridian.grown(-pen / 2), stroke([(cx, cy - r), (cx, cy + r)], pen),
            stroke([(cx - r, cy), (cx + r, cy)], pen)]
    if size >= 32:
        grid += [stroke([(cx - r, cy + d * r), (cx + r, cy + d * r)], pen) for d in (-0.55, 0.55)]
    canvas.fill(union(grid) & disc, (235, 246, 255), 0.6)
    canvas.fill(disc.grown(pen / 2) - disc.grown(-pen / 2), (12, 40, 100))

    left, top, right, bottom = 24 * k, 26 * k, 47 * k, 42 * k
    tail = polygon([(30 * k, bottom - pen), (37 * k, bottom - pen), (28 * k, 47.5 * k)])
    bubble = rounded_rect(left, top, right, bottom, 5 * k) | tail
    canvas.fill(bubble.grown(pen / 2), (12, 40, 100))
    canvas.fill(bubble.grown(-pen / 2), (255, 242, 206))
    canvas.fill(letter("A", 30.5 * k, 29 * k, 10 * k, 10 * k, max(1.0, 2.6 * k)), (176, 52, 40))
    return canvas.rgba_rows()


def write_app_icon(folder):
    write_ico(f"{folder}/setup.ico", [draw(size) for size in SIZES])
