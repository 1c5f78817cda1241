"""Menus, HUD and panels: buttons with Chinese labels, icons, bars, digits, badges and cards."""
import math

import cairo

from . import canvas, icons, ui_misc
from .canvas import (FONT, Canvas, fill, fit_box, fit_size, glow, limb, linear, poly, rgb, rrect, shade, src, stroke, text,
                     words, wrap_text)
from .plates import GOLD_TEXT, INK, STYLES, label, panel, plate


def button(entry, style="green", size=None):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    if entry["path"].endswith(".jpg"):  # no alpha: a square plate on the shop's panel colour
        src(c, rgb("23281c"))
        c.paint()
        plate(c, 0, 0, w, h, style, radius=4)
    else:
        plate(c, 1, 1, w - 2, h - 2, style)
    s = label(entry["path"])
    # The gun page prints the upgrade price (13-wide digits ending 16 past the button's right
    # edge: three reach x 48 of it, four x 35) over its right part, so its word keeps to the
    # left: clear of four digits in Chinese, of three in English, whose word is longer.
    # The words keep clear of the plate's rounded ends: a margin of a quarter of the height.
    margin = max(6, h * 0.25)
    box = (margin, w - margin)
    if entry["path"] == "UI/gunUp.jpg":
        box = (3, 31) if canvas.LANG == "zh" else (2, 46)
    cx = (box[0] + box[1]) / 2
    size = fit_box(c, s, size or h * 0.48, box, outline=INK, owidth=3, cx=cx)
    text(c, s, cx, h / 2, size, GOLD_TEXT if style != "gold" else rgb("fff8e0"), outline=INK, owidth=3, box=box)
    return cv.image()


def bar(entry, col, frame=False, stripes=False):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    square = entry["path"].endswith(".jpg")  # no alpha: fill the whole rectangle
    rrect(c, 0, 0, w, h, 0 if square else h / 2)
    c.set_source(linear(0, 0, 0, h, [(0, shade(col, 1.5)), (0.45, col), (1, shade(col, 0.55))]))
    c.fill()
    if stripes:
        for x in range(-h, w, max(6, h)):
            poly(c, [(x, h), (x + h * 0.5, 0), (x + h, 0), (x + h * 0.5, h)])
            fill(c, (1, 1, 1, 0.12))
    rrect(c, 2, 1, w - 4, h * 0.35, h * 0.2)
    fill(c, (1, 1, 1, 0.25))
    if frame:
        rrect(c, 0.5, 0.5, w - 1, h - 1, h / 2)
        stroke(c, (0, 0, 0, 0.8), 1)
    return cv.image()


def slot(entry, inner=None):
    """Dark recessed groove a bar fills, with a steel rim."""
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    rrect(c, 0, 0, w, h, h / 2)
    c.set_source(linear(0, 0, 0, h, [(0, rgb("8a9098")), (1, rgb("2a2e34"))]))
    c.fill()
    rrect(c, 3, 3, w - 6, h - 6, (h - 6) / 2)
    fill(c, inner or rgb("101214"))
    return cv.image()


def rim(entry, width=2):
    """The steel rim of a slot with nothing inside, laid over a bar that must still show."""
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    rrect(c, 0, 0, w, h, h / 2)
    rrect(c, width, width, w - 2 * width, h - 2 * width, (h - 2 * width) / 2)
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    c.set_source(linear(0, 0, 0, h, [(0, rgb("8a9098")), (1, rgb("2a2e34"))]))
    c.fill()
    return cv.image()


def track(entry, window):
    """A steel track laid over its bar: a clear window (x, y, w, h from the top-left) where the
    bar, drawn beneath, shows through."""
    w, h = entry["w"], entry["h"]
    x, y, ww, wh = window
    cv = Canvas(w, h)
    c = cv.c
    rrect(c, 0, 0, w, h, h / 2)
    rrect(c, x - 2, y - 2, ww + 4, wh + 4, (wh + 4) / 2)
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    c.set_source(linear(0, 0, 0, h, [(0, rgb("8a9098")), (1, rgb("2a2e34"))]))
    c.fill()
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    rrect(c, x - 2, y - 2, ww + 4, wh + 4, (wh + 4) / 2)
    rrect(c, x, y, ww, wh, wh / 2)
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    fill(c, rgb("101214"))
    return cv.image()


