"""Small pictograms drawn into buttons, cards and pages; size is about the icon's half-width."""
import math

from .canvas import ellipse, fill, flame, glow, limb, linear, poly, radial, rgb, rng, rrect, shade, src, stroke

INK = (0.05, 0.05, 0.05, 1)


def star(c, x, y, r, col):
    c.new_path()
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        c.line_to(x + rr * math.cos(a), y + rr * math.sin(a))
    c.close_path()
    src(c, col)
    c.fill_preserve()
    stroke(c, (0, 0, 0, 0.6), max(0.6, r / 8))


def coin(c, x, y, r):
    c.arc(x, y, r, 0, 2 * math.pi)
    c.set_source(radial(x - r * 0.3, y - r * 0.3, r * 1.2, [(0, rgb("fff2a0")), (0.6, rgb("e8b030")), (1, rgb("8a5a10"))]))
    c.fill()
    c.arc(x, y, r * 0.68, 0, 2 * math.pi)
    stroke(c, rgb("b07a18"), max(0.8, r * 0.12))


def _grenade(c, x, y, s):
    ellipse(c, x, y + s * 0.15, s * 0.62, s * 0.78)
    c.set_source(radial(x - s * 0.2, y, s, [(0, rgb("9aae6a")), (1, rgb("2e3a1c"))]))
    c.fill()
    for k in (-0.3, 0.1, 0.5):
        c.rectangle(x - s * 0.55, y + s * k, s * 1.1, s * 0.06)
        fill(c, (0, 0, 0, 0.5))
    rrect(c, x - s * 0.25, y - s * 0.85, s * 0.5, s * 0.3, s * 0.08)
    fill(c, rgb("6a6e72"))
    limb(c, (x + s * 0.2, y - s * 0.8), (x + s * 0.55, y - s * 0.1), s * 0.12, rgb("8a8e92"), INK)
    c.arc(x - s * 0.35, y - s * 0.85, s * 0.16, 0, 2 * math.pi)
    stroke(c, rgb("d0d0d0"), s * 0.07)


def _medkit(c, x, y, s):
    rrect(c, x - s, y - s * 0.75, s * 2, s * 1.5, s * 0.25)
    c.set_source(linear(0, y - s, 0, y + s, [(0, rgb("ffffff")), (1, rgb("c8c8c0"))]))
    c.fill_preserve()
    stroke(c, INK, max(1, s * 0.08))
    for w, h in ((s * 1.1, s * 0.36), (s * 0.36, s * 1.1)):
        c.rectangle(x - w / 2, y - h / 2, w, h)
        fill(c, rgb("d82020"))
    rrect(c, x - s * 0.35, y - s * 0.98, s * 0.7, s * 0.28, s * 0.08)
    fill(c, rgb("606060"))


def _flare(c, x, y, s):
    rrect(c, x - s * 0.22, y - s * 0.2, s * 0.44, s * 1.1, s * 0.1)
    c.set_source(linear(x - s * 0.22, 0, x + s * 0.22, 0, [(0, rgb("8a2010")), (0.5, rgb("e04a20")), (1, rgb("8a2010"))]))
    c.fill()
    glow(c, x, y - s * 0.45, s * 0.9, (1, 0.9, 0.5, 0.9))
    flame(c, x, y - s * 0.2, s * 0.5, s * 0.7, rng("flare-icon"))


def _jet(c, x, y, s):
    poly(c, [(x, y - s), (x + s * 0.14, y - s * 0.5), (x + s, y + s * 0.1), (x + s, y + s * 0.28), (x + s * 0.14, y + s * 0.05),
             (x + s * 0.1, y + s * 0.6), (x + s * 0.4, y + s * 0.85), (x + s * 0.4, y + s), (x, y + s * 0.88),
             (x - s * 0.4, y + s), (x - s * 0.4, y + s * 0.85), (x - s * 0.1, y + s * 0.6), (x - s * 0.14, y + s * 0.05),
             (x - s, y + s * 0.28), (x - s, y + s * 0.1), (x - s * 0.14, y - s * 0.5)])
    c.set_source(linear(x - s, 0, x + s, 0, [(0, rgb("6a7480")), (0.5, rgb("d0d8e0")), (1, rgb("6a7480"))]))
    c.fill_preserve()
    stroke(c, INK, max(1, s * 0.06))
    for dx in (-0.5, 0.5):
        c.arc(x + s * dx, y + s * 0.45, s * 0.1, 0, 2 * math.pi)
        fill(c, rgb("303030"))


