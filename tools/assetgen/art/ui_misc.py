"""The remaining HUD, map and panel pictures, each a few shapes."""
import math

from . import icons
from .canvas import Canvas, fill, fit_box, fit_size, glow, limb, linear, poly, radial, rgb, rng, rrect, shade, src, stroke, text
from .plates import GOLD_TEXT, INK, label, panel, plate

CRATES = {"Blood": "medkit", "Armor": "vest", "Grenade": "grenade", "Flare": "flare", "Coin": "coin"}


def _hp_panel(c, w, h):
    """Status panel hanging from the top-left corner: portrait frame, health and armour slots."""
    poly(c, [(0, 0), (w, 0), (w - 6, h - 22), (w - 30, h), (0, h)])
    c.set_source(linear(0, 0, 0, h, [(0, rgb("4a5238", 0.95)), (1, rgb("22261a", 0.95))]))
    c.fill_preserve()
    stroke(c, rgb("b89a58"), 2)
    rrect(c, 6, h - 41 - 30, 62, 62, 8)  # portrait frame round (37, 41) from the bottom
    fill(c, rgb("0c0e0a"))
    for cx, y, bw in ((157, 52, 156), (179, 16, 116)):  # slots under the health and armour bars
        rrect(c, cx - bw / 2, y - 8, bw, 16, 8)
        fill(c, rgb("0c0e0a"))
    icons.draw_icon(c, "vest", 96, 23, 7)
    icons.draw_icon(c, "medkit", 73, 52, 6)


def _head(c, w, h):
    c.arc(w / 2, h / 2, w / 2 - 1, 0, 2 * math.pi)
    c.set_source(radial(w / 2, h / 2, w / 2, [(0, rgb("5a6a4a")), (1, rgb("2a3220"))]))
    c.fill()
    c.arc(w / 2, h * 0.52, w * 0.26, 0, 2 * math.pi)
    fill(c, rgb("d8a882"))
    c.arc(w / 2, h * 0.46, w * 0.3, math.pi, 2 * math.pi)
    fill(c, rgb("4d5a2e"))
    rrect(c, w * 0.18, h * 0.44, w * 0.64, h * 0.06, 2)
    fill(c, rgb("3a4422"))
    poly(c, [(w * 0.2, h), (w * 0.3, h * 0.78), (w * 0.7, h * 0.78), (w * 0.8, h)])
    fill(c, rgb("5d6b3a"))
    for ex in (0.42, 0.58):
        c.arc(w * ex, h * 0.53, 1.6, 0, 2 * math.pi)
        fill(c, rgb("1a1008"))


def _marker(c, w, h, col, arc):
    cx, cy = w / 2, h / 2
    if arc:  # spinning ring of a map marker
        for k in range(3):
            a0 = k * 2 * math.pi / 3
            c.arc(cx, cy, w / 2 - 4, a0, a0 + 1.5)
            stroke(c, (*col[:3], 0.95), 4)
        c.arc(cx, cy, w / 2 - 10, 0, 2 * math.pi)
        stroke(c, (*col[:3], 0.35), 1.5)
    else:
        glow(c, cx, cy, w / 2, (*col[:3], 0.6))
        c.arc(cx, cy, w * 0.28, 0, 2 * math.pi)
        c.set_source(radial(cx - 3, cy - 3, w * 0.3, [(0, shade(col, 1.6)), (1, shade(col, 0.6))]))
        c.fill_preserve()
        stroke(c, INK, 1.5)


