"""Full-screen pictures outside the battle: main menu, loading, shop and camp backgrounds, help
pages, the campaign map with its frame, and the level cards."""
import math

from . import battlefields
from .battlefields import DUSK_SKY, ridge, sandbags, sky, vignette, wreck
from .canvas import Canvas, fill, glow, linear, poly, rgb, rng, rrect, shade, smoke_puff, src, stroke, text, wrap_text

def _card(entry, n):
    """Briefing card of a level: a view of its battlefield, its title and where it is."""
    from .plates import label

    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    title, place = label(entry["path"]).split("|")
    content = [1, 2, 3, 4, 6, 5, 8, 7, 9][n - 1]
    c.set_source(linear(0, 0, 0, h, [(0, rgb("3a4230")), (1, rgb("1c2018"))]))
    c.paint()
    art = _thumb_for(content)
    # The bottom 40 rows stay free: the level map puts the card's start button there.
    view_top, view_h = 24, 52
    c.save()
    c.translate(8, view_top)
    c.scale((w - 16) / 800, view_h / 480)
    c.set_source_surface(art, 0, 0)
    c.paint()
    c.restore()
    c.rectangle(8, view_top, w - 16, view_h)
    stroke(c, rgb("c8b070"), 1.5)
    text(c, title, w / 2, 13, 15, rgb("ffe9a0"), outline=(0, 0, 0, 1))
    text(c, place, w / 2, view_top + view_h + 10, 12, rgb("e0e0d0"), bold=False)
    c.rectangle(0, 0, w, h)
    stroke(c, rgb("a08a50"), 3)
    return cv.image()


_THUMBS = {}


def _thumb_for(content):
    import cairo

    if content not in _THUMBS:
        paths = {1: "level/level_bg1.jpg", 2: "level/level_bg2.jpg", 4: "level/level_bg4.jpg", 6: "level/level_bg6.jpg",
                 7: "level/level_bg7.jpg", 8: "level/level_bg8.jpg", 9: "level/level_bg9.jpg", 5: "level/warSkyBG.jpg",
                 3: "level/level3_sky.png"}
        img = battlefields.draw({"path": paths[content], "w": 800, "h": 480 if content != 3 else 260})
        if content == 3:
            from PIL import Image

            full = Image.new("RGBA", (800, 480))
            full.paste(img, (0, 0))
            sea = battlefields.draw({"path": "level/sea.png", "w": 800, "h": 390})
            full.alpha_composite(sea, (0, 90))  # centred 45 below the middle, as the battle places it
            img = full
        data = bytearray(img.convert("RGBA").tobytes("raw", "BGRa"))
        _THUMBS[content] = cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, 800, 480)
    return _THUMBS[content]


def _map(entry):
    """The campaign map: land, the coast in the south-east, rivers, grid and contour lines."""
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    r = rng(entry["path"])
    c.set_source(linear(0, 0, w, h, [(0, rgb("6e7a4c")), (1, rgb("8a8658"))]))
    c.paint()
    for _ in range(26):  # contour rings of hills
        x, y = r.uniform(0, w), r.uniform(0, h * 0.7)
        for k in range(4):
            c.save()
            c.translate(x, y)
            c.scale(1, 0.6)
            c.arc(0, 0, 12 + 12 * k, 0, 2 * math.pi)
            c.restore()
            stroke(c, (0.25, 0.2, 0.1, 0.18), 1)

    def coast(x):  # screen y of the shoreline, measured up from the bottom
        t = min(1, max(0, (x - 420) / 140))
        return 120 + 90 * t * t * (3 - 2 * t)

    c.move_to(0, h)
    for x in range(0, w + 1, 8):
        c.line_to(x, h - coast(x) - 6 * math.sin(x / 23))
    c.line_to(w, h)
    c.close_path()
    c.set_source(linear(0, h - 210, 0, h, [(0, rgb("4a7ea0")), (1, rgb("2a5a80"))]))
    c.fill()
    c.move_to(180, 0)
    c.curve_to(260, 140, 200, 220, 330, h - 125)
    stroke(c, rgb("4a7ea0"), 5)
    for x in range(0, w, 50):
        c.move_to(x, 0)
        c.line_to(x, h)
        stroke(c, (0, 0, 0, 0.08), 1)
    for y in range(0, h, 50):
        c.move_to(0, y)
        c.line_to(w, y)
        c.stroke()
    vignette(c, w, h, 0.4)
    # The console's top band and the radar's screen: the map's displays stand on
    # them, under the frame, which only borders them.
    c.rectangle(0, 0, w, _BAND)
    c.set_source(linear(0, 0, 0, _BAND, [(0, rgb("5a6050")), (1, rgb("2a2e24"))]))
    c.fill()
    rrect(c, 247, 28, 206, 20, 6)  # the trough of the experience bar, round (349, 444)
    fill(c, rgb("1a1d16"))
    rrect(c, 420, 24, 150, 28, 6)  # the coin window, digits growing left from (545, 444)
    fill(c, rgb("1a1d16"))
    rrect(c, *_RADAR_SCREEN, 6)
    fill(c, rgb("0c1a10"))
    return cv.image()