def _nuke(c, x, y, s):
    c.arc(x, y, s, 0, 2 * math.pi)
    src(c, rgb("f0c020"))
    c.fill_preserve()
    stroke(c, INK, max(1, s * 0.08))
    for k in range(3):
        a0 = -math.pi / 2 + k * 2 * math.pi / 3 - math.pi / 6
        c.move_to(x + math.cos(a0) * s * 0.2, y + math.sin(a0) * s * 0.2)
        c.arc(x, y, s * 0.86, a0, a0 + math.pi / 3)
        c.arc_negative(x, y, s * 0.2, a0 + math.pi / 3, a0)
        c.close_path()
        fill(c, INK)
    c.arc(x, y, s * 0.12, 0, 2 * math.pi)
    c.fill()


def _reload(c, x, y, s):
    src(c, rgb("ffffff"))
    c.set_line_width(s * 0.2)
    for a0 in (0.3, math.pi + 0.3):
        c.new_path()
        c.arc(x, y, s * 0.75, a0, a0 + math.pi * 0.75)
        c.stroke()
        ax, ay = x + math.cos(a0 + math.pi * 0.75) * s * 0.75, y + math.sin(a0 + math.pi * 0.75) * s * 0.75
        t = a0 + math.pi * 0.75 + math.pi / 2
        poly(c, [(ax + math.cos(t) * s * 0.35, ay + math.sin(t) * s * 0.35),
                 (ax + math.cos(t - 2.2) * s * 0.3, ay + math.sin(t - 2.2) * s * 0.3),
                 (ax + math.cos(t + 2.2) * s * 0.3, ay + math.sin(t + 2.2) * s * 0.3)])
        c.fill()
    rrect(c, x - s * 0.12, y - s * 0.35, s * 0.24, s * 0.7, s * 0.1)
    fill(c, rgb("f0c040"))


def _speaker(c, x, y, s, on):
    poly(c, [(x - s, y - s * 0.35), (x - s * 0.5, y - s * 0.35), (x, y - s * 0.8), (x, y + s * 0.8), (x - s * 0.5, y + s * 0.35),
             (x - s, y + s * 0.35)])
    fill(c, rgb("ffffff"))
    c.set_line_width(s * 0.14)
    if on:
        for r in (0.45, 0.8):
            c.new_path()
            c.arc(x + s * 0.1, y, s * r, -0.8, 0.8)
            c.stroke()
    else:
        src(c, rgb("ff4030"))
        c.move_to(x + s * 0.25, y - s * 0.4)
        c.line_to(x + s * 0.95, y + s * 0.4)
        c.move_to(x + s * 0.95, y - s * 0.4)
        c.line_to(x + s * 0.25, y + s * 0.4)
        c.stroke()


def _crate(c, x, y, s):
    rrect(c, x - s, y - s * 0.75, s * 2, s * 1.5, s * 0.1)
    c.set_source(linear(0, y - s, 0, y + s, [(0, rgb("a07a40")), (1, rgb("5a3e18"))]))
    c.fill_preserve()
    stroke(c, INK, max(1, s * 0.08))
    for a, b in (((x - s, y - s * 0.75), (x + s, y + s * 0.75)), ((x + s, y - s * 0.75), (x - s, y + s * 0.75))):
        limb(c, a, b, s * 0.16, rgb("7a5a28"), (0, 0, 0, 0.5))