def digits(entry, col, outline=INK):
    g = entry["grids"][0]
    cw, ch = g[2], g[3]
    cv = Canvas(entry["w"], entry["h"])
    c = cv.c
    for k in range(10):
        cell = (k * cw, (k + 1) * cw)  # a digit stays in its own cell of the strip
        ring = outline if ch >= 12 else None
        size = fit_box(c, str(k), ch * 1.15, cell, outline=ring, owidth=max(1.5, ch / 8), shadow=ch >= 12)
        text(c, str(k), k * cw + cw / 2, ch / 2 - ch * 0.02, size, col, outline=ring, owidth=max(1.5, ch / 8),
             shadow=ch >= 12, box=cell)
    return cv.image()


def ranks(entry):
    g = entry["grids"][0]
    cw, ch = g[2], g[3]
    names = label("UI/rank.png").split("|")
    cv = Canvas(entry["w"], entry["h"])
    c = cv.c
    for k in range(16):
        y = k * ch
        tier = 0 if k < 4 else (1 if k < 11 else 2)  # enlisted, officers, generals
        style = ("steel", "green", "gold")[tier]
        plate(c, 1, y + 1, cw - 2, ch - 2, style, radius=ch * 0.25)
        # Chevrons or stars, then the rank name.
        marks = (k % 4 + 1) if tier == 0 else ((k - 4) % 4 + 1 if tier == 1 else (k - 10))
        ms = ch * 0.22
        for i in range(min(marks, 5)):
            x = ch * 0.35 + i * ms * 1.1
            cy = y + ch / 2
            if tier == 0:
                c.move_to(x - ms / 2, cy - ms * 0.2)
                c.line_to(x, cy + ms * 0.3)
                c.line_to(x + ms / 2, cy - ms * 0.2)
                stroke(c, rgb("ffe9a0"), max(1, ch / 14))
            else:
                icons.star(c, x, cy, ms * 0.55, rgb("fff0b0"))
        # The name takes the room right of the marks drawn, inside the plate's rounded end.
        marks_end = ch * 0.35 + (min(marks, 5) - 1) * ms * 1.1 + ms * 0.7
        room = (marks_end + 2, cw - ch * 0.2)
        size = fit_box(c, names[k], ch * 0.55, room, outline=INK, owidth=2)
        text(c, names[k], (room[0] + room[1]) / 2, y + ch / 2, size, rgb("ffffff"), outline=INK, owidth=2,
             box=room)
    return cv.image()


def _title(entry):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    big, small = label(entry["path"]).split("|")
    glow(c, w / 2, h * 0.4, w * 0.45, (1, 0.6, 0.2, 0.35))
    c.select_font_face(FONT)
    text(c, big, w / 2, h * 0.36, h * 0.46, rgb("f0d890"), outline=(0.25, 0.1, 0, 1), owidth=6)
    text(c, small, w / 2, h * 0.8, h * 0.24, rgb("ffffff"), outline=INK, owidth=4)
    return cv.image()


def _banner(entry, col, backing=False):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    s = label(entry["path"])
    if backing:
        # The battle's result title shows half-transparent over the result panel's golden rays:
        # a dark band behind the word and a heavier outline keep it readable there.
        rrect(c, 8, h * 0.14, w - 16, h * 0.72, h * 0.2)
        fill(c, (0.05, 0.03, 0.01, 0.95))
        text(c, s, w / 2, h / 2, fit_size(c, s, h * 0.58, w - 50), col, outline=(0, 0, 0, 1), owidth=8)
        return cv.image()
    glow(c, w / 2, h / 2, w * 0.45, (*col[:3], 0.5))
    text(c, s, w / 2, h / 2, fit_size(c, s, h * 0.62, w - 30), col, outline=(0.15, 0.05, 0, 1), owidth=6)
    return cv.image()