_BAND = 64  # height of the console's top band
_RADAR_SCREEN = (634, 366, 146, 90)  # round the radar at (707, 88)


def _map_frame(entry):
    """Console frame over the map: a rail along the top band, side plates and the radar's
    housing. Everything the map shows under it stays clear: the band's displays and buttons,
    and the radar's screen, seen through the housing's window."""
    import cairo

    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    c.rectangle(0, 0, w, 6)
    c.set_source(linear(0, 0, 0, 6, [(0, rgb("6a7058")), (1, rgb("3a3e30"))]))
    c.fill()
    for x in range(40, w, 80):
        c.arc(x, 3, 2, 0, 2 * math.pi)
        fill(c, rgb("8a9070"))
    c.rectangle(130, _BAND, w - 260, 3)  # the band's lower lip, between the corner buttons
    fill(c, rgb("1e2118"))
    for x0 in (0, w - 14):
        c.rectangle(x0, _BAND + 6, 14, h - _BAND - 6)
        c.set_source(linear(x0, 0, x0 + 14, 0, [(0, rgb("3a3e30")), (0.5, rgb("6a7058")), (1, rgb("3a3e30"))]))
        c.fill()
    c.rectangle(0, h - 14, w, 14)
    fill(c, rgb("3a3e30"))
    rrect(c, 620, h - 128, 172, 118, 10)
    c.set_source(linear(0, h - 128, 0, h, [(0, rgb("4a5040")), (1, rgb("22261c"))]))
    c.fill()
    c.set_operator(cairo.OPERATOR_CLEAR)
    rrect(c, *_RADAR_SCREEN, 6)
    c.fill()
    c.set_operator(cairo.OPERATOR_OVER)
    return cv.image()


def _menu_bg(entry):
    """Main menu: a dusk battlefield with a gunner silhouetted behind sandbags."""
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    r = rng(entry["path"])
    sky(c, w, 300, DUSK_SKY, r, clouds=5)
    glow(c, w * 0.7, 250, 140, (1, 0.7, 0.3, 0.6))
    ridge(c, w, 300, 50, rgb("3a2e34"), r, 70)
    for x in (140, 620):
        smoke_puff(c, x, 200, 60, rgb("2a2024", 0.55), r, 9)
    c.rectangle(0, 300, w, h - 300)
    fill(c, rgb("2a2220"))
    for x in (100, 300, 560):
        wreck(c, x, 330, 1.2, r)
    # A soldier aiming over the parapet, in silhouette against the glow.
    from .soldiers import KITS, _draw_figure, _pose

    shadow = dict(KITS["bubing"], uniform=rgb("15110f"), vest=rgb("0e0b0a"), helmet=rgb("15110f"), skin=rgb("1c1714"),
                  boots=rgb("0e0b0a"), gear=rgb("1c1714"))
    sc = 2.6
    _draw_figure(c, _pose(0.0, firing=True), shadow, lambda x, y: (560 + x * sc, h - 20 - y * sc), sc)
    sandbags(c, w, h, h - 70, rgb("3a302a"), r)
    vignette(c, w, h, 0.55)
    return cv.image()