def _scroll(c, x, y, s):
    rrect(c, x - s * 0.8, y - s, s * 1.6, s * 2, s * 0.15)
    src(c, rgb("efe6c8"))
    c.fill_preserve()
    stroke(c, INK, max(1, s * 0.07))
    for k in range(4):
        c.rectangle(x - s * 0.55, y - s * 0.6 + k * s * 0.38, s * (1.1 if k < 3 else 0.6), s * 0.1)
        fill(c, rgb("6a5a40"))
    c.move_to(x + s * 0.2, y + s * 0.55)
    c.line_to(x + s * 0.45, y + s * 0.8)
    c.line_to(x + s * 0.95, y + s * 0.2)
    stroke(c, rgb("30a030"), s * 0.2)


def _medal(c, x, y, s):
    poly(c, [(x - s * 0.55, y - s), (x - s * 0.15, y - s), (x + s * 0.2, y), (x - s * 0.2, y)])
    fill(c, rgb("c03020"))
    poly(c, [(x + s * 0.55, y - s), (x + s * 0.15, y - s), (x - s * 0.2, y), (x + s * 0.2, y)])
    fill(c, rgb("2050a0"))
    c.arc(x, y + s * 0.35, s * 0.6, 0, 2 * math.pi)
    c.set_source(radial(x - s * 0.2, y + s * 0.1, s * 0.8, [(0, rgb("fff0a0")), (1, rgb("b07a18"))]))
    c.fill()
    star(c, x, y + s * 0.35, s * 0.38, rgb("fff8d0"))


def _weapon(c, x, y, s, kind):
    """Side views of the shop's guns."""
    c.save()
    c.translate(x, y)
    c.rotate(-0.12)
    if kind in ("rocket", "rocket2"):
        col = rgb("5a6a3a") if kind == "rocket" else rgb("3e4a52")
        rrect(c, -s * 1.5, -s * 0.18, s * 2.6, s * 0.36, s * 0.12)
        c.set_source(linear(0, -s * 0.2, 0, s * 0.2, [(0, shade(col, 1.4)), (1, shade(col, 0.6))]))
        c.fill()
        poly(c, [(s * 1.1, -s * 0.28), (s * 1.4, -s * 0.22), (s * 1.7, 0), (s * 1.4, s * 0.22), (s * 1.1, s * 0.28)])
        fill(c, rgb("7a8460") if kind == "rocket" else rgb("a0a8b0"))
        if kind == "rocket2":
            rrect(c, -s * 1.5, -s * 0.5, s * 2.6, s * 0.3, s * 0.1)
            fill(c, shade(col, 0.8))
        for gx in (-s * 0.4, s * 0.2):
            rrect(c, gx, s * 0.15, s * 0.18, s * 0.45, s * 0.05)
            fill(c, rgb("2a2a2a"))
        rrect(c, -s * 0.2, -s * 0.45, s * 0.5, s * 0.25, s * 0.05)
        fill(c, rgb("2a2a2a"))
    else:
        gold = kind == "goldgun"
        metal = [(0, rgb("f4d36a") if gold else rgb("8a9098")), (1, rgb("7a5010") if gold else rgb("2a2e34"))]
        barrels = (-s * 0.12, s * 0.08) if kind == "shotgun" else (0,)
        for by in barrels:
            rrect(c, -s * 0.2, by - s * 0.07, s * 1.9, s * 0.14, s * 0.05)
            c.set_source(linear(0, by - s * 0.07, 0, by + s * 0.07, metal))
            c.fill()
        rrect(c, -s * 0.8, -s * 0.22, s * 0.9, s * 0.42, s * 0.08)
        c.set_source(linear(0, -s * 0.22, 0, s * 0.2, metal))
        c.fill()
        poly(c, [(-s * 0.8, -s * 0.15), (-s * 1.6, -s * 0.05), (-s * 1.6, s * 0.35), (-s * 0.8, s * 0.2)])
        fill(c, rgb("6a4020"))
        rrect(c, -s * 0.3, s * 0.15, s * 0.2, s * 0.5, s * 0.05)
        fill(c, rgb("2a2a2a"))
        if kind == "goldgun":
            rrect(c, -s * 0.05, s * 0.2, s * 0.3, s * 0.45, s * 0.05)
            fill(c, rgb("b08020"))
    c.restore()


