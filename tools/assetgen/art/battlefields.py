"""The nine battlefields seen from the gun position, and the sea, ship and sky parts the battle
lays over them."""
import math

from .canvas import Canvas, flame, glow, limb, linear, poly, radial, rgb, rng, rrect, shade, smoke_puff, src

DAY_SKY = [(0, rgb("6f9cc8")), (0.7, rgb("b8d0e0")), (1, rgb("e6e0cc"))]
DUSK_SKY = [(0, rgb("3a4a70")), (0.6, rgb("c07850")), (1, rgb("f0b070"))]
NIGHT_SKY = [(0, rgb("070b1a")), (0.75, rgb("18244a")), (1, rgb("2c3658"))]


def sky(c, w, horizon, stops, r, night=False, clouds=6):
    c.set_source(linear(0, 0, 0, horizon, stops))
    c.rectangle(0, 0, w, horizon + 2)
    c.fill()
    if night:
        for _ in range(140):
            c.arc(r.uniform(0, w), r.uniform(0, horizon * 0.85), r.uniform(0.4, 1.3), 0, 2 * math.pi)
            src(c, (1, 1, 0.9, r.uniform(0.3, 0.9)))
            c.fill()
        mx, my = w * r.uniform(0.15, 0.85), horizon * 0.25
        glow(c, mx, my, 60, (0.8, 0.85, 1, 0.35))
        c.arc(mx, my, 16, 0, 2 * math.pi)
        src(c, rgb("f4f0dc"))
        c.fill()
        return
    for _ in range(clouds):
        cx, cy = r.uniform(0, w), r.uniform(horizon * 0.1, horizon * 0.6)
        for k in range(6):
            rr = r.uniform(18, 40)
            x, y = cx + r.uniform(-60, 60), cy + r.uniform(-8, 8)
            c.set_source(radial(x, y, rr, [(0, (1, 1, 1, 0.55)), (1, (1, 1, 1, 0))]))
            c.arc(x, y, rr, 0, 2 * math.pi)
            c.fill()


def ridge(c, w, base, amp, col, r, step=40, sharp=False):
    c.move_to(0, base + 200)
    x = 0
    pts = []
    while x <= w + step:
        pts.append((x, base - r.uniform(0.2, 1) * amp))
        x += step * r.uniform(0.6, 1.3)
    c.line_to(*pts[0])
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if sharp:
            c.line_to(x1, y1)
        else:
            c.curve_to((x0 + x1) / 2, y0, (x0 + x1) / 2, y1, x1, y1)
    c.line_to(w, base + 200)
    c.close_path()
    src(c, col)
    c.fill()


def _ground(c, w, h, horizon, near, far, r, rows=16):
    c.set_source(linear(0, horizon, 0, h, [(0, far), (1, near)]))
    c.rectangle(0, horizon, w, h - horizon)
    c.fill()
    # Furrows running to the vanishing point give depth.
    vx = w / 2
    for i in range(-12, 13):
        c.move_to(vx + i * 8, horizon)
        c.line_to(vx + i * 110, h)
        src(c, (0, 0, 0, 0.06))
        c.set_line_width(2)
        c.stroke()
    for k in range(rows):
        t = (k + 1) / rows
        y = horizon + (h - horizon) * t * t
        for _ in range(int(6 + 18 * t)):
            x = r.uniform(0, w)
            rx = (3 + 22 * t) * r.uniform(0.5, 1.2)
            c.save()
            c.translate(x, y)
            c.scale(rx, rx * 0.25)
            c.arc(0, 0, 1, 0, 2 * math.pi)
            c.restore()
            src(c, (0, 0, 0, 0.08) if r.random() < 0.6 else (1, 1, 0.9, 0.06))
            c.fill()


def _crater(c, x, y, s):
    c.save()
    c.translate(x, y)
    c.scale(s, s * 0.28)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    c.set_source(radial(x, y, s, [(0, (0.1, 0.08, 0.05, 0.7)), (0.7, (0.2, 0.15, 0.1, 0.5)), (1, (0.4, 0.32, 0.2, 0))]))
    c.fill()