def _study(entry):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    title, body = label(entry["path"]).split("|")
    panel(c, 2, 2, w - 4, h - 4)
    icon = {"UI/studyShow1.png": "aim", "UI/studyShow2.png": "grenade", "UI/studyShow3.png": "jet",
            "UI/studyShow4.png": "medkit", "UI/studyShow5.png": "nuke", "UI/studyShow6.png": "flare"}[entry["path"]]
    icons.draw_icon(c, icon, 60, h / 2, 36)
    text(c, title, 120 + (w - 140) / 2, 34, 26, GOLD_TEXT, outline=INK)
    wrap_text(c, body, 120, 58, 19, w - 140, rgb("ffffff"))
    return cv.image()


def _mission(entry):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    goal, reward = label(entry["path"]).split("|")
    c.set_source(linear(0, 0, 0, h, [(0, rgb("4a5434")), (1, rgb("1e2416"))]))
    c.paint()
    c.rectangle(3, 3, w - 6, h - 6)
    stroke(c, rgb("c8a860"), 2)
    text(c, "今日任务", w / 2, 26, 22, GOLD_TEXT, outline=INK)
    text(c, goal, w / 2, 70, fit_size(c, goal, 24, w - 40), rgb("ffffff"), outline=INK)
    icons.coin(c, w / 2 - 85, 108, 11)
    text(c, f"奖励 {reward} 金币", w / 2 + 10, 108, 19, rgb("ffd860"), outline=INK)
    # The track under the progress bar, which the panel lays on the card 2.5 right of its middle and
    # 35 below it, so that a mission barely begun still shows how far it has to go.
    bx, by = w / 2 + 2.5, h / 2 + 35
    rrect(c, bx - 103, by - 9, 206, 18, 5)
    fill(c, (0, 0, 0, 0.5))
    rrect(c, bx - 103, by - 9, 206, 18, 5)
    stroke(c, rgb("c8a860"), 1)
    return cv.image()


def _achievements(entry):
    """The scrolling list: row i centred at 24 + 47 i from the top, bar at x 194, icon at x 365."""
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    parts = label(entry["path"]).split("|")
    c.set_source(linear(0, 0, 0, h, [(0, rgb("2e3428")), (1, rgb("1a1e16"))]))
    c.paint()
    for i in range(12):
        cy = 24 + 47 * i
        name, reward = parts[2 * i], parts[2 * i + 1]
        rrect(c, 6, cy - 21, w - 12, 43, 6)
        fill(c, (1, 1, 1, 0.05) if i % 2 else (0, 0, 0, 0.2))
        # The name ends clear of the reward's coin at x 256: longer ones come smaller.
        c.select_font_face(FONT)
        size = 15.0
        c.set_font_size(size)
        while c.text_extents(words(name)).x_advance > 250 - 18 and size > 8:
            size -= 0.5
            c.set_font_size(size)
        ext = c.text_extents(words(name))
        canvas.check_inside(words(name), (18, 250), 18 + ext.x_bearing, 18 + ext.x_bearing + ext.width)
        c.move_to(18, cy - 2)
        src(c, rgb("ffffff"))
        c.show_text(words(name))
        icons.coin(c, 262, cy - 7, 6)  # reward beside the title, clear of the button at x 365
        c.set_font_size(12)
        c.move_to(271, cy - 2)
        src(c, rgb("ffd860"))
        c.show_text(words(reward))
        rrect(c, 118, cy + 5, 152, 14, 7)  # the groove under the progress bar
        fill(c, (0, 0, 0, 0.6))
    return cv.image()


