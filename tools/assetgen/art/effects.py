"""Explosions, blasts, blood, shells and small battle effects. Most are drawn additively by the
game, so they are bright on black (JPEG) or on transparency (PNG)."""
import math

from .canvas import Canvas, ellipse, fill, flame, glow, limb, linear, poly, radial, rgb, rng, rrect, smoke_puff, stroke


def _fireball(c, cx, cy, R, t, r, debris=True, smoke_col=(0.35, 0.12, 0.05)):
    """One moment t (0..1) of an explosion of final radius R."""
    grow = min(1.0, t / 0.45)
    fade = max(0.0, (t - 0.35) / 0.65)
    rad = R * (0.25 + 0.75 * math.sqrt(grow))
    # Smoke and embers that outlive the fire.
    if t > 0.25:
        for _ in range(9):
            ang = r.uniform(0, 2 * math.pi)
            d = rad * r.uniform(0.2, 0.75)
            pr = rad * r.uniform(0.3, 0.55)
            a = 0.55 * (1 - fade * 0.8)
            x, y = cx + math.cos(ang) * d, cy + math.sin(ang) * d - rad * 0.25 * fade
            c.set_source(radial(x, y, pr, [(0, (*smoke_col, a)), (1, (*smoke_col, 0))]))
            c.arc(x, y, pr, 0, 2 * math.pi)
            c.fill()
    heat = 1 - fade
    if heat > 0:
        for _ in range(7):
            ang = r.uniform(0, 2 * math.pi)
            d = rad * r.uniform(0.0, 0.5)
            pr = rad * r.uniform(0.35, 0.6) * (0.6 + 0.4 * heat)
            x, y = cx + math.cos(ang) * d, cy + math.sin(ang) * d
            c.set_source(radial(x, y, pr, [(0, (1, 0.95, 0.7, 0.95 * heat)), (0.4, (1, 0.6, 0.1, 0.8 * heat)),
                                           (1, (0.8, 0.2, 0.02, 0))]))
            c.arc(x, y, pr, 0, 2 * math.pi)
            c.fill()
        glow(c, cx, cy, rad * 0.6, (1, 0.85, 0.5, 0.9 * heat ** 2))
    if debris and t < 0.7:
        for _ in range(14):
            ang = r.uniform(0, 2 * math.pi)
            d = R * (0.3 + 0.9 * t) * r.uniform(0.7, 1.1)
            x, y = cx + math.cos(ang) * d, cy + math.sin(ang) * d
            c.move_to(x, y)
            c.line_to(x - math.cos(ang) * R * 0.12, y - math.sin(ang) * R * 0.12)
            stroke(c, (1, 0.75, 0.3, 0.9 * (1 - t)), max(1.0, R * 0.03))