def sandbags(c, w, h, top, col, r):
    """The player's own parapet along the bottom edge."""
    rows = 3
    bh = (h - top) / rows
    for row in range(rows):
        y = top + row * bh
        off = (row % 2) * 30
        x = -off
        while x < w:
            bw = r.uniform(52, 66)
            rrect(c, x + 1, y + 1, bw - 2, bh + 2, bh * 0.45)
            c.set_source(linear(0, y, 0, y + bh, [(0, shade(col, 1.15)), (1, shade(col, 0.65))]))
            c.fill_preserve()
            src(c, (0.1, 0.08, 0.05, 0.8))
            c.set_line_width(1.2)
            c.stroke()
            c.move_to(x + bw * 0.2, y + bh * 0.5)
            c.line_to(x + bw * 0.8, y + bh * 0.5)
            src(c, (0, 0, 0, 0.15))
            c.stroke()
            x += bw


def _wire(c, w, y, r):
    src(c, (0.15, 0.15, 0.15, 0.85))
    c.set_line_width(1)
    x = 0
    while x < w:
        c.arc(x + 10, y, 10, 0, 2 * math.pi)
        c.stroke()
        x += 14
    for x in range(0, w, 90):
        limb(c, (x, y + 14), (x + 4, y - 14), 2, rgb("3a2e20"), (0, 0, 0, 0.3))


def _building(c, x, base, bw, bh, col, r, ruined=False, lit=False):
    pts = [(x, base), (x, base - bh)]
    if ruined:
        n = 5
        for i in range(1, n):
            pts.append((x + bw * i / n, base - bh * r.uniform(0.6, 1.0)))
    pts += [(x + bw, base - bh * (r.uniform(0.7, 1) if ruined else 1)), (x + bw, base)]
    poly(c, pts)
    src(c, col)
    c.fill()
    for wy in range(int(base - bh + 8), int(base - 6), 12):
        for wx in range(int(x + 5), int(x + bw - 6), 10):
            if r.random() < (0.2 if lit else 0.75):
                c.rectangle(wx, wy, 5, 6)
                src(c, rgb("ffd890", 0.8) if lit else (0, 0, 0, 0.35))
                c.fill()


def _tree_line(c, w, base, col, r, size=14):
    x = -10
    while x < w + 10:
        s = size * r.uniform(0.6, 1.3)
        c.arc(x, base - s, s, 0, 2 * math.pi)
        src(c, col)
        c.fill()
        x += s * 1.1


def wreck(c, x, y, s, r, burning=True):
    poly(c, [(x - 30 * s, y), (x - 24 * s, y - 16 * s), (x + 22 * s, y - 18 * s), (x + 30 * s, y)])
    src(c, rgb("2a2622"))
    c.fill()
    rrect(c, x - 12 * s, y - 28 * s, 24 * s, 12 * s, 3)
    src(c, rgb("241f1b"))
    c.fill()
    limb(c, (x, y - 24 * s), (x + 30 * s, y - 32 * s), 3 * s, rgb("1e1a16"), (0, 0, 0, 0.3))
    if burning:
        smoke_puff(c, x, y - 60 * s, 30 * s, rgb("3a3430", 0.55), r, 6)
        flame(c, x, y - 14 * s, 30 * s, 26 * s, r)


def _tent(c, x, base, s, col):
    poly(c, [(x - 30 * s, base), (x, base - 26 * s), (x + 30 * s, base)])
    src(c, col)
    c.fill()
    poly(c, [(x - 5 * s, base), (x, base - 16 * s), (x + 5 * s, base)])
    src(c, (0, 0, 0, 0.5))
    c.fill()