def _award_show(entry):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    title, *days = label(entry["path"]).split("|")
    text(c, title, w / 2, 30, 28, GOLD_TEXT, outline=INK, owidth=4)
    for i, d in enumerate(days):  # rows sit on the tiles at 400 - 40 (i + 1) on screen
        y = h / 2 + (240 - (400 - 40 * (i + 1)))
        text(c, d, w / 2, y, 18, rgb("ffffff"), outline=INK)
    return cv.image()


def _shop_page(entry):
    """A shop page with four (or two) item bays; the game places buttons and counters over them."""
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    names = label(entry["path"]).split("|")
    panel(c, 0, 0, w, h)
    ox, oy = (w - 800) / 2, (h - 480) / 2 - 30  # from screen to page coordinates (page centred at h/2 - 30)

    def P(x, y):
        return x + ox, (480 - y) + oy

    if len(names) == 4:
        bays = [(120, 248), (492, 248), (120, 63), (492, 63)]
        kinds = {"UI/shop_gun.png": ["rocket", "rocket2", "shotgun", "goldgun"],
                 "UI/shop_dj.png": ["medkit", "vest", "grenade", "flare"]}[entry["path"]]
        for (bx, by), name, kind in zip(bays, names, kinds):
            x, y = P(bx - 80, by + 150)
            rrect(c, x, y, 340, 150, 10)
            fill(c, (0, 0, 0, 0.3))
            icons.draw_icon(c, kind, x + 75, y + 62, 44)
            text(c, name, x + 230, y + 26, 22, GOLD_TEXT, outline=INK)
    else:
        # The strike page's two live previews (240 x 144 on screen, drawn beneath the page) show
        # through a clear window in each bay; the title sits above the window.
        windows = [(202, 262), (598, 263)]
        for (bx, by), name, (vx, vy) in zip([(200, 57), (598, 57)], names, windows):
            x, y = P(bx - 150, by + 335)
            rrect(c, x, y, 300, 325, 10)
            fill(c, (0, 0, 0, 0.3))
            text(c, name, x + 150, y + 22, 24, GOLD_TEXT, outline=INK)
            wx, wy = P(vx - 120, vy + 72)
            rrect(c, wx - 3, wy - 3, 246, 150, 6)  # dark lip round the window
            fill(c, (0, 0, 0, 0.9))
            c.save()
            c.set_operator(cairo.OPERATOR_CLEAR)
            c.rectangle(wx, wy, 240, 144)
            c.fill()
            c.restore()
            rrect(c, wx - 6, wy - 6, 252, 156, 8)
            stroke(c, rgb("c8a860"), 2)
    return cv.image()


def _figure(entry, woman):
    """The two officers of the dialogues, drawn as busts in field uniform."""
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    uni = rgb("4a5a34") if woman else rgb("5a5a3e")
    cx = w / 2
    poly(c, [(cx - 90, h), (cx - 80, h * 0.62), (cx - 30, h * 0.52), (cx + 30, h * 0.52), (cx + 80, h * 0.62), (cx + 90, h)])
    c.set_source(linear(0, h * 0.5, 0, h, [(0, shade(uni, 1.2)), (1, shade(uni, 0.6))]))
    c.fill()
    poly(c, [(cx - 18, h * 0.52), (cx, h * 0.66), (cx + 18, h * 0.52)])
    fill(c, rgb("e8e0d0"))
    for side in (-1, 1):  # shoulder boards and pockets
        rrect(c, cx + side * 62 - 16, h * 0.6, 32, 8, 2)
        fill(c, rgb("c8a850"))
        rrect(c, cx + side * 40 - 14, h * 0.74, 28, 22, 3)
        fill(c, shade(uni, 0.8))
    limb(c, (cx, h * 0.42), (cx, h * 0.54), 22, rgb("d8a882"), (0.3, 0.2, 0.1, 1))
    c.save()
    c.translate(cx, h * 0.33)
    c.scale(1, 1.18)
    c.arc(0, 0, 34, 0, 2 * math.pi)
    c.restore()
    fill(c, rgb("e0b08a"))
    if woman:  # hair and beret
        c.arc(cx, h * 0.3, 37, math.pi * 0.95, math.pi * 2.05)
        fill(c, rgb("2a1a10"))
        poly(c, [(cx - 40, h * 0.32), (cx - 46, h * 0.52), (cx - 26, h * 0.46)])
        c.fill()
        poly(c, [(cx + 40, h * 0.32), (cx + 46, h * 0.52), (cx + 26, h * 0.46)])
        c.fill()
        c.save()
        c.translate(cx + 6, h * 0.2)
        c.scale(1, 0.4)
        c.arc(0, 0, 40, 0, 2 * math.pi)
        c.restore()
        fill(c, rgb("8a2020"))
    else:  # officer's cap
        c.save()
        c.translate(cx, h * 0.21)
        c.scale(1, 0.45)
        c.arc(0, 0, 44, 0, 2 * math.pi)
        c.restore()
        fill(c, rgb("3a4a2a"))
        rrect(c, cx - 36, h * 0.21, 72, 12, 4)
        fill(c, rgb("1a1a14"))
        icons.star(c, cx, h * 0.19, 7, rgb("e8c040"))
    for side in (-1, 1):
        c.arc(cx + side * 12, h * 0.33, 3.5, 0, 2 * math.pi)
        fill(c, rgb("2a1a10"))
    c.arc(cx, h * 0.39, 9, 0.2 * math.pi, 0.8 * math.pi)
    stroke(c, rgb("8a4a3a"), 2)
    return cv.image()


