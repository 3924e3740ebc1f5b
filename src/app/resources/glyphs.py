"""The navigation button glyphs: 16-colour bitmaps twice as wide as high, the normal image
on the left and the disabled one on the right, each drawn at every size of SIZES so that
the form can take the one made for its DPI. Bright magenta is the background, for the
buttons to leave out. Also writes glyphs.rc2, which numbers the bitmaps for setup.rc."""

import os
import re

from image_files import write_packed_dib
from shapes import circle, polygon, stroke

# Indices into the VGA palette of image_files.
BLACK, MAROON, GREEN, OLIVE, NAVY, GREY, RED, LIME, YELLOW, BLUE, MAGENTA, AQUA, WHITE = 0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15
BACKGROUND = MAGENTA
DESIGN_SIZE = 18  # the glyphs are drawn on a grid of this many units, the size at 120 DPI
# Smallest first: 96, 120, 144, 192 and 240 DPI.
SIZES = (14, 18, 22, 29, 36)


class Layer:
    """One shape of a glyph: filled, with a one-pixel outline and optionally a lit inner
    edge along its top, as if lit from above."""

    def __init__(self, shape, fill, outline, light=None, greyed=True):
        self.shape, self.fill, self.outline, self.light = shape, fill, outline, light
        self.greyed = greyed  # part of the disabled image's silhouette

    def colour_at(self, x, y, pixel):
        """pixel: the grid units one pixel spans, so edges stay one pixel wide at any size."""
        d = self.shape.distance(x, y)
        if d > 0:
            return None
        if d > -pixel:
            return self.outline
        if self.light is not None and self.shape.distance(x, y - 1.2 * pixel) > -pixel:
            return self.light
        return self.fill


def _centres(size):
    """The pixel centres of an image of size x size, in grid units."""
    pixel = DESIGN_SIZE / size
    return [[((x + 0.5) * pixel, (y + 0.5) * pixel) for x in range(size)] for y in range(size)]


def normal_image(layers, size):
    pixel = DESIGN_SIZE / size
    rows = []
    for row in _centres(size):
        out = []
        for x, y in row:
            colour = BACKGROUND
            for layer in layers:
                here = layer.colour_at(x, y, pixel)
                colour = colour if here is None else here
            out.append(colour)
        rows.append(out)
    return rows


def disabled_image(layers, size):
    """The classic greyed look: the silhouette in dark grey, with a white copy one
    pixel down and right showing as an embossed edge."""
    pixel = DESIGN_SIZE / size

    def inside(x, y):
        return any(l.greyed and l.shape.distance(x, y) <= 0 for l in layers)
    return [[GREY if inside(x, y) else WHITE if inside(x - pixel, y - pixel) else BACKGROUND for x, y in row]
            for row in _centres(size)]


def glyph(layers, size):
    normal, disabled = normal_image(layers, size), disabled_image(layers, size)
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


def _size_slots():
    """How many bitmap numbers resource_ids.h keeps for each glyph."""
    ids = os.path.join(os.path.dirname(os.path.abspath(__file__)), "resource_ids.h")
    with open(ids) as f:
        return int(re.search(r"#define GLYPH_SIZE_SLOTS (\d+)", f.read()).group(1))


def write_glyphs(folder):
    assert len(SIZES) <= _size_slots(), "resource_ids.h keeps too few numbers for the sizes"
    lines = ["// Written by glyphs.py: every glyph at every size, smallest first, numbered from its base."]
    for name, layers in GLYPHS.items():
        for slot, size in enumerate(SIZES):
            write_packed_dib(f"{folder}/{name}_{size}.dib", glyph(layers, size))
            lines.append(f'IDB_GLYPH_{name.upper()} + {slot} RCDATA "{name}_{size}.dib"')
    with open(f"{folder}/glyphs.rc2", "w") as f:
        f.write("\n".join(lines) + "\n")