def _vest(c, x, y, s):
    poly(c, [(x - s * 0.9, y - s * 0.7), (x - s * 0.4, y - s), (x - s * 0.2, y - s * 0.6), (x + s * 0.2, y - s * 0.6),
             (x + s * 0.4, y - s), (x + s * 0.9, y - s * 0.7), (x + s * 0.8, y + s), (x - s * 0.8, y + s)])
    c.set_source(linear(0, y - s, 0, y + s, [(0, rgb("5a6a8a")), (1, rgb("2a3448"))]))
    c.fill_preserve()
    stroke(c, INK, max(1, s * 0.06))
    for k in (-0.45, 0.0, 0.45):
        rrect(c, x + s * k - s * 0.18, y + s * 0.2, s * 0.36, s * 0.5, s * 0.06)
        fill(c, rgb("222a38"))


def _aim(c, x, y, s):
    c.set_line_width(max(1.5, s * 0.12))
    src(c, rgb("ff3a2a"))
    c.arc(x, y, s * 0.7, 0, 2 * math.pi)
    c.stroke()
    for a in range(4):
        ang = a * math.pi / 2
        c.move_to(x + math.cos(ang) * s * 0.3, y + math.sin(ang) * s * 0.3)
        c.line_to(x + math.cos(ang) * s, y + math.sin(ang) * s)
        c.stroke()


def _pause(c, x, y, s):
    for dx in (-0.45, 0.15):
        rrect(c, x + s * dx, y - s * 0.7, s * 0.32, s * 1.4, s * 0.08)
        fill(c, rgb("ffffff"))


def _arrow(c, x, y, s, d):
    """A block arrow pointing left (d = -1) or right (d = 1)."""
    tip, neck, tail = d * s, d * (s * 0.1), d * (s * 0.9)
    poly(c, [(x + tip, y), (x + neck, y - s * 0.8), (x + neck, y - s * 0.35), (x - tail, y - s * 0.35),
             (x - tail, y + s * 0.35), (x + neck, y + s * 0.35), (x + neck, y + s * 0.8)])
    fill(c, rgb("ffffff"))


def _gear(c, x, y, s):
    """A cog of eight teeth around a hole: the settings."""
    c.new_path()
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = s * (1.0 if i % 4 in (1, 2) else 0.74)
        c.line_to(x + r * math.cos(a), y + r * math.sin(a))
    c.close_path()
    c.new_sub_path()
    c.arc_negative(x, y, s * 0.32, 2 * math.pi, 0)
    fill(c, rgb("ffffff"))


def _close(c, x, y, s):
    limb(c, (x - s * 0.7, y - s * 0.7), (x + s * 0.7, y + s * 0.7), s * 0.32, rgb("ffffff"), (0, 0, 0, 0.4))
    limb(c, (x + s * 0.7, y - s * 0.7), (x - s * 0.7, y + s * 0.7), s * 0.32, rgb("ffffff"), (0, 0, 0, 0.4))


_ICONS = {
    "medkit": _medkit,
    "grenade": _grenade,
    "flare": _flare,
    "jet": _jet,
    "nuke": _nuke,
    "reload": _reload,
    "pause": _pause,
    "sound_on": lambda c, x, y, s: _speaker(c, x, y, s, True),
    "sound_off": lambda c, x, y, s: _speaker(c, x, y, s, False),
    "back": lambda c, x, y, s: _arrow(c, x, y, s, -1),
    "forward": lambda c, x, y, s: _arrow(c, x, y, s, 1),
    "close": _close,
    "gear": _gear,
    "crate": _crate,
    "scroll": _scroll,
    "medal": _medal,
    **{k: (lambda c, x, y, s, k=k: _weapon(c, x, y, s, k)) for k in ("rocket", "rocket2", "shotgun", "goldgun")},
    "vest": _vest,
    "aim": _aim,
    "coin": coin,
}


def draw_icon(c, kind, x, y, s):
    _ICONS[kind](c, x, y, s)  # an unknown kind raises KeyError