def _screen(entry):
    """Loading, shop and camp backgrounds: dark steel with rivets and a soft emblem."""
    p, w, h = entry["path"], entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    r = rng(p)
    tone = {"UI/loadBG.jpg": rgb("2e3428"), "UI/shop_bg.jpg": rgb("3a3226"), "UI/mercenaryBG.jpg": rgb("2a3034")}[p]
    c.set_source(linear(0, 0, 0, h, [(0, shade(tone, 1.4)), (1, shade(tone, 0.6))]))
    c.paint()
    for _ in range(600):
        c.rectangle(r.uniform(0, w), r.uniform(0, h), r.uniform(1, 30), 1)
        fill(c, (1, 1, 1, 0.03))
    for y in (20, h - 20):
        for x in range(20, w, 60):
            c.arc(x, y, 3, 0, 2 * math.pi)
            fill(c, (0, 0, 0, 0.5))
            c.arc(x - 0.8, y - 0.8, 2, 0, 2 * math.pi)
            fill(c, (1, 1, 1, 0.15))
    if p == "UI/loadBG.jpg":
        glow(c, w / 2, 200, 200, (1, 0.7, 0.3, 0.25))
        text(c, "KORDO", w / 2, 170, 80, rgb("e8d8a0"), outline=(0, 0, 0, 1), owidth=5)
        text(c, "前线阻击", w / 2, 250, 40, rgb("ffffff"), outline=(0.3, 0.1, 0, 1))
        text(c, "正在进入战区……", w / 2, 380, 22, rgb("c8c8b0"), bold=False)
        rrect(c, 0, h - 80, w, 40, 0)
        fill(c, (0, 0, 0, 0.4))
    elif p == "UI/shop_bg.jpg":
        # Racks of crates behind the counter, a whole row centred so no crate is cut by an edge.
        crates = (w - 40) // 120
        left = (w - (crates * 120 - 30)) / 2
        for x in (left + i * 120 for i in range(crates)):
            rrect(c, x, 300, 90, 70, 4)
            fill(c, rgb("5a4a30"))
            text(c, "弹药", x + 45, 335, 18, (0.9, 0.8, 0.5, 0.35), bold=True, shadow=False)
        rrect(c, 0, 0, w, 78, 0)
        fill(c, (0, 0, 0, 0.35))
    else:
        for y, name in ((164, "生命"), (242, "护甲"), (318, "火力")):
            rrect(c, 276, y - 22, 494, 44, 8)  # right of the preview window at the bottom left
            fill(c, (0, 0, 0, 0.35))
            # The stat's name above its band's left end, clear of the buttons on the right
            # in either language.
            text(c, name, 330, y - 31, 16, rgb("ffe9a0"), outline=(0, 0, 0, 1))
            # The bar's empty track: the sixteen places the game fills with its marks
            # (14 x 20, 17 apart from x 320), so a stat at level 0 still shows its bar.
            rrect(c, 307, y - 13, 282, 26, 6)
            fill(c, (0, 0, 0, 0.45))
            for k in range(16):
                rrect(c, 320 + 17 * k - 7, y - 10, 14, 20, 3)
                fill(c, (1, 1, 1, 0.08))
        text(c, "雇佣兵营地", 400, 50, 34, rgb("ffe9a0"), outline=(0, 0, 0, 1))
        text(c, "雇佣兵与你并肩作战，升级生命、护甲与火力", 520, 100, 16, rgb("d0d0c0"), bold=False)
    return cv.image()


def _info(entry):
    """Help and About pages: the frame and the title. The game writes the page's words over
    it, for the host it runs on (touch or the mouse and keys) and with the version."""
    from .plates import label

    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    c.set_source(linear(0, 0, 0, h, [(0, rgb("3a4030")), (1, rgb("1a1e16"))]))
    c.paint()
    rrect(c, 30, 30, w - 60, h - 60, 16)
    src(c, (0, 0, 0, 0.35))
    c.fill_preserve()
    stroke(c, rgb("a08a50"), 3)
    text(c, label(entry["path"]), w / 2, 70, 34, rgb("ffe9a0"), outline=(0, 0, 0, 1))
    return cv.image()


def draw(entry):
    p = entry["path"]
    table = {
        "UI/xuanze_bg.jpg": _map, "UI/xuznze_kuang.png": _map_frame, "UI/bg.jpg": _menu_bg,
        "UI/loadBG.jpg": _screen, "UI/shop_bg.jpg": _screen, "UI/mercenaryBG.jpg": _screen,
        "UI/helpShow.jpg": _info, "UI/aboutShow.jpg": _info,
    }
    if p in table:
        return table[p](entry)
    if p.startswith("level/card"):
        return _card(entry, int(p[len("level/card"):-4]))
    raise KeyError(p)