def _fuel_tank(c, x, base, rw, th, col):
    rrect(c, x - rw, base - th, rw * 2, th, 3)
    c.set_source(linear(x - rw, 0, x + rw, 0, [(0, shade(col, 0.6)), (0.4, shade(col, 1.25)), (1, shade(col, 0.55))]))
    c.fill()
    c.save()
    c.translate(x, base - th)
    c.scale(rw, rw * 0.22)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    src(c, shade(col, 1.1))
    c.fill()
    for k in range(1, 4):
        c.rectangle(x - rw, base - th * k / 4, rw * 2, 1.2)
        src(c, (0, 0, 0, 0.2))
        c.fill()


def vignette(c, w, h, a=0.45):
    c.set_source(radial(w / 2, h / 2, w * 0.65, [(0, (0, 0, 0, 0)), (0.7, (0, 0, 0, a * 0.3)), (1, (0, 0, 0, a))]))
    c.paint()


def _land(entry, content):
    """The land battlefields; the horizon sits on each level's spawn line."""
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    r = rng(entry["path"])
    horizon = {1: 205, 2: 181, 4: 181, 6: 160, 8: 155, 9: 181, 0: 185}[content]
    night = content in (4, 9)
    sky(c, w, horizon, NIGHT_SKY if night else (DUSK_SKY if content == 6 else DAY_SKY), r, night)
    dim = 0.45 if night else 1.0
    if content == 8:  # mountains round the fuel depot
        ridge(c, w, horizon - 40, 110, shade(rgb("6a7a8a"), dim), r, 90, sharp=True)
        ridge(c, w, horizon - 8, 60, shade(rgb("4e5e48"), dim), r, 60)
    else:
        ridge(c, w, horizon - 6, 40, shade(rgb("7a8a96") if not night else rgb("2a3450"), dim if not night else 1), r, 80)
    if content == 2:  # the logistics city on the horizon
        x = 20
        while x < w - 20:
            bw, bh = r.uniform(30, 60), r.uniform(30, 110)
            _building(c, x, horizon + 4, bw, bh, rgb("59606a"), r, ruined=r.random() < 0.5)
            x += bw + r.uniform(2, 12)
        for _ in range(3):
            smoke_puff(c, r.uniform(50, w - 50), horizon - 80, 40, rgb("4a4440", 0.5), r, 7)
    elif content == 1:  # training camp: barracks, tents, a watchtower
        _tree_line(c, w, horizon + 3, rgb("4a6a3a"), r)
        for x in range(60, w, 150):
            _tent(c, x + r.uniform(-20, 20), horizon + 6, 1.0, rgb("6a7048"))
        tx = w * 0.78
        for side in (-1, 1):
            limb(c, (tx + side * 14, horizon + 6), (tx + side * 6, horizon - 70), 3, rgb("4a3a28"), (0, 0, 0, 0.3))
        rrect(c, tx - 18, horizon - 86, 36, 18, 2)
        src(c, rgb("5a4a34"))
        c.fill()
        poly(c, [(tx - 22, horizon - 86), (tx, horizon - 100), (tx + 22, horizon - 86)])
        src(c, rgb("3a2e20"))
        c.fill()
    elif content in (4, 9):  # dark treelines, a camp or a burning road
        _tree_line(c, w, horizon + 4, rgb("0e1a16"), r, 18)
        if content == 4:
            for x in range(80, w, 170):
                _tent(c, x, horizon + 8, 1.1, rgb("2a3428"))
                glow(c, x + 40, horizon + 4, 16, (1, 0.6, 0.2, 0.6))
        else:
            for x in (150, 420, 660):
                wreck(c, x, horizon + 12, 0.8, r)
    elif content == 6:
        _tree_line(c, w, horizon + 3, rgb("3e4a2e"), r, 10)
        for x in (120, 380, 640):
            smoke_puff(c, x, horizon - 60, 45, rgb("3a3430", 0.5), r, 8)
    elif content == 8:
        for i, x in enumerate(range(90, w, 120)):
            _fuel_tank(c, x, horizon + 10, 34 if i % 2 else 26, 40 if i % 2 else 30, rgb("b8b4a6"))
        limb(c, (0, horizon + 4), (w, horizon + 4), 3, rgb("5a5a52"), (0, 0, 0, 0.3))
    else:
        _tree_line(c, w, horizon + 3, rgb("4a5a36"), r, 12)
    near, far = {
        1: (rgb("5e7a38"), rgb("8aa060")), 2: (rgb("6a6258"), rgb("8c8478")), 4: (rgb("34483a"), rgb("4a6050")),
        6: (rgb("6a5a3a"), rgb("9a8a62")), 8: (rgb("6a6a4e"), rgb("8e8a6a")), 9: (rgb("3e4248"), rgb("545a62")),
        0: (rgb("6a6a40"), rgb("9a9666")),
    }[content]
    _ground(c, w, h, horizon, near, far, r)
    if content == 2:  # the road into the city
        poly(c, [(w / 2 - 20, horizon), (w / 2 + 20, horizon), (w / 2 + 260, h), (w / 2 - 260, h)])
        src(c, (0.25, 0.24, 0.23, 0.6))
        c.fill()
        for k in range(8):
            t0, t1 = (k / 8) ** 2, ((k + 0.5) / 8) ** 2
            y0, y1 = horizon + (h - horizon) * t0, horizon + (h - horizon) * t1
            poly(c, [(w / 2 - 1 - 6 * t0, y0), (w / 2 + 1 + 6 * t0, y0), (w / 2 + 1 + 6 * t1, y1), (w / 2 - 1 - 6 * t1, y1)])
            src(c, (0.9, 0.85, 0.6, 0.6))
            c.fill()
    for _ in range(7):
        t = r.uniform(0.15, 0.8)
        _crater(c, r.uniform(40, w - 40), horizon + (h - horizon) * t, 20 + 60 * t)
    if content in (6, 9, 0):
        wreck(c, w * 0.2, horizon + 60, 1.1, r, burning=content != 0)
    _wire(c, w, horizon + 40 if content != 1 else horizon + 30, r)
    sandbags(c, w, h, h - 60, rgb("9a8a62") if not night else rgb("4a4434"), r)
    if night:
        c.set_source(linear(0, 0, 0, h, [(0, (0.02, 0.03, 0.1, 0.1)), (1, (0.02, 0.03, 0.1, 0.25))]))
        c.paint()
    vignette(c, w, h, 0.45 if night else 0.35)
    return cv.image()


