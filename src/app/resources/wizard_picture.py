"""The wizard's picture: an upright 120 x 264 panel, a globe over speech bubbles that
talk in different scripts, on an evening-blue sky."""

from image_files import write_packed_dib
from letters import letter
from paint import Canvas, gradient
from quantize import quantize
from shapes import circle, ellipse, polygon, rounded_rect, stroke, union

WIDTH, HEIGHT = 120, 264

SKY = gradient([(0.0, (14, 32, 78)), (0.45, (34, 86, 150)), (1.0, (118, 178, 214))])
OCEAN = gradient([(0.0, (110, 190, 240)), (1.0, (22, 74, 160))])
LAND = (122, 196, 120)


def _backdrop(canvas):
    canvas.fill(rounded_rect(-1, -1, WIDTH + 1, HEIGHT + 1, 0), lambda x, y: SKY(y / HEIGHT))
    # Soft glows, larger and fainter further down.
    for x, y, r, o in [(18, 30, 22, 0.06), (104, 120, 30, 0.05), (10, 228, 40, 0.05), (96, 250, 26, 0.07)]:
        for step in range(10):
            canvas.fill(circle(x, y, r * (1 - step * 0.09)), (255, 255, 255), o * 0.4)
    for x, y, r in [(12, 12, 0.9), (100, 18, 0.7), (76, 8, 0.6), (30, 126, 0.6), (110, 150, 0.8), (8, 90, 0.6)]:
        canvas.fill(circle(x, y, r), (255, 255, 240), 0.8)


def _globe(canvas, cx, cy, r):
    # Light from the upper left.
    canvas.fill(circle(cx + 3, cy + 4, r + 1), (6, 18, 48), 0.35)
    disc = circle(cx, cy, r)
    canvas.fill(disc, lambda x, y: OCEAN(((x - cx + r * 0.5) ** 2 + (y - cy + r * 0.5) ** 2) ** 0.5 / (1.6 * r)))
    continents = [
        union([circle(cx - 14, cy - 16, 11), circle(cx - 4, cy - 22, 8), circle(cx - 20, cy - 4, 7)]),
        union([circle(cx + 14, cy - 6, 9), circle(cx + 8, cy + 6, 8), circle(cx + 12, cy + 18, 6)]),
        union([circle(cx - 12, cy + 20, 7), circle(cx - 4, cy + 26, 5)]),
    ]
    for land in continents:
        canvas.fill(land & disc.grown(-1), LAND, 0.75)
    grid = []
    for rx in (r * 0.35, r * 0.75):
        grid.append(ellipse(cx, cy, rx, r).grown(0.45) - ellipse(cx, cy, rx, r).grown(-0.45))
    grid.append(stroke([(cx, cy - r), (cx, cy + r)], 0.9))
    for dy in (-0.55, 0.0, 0.55):
        grid.append(stroke([(cx - r, cy + dy * r), (cx + r, cy + dy * r)], 0.9))
    canvas.fill(union(grid) & disc, (235, 246, 255), 0.55)
    canvas.fill(circle(cx, cy, r).grown(0.6) - circle(cx, cy, r).grown(-0.6), (200, 230, 255), 0.8)
    canvas.fill(circle(cx - r * 0.4, cy - r * 0.45, r * 0.28), (255, 255, 255), 0.18)
    # An orbit, the way a word travels round the world.
    orbit = ellipse(cx, cy + 2, r + 12, r * 0.32)
    band = orbit.grown(0.8) - orbit.grown(-0.8)
    canvas.fill(band - (disc & rounded_rect(cx - r - 14, cy - r, cx + r + 14, cy + 2, 0)), (255, 214, 110), 0.9)


def _bubble(canvas, left, top, right, bottom, tail_x, tail_to_right, paper, ink, letters):
    tail_tip = (tail_x + (10 if tail_to_right else -10), bottom + 9)
    tail = polygon([(tail_x - 5, bottom - 2), (tail_x + 5, bottom - 2), tail_tip])
    body = rounded_rect(left, top, right, bottom, 8) | tail
    canvas.fill(body.moved(2, 3), (6, 18, 48), 0.3)
    shading = gradient([(0, (255, 255, 255)), (1, paper)])
    canvas.fill(body, lambda x, y: shading((y - top) / (bottom - top)))
    canvas.fill(body.grown(0.5) - body.grown(-0.5), (255, 255, 255), 0.8)
    for name, x, y, w, h, pen in letters:
        canvas.fill(letter(name, x, y, w, h, pen), ink)


def draw():
    canvas = Canvas(WIDTH, HEIGHT)
    _backdrop(canvas)
    _globe(canvas, 60, 76, 38)
    _bubble(canvas, 8, 140, 72, 176, 24, False, (214, 232, 250), (24, 60, 140),
            [("A", 18, 147, 18, 22, 3.0), ("e", 42, 147, 17, 22, 2.6), ("acute", 42, 145, 17, 8, 2.2)])
    _bubble(canvas, 50, 170, 112, 206, 96, True, (255, 236, 190), (176, 52, 40),
            [("wen", 62, 177, 22, 22, 2.6), ("Omega", 88, 178, 16, 21, 2.4)])
    _bubble(canvas, 12, 208, 62, 240, 28, False, (220, 244, 222), (30, 110, 60),
            [("Zhe", 24, 214, 26, 20, 2.4)])
    # Lines of text fading out at the foot.
    for i, (x0, x1) in enumerate([(14, 104), (14, 90), (14, 98)]):
        canvas.fill(stroke([(x0, 248 + i * 6), (x1, 248 + i * 6)], 2), (255, 255, 255), 0.28 - i * 0.07)
    return canvas


def write_wizard_picture(folder):
    palette, rows = quantize(draw().rgb_rows())
    write_packed_dib(f"{folder}/wizard.dib", rows, palette)