def _talk(entry):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    # The game mirrors the bubble vertically: the tail drawn at the top ends up at the bottom.
    rrect(c, 4, 24, w - 8, h - 28, 24)
    poly(c, [(70, 26), (40, 2), (110, 26)])
    fill(c, (0, 0, 0, 0.9))
    rrect(c, 8, 28, w - 16, h - 36, 20)
    poly(c, [(76, 30), (46, 8), (104, 30)])
    c.set_source(linear(0, 0, 0, h, [(0, rgb("f6f2e6")), (1, rgb("d8d0b8"))]))
    c.fill()
    return cv.image()


# The panel halves lie above the rank badge, experience bar and kill rows, which sit
# between 110 and 692 across and 95 to 240 down the panel: the window leaves them clear.
WIN_BAND = 48  # top and bottom frame
WIN_SIDE = 84  # outer side, wide enough for a result button 40 in from the edge


def _win_half(entry):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    # The right half as drawn; the game mirrors it for the left half, so the seam is at x = 0
    # and everything reaching past it joins its mirror image.
    rrect(c, -30, 0, w + 28, h, 20)
    fill(c, (0, 0, 0, 0.9))
    rrect(c, -30, 4, w + 24, h - 8, 16)
    c.set_source(linear(0, 0, 0, h, [(0, rgb("3e4630")), (1, rgb("1c2014"))]))
    c.fill()
    wx, wy, ww, wh = -30, WIN_BAND, w - WIN_SIDE + 30, h - 2 * WIN_BAND
    rrect(c, wx - 3, wy - 3, ww + 6, wh + 6, 13)  # dark lip round the window
    fill(c, (0, 0, 0, 0.9))
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    rrect(c, wx, wy, ww, wh, 10)
    c.fill()
    c.restore()
    rrect(c, wx - 7, wy - 7, ww + 14, wh + 14, 16)
    stroke(c, rgb("c8a860"), 2)
    for y in (WIN_BAND / 2 - 4, h - WIN_BAND / 2 + 4):
        for x in range(20, w - 20, 60):
            c.arc(x, y, 2.5, 0, 2 * math.pi)
            fill(c, rgb("d0c090"))
    return cv.image()