def _harbour_sky(entry):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    r = rng(entry["path"])
    horizon = 215  # the sea's horizon lies here once the picture hangs from the top edge
    sky(c, w, horizon, DAY_SKY, r, clouds=8)
    ridge(c, w, horizon - 4, 26, rgb("7a8a98"), r, 90)
    for x in (90, 180, 560, 650):  # harbour cranes and warehouses on the far shore
        limb(c, (x, horizon), (x, horizon - 60), 3, rgb("6a5040"), (0, 0, 0, 0.2))
        limb(c, (x - 10, horizon - 58), (x + 44, horizon - 64), 2.5, rgb("6a5040"), (0, 0, 0, 0.2))
        limb(c, (x + 40, horizon - 63), (x + 40, horizon - 40), 1, rgb("303030"), (0, 0, 0, 0))
    for x in range(230, 520, 46):
        _building(c, x, horizon + 2, 40, r.uniform(14, 30), rgb("7a7e84"), r)
    limb(c, (720, horizon), (720, horizon - 46), 7, rgb("e8e4dc"), (0, 0, 0, 0.3))  # lighthouse
    c.rectangle(716, horizon - 34, 8, 6)
    src(c, rgb("c03020"))
    c.fill()
    glow(c, 720, horizon - 50, 12, (1, 0.9, 0.5, 0.8))
    c.set_source(linear(0, horizon, 0, h, [(0, rgb("4a7090")), (1, rgb("2e5070"))]))
    c.rectangle(0, horizon, w, h - horizon)
    c.fill()
    return cv.image()


