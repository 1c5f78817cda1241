"""The pieces every menu picture is made of: the labels' words, the ink and gold of their text, the
raised plate of a button and the framed panel."""
import json
import math
import os

from .canvas import fill, linear, rgb, rrect, shade, stroke, text

_LABELS = None
GOLD_TEXT = rgb("ffe9a0")
INK = (0, 0, 0, 1)


def label(path):
    global _LABELS
    if _LABELS is None:
        here = os.path.dirname(os.path.abspath(__file__))
        with open(os.path.join(here, "..", "..", "..", "assets", "labels.json"), encoding="utf-8") as f:
            _LABELS = json.load(f)
    return _LABELS[path]


STYLES = {
    "green": (rgb("5f7a36"), rgb("2f4018")),
    "red": (rgb("b03a26"), rgb("5a1a10")),
    "gold": (rgb("d8a838"), rgb("7a5010")),
    "steel": (rgb("6a7480"), rgb("2c323a")),
    "blue": (rgb("3a70b0"), rgb("18345a")),
    "dim": (rgb("4a4c48"), rgb("242622")),
}


def plate(c, x, y, w, h, style="green", radius=None):
    """A raised metal plate: bevelled edge, gradient face, a highlight along the top."""
    top, bottom = STYLES[style]
    radius = h * 0.3 if radius is None else radius
    rrect(c, x, y, w, h, radius)
    fill(c, (0, 0, 0, 0.85))
    rrect(c, x + 1.5, y + 1.5, w - 3, h - 3, max(1, radius - 1.5))
    c.set_source(linear(0, y, 0, y + h, [(0, shade(top, 1.25)), (0.5, top), (1, bottom)]))
    c.fill()
    rrect(c, x + 4, y + 3, w - 8, h * 0.38, max(1, radius - 3))
    c.set_source(linear(0, y, 0, y + h * 0.4, [(0, (1, 1, 1, 0.35)), (1, (1, 1, 1, 0.02))]))
    c.fill()


def panel(c, x, y, w, h, title=None, tone=rgb("2e3428")):
    rrect(c, x, y, w, h, 14)
    fill(c, (0, 0, 0, 0.9))
    rrect(c, x + 3, y + 3, w - 6, h - 6, 12)
    c.set_source(linear(0, y, 0, y + h, [(0, shade(tone, 1.35)), (1, shade(tone, 0.75))]))
    c.fill()
    rrect(c, x + 8, y + 8, w - 16, h - 16, 9)
    stroke(c, rgb("b89a58", 0.8), 1.5)
    for cx, cy in ((x + 14, y + 14), (x + w - 14, y + 14), (x + 14, y + h - 14), (x + w - 14, y + h - 14)):
        c.arc(cx, cy, 3, 0, 2 * math.pi)
        fill(c, rgb("d0c090"))
    if title:
        rrect(c, x + w / 2 - 90, y - 2, 180, 40, 10)
        c.set_source(linear(0, y, 0, y + 40, [(0, rgb("8a6a28")), (1, rgb("4a3410"))]))
        c.fill()
        text(c, title, x + w / 2, y + 18, 22, GOLD_TEXT, outline=INK)
