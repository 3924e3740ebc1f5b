"""The navigation button glyphs: 16-colour bitmaps of 36 x 18, the normal image on the
left and the disabled one on the right. Bright magenta is the background, for the
buttons to leave out."""

from image_files import write_bmp_4bit
from shapes import circle, polygon, stroke

# Indices into the VGA palette of image_files.
BLACK, MAROON, GREEN, OLIVE, NAVY, GREY, RED, LIME, YELLOW, BLUE, MAGENTA, AQUA, WHITE = 0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15
BACKGROUND = MAGENTA
SIZE = 18


class Layer:
    """One shape of a glyph: filled, with a one-pixel outline and optionally a lit inner
    edge along its top, as if lit from above."""

    def __init__(self, shape, fill, outline, light=None, greyed=True):
        self.shape, self.fill, self.outline, self.light = shape, fill, outline, light
        self.greyed = greyed  # part of the disabled image's silhouette

    def colour_at(self, x, y):
        d = self.shape.distance(x, y)
        if d > 0:
            return None
        if d > -1:
            return self.outline
        if self.light is not None and self.shape.distance(x, y - 1.2) > -1:
            return self.light
        return self.fill


def _centres():
    return [[(x + 0.5, y + 0.5) for x in range(SIZE)] for y in range(SIZE)]


def normal_image(layers):
    rows = []
    for row in _centres():
        out = []
        for x, y in row:
            colour = BACKGROUND
            for layer in layers:
                here = layer.colour_at(x, y)
                colour = colour if here is None else here
            out.append(colour)
        rows.append(out)
    return rows


def disabled_image(layers):
    """The classic greyed look: the silhouette in dark grey, with a white copy one
    pixel down and right showing as an embossed edge."""
    def inside(x, y):
        return any(l.greyed and l.shape.distance(x, y) <= 0 for l in layers)
    return [[GREY if inside(x, y) else WHITE if inside(x - 1, y - 1) else BACKGROUND for x, y in row]
            for row in _centres()]


def glyph(layers):
    normal, disabled = normal_image(layers), disabled_image(layers)
    return [a + b for a, b in zip(normal, disabled)]


def _arrow(points):
    return [Layer(polygon(points), BLUE, NAVY, light=AQUA)]


GLYPHS = {
    "next": _arrow([(5.5, 2.5), (14.5, 9), (5.5, 15.5)]),
    "back": _arrow([(12.5, 2.5), (3.5, 9), (12.5, 15.5)]),
    "close": [
        Layer(circle(9, 9, 6), WHITE, WHITE, greyed=False),
        Layer((circle(9, 9, 8) - circle(9, 9, 5.2)) | stroke([(5, 5), (13, 13)], 3), RED, MAROON),
    ],
    "finish": [Layer(stroke([(3.5, 9.5), (7, 13), (14.5, 4.5)], 3.6), LIME, GREEN)],
    "close_x": [Layer(stroke([(4.5, 4.5), (13.5, 13.5)], 3.6) | stroke([(13.5, 4.5), (4.5, 13.5)], 3.6), BLUE, NAVY)],
    "browse": [
        Layer(polygon([(1, 2.5), (6, 2.5), (7.5, 4), (14.5, 4), (14.5, 15.5), (1, 15.5)]), OLIVE, BLACK),
        Layer(polygon([(4.5, 7.5), (17.5, 7.5), (14.5, 15.5), (1, 15.5)]), YELLOW, BLACK, light=WHITE),
    ],
}


def write_glyphs(folder):
    for name, layers in GLYPHS.items():
        write_bmp_4bit(f"{folder}/{name}.bmp", glyph(layers))