def _sea(entry):
    """Water below a transparent sky band; the waves repeat every picture width so two copies tile."""
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    r = rng(entry["path"])
    top = 125  # the horizon at the sea levels' spawn line
    c.set_source(linear(0, top, 0, h, [(0, rgb("3e6688")), (0.4, rgb("2c5274")), (1, rgb("16324e"))]))
    c.rectangle(0, top, w, h - top)
    c.fill()
    for k in range(28):
        t = (k + 1) / 28
        y = top + (h - top) * t * t
        amp = 1 + 5 * t
        period = w / int(4 + 16 * (1 - t) + 2)
        c.move_to(0, y)
        x = 0
        while x <= w:
            c.line_to(x, y + amp * math.sin(2 * math.pi * x / period + k))
            x += 4
        src(c, (0.8, 0.9, 1, 0.12 + 0.15 * t))
        c.set_line_width(0.8 + 2 * t)
        c.stroke()
    for _ in range(90):  # glints, kept away from the seam so the picture tiles
        t = r.uniform(0.05, 1)
        x, y = r.uniform(20, w - 20), top + (h - top) * t * t
        c.save()
        c.translate(x, y)
        c.scale(3 + 12 * t, 0.6 + 1.2 * t)
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.restore()
        src(c, (1, 1, 1, 0.25))
        c.fill()
    return cv.image()


def _my_boat(entry):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    cx = w / 2
    poly(c, [(cx - w * 0.5, h), (cx - w * 0.32, 20), (cx, 2), (cx + w * 0.32, 20), (cx + w * 0.5, h)])
    c.set_source(linear(0, 0, 0, h, [(0, rgb("8a929a")), (1, rgb("4a5058"))]))
    c.fill()
    for side in (-1, 1):  # railings along the bow
        c.move_to(cx + side * w * 0.5, h - 4)
        c.line_to(cx + side * w * 0.32, 16)
        c.line_to(cx, -2)
        src(c, rgb("d0d4d8"))
        c.set_line_width(2.5)
        c.stroke()
        for t in (0.2, 0.45, 0.7):
            x0 = cx + side * (w * 0.5 - (w * 0.18) * t / 0.7)
            limb(c, (x0, h - 4 - (h - 20) * t), (x0, h - 18 - (h - 20) * t), 1.5, rgb("d0d4d8"), (0, 0, 0, 0.3))
    for k in range(1, 7):
        y = 20 + k * (h - 20) / 7
        c.move_to(cx - w * 0.35 * y / h - 10, y)
        c.line_to(cx + w * 0.35 * y / h + 10, y)
        src(c, (0, 0, 0, 0.12))
        c.set_line_width(1)
        c.stroke()
    rrect(c, cx - 50, h - 40, 100, 40, 8)  # gun mount ring
    src(c, rgb("3a3e44"))
    c.fill()
    return cv.image()


def _side_plane(entry, friendly):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    col = rgb("8a96a2") if friendly else rgb("5a6068")
    poly(c, [(4, h * 0.55), (w * 0.2, h * 0.42), (w * 0.8, h * 0.4), (w - 4, h * 0.52), (w * 0.8, h * 0.62), (w * 0.2, h * 0.64)])
    c.set_source(linear(0, h * 0.4, 0, h * 0.64, [(0, shade(col, 1.3)), (1, shade(col, 0.6))]))
    c.fill()
    poly(c, [(w * 0.35, h * 0.55), (w * 0.6, h * 0.55), (w * 0.35, h * 0.95), (w * 0.25, h * 0.95)])
    src(c, shade(col, 0.8))
    c.fill()
    poly(c, [(w * 0.06, h * 0.5), (w * 0.18, h * 0.45), (w * 0.12, h * 0.06), (w * 0.05, h * 0.06)])
    src(c, shade(col, 0.9))
    c.fill()
    c.save()
    c.translate(w * 0.72, h * 0.42)
    c.scale(w * 0.09, h * 0.09)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    src(c, rgb("a0d0f0"))
    c.fill()
    if friendly:
        glow(c, 6, h * 0.55, 14, rgb("ff9a40", 0.9))
        c.arc(w * 0.4, h * 0.75, 5, 0, 2 * math.pi)
        src(c, rgb("2060c0"))
        c.fill()
    return cv.image()


