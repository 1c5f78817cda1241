"""Drawing helpers shared by every picture: surfaces, shapes, gradients, text."""
import math
import os
import random
import zlib

import cairo
from PIL import Image

FONT = "WenQuanYi Micro Hei"

# The language pictures carry their words in: "zh" for the main tree, "en"
# for its English twin. English comes from the game's text table, the rows
# whose key begins with "picture.", looked up by their Chinese text.
LANG = "zh"
_ENGLISH = None
_DRAWN = []  # the Chinese texts the picture being drawn carries


def set_language(lang):
    global LANG
    LANG = lang
    _DRAWN.clear()


def drew_words():
    """Whether the picture drawn since set_language carries any Chinese words."""
    return bool(_DRAWN)


def _has_chinese(s):
    return any("\u3000" <= ch <= "\u9fff" or "\uff00" <= ch <= "\uffef" for ch in s)


def _english():
    global _ENGLISH
    if _ENGLISH is None:
        here = os.path.dirname(os.path.abspath(__file__))
        table = {}
        with open(os.path.join(here, "..", "..", "..", "assets", "strings.tsv"), encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if not line or line.startswith("#"):
                    continue
                parts = line.split("\t")
                if len(parts) == 3 and parts[0].startswith("picture."):
                    unescape = lambda t: t.replace("\\n", "\n").replace("\\t", "\t").replace("\\\\", "\\")
                    table[unescape(parts[1])] = unescape(parts[2])
        _ENGLISH = table
    return _ENGLISH


def words(s):
    """`s` in the current language. Text without Chinese (digits, "KORDO") stays as it is."""
    if not _has_chinese(s):
        return s
    _DRAWN.append(s)
    if os.environ.get("ASSETGEN_WORDS"):
        with open(os.environ["ASSETGEN_WORDS"], "a", encoding="utf-8") as f:
            f.write(s.replace("\n", "\\n") + "\n")
    if LANG == "zh":
        return s
    english = _english().get(s)
    if english is None:
        raise KeyError(f"no English for the picture text {s!r}: add a picture.* row to assets/strings.tsv")
    if _has_chinese(english):
        raise ValueError(f"the English for {s!r} holds Chinese: {english!r}")
    return english


def rng(name):
    """A generator seeded from the output path, so every run draws the same."""
    return random.Random(zlib.crc32(name.encode()))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        self.c = cairo.Context(self.surface)

    def image(self):
        self.surface.flush()
        data = bytes(self.surface.get_data())
        return Image.frombuffer("RGBA", (self.w, self.h), data, "raw", "BGRa", self.surface.get_stride(), 1).copy()


def rgb(hexstr, a=1.0):
    h = hexstr.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


def shade(col, f):
    """Darken (f < 1) or lighten (f > 1) a colour, keeping alpha."""
    r, g, b, a = col
    if f < 1:
        return (r * f, g * f, b * f, a)
    t = f - 1
    return (r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a)


def src(c, col):
    c.set_source_rgba(*col)


def fill(c, col):
    """Fills the current path in one colour."""
    src(c, col)
    c.fill()


def stroke(c, col, width):
    """Strokes the current path in one colour."""
    src(c, col)
    c.set_line_width(width)
    c.stroke()


def ellipse(c, cx, cy, rx, ry):
    """Adds an axis-aligned ellipse to the path."""
    c.save()
    c.translate(cx, cy)
    c.scale(rx, ry)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()


def rrect(c, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    c.close_path()


def poly(c, pts):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    c.close_path()


def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


def radial(cx, cy, r, stops, r0=0.0):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


def limb(c, p0, p1, width, col, outline=(0.08, 0.08, 0.06, 1)):
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for w, colour in ((width + 2, outline), (width, col)):
        c.set_line_width(w)
        src(c, colour)
        c.move_to(*p0)
        c.line_to(*p1)
        c.stroke()


def glow(c, cx, cy, r, col, inner=1.0):
    r0, g0, b0, a0 = col
    c.set_source(radial(cx, cy, r, [(0, (1, 1, 1, a0 * inner)), (0.25, (r0, g0, b0, a0)), (1, (r0, g0, b0, 0))]))
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.fill()


class TextOverflow(ValueError):
    """A picture's words run out of the box they were given: the build stops and names them."""


# Where the words of the picture being drawn land: (text, language, box, ink), for the checks.
PLACED = []


def check_inside(s, box, left, right):
    """Stops the build when ink from `left` to `right` leaves the box (x0, x1) given for `s`."""
    PLACED.append((s, LANG, box, (left, right)))
    if left < box[0] - 0.01 or right > box[1] + 0.01:
        raise TextOverflow(f"the {LANG} text {s!r} runs from x {left:.1f} to {right:.1f}, "
                           f"out of its box {box[0]:.1f} to {box[1]:.1f}")


def text(c, s, cx, cy, size, col=(1, 1, 1, 1), outline=None, owidth=3.0, bold=True, shadow=True, box=None):
    """Centred text with an optional outline and drop shadow, so labels read on any plate.
    With `box` (x0, x1) the ink, outline and shadow included, must lie within it."""
    s = words(s)
    c.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)
    ext = c.text_extents(s)
    x = cx - ext.x_advance / 2
    y = cy + size * 0.36
    if box is None:  # whatever else, words stay on their picture
        box = (0, c.get_target().get_width())
    if box is not None:
        spread = (owidth / 2 if outline else 0)
        check_inside(s, box, x + ext.x_bearing - spread,
                     x + ext.x_bearing + ext.width + spread + (1.5 if shadow else 0))
    if shadow:
        c.move_to(x + 1.5, y + 1.5)
        c.text_path(s)
        fill(c, (0, 0, 0, 0.55))
    c.move_to(x, y)
    c.text_path(s)
    if outline:
        src(c, outline)
        c.set_line_width(owidth)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke_preserve()
    fill(c, col)
    return ext.x_advance


def fit_size(c, s, size, max_w):
    s = words(s)
    c.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    c.set_font_size(size)
    w = c.text_extents(s).x_advance
    return size if w <= max_w else size * max_w / w


def fit_box(c, s, size, box, outline=None, owidth=3.0, shadow=True, bold=True, cx=None):
    """The largest size up to `size` at which `s`, centred at `cx` (the box's middle by default)
    with its outline and shadow, stays inside the box (x0, x1), as `text` checks it."""
    s = words(s)
    cx = (box[0] + box[1]) / 2 if cx is None else cx
    c.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    spread = owidth / 2 if outline else 0
    for _ in range(60):
        c.set_font_size(size)
        ext = c.text_extents(s)
        x = cx - ext.x_advance / 2
        if x + ext.x_bearing - spread >= box[0] and \
                x + ext.x_bearing + ext.width + spread + (1.5 if shadow else 0) <= box[1]:
            return size
        size *= 0.96
    return size


def wrap_text(c, s, x, y, size, max_w, col=(1, 1, 1, 1), line_gap=1.35):
    """Left-aligned text broken per character, which suits Chinese sentences (English breaks between words)."""
    s = words(s)
    c.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)
    if LANG != "zh":
        for paragraph in s.split("\n"):
            line = ""
            for word in paragraph.split(" "):
                trial = f"{line} {word}" if line else word
                if line and c.text_extents(trial).x_advance > max_w:
                    c.move_to(x, y + size)
                    src(c, col)
                    c.show_text(line)
                    y += size * line_gap
                    line = word
                else:
                    line = trial
            c.move_to(x, y + size)
            src(c, col)
            c.show_text(line)
            y += size * line_gap
        return y
    line = ""
    for ch in s + "\n":
        if ch == "\n" or c.text_extents(line + ch).x_advance > max_w:
            c.move_to(x, y + size)
            src(c, col)
            c.show_text(line)
            y += size * line_gap
            line = "" if ch == "\n" else ch
        else:
            line += ch
    return y