def _icon_entry(entry, kind, round_button=True, style="steel"):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    if round_button:
        r = min(w, h) / 2 - 1
        c.arc(w / 2, h / 2, r, 0, 2 * math.pi)
        fill(c, (0, 0, 0, 0.85))
        top, bottom = STYLES[style]
        c.arc(w / 2, h / 2, r - 2, 0, 2 * math.pi)
        c.set_source(linear(0, 0, 0, h, [(0, shade(top, 1.3)), (1, bottom)]))
        c.fill()
        c.arc(w / 2, h / 2 - r * 0.3, r * 0.7, math.pi, 2 * math.pi)
        fill(c, (1, 1, 1, 0.15))
    icons.draw_icon(c, kind, w / 2, h / 2, min(w, h) * (0.3 if round_button else 0.45))
    return cv.image()


def _app_icon(entry):
    """The window's icon: a bold light crosshair on a dark disc with a gold rim, strokes thick
    enough to read at 32 and even 16 pixels."""
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    r = min(w, h) / 2 - 1
    cx, cy = w / 2, h / 2
    c.arc(cx, cy, r, 0, 2 * math.pi)
    fill(c, rgb("e0b040"))
    c.arc(cx, cy, r * 0.86, 0, 2 * math.pi)
    c.set_source(linear(0, 0, 0, h, [(0, rgb("3a4630")), (1, rgb("151a10"))]))
    c.fill()
    light = rgb("f4f0e0")
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.arc(cx, cy, r * 0.48, 0, 2 * math.pi)
    stroke(c, light, r * 0.16)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        c.move_to(cx + dx * r * 0.22, cy + dy * r * 0.22)
        c.line_to(cx + dx * r * 0.72, cy + dy * r * 0.72)
        stroke(c, light, r * 0.16)
    c.arc(cx, cy, r * 0.1, 0, 2 * math.pi)
    fill(c, rgb("ff3a2a"))
    return cv.image()


def _labelled_icon(entry, kind, style="green"):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    plate(c, 1, 1, w - 2, h - 2, style, radius=10)
    icons.draw_icon(c, kind, w / 2, h * 0.4, h * 0.22)
    s = label(entry["path"])
    box = (7, w - 7)  # inside the plate's rim
    text(c, s, w / 2, h * 0.8, fit_box(c, s, h * 0.26, box, outline=INK, owidth=2.5), GOLD_TEXT, outline=INK,
         owidth=2.5, box=box)
    return cv.image()


def _simple(entry):
    return ui_misc.draw(entry)


BUTTONS = {
    "UI/start.png": "red", "UI/help.png": "green", "UI/about.png": "green", "UI/over.png": "steel",
    "UI/RGame.png": "green", "UI/Restart.png": "steel", "UI/Egame.png": "steel",
    "UI/awardConfirm.png": "gold", "UI/dayMissionConfirm.png": "gold",
    "UI/dayMissionReceived.png": "dim", "UI/acheiveReceive.png": "gold", "UI/finished.png": "dim",
    "UI/unfinished.png": "dim", "UI/now_zb.png": "blue", "UI/old_zb.png": "dim", "UI/gunUp.jpg": "green",
    "UI/gunLevelFull.png": "gold", "UI/mercenaryBuy.png": "gold", "UI/mercenaryZB.png": "red",
    "UI/mercenaryOldZB.png": "steel", "UI/mercenaryUp.png": "green", "UI/mercenaryUpOnce.png": "gold",
    "UI/mercenaryLevelFull.png": "gold", "level/start.png": "red",
    "UI/gun_B.png": "dim", "UI/gun_B1.png": "gold", "UI/bs_B.png": "dim", "UI/bs_B1.png": "gold",
    "UI/dj_B.png": "dim", "UI/dj_B1.png": "gold",
}
ROUND_ICONS = {
    "UI/bloodB.png": ("medkit", "steel"), "UI/shouleiB.png": ("grenade", "steel"), "UI/flareB.png": ("flare", "steel"),
    "UI/reload.png": ("reload", "steel"), "UI/game_pause.png": ("pause", "steel"), "UI/KX_DZ.png": ("jet", "red"),
    "UI/HB_b.png": ("nuke", "red"), "UI/music_on.png": ("sound_on", "green"), "UI/music_off.png": ("sound_off", "dim"),
    "UI/Main_music_on.png": ("sound_on", "green"), "UI/Main_music_off.png": ("sound_off", "dim"),
    "UI/Main_settings.png": ("gear", "steel"), "UI/settings.png": ("gear", "steel"),
    "UI/xz_back.png": ("back", "steel"), "UI/shop_back.png": ("back", "steel"), "UI/mercenaryBack.png": ("close", "red"),
}