def _strip(entry, draw_frame):
    g = entry["grids"][0]
    fw, fh, cols, rows = g[2], g[3], int(g[4]), int(g[5])
    cv = Canvas(entry["w"], entry["h"])
    c = cv.c
    r = rng(entry["path"])
    n = cols * rows
    for i in range(n):
        ox, oy = (i % cols) * fw, (i // cols) * fh
        c.save()
        c.rectangle(ox, oy, fw, fh)
        c.clip()
        draw_frame(c, ox, oy, fw, fh, i / (n - 1), r)
        c.restore()
    return cv.image()


def _ground_burst(c, ox, oy, fw, fh, t, r):
    """A shell landing: a dirt column and a fireball hugging the ground."""
    cx, gy = ox + fw / 2, oy + fh * 0.78
    rise = min(1, t / 0.5)
    for _ in range(10):
        x = cx + r.uniform(-fw * 0.18, fw * 0.18)
        top = gy - fh * 0.7 * rise * r.uniform(0.6, 1)
        c.move_to(x, gy)
        c.line_to(x + r.uniform(-20, 20), top)
        stroke(c, (0.55, 0.35, 0.15, 0.6 * (1 - t)), r.uniform(3, 8))
    _fireball(c, cx, gy - fh * 0.18, fh * 0.42, t, r)
    c.save()
    c.translate(cx, gy)
    c.scale(1, 0.25)
    c.arc(0, 0, fw * 0.45 * (0.3 + 0.7 * rise), 0, 2 * math.pi)
    c.restore()
    c.set_source(radial(cx, gy, fw * 0.45, [(0, (1, 0.6, 0.2, 0.5 * (1 - t))), (1, (1, 0.4, 0.1, 0))]))
    c.fill()


def _nuke(c, ox, oy, fw, fh, t, r):
    """The tactical strike seen from afar: flash, fireball, rising stem, mushroom cap, fading glare.
    The game shows the frame tripled and centred on the top edge, so the lower half matters most."""
    cx = ox + fw / 2
    base = oy + fh * 0.97
    flash = max(0.0, 1 - t / 0.12)
    if flash > 0:
        c.set_source(radial(cx, base - 40, fw * 0.8, [(0, (1, 1, 1, flash)), (0.5, (1, 0.9, 0.6, 0.7 * flash)), (1, (1, 0.6, 0.2, 0))]))
        c.paint()
    rise = min(1.0, t / 0.6)
    fade = max(0.0, (t - 0.55) / 0.45)
    heat = 1 - fade
    cap_y = base - 30 - rise * fh * 0.34
    # Stem.
    for i in range(10):
        y = base - (base - cap_y) * i / 10
        w = fw * (0.08 + 0.05 * math.sin(i * 1.7 + t * 5)) * (0.5 + rise)
        c.set_source(radial(cx, y, w, [(0, (1, 0.55 + 0.3 * heat, 0.2, 0.7 * heat + 0.15)), (1, (0.6, 0.2, 0.05, 0))]))
        c.arc(cx, y, w, 0, 2 * math.pi)
        c.fill()
    # Cap: a ring of boiling fire.
    cap_r = fw * (0.12 + 0.2 * rise)
    for k in range(14):
        ang = k / 14 * 2 * math.pi
        x = cx + math.cos(ang) * cap_r * 0.9
        y = cap_y + math.sin(ang) * cap_r * 0.45
        pr = cap_r * r.uniform(0.4, 0.6)
        c.set_source(radial(x, y, pr, [(0, (1, 0.75 * heat + 0.2, 0.35 * heat, 0.85 * heat + 0.1)), (1, (0.5, 0.15, 0.05, 0))]))
        c.arc(x, y, pr, 0, 2 * math.pi)
        c.fill()
    glow(c, cx, cap_y, cap_r * 0.8, (1, 0.85, 0.5, 0.8 * heat))
    # Ground fireball and the shock ring running outwards.
    _fireball(c, cx, base - 10, fw * 0.35 * (0.5 + rise), min(1, t * 1.2), r, debris=False)
    ring = fw * (0.1 + 0.6 * min(1, t / 0.5))
    c.save()
    c.translate(cx, base - 8)
    c.scale(1, 0.22)
    c.arc(0, 0, ring, 0, 2 * math.pi)
    c.restore()
    stroke(c, (1, 0.9, 0.7, 0.8 * max(0, 1 - t / 0.5)), 6)


def _loader(c, ox, oy, fw, fh, t, r):
    """Reload: a fresh box magazine slides up into the receiver while a ring fills."""
    cx, cy = ox + fw / 2, oy + fh / 2
    c.arc(cx, cy, fh * 0.44, 0, 2 * math.pi)
    fill(c, (0, 0, 0, 0.45))
    c.arc(cx, cy, fh * 0.4, -math.pi / 2, -math.pi / 2 + 2 * math.pi * t)
    stroke(c, rgb("ffd040"), 8)
    rrect(c, cx - 40, cy - 30, 80, 22, 5)  # receiver
    c.set_source(linear(0, cy - 30, 0, cy - 8, [(0, rgb("8a9098")), (1, rgb("30343a"))]))
    c.fill()
    rrect(c, cx + 30, cy - 26, 30, 8, 2)
    fill(c, rgb("30343a"))
    slide = (1 - min(1, t * 1.3)) * 50
    rrect(c, cx - 16, cy - 10 + slide, 32, 46, 4)
    c.set_source(linear(cx - 16, 0, cx + 16, 0, [(0, rgb("3a3e30")), (0.5, rgb("6a7058")), (1, rgb("3a3e30"))]))
    c.fill()
    for i in range(3):
        rrect(c, cx - 10, cy - 8 + slide + i * 6, 20, 4, 2)
        fill(c, rgb("e0b040"))


def _blood(entry, index):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    r = rng("blood")  # one splash for all eight frames, growing and thinning
    t = (index - 1) / 7
    cx, cy = w / 2, h * 0.55
    for _ in range(30):
        ang = r.uniform(0, 2 * math.pi)
        speed = r.uniform(0.3, 1)
        d = (6 + 34 * t) * speed
        rad = r.uniform(1.5, 4.5) * (1 - 0.5 * t)
        x, y = cx + math.cos(ang) * d * 1.2, cy + math.sin(ang) * d * 0.8 + 14 * t * t
        c.arc(x, y, rad, 0, 2 * math.pi)
        fill(c, (0.85, 0.05, 0.04, 1 - 0.75 * t))
    c.set_source(radial(cx, cy, 10 + 10 * t, [(0, (0.9, 0.08, 0.05, 1 - t)), (1, (0.5, 0, 0, 0))]))
    c.arc(cx, cy, 10 + 10 * t, 0, 2 * math.pi)
    c.fill()
    return cv.image()


def _shell(entry):
    """Falling air-raid shell, two flicker frames of its exhaust."""
    fw = 20
    cv = Canvas(entry["w"], entry["h"])
    c = cv.c
    for i in range(2):
        cx = i * fw + fw / 2
        c.set_source(linear(0, 0, 0, 80, [(0, (1, 0.6, 0.2, 0)), (1, (1, 0.85, 0.4, 0.9 - 0.3 * i))]))
        poly(c, [(cx - 3 - i, 0), (cx + 3 + i, 0), (cx + 5, 82), (cx - 5, 82)])
        c.fill()
        glow(c, cx, 82, 9 + 2 * i, rgb("ffb040", 0.9))
        rrect(c, cx - 5, 80, 10, 34, 4)
        c.set_source(linear(cx - 5, 0, cx + 5, 0, [(0, rgb("3a3e44")), (0.5, rgb("a0a8b0")), (1, rgb("3a3e44"))]))
        c.fill()
        poly(c, [(cx - 5, 112), (cx + 5, 112), (cx, 120)])
        fill(c, rgb("505860"))
        for side in (-1, 1):
            poly(c, [(cx + side * 4, 80), (cx + side * 9, 76), (cx + side * 9, 86), (cx + side * 4, 90)])
            fill(c, rgb("30343a"))
    return cv.image()


def _bomb(entry):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    cx = w / 2
    for side in (-1, 1):  # tail fins at the top: it falls nose down
        poly(c, [(cx + side * 6, 18), (cx + side * w * 0.48, 2), (cx + side * w * 0.48, 20), (cx + side * 8, 36)])
        fill(c, rgb("3c4236"))
    ellipse(c, cx, h * 0.58, w * 0.34, h * 0.4)
    c.set_source(linear(cx - w * 0.34, 0, cx + w * 0.34, 0, [(0, rgb("2e3428")), (0.45, rgb("8c9a70")), (1, rgb("2e3428"))]))
    c.fill()
    c.arc(cx, h * 0.66, w * 0.16, 0, 2 * math.pi)  # radiation mark
    fill(c, rgb("f0c020"))
    for k in range(3):
        a0 = -math.pi / 2 + k * 2 * math.pi / 3 - 0.5
        c.move_to(cx, h * 0.66)
        c.arc(cx, h * 0.66, w * 0.14, a0, a0 + 1.0)
        c.close_path()
        fill(c, (0.1, 0.1, 0.1, 1))
    c.arc(cx, h * 0.66, w * 0.035, 0, 2 * math.pi)
    fill(c, (0.1, 0.1, 0.1, 1))
    return cv.image()


def _simple(entry):
    p, w, h = entry["path"], entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    r = rng(p)
    if p == "tx/hb0.jpg":
        c.set_source(radial(w / 2, h / 2, w * 0.6, [(0, (1, 1, 1, 1)), (0.4, (1, 0.95, 0.8, 0.9)), (1, (1, 0.7, 0.3, 0))]))
        c.paint()
    elif p == "tx/hbGlow.png":  # a round glow that fades to nothing before its edge
        c.set_source(radial(w / 2, h / 2, w / 2, [(0, (1, 1, 1, 1)), (0.45, (1, 0.95, 0.8, 0.75)), (1, (1, 0.7, 0.3, 0))]))
        c.paint()
    elif p == "tx/hp_low.png":
        c.set_source(radial(w / 2, h / 2, w * 0.62, [(0, (0.8, 0, 0, 0)), (0.55, (0.8, 0, 0, 0.15)), (1, (0.7, 0, 0, 0.95))]))
        c.paint()
    elif p == "tx/shoulei.png":
        ellipse(c, w / 2, h * 0.6, w * 0.45, h * 0.38)
        c.set_source(radial(w * 0.4, h * 0.5, w * 0.6, [(0, rgb("8a9a60")), (1, rgb("2e3620"))]))
        c.fill()
        for y in (0.45, 0.6, 0.75):
            c.rectangle(w * 0.1, h * y, w * 0.8, 1)
            fill(c, (0, 0, 0, 0.5))
        rrect(c, w * 0.32, 1, w * 0.36, h * 0.26, 2)
        fill(c, rgb("5a5e62"))
        limb(c, (w * 0.62, 3), (w * 0.9, h * 0.45), 1.6, rgb("7a7e82"))
    elif p == "bt/daodan.png":
        glow(c, w / 2, 10, w * 0.5, rgb("ff9a30", 0.9))
        flame(c, w / 2, 18, w * 0.6, -16, r)
        rrect(c, w / 2 - 5, 14, 10, h - 24, 4)
        c.set_source(linear(w / 2 - 5, 0, w / 2 + 5, 0, [(0, rgb("4a5048")), (0.5, rgb("b8c0b0")), (1, rgb("4a5048"))]))
        c.fill()
        poly(c, [(w / 2 - 5, h - 11), (w / 2 + 5, h - 11), (w / 2, h - 1)])
        fill(c, rgb("303430"))
        for side in (-1, 1):
            poly(c, [(w / 2 + side * 5, 16), (w / 2 + side * 13, 12), (w / 2 + side * 13, 24), (w / 2 + side * 5, 30)])
            fill(c, rgb("3a3e38"))
    elif p == "bt/dz_aim.png":
        # Target marker of the air raid: a red bombing circle with range ticks.
        for rad, lw in ((w * 0.44, 3), (w * 0.28, 2)):
            c.arc(w / 2, h / 2, rad, 0, 2 * math.pi)
            stroke(c, rgb("ff3020", 0.9), lw)
        for k in range(8):
            a = k * math.pi / 4
            c.move_to(w / 2 + math.cos(a) * w * 0.3, h / 2 + math.sin(a) * w * 0.3)
            c.line_to(w / 2 + math.cos(a) * w * 0.48, h / 2 + math.sin(a) * w * 0.48)
            c.stroke()
        c.arc(w / 2, h / 2, 3, 0, 2 * math.pi)
        c.fill()
    elif p == "level/explosion.png":
        cx, gy = w / 2, h - 4
        smoke_puff(c, cx, gy - h * 0.55, w * 0.3, rgb("3a302a", 0.75), r, 8)
        _fireball(c, cx, gy - h * 0.25, h * 0.35, 0.3, r, debris=False)
        for _ in range(3):
            flame(c, cx + r.uniform(-w * 0.2, w * 0.2), gy, w * 0.2, h * 0.4, r)
    elif p == "level/fireBg.png":
        c.set_source(linear(0, 0, 0, h, [(0, rgb("fffbe0", 1)), (0.4, rgb("ffb030", 0.9)), (1, rgb("ff5010", 0))]))
        rrect(c, 1, 0, w - 2, h, (w - 2) / 2)
        c.fill()
    elif p == "ms.png":
        c.set_source(radial(w / 2, h / 2, w / 2, [(0, (1, 1, 1, 1)), (0.5, (0.8, 1, 1, 0.5)), (1, (0.6, 1, 1, 0))]))
        c.paint()
    elif p == "UI/shine.jpg":
        c.set_source(linear(0, 0, w, 0, [(0, (1, 1, 1, 0)), (0.5, (1, 1, 0.95, 0.95)), (1, (1, 1, 1, 0))]))
        c.rectangle(0, 0, w, h)
        c.fill()
        c.set_source(linear(0, 0, 0, h, [(0, (0, 0, 0, 1)), (0.2, (0, 0, 0, 0)), (0.8, (0, 0, 0, 0)), (1, (0, 0, 0, 1))]))
        c.paint()
    return cv.image()


def draw(entry):
    p = entry["path"]
    if p == "tx/hj_tx.png":
        return _strip(entry, lambda c, ox, oy, fw, fh, t, r: _fireball(c, ox + fw / 2, oy + fh / 2, fw * 0.45, t, r))
    if p in ("tx/tank_tx.png", "tx/air_tx.png"):
        smoke = (0.3, 0.25, 0.2) if p == "tx/tank_tx.png" else (0.4, 0.15, 0.05)
        return _strip(entry, lambda c, ox, oy, fw, fh, t, r: _fireball(c, ox + fw / 2, oy + fh / 2, fw * 0.46, t, r,
                                                                        smoke_col=smoke))
    if p == "tx/bs_tx.png":
        return _strip(entry, _ground_burst)
    if p == "tx/hbhb.jpg":
        return _strip(entry, _nuke)
    if p == "UI/loadBullet.png":
        return _strip(entry, _loader)
    if p.startswith("tx/blood"):
        return _blood(entry, int(p[len("tx/blood"):-4]))
    if p == "bt/kongxi.png":
        return _shell(entry)
    if p == "bt/hedan.png":
        return _bomb(entry)
    return _simple(entry)