def smoke_puff(c, cx, cy, r, col, rnd, n=6):
    for _ in range(n):
        dx, dy = rnd.uniform(-r, r) * 0.6, rnd.uniform(-r, r) * 0.4
        rr = r * rnd.uniform(0.45, 0.8)
        cr, cg, cb, ca = col
        c.set_source(radial(cx + dx, cy + dy, rr, [(0, (cr, cg, cb, ca)), (0.7, (cr, cg, cb, ca * 0.6)), (1, (cr, cg, cb, 0))]))
        c.arc(cx + dx, cy + dy, rr, 0, 2 * math.pi)
        c.fill()


def flame(c, cx, cy, w, h, rnd, a=1.0):
    """A licking flame rising from (cx, cy)."""
    for layer, (col, sc) in enumerate(((rgb("ff4a10", 0.85 * a), 1.0), (rgb("ffa020", 0.9 * a), 0.7), (rgb("fff0a0", a), 0.4))):
        ww, hh = w * sc, h * sc
        c.move_to(cx - ww / 2, cy)
        tips = 3
        for i in range(tips):
            x0 = cx - ww / 2 + ww * i / tips
            x1 = x0 + ww / tips
            tip = (x0 + x1) / 2 + rnd.uniform(-ww * 0.08, ww * 0.08)
            th = hh * rnd.uniform(0.6, 1.0) * (1.0 if i == 1 else 0.75)
            c.curve_to(x0, cy - th * 0.4, tip, cy - th * 0.7, tip, cy - th)
            c.curve_to(tip, cy - th * 0.6, x1, cy - th * 0.35, x1, cy)
        c.close_path()
        fill(c, col)


def burst(c, cx, cy, r, rnd, spikes=10, cols=None):
    """A star-shaped muzzle flash."""
    cols = cols or (rgb("ff8a1a", 0.9), rgb("ffd24a", 0.95), rgb("fffbe0", 1))
    for col, sc in zip(cols, (1.0, 0.7, 0.38)):
        c.new_path()
        for i in range(spikes * 2):
            ang = i * math.pi / spikes + rnd.uniform(-0.08, 0.08)
            rr = r * sc * (1.0 if i % 2 == 0 else 0.45) * rnd.uniform(0.8, 1.1)
            pt = (cx + rr * math.cos(ang), cy + rr * math.sin(ang))
            c.line_to(*pt) if i else c.move_to(*pt)
        c.close_path()
        fill(c, col)