def draw(entry):
    p = entry["path"]
    if p in BUTTONS:
        return button(entry, BUTTONS[p])
    if p.startswith("UI/shop") and p.endswith("Buy.png"):
        return button(entry, "gold")
    if p in ROUND_ICONS:
        return _icon_entry(entry, *ROUND_ICONS[p])
    if p in ("UI/shop.png", "UI/dayMission.png", "UI/achievement.png"):
        return _labelled_icon(entry, {"UI/shop.png": "crate", "UI/dayMission.png": "scroll", "UI/achievement.png": "medal"}[p])
    digit_cols = {"UI/shopInt.png": rgb("ffe070"), "UI/armorzhi.png": rgb("ffffff"), "UI/game_int.png": rgb("ffffff"),
                  "UI/shopCount.png": rgb("ffffff"), "UI/continuousNum.png": rgb("ff7030"), "UI/overInt.png": rgb("ffe070")}
    if p in digit_cols:
        return digits(entry, digit_cols[p])
    if p in ("UI/rank.png", "UI/rank2.png"):
        return ranks(entry)
    bars = {"UI/HP.png": rgb("d02a1a"), "UI/MP.png": rgb("2a7ad0"), "UI/GameAlreadyRun.png": rgb("e08a20"),
            "UI/goal.png": rgb("40b040"), "UI/killBlood.png": rgb("e0b030"), "UI/missionBlood.jpg": rgb("40b040"),
            "UI/achievementBlood.png": rgb("e0b030"), "UI/mercenaryUpdateBlood.jpg": rgb("d02a1a"),
            "UI/loadHP.png": rgb("e0a020"), "UI/greenRadar.png": rgb("40e060"), "UI/gunLevelBlood.png": rgb("e0b030"),
            "UI/bullet.jpg": rgb("c8a040")}
    if p in bars:
        return bar(entry, bars[p], stripes=p in ("UI/loadHP.png", "UI/GameAlreadyRun.png", "UI/bullet.jpg"))
    if p == "UI/GameAlreadyRunBg.png":
        # The enemy bar (300 x 12) sits beneath it, 5 units below its centre.
        return track(entry, (10, 12, 300, 12))
    if p == "UI/gunLevelTile.png":
        return slot(entry)
    if p in ("UI/killTile.png", "UI/radarTile.png"):  # laid over their bars
        return rim(entry)
    if p in ("UI/tileWin.png",):
        return _banner(entry, rgb("ffe680"), backing=True)
    if p in ("UI/tileLose.png",):
        return _banner(entry, rgb("c0c0c0"), backing=True)
    if p == "UI/warning.png":
        return _banner(entry, rgb("ff3020"))
    if p == "UI/tile.png":
        return _title(entry)
    if p.startswith("UI/studyShow") and p != "UI/studyShow1Confirm.png":
        return _study(entry)
    if p.startswith("UI/mission") and p[len("UI/mission")].isdigit():
        return _mission(entry)
    if p == "UI/achievementShow.jpg":
        return _achievements(entry)
    if p == "UI/awardShow.png":
        return _award_show(entry)
    if p in ("UI/shop_gun.png", "UI/shop_dj.png", "UI/bs_bg.png"):
        return _shop_page(entry)
    if p in ("UI/girl.png", "UI/man.png"):
        return _figure(entry, p == "UI/girl.png")
    if p == "UI/talk.png":
        return _talk(entry)
    if p == "UI/winTile.png":
        return _win_half(entry)
    return _simple(entry)