def _enemy_ship(entry):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    col = rgb("5a626c")
    poly(c, [(0, h * 0.7), (w, h * 0.62), (w * 0.92, h), (w * 0.06, h)])
    src(c, col)
    c.fill()
    for x, bw, bh in ((0.3, 0.18, 0.25), (0.45, 0.12, 0.45), (0.62, 0.14, 0.3)):
        c.rectangle(w * x, h * (0.68 - bh), w * bw, h * bh)
        src(c, shade(col, 1.1))
        c.fill()
    limb(c, (w * 0.5, h * 0.25), (w * 0.5, 2), 1.5, rgb("3a3e44"), (0, 0, 0, 0))
    for x in (0.15, 0.8):
        limb(c, (w * x, h * 0.62), (w * x + 20, h * 0.56), 2.5, rgb("3a3e44"), (0, 0, 0, 0))
    c.rectangle(0, h - 3, w, 3)
    src(c, (1, 1, 1, 0.5))
    c.fill()
    return cv.image()


def _war_sky(entry):
    """Open sky from the transport plane's hatch: clouds below, sun high."""
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    r = rng(entry["path"])
    c.set_source(linear(0, 0, 0, h, [(0, rgb("2a5a9a")), (0.55, rgb("8ab8e0")), (1, rgb("e0ecf4"))]))
    c.paint()
    glow(c, w * 0.75, h * 0.18, 120, (1, 0.95, 0.8, 0.7))
    for band in range(5):
        y = h * (0.55 + band * 0.1)
        for _ in range(14):
            x = r.uniform(-50, w + 50)
            rr = r.uniform(30, 70) * (1 + band * 0.3)
            c.set_source(radial(x, y, rr, [(0, (1, 1, 1, 0.75)), (1, (1, 1, 1, 0))]))
            c.arc(x, y + r.uniform(-10, 10), rr, 0, 2 * math.pi)
            c.fill()
    return cv.image()


def _air_tile(entry):
    """The cargo bay's side wall, framing the open rear hatch."""
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    poly(c, [(w * 0.35, 0), (w, 0), (w, h), (0, h)])
    c.set_source(linear(0, 0, w, 0, [(0, rgb("4a5048")), (1, rgb("22261e"))]))
    c.fill()
    for k in range(6):
        y = k * h / 6 + 30
        x0 = w * 0.35 * (1 - y / h)
        limb(c, (x0 + 4, y), (w, y - 10), 4, rgb("5e6458"), (0, 0, 0, 0.5))
    c.arc(w * 0.75, 60, 8, 0, 2 * math.pi)
    src(c, rgb("ff3020"))
    c.fill()
    glow(c, w * 0.75, 60, 26, rgb("ff3020", 0.6))
    for k in range(4):  # folded seats
        rrect(c, w * 0.55, 180 + k * 60, w * 0.35, 40, 4)
        src(c, rgb("3a4232"))
        c.fill()
    return cv.image()


def _air_floor(entry):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    poly(c, [(0, h), (60, 10), (w - 60, 10), (w, h)])
    c.set_source(linear(0, 0, 0, h, [(0, rgb("5a5e58")), (1, rgb("2a2c28"))]))
    c.fill()
    for x in range(-8, 9):
        c.move_to(w / 2 + x * 44, 10)
        c.line_to(w / 2 + x * 70, h)
        src(c, (0, 0, 0, 0.3))
        c.set_line_width(2)
        c.stroke()
    for k in range(12):  # hazard stripes on the ramp edge
        poly(c, [(60 + k * 60, 10), (90 + k * 60, 10), (70 + k * 60, 24), (40 + k * 60, 24)])
        src(c, rgb("e0b020"))
        c.fill()
    return cv.image()


