"""A few letters of different scripts drawn as strokes, for the pictures' speech bubbles."""

from shapes import arc, stroke, union

# Each letter in a box of 1 x 1 (y down): a list of strokes, each a polyline or an arc
# ("arc", centre x, centre y, radius, start, end).
_LETTERS = {
    "A": [[(0.0, 1.0), (0.5, 0.0), (1.0, 1.0)], [(0.22, 0.64), (0.78, 0.64)]],
    "e": [[(0.14, 0.64), (0.86, 0.64)], ("arc", 0.5, 0.64, 0.36, 40, 0)],
    "acute": [[(0.42, 0.18), (0.66, 0.0)]],
    "Zhe": [[(0.5, 0.0), (0.5, 1.0)], [(0.02, 0.0), (0.36, 0.5), (0.0, 1.0)], [(0.98, 0.0), (0.64, 0.5), (1.0, 1.0)],
            [(0.36, 0.5), (0.64, 0.5)]],
    "Omega": [("arc", 0.5, 0.44, 0.42, 118, 62), [(0.3, 0.81), (0.33, 1.0), (0.04, 1.0)],
              [(0.7, 0.81), (0.67, 1.0), (0.96, 1.0)]],
    "wen": [[(0.5, 0.0), (0.52, 0.13)], [(0.06, 0.26), (0.94, 0.26)], [(0.26, 0.3), (0.52, 0.66), (0.94, 1.0)],
            [(0.74, 0.3), (0.5, 0.66), (0.06, 1.0)]],
}


def letter(name, left, top, width, height, pen):
    shapes = []
    for s in _LETTERS[name]:
        if isinstance(s, tuple):
            _, cx, cy, r, start, end = s
            shapes.append(arc(left + cx * width, top + cy * height, r * min(width, height), start, end, pen))
        else:
            shapes.append(stroke([(left + x * width, top + y * height) for x, y in s], pen))
    return union(shapes)
