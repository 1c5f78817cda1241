"""The web page's font: the packed font cut down to the characters the game can draw.

A browser has no system font, so the page ships one inside the resource tree. The
game draws the texts of its strings table, numbers it formats itself, and a few
characters that its code draws directly; nothing else needs a glyph.
"""

import io
import unicodedata

# Drawn by the code rather than taken from the strings table: the typing cursor of
# the tutorial's dialogue.
CODE_DRAWN = "\u258d"

# Printable ASCII covers the digits, signs, separators and units the game formats
# numbers with.
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))

_ESCAPES = {"n": "\n", "t": "\t", "\\": "\\"}


def _unescape(field):
    out = []
    i = 0
    while i < len(field):
        c = field[i]
        if c == "\\" and i + 1 < len(field) and field[i + 1] in _ESCAPES:
            out.append(_ESCAPES[field[i + 1]])
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def strings_characters(text):
    """Every character of every column of a strings table (comments and layout excluded)."""
    chars = set()
    for line in text.lstrip("\ufeff").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        for field in line.split("\t"):
            chars.update(_unescape(field))
    # Line breaks and tabs are layout, not glyphs.
    return {c for c in chars if unicodedata.category(c) != "Cc"}


def needed_characters(strings_text):
    return strings_characters(strings_text) | set(ASCII) | set(CODE_DRAWN)


def subset_font(font_path, characters):
    """Returns (bytes of a TrueType font holding exactly `characters`, characters the font lacks)."""
    from fontTools import subset
    from fontTools.ttLib import TTFont

    font = TTFont(font_path, fontNumber=0, recalcTimestamp=False)
    cmap = font.getBestCmap() or {}
    missing = sorted(c for c in characters if ord(c) not in cmap)
    options = subset.Options()
    options.notdef_outline = True  # a missing glyph shows as a box, not as nothing
    options.recalc_timestamp = False  # same input, same bytes
    options.name_languages = ["*"]
    options.drop_tables += ["FFTM"]  # a tool's timestamp table that the subsetter cannot cut
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters if ord(c) in cmap))
    subsetter.subset(font)
    buffer = io.BytesIO()
    font.save(buffer)
    return buffer.getvalue(), missing