def _parapet(entry):
    """Concrete lip of the coastal fortress over the gun, along the top edge."""
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    r = rng(entry["path"])
    poly(c, [(0, 0), (w, 0), (w, h * 0.6), (0, h * 0.7)])
    c.set_source(linear(0, 0, 0, h, [(0, rgb("3a3c3e")), (1, rgb("1e2022"))]))
    c.fill()
    for _ in range(40):
        x = r.uniform(0, w)
        limb(c, (x, h * 0.55), (x + r.uniform(-6, 6), h * r.uniform(0.8, 1.0)), 1.2, rgb("2a3020"), (0, 0, 0, 0))
    for x in range(40, w, 160):
        rrect(c, x, h * 0.2, 60, 10, 3)
        src(c, (0, 0, 0, 0.5))
        c.fill()
    return cv.image()


def _night_overlay(entry):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    c.set_source(radial(w / 2, h * 0.6, w * 0.7, [(0, (0.02, 0.03, 0.1, 0.3)), (1, (0.01, 0.01, 0.05, 0.7))]))
    c.paint()
    return cv.image()


def _coast_night(entry):
    """The captured coastal stronghold at night: the sea below, searchlights, the fort's walls."""
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    r = rng(entry["path"])
    horizon = 215
    sky(c, w, horizon, NIGHT_SKY, r, night=True)
    for x, ang in ((120, -0.5), (680, 0.45)):  # searchlight beams
        c.move_to(x, horizon + 30)
        c.line_to(x + math.sin(ang - 0.06) * 500, horizon + 30 - math.cos(ang - 0.06) * 500)
        c.line_to(x + math.sin(ang + 0.06) * 500, horizon + 30 - math.cos(ang + 0.06) * 500)
        c.close_path()
        c.set_source(radial(x, horizon + 30, 500, [(0, (0.9, 0.95, 1, 0.35)), (1, (0.9, 0.95, 1, 0))]))
        c.fill()
    c.set_source(linear(0, horizon, 0, h, [(0, rgb("1a2a40")), (1, rgb("0a1420"))]))
    c.rectangle(0, horizon, w, h - horizon)
    c.fill()
    for side in (0, 1):  # fort walls to the left and right
        x0 = 0 if side == 0 else w
        sgn = 1 if side == 0 else -1
        poly(c, [(x0, horizon - 40), (x0 + sgn * 150, horizon - 20), (x0 + sgn * 190, h), (x0, h)])
        c.set_source(linear(0, horizon - 40, 0, h, [(0, rgb("3a3c40")), (1, rgb("16181a"))]))
        c.fill()
        for k in range(4):
            c.rectangle(x0 + sgn * (20 + k * 34) - (0 if side == 0 else 18), horizon - 52 + k * 5, 18, 14)
            src(c, rgb("2a2c30"))
            c.fill()
    vignette(c, w, h, 0.55)
    return cv.image()


_LANDS = {"level/level_bg1.jpg": 1, "level/level_bg2.jpg": 2, "level/level_bg4.jpg": 4, "level/level_bg6.jpg": 6,
          "level/level_bg8.jpg": 8, "level/level_bg9.jpg": 9, "BG.jpg": 0}


def draw(entry):
    p = entry["path"]
    if p in _LANDS:
        return _land(entry, _LANDS[p])
    table = {
        "level/level_bg7.jpg": _coast_night, "level/level3_sky.png": _harbour_sky, "level/sea.png": _sea,
        "level/myBoat.png": _my_boat, "level/enemyShip.png": _enemy_ship, "level/warSkyBG.jpg": _war_sky,
        "level/airTile.png": _air_tile, "level/airTileBottom.png": _air_floor, "level/level_bg7_blank.png": _parapet,
        "level/night_ly.png": _night_overlay,
    }
    if p in table:
        return table[p](entry)
    if p == "level/myAirplane.png":
        return _side_plane(entry, True)
    raise KeyError(p)