def draw(entry):
    p, w, h = entry["path"], entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    name = p.split("/")[-1].rsplit(".", 1)[0]
    if p == "UI/HP_Solt.png":
        _hp_panel(c, w, h)
    elif p == "UI/head.png":
        _head(c, w, h)
    elif p == "UI/game_shopB.png":
        poly(c, [(0, 0), (w, 0), (w, h), (12, h)])
        c.set_source(linear(0, 0, 0, h, [(0, rgb("4a5238", 0.95)), (1, rgb("22261a", 0.95))]))
        c.fill_preserve()
        stroke(c, rgb("b89a58"), 2)
        # The coin counter's units digit stands at (710, 446) and its digits grow to the left,
        # so the slot runs from the coin to just right of it.
        icons.coin(c, 27, 30, 12)
        rrect(c, 41, 18, 76, 24, 8)
        fill(c, rgb("0c0e0a"))
    elif p == "UI/ammoBG.png":
        rrect(c, 0, 4, w, h - 8, 8)
        src(c, rgb("14160f", 0.9))
        c.fill_preserve()
        stroke(c, rgb("8a9070"), 1.5)
    elif p == "UI/ammoCover.png":
        rrect(c, 4, 2, w - 8, h - 4, 5)
        c.set_source(linear(0, 0, w, 0, [(0, rgb("3a3e30")), (0.5, rgb("7a8068")), (1, rgb("3a3e30"))]))
        c.fill()
        for k in range(3):
            rrect(c, 10, 8 + k * 9, w - 20, 6, 3)
            c.set_source(linear(10, 0, w - 10, 0, [(0, rgb("8a6418")), (0.5, rgb("ffe38a")), (1, rgb("8a6418"))]))
            c.fill()
    elif p in ("UI/continuousTile.png",):
        s = label(p)
        text(c, s, w / 2, h / 2, h * 0.7, rgb("ffb030"), outline=(0.3, 0.05, 0, 1), owidth=4)
    elif p == "UI/warningTile.png":
        c.rectangle(0, 4, w, h - 8)
        fill(c, rgb("1a1a1a", 0.9))
        for x in range(-h, w + h, 28):
            poly(c, [(x, h - 6), (x + 14, 6), (x + 28, 6), (x + 14, h - 6)])
            fill(c, rgb("e8c020"))
    elif p == "UI/triangle.png":
        poly(c, [(w / 2, 2), (w - 2, h - 2), (2, h - 2)])
        src(c, rgb("ffd020"))
        c.fill_preserve()
        stroke(c, INK, 3)
        text(c, "!", w / 2, h * 0.62, h * 0.6, (0.1, 0.1, 0.1, 1), shadow=False)
    elif p == "UI/parachute.png":
        c.arc(w / 2, h * 0.55, w / 2 - 2, math.pi, 2 * math.pi)
        c.set_source(linear(0, 0, w, 0, [(0, rgb("c8c0a0")), (0.5, rgb("f0ecd8")), (1, rgb("a09878"))]))
        c.fill()
        for k in range(5):
            x = 2 + k * (w - 4) / 4
            c.move_to(x, h * 0.55)
            c.line_to(w / 2, h)
            stroke(c, (0.2, 0.2, 0.2, 0.8), 0.8)
    elif name.startswith("awardSupply"):  # pickups after the crate opens
        glow(c, w / 2, h / 2, w / 2, (1, 0.95, 0.6, 0.5))
        kind = CRATES[name[len("awardSupply"):]]
        icons.draw_icon(c, kind, w / 2, h / 2, w * 0.32)
    elif name in ("awardBlood", "awardArmor", "awardGrenade", "awardFlare", "awardCoin"):  # crates on parachutes
        rrect(c, 2, 4, w - 4, h - 6, 4)
        c.set_source(linear(0, 0, 0, h, [(0, rgb("8a9a5a")), (1, rgb("3e4a22"))]))
        c.fill_preserve()
        stroke(c, INK, 1.5)
        for y in (h * 0.3, h * 0.75):
            c.rectangle(2, y, w - 4, 3)
            fill(c, rgb("2a3018"))
        c.arc(w / 2, h / 2 + 1, w * 0.26, 0, 2 * math.pi)
        fill(c, rgb("f0ecd8"))
        icons.draw_icon(c, CRATES[name[len("award"):]], w / 2, h / 2 + 1, w * 0.17)
    elif p == "UI/game_pause_bg.png":
        panel(c, 2, 2, w - 4, h - 4)
        text(c, label(p), 56, 30, 20, GOLD_TEXT, outline=INK)  # top left: the music switch sits top right
    elif p == "UI/awardBG.png":
        panel(c, 2, 20, w - 4, h - 24)  # the award list above it carries the title
    elif p in ("UI/missionBG.png", "UI/achievementBG.png"):
        panel(c, 2, 20, w - 4, h - 24, label(p))
    elif p == "UI/lighting.png":
        for k in range(24):  # rays behind the result
            a = k * 2 * math.pi / 24
            poly(c, [(w / 2, h / 2), (w / 2 + math.cos(a - 0.06) * w, h / 2 + math.sin(a - 0.06) * w),
                     (w / 2 + math.cos(a + 0.06) * w, h / 2 + math.sin(a + 0.06) * w)])
            c.set_source(radial(w / 2, h / 2, w / 2, [(0, (1, 0.9, 0.5, 0.5)), (1, (1, 0.8, 0.3, 0))]))
            c.fill()
        glow(c, w / 2, h / 2, h / 2, (1, 0.9, 0.6, 0.5))
    elif p == "UI/killEnemy.png":
        plate(c, 2, 2, w - 4, h - 4, "steel", radius=10)
        s = label(p)
        half = len(s) // 2
        for k, part in enumerate((s[:half], s[half:])):
            text(c, part, w / 2, h * (0.34 + 0.34 * k), fit_size(c, part, 28, w - 20), GOLD_TEXT, outline=INK)
    elif name in ("killP", "killZ", "killT", "killA"):
        col = rgb("e8e0c8")
        if name == "killP":
            c.arc(w / 2, 8, 5, 0, 2 * math.pi)
            fill(c, col)
            poly(c, [(w / 2 - 8, h - 2), (w / 2 - 6, 14), (w / 2 + 6, 14), (w / 2 + 8, h - 2)])
            c.fill()
        elif name == "killA":
            icons.draw_icon(c, "jet", w / 2, h / 2, h * 0.45)
        else:
            rrect(c, 4, h * 0.45, w - 8, h * 0.4, 4)
            fill(c, col)
            rrect(c, w * 0.3, h * 0.2, w * 0.4, h * 0.3, 3)
            c.fill()
            if name == "killT":
                limb(c, (w * 0.6, h * 0.32), (w - 2, h * 0.22), 3, col, (0, 0, 0, 0.5))
    elif p == "UI/musicBG.png":
        c.arc(w / 2, h / 2, w / 2 - 1, 0, 2 * math.pi)
        src(c, (0, 0, 0, 0.5))
        c.fill_preserve()
        stroke(c, rgb("b89a58"), 2)
    elif p == "UI/loadZD.png":
        rrect(c, 2, 4, w * 0.6, h - 8, 2)
        c.set_source(linear(0, 4, 0, h - 4, [(0, rgb("ffe38a")), (1, rgb("8a6418"))]))
        c.fill()
        poly(c, [(w * 0.6 + 2, 4), (w - 2, h / 2), (w * 0.6 + 2, h - 4)])
        c.set_source(linear(0, 4, 0, h - 4, [(0, rgb("e0c090")), (1, rgb("8a5a30"))]))
        c.fill()
    elif name.startswith("mapTile"):  # an opened sector of the map: hatched highlight with a border
        k = int(name[len("mapTile"):])
        rr = rng(p)
        pts = [(w / 2 + math.cos(a) * (w / 2 - 4) * rr.uniform(0.75, 1), h / 2 + math.sin(a) * (h / 2 - 4) * rr.uniform(0.75, 1))
               for a in [i * 2 * math.pi / 9 for i in range(9)]]
        poly(c, pts)
        src(c, rgb("f0d060", 0.22))
        c.fill_preserve()
        src(c, rgb("ffe070", 0.9))
        c.set_line_width(2)
        c.set_dash([6, 4])
        c.stroke()
        c.set_dash([])
        for _ in range(6 + k):  # the sector's positions, marked on the map
            x, y = rr.uniform(w * 0.25, w * 0.75), rr.uniform(h * 0.25, h * 0.75)
            c.rectangle(x - 3, y - 2, 6, 4)
            fill(c, rgb("ffe070", 0.7))
    elif p == "UI/mark.png":
        for k in range(4):
            a0 = k * math.pi / 2 + 0.25
            c.arc(w / 2, h / 2, w / 2 - 6, a0, a0 + 1.0)
            stroke(c, rgb("40ff60"), 5)
        c.arc(w / 2, h / 2, w / 2 - 16, 0, 2 * math.pi)
        stroke(c, rgb("40ff60", 0.6), 2)
    elif p == "UI/finger.png":
        # A gloved hand pointing up and to the left: the fingertip is the picture's top-left corner,
        # which the lessons anchor on the button they point at.
        c.save()
        c.translate(w * 0.62, h * 0.66)
        c.rotate(-0.55)
        skin, line = rgb("f2cfae"), INK
        rrect(c, -5, -h * 0.72, 10, h * 0.5, 5)  # index finger
        src(c, skin)
        c.fill_preserve()
        stroke(c, line, 1.6)
        rrect(c, -12, -h * 0.3, 26, h * 0.42, 8)  # palm with curled fingers
        src(c, skin)
        c.fill_preserve()
        src(c, line)
        c.stroke()
        for k in range(3):
            c.move_to(4, -h * 0.24 + k * 7)
            c.line_to(13, -h * 0.24 + k * 7)
            stroke(c, (0.4, 0.25, 0.15, 0.8), 1.2)
        rrect(c, -19, -h * 0.2, 10, 20, 5)  # thumb
        src(c, skin)
        c.fill_preserve()
        stroke(c, line, 1.6)
        rrect(c, -13, h * 0.1, 28, 10, 3)  # cuff
        fill(c, rgb("4a5a34"))
        c.restore()
    elif p == "UI/whitePoint.png":
        c.set_source(radial(w / 2, h / 2, w / 2, [(0, (1, 1, 1, 1)), (0.35, (1, 1, 1, 0.85)), (1, (1, 1, 1, 0))]))
        c.paint()
    elif p in ("UI/openMap.png", "UI/scanning.png", "UI/dj_shu.png"):
        s = label(p)
        col = rgb("60ff80") if p == "UI/scanning.png" else GOLD_TEXT
        if p == "UI/dj_shu.png":
            rrect(c, 1, 1, w - 2, h - 2, 6)
            fill(c, (0, 0, 0, 0.45))
            text(c, s, 20, h / 2, h * 0.55, col, outline=INK, owidth=2)
        elif p == "UI/openMap.png":
            # The map's blinking dot sits on the right end of the label: the text keeps clear of it.
            room = w - 26
            text(c, s, 3 + room / 2, h / 2, fit_size(c, s, h * 0.7, room), col, outline=INK, owidth=2.5)
        else:
            text(c, s, w / 2, h / 2, fit_size(c, s, h * 0.7, w - 6), col, outline=INK, owidth=2.5)
    elif name in ("red", "blue", "yellow", "red_arc", "blue_arc", "yellow_arc"):
        col = {"red": rgb("ff3a2a"), "blue": rgb("3a9aff"), "yellow": rgb("ffd030")}[name.split("_")[0]]
        _marker(c, w, h, col, name.endswith("_arc"))
    elif p in ("UI/G_Restart.png", "UI/Rmain.png"):
        # Result buttons stand 40 units inside the panel's outer edges: at 64 square even the
        # pressed look, 10 % larger, stays on screen and on the panel's side band.
        plate(c, 1, 1, w - 2, h - 2, "steel" if p == "UI/G_Restart.png" else "green", radius=12)
        icons.draw_icon(c, "reload" if p == "UI/G_Restart.png" else "forward", w / 2, h * 0.38, h * 0.2)
        s = label(p)
        box = (8, w - 8)  # inside the rounded corners
        text(c, s, w / 2, h * 0.78, fit_box(c, s, h * 0.24, box, outline=INK, owidth=2.5), GOLD_TEXT,
             outline=INK, owidth=2.5, box=box)
    elif p == "UI/dj_tile.png":
        plate(c, 1, 1, w - 2, h - 2, "steel", radius=8)
    elif name in ("mercenaryBlood", "mercenaryArmor", "mercenaryFire"):
        col = {"mercenaryBlood": rgb("e03020"), "mercenaryArmor": rgb("3a8ae0"), "mercenaryFire": rgb("f0a020")}[name]
        rrect(c, 1, 1, w - 2, h - 2, 3)
        c.set_source(linear(0, 0, 0, h, [(0, shade(col, 1.4)), (1, shade(col, 0.6))]))
        c.fill_preserve()
        stroke(c, INK, 1)
    elif p == "UI/mercenaryShowTile.jpg":
        c.set_source(linear(0, 0, 0, h, [(0, rgb("5a6048")), (1, rgb("2a2e22"))]))
        c.paint()
        rrect(c, 6, 6, w - 12, h - 12, 6)
        fill(c, rgb("101210"))
    elif p == "UI/achievementGBTile.png":
        plate(c, 1, 1, w - 2, h - 2, "dim", radius=12)
    elif p in ("UI/awardTile.png", "UI/awardTile1.png"):
        today = p.endswith("1.png")
        # The row keeps 6 clear at top and bottom: the confirm button's top (at 85 + 23) comes
        # within a unit of the last row's place (120 - 18), and must not run into its plate.
        rrect(c, 1, 6, w - 2, h - 12, 8)
        src(c, rgb("e0a830", 0.85) if today else (0, 0, 0, 0.35))
        c.fill_preserve()
        stroke(c, rgb("ffe9a0") if today else rgb("8a8060"), 2 if today else 1)
        if today:
            text(c, "今日", 30, h / 2, 14, rgb("ffffff"), outline=INK, owidth=2)
    elif p == "UI/studyShow1Confirm.png":
        s = label(p)
        text(c, s, w / 2, h / 2, h * 0.6, rgb("ffffff"), outline=INK, owidth=3)
    else:
        raise KeyError(p)
    return cv.image()
