"""Enemy vehicles, boats and aircraft, all seen head-on as they close in on the gun."""
import math

import cairo

from .canvas import (Canvas, burst, flame, glow, limb, linear, poly, radial, rgb, rng, rrect, shade, smoke_puff,
                     src)

OUT = (0.06, 0.06, 0.05, 1)
# kind: (frame count, firing frames, body colour)
LAYOUT = {
    "zhuangjiache": (6, 4, rgb("6b6e4a")),
    "qingjiache": (5, 3, rgb("8b7d52")),
    "tank": (6, 4, rgb("5b6340")),
    "boat": (4, 2, rgb("7d8790")),
    "boatZJ": (5, 3, rgb("5e6872")),
}


def _plate(c, pts, col, line=OUT, width=1.6, light=True):
    poly(c, pts)
    ys = [p[1] for p in pts]
    if light:
        c.set_source(linear(0, min(ys), 0, max(ys), [(0, shade(col, 1.18)), (1, shade(col, 0.72))]))
    else:
        src(c, col)
    c.fill_preserve()
    src(c, line)
    c.set_line_width(width)
    c.stroke()


def _wheel(c, x, y, rx, ry):
    c.save()
    c.translate(x, y)
    c.scale(rx, ry)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    src(c, rgb("1d1d1b"))
    c.fill_preserve()
    src(c, OUT)
    c.set_line_width(1)
    c.stroke()
    c.save()
    c.translate(x, y)
    c.scale(rx * 0.45, ry * 0.55)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    src(c, rgb("4a4a40"))
    c.fill()


def _tank(c, ox, fw, fh, col, state, k, r):
    cx = ox + fw / 2
    base = fh - 4
    up = -1 if state == "fire" and k % 2 == 0 else 0
    if state == "move":
        smoke_puff(c, cx - 34, base - 2, 9, rgb("a89a78", 0.5), r, 4)
        smoke_puff(c, cx + 34, base - 2, 9, rgb("a89a78", 0.5), r, 4)
    for side in (-1, 1):  # tracks
        x = cx + side * 33 - 10
        rrect(c, x, base - 36, 20, 36, 5)
        src(c, rgb("262620"))
        c.fill_preserve()
        src(c, OUT)
        c.set_line_width(1.4)
        c.stroke()
        for i in range(7):
            yy = base - 33 + i * 5 + (2 if state == "move" else 0)
            c.rectangle(x + 2, yy, 16, 2)
            src(c, rgb("4a4a3e"))
            c.fill()
    _plate(c, [(cx - 44, base - 38), (cx + 44, base - 38), (cx + 40, base - 33), (cx - 40, base - 33)], shade(col, 0.9))
    _plate(c, [(cx - 24, base - 36), (cx + 24, base - 36), (cx + 21, base - 4), (cx - 21, base - 4)], col)
    for side in (-1, 1):  # headlights
        c.arc(cx + side * 17, base - 30, 2.2, 0, 2 * math.pi)
        src(c, rgb("e8e0b0") if state != "wreck" else rgb("302a20"))
        c.fill()
    ty = base - 40 + up
    _plate(c, [(cx - 20, ty), (cx - 26, ty - 12), (cx - 14, ty - 22), (cx + 14, ty - 22), (cx + 26, ty - 12), (cx + 20, ty)],
           shade(col, 1.05))
    rrect(c, cx + 6, ty - 28, 10, 7, 2)  # cupola
    src(c, shade(col, 0.8))
    c.fill()
    limb(c, (cx - 12, ty - 22), (cx - 16, ty - 40), 0.8, rgb("202020"), (0, 0, 0, 0.2))  # antenna
    # Barrel seen end-on: mantlet, tube, muzzle brake.
    rrect(c, cx - 7, ty - 14, 14, 12, 3)
    src(c, shade(col, 0.7))
    c.fill()
    c.arc(cx, ty - 12, 5.2, 0, 2 * math.pi)
    src(c, rgb("2c2c26"))
    c.fill()
    c.arc(cx, ty - 12, 2.6, 0, 2 * math.pi)
    src(c, (0, 0, 0, 1))
    c.fill()
    if state == "fire":
        if k % 2 == 0:
            glow(c, cx, ty - 12, 30, rgb("ff9a30", 0.8))
            burst(c, cx, ty - 12, 22 if k == 0 else 16, r, spikes=9)
        else:
            smoke_puff(c, cx, ty - 16, 14, rgb("909090", 0.7), r, 6)


def _apc(c, ox, fw, fh, col, state, k, r):
    cx = ox + fw / 2
    base = fh - 4
    if state == "move":
        smoke_puff(c, cx, base - 2, 14, rgb("a89a78", 0.45), r, 5)
    for side in (-1, 1):
        _wheel(c, cx + side * 38, base - 12, 8, 12)
        _wheel(c, cx + side * 30, base - 14, 6, 10)
    _plate(c, [(cx - 40, base - 58), (cx + 40, base - 58), (cx + 44, base - 22), (cx + 30, base - 8), (cx - 30, base - 8),
               (cx - 44, base - 22)], col)
    _plate(c, [(cx - 30, base - 72), (cx + 30, base - 72), (cx + 40, base - 58), (cx - 40, base - 58)], shade(col, 1.12))
    for side in (-1, 1):  # vision blocks and lights
        rrect(c, cx + side * 16 - 8, base - 68, 16, 5, 1)
        src(c, rgb("1a2228"))
        c.fill()
        c.arc(cx + side * 32, base - 30, 2.5, 0, 2 * math.pi)
        src(c, rgb("e8e0b0") if state != "wreck" else rgb("302a20"))
        c.fill()
    for i in range(-3, 4):  # grille
        c.rectangle(cx + i * 5 - 1, base - 40, 2, 14)
        src(c, shade(col, 0.55))
        c.fill()
    ty = base - 74
    _plate(c, [(cx - 16, ty), (cx - 20, ty - 12), (cx + 20, ty - 12), (cx + 16, ty)], shade(col, 0.95))
    for side in (-1, 1):  # smoke dischargers
        for i in range(2):
            c.arc(cx + side * (22 + i * 4), ty - 8, 1.8, 0, 2 * math.pi)
            src(c, rgb("303028"))
            c.fill()
    c.arc(cx, ty - 6, 3.4, 0, 2 * math.pi)
    src(c, rgb("1c1c18"))
    c.fill()
    if state == "fire":
        if k % 2 == 0:
            glow(c, cx, ty - 6, 20, rgb("ffa040", 0.8))
            burst(c, cx, ty - 6, 14, r, spikes=7)
        else:
            burst(c, cx, ty - 6, 8, r, spikes=6)


def _jeep(c, ox, fw, fh, col, state, k, r):
    cx = ox + fw / 2
    base = fh - 4
    if state == "move":
        smoke_puff(c, cx, base - 2, 13, rgb("b0a07a", 0.45), r, 5)
    for side in (-1, 1):
        _wheel(c, cx + side * 30, base - 10, 7, 11)
    _plate(c, [(cx - 36, base - 40), (cx + 36, base - 40), (cx + 38, base - 16), (cx - 38, base - 16)], col)
    _plate(c, [(cx - 30, base - 16), (cx + 30, base - 16), (cx + 26, base - 8), (cx - 26, base - 8)], shade(col, 0.6))
    for i in range(-4, 5):
        c.rectangle(cx + i * 4 - 1, base - 36, 2, 14)
        src(c, shade(col, 0.5))
        c.fill()
    for side in (-1, 1):
        c.arc(cx + side * 27, base - 30, 4, 0, 2 * math.pi)
        src(c, rgb("f0e8c0") if state != "wreck" else rgb("2a2418"))
        c.fill()
    # Windscreen frame and the gunner behind his mount.
    poly(c, [(cx - 32, base - 42), (cx + 32, base - 42), (cx + 28, base - 62), (cx - 28, base - 62)])
    src(c, (0.55, 0.7, 0.78, 0.55) if state != "wreck" else (0.1, 0.1, 0.1, 0.8))
    c.fill_preserve()
    src(c, OUT)
    c.set_line_width(2)
    c.stroke()
    gy = base - 64
    if state != "wreck":
        rrect(c, cx - 10, gy - 20, 20, 22, 4)
        src(c, rgb("4a4030"))
        c.fill()
        c.arc(cx, gy - 26, 6, 0, 2 * math.pi)
        src(c, rgb("b98a62"))
        c.fill()
        c.arc(cx, gy - 27, 6.6, math.pi, 2 * math.pi)
        src(c, rgb("3a3428"))
        c.fill()
    rrect(c, cx - 14, gy - 6, 28, 6, 2)  # gun shield
    src(c, rgb("3a3a30"))
    c.fill()
    c.arc(cx, gy - 9, 2.6, 0, 2 * math.pi)
    src(c, (0, 0, 0, 1))
    c.fill()
    if state == "fire":
        burst(c, cx, gy - 9, 13 if k % 2 == 0 else 8, r, spikes=7)


def _boat(c, ox, fw, fh, col, state, k, r, armoured):
    cx = ox + fw / 2
    wl = fh - 22
    if state != "wreck":  # bow wave
        for side in (-1, 1):
            poly(c, [(cx, wl + 6), (cx + side * fw * 0.48, wl + 16), (cx + side * fw * 0.3, wl + 4)])
            src(c, (1, 1, 1, 0.75))
            c.fill()
    hw = fw * (0.42 if armoured else 0.36)
    _plate(c, [(cx - hw, wl - 22), (cx + hw, wl - 22), (cx + hw * 0.5, wl + 4), (cx, wl + 10), (cx - hw * 0.5, wl + 4)], col)
    c.move_to(cx, wl - 22)
    c.line_to(cx, wl + 9)
    src(c, shade(col, 0.6))
    c.set_line_width(1.2)
    c.stroke()
    cab_w = hw * 1.1
    _plate(c, [(cx - cab_w / 2, wl - 22), (cx + cab_w / 2, wl - 22), (cx + cab_w / 2 - 3, wl - 46), (cx - cab_w / 2 + 3, wl - 46)],
           shade(col, 1.15))
    for i in range(3):
        x = cx - cab_w / 2 + 6 + i * (cab_w - 12) / 3
        rrect(c, x, wl - 42, (cab_w - 12) / 3 - 3, 7, 1)
        src(c, rgb("1c2a34") if state != "wreck" else rgb("0a0a0a"))
        c.fill()
    limb(c, (cx, wl - 46), (cx, wl - 66), 1.6, rgb("404850"))  # mast
    limb(c, (cx - 8, wl - 60), (cx + 8, wl - 60), 1.4, rgb("404850"))
    if armoured:
        ty = wl - 26
        _plate(c, [(cx - 14, ty + 2), (cx - 16, ty - 8), (cx + 16, ty - 8), (cx + 14, ty + 2)], shade(col, 0.9))
        muzzle = (cx, ty - 3)
        c.arc(*muzzle, 3.6, 0, 2 * math.pi)
    else:
        muzzle = (cx, wl - 27)
        c.arc(*muzzle, 2.4, 0, 2 * math.pi)
    src(c, (0, 0, 0, 1))
    c.fill()
    if state == "fire":
        burst(c, *muzzle, (18 if armoured else 12) * (1 if k % 2 == 0 else 0.6), r, spikes=8)


def _wreck_overlay(c, ox, fw, fh, r, top):
    cx = ox + fw / 2
    c.save()
    c.rectangle(ox, 0, fw, fh)
    c.clip()
    # Soot over the hull, then fire and a smoke column.
    c.set_source(radial(cx, fh * 0.6, fw * 0.6, [(0, (0.05, 0.04, 0.03, 0.65)), (1, (0.05, 0.04, 0.03, 0.35))]))
    c.set_operator(cairo.OPERATOR_ATOP)  # blacken only the drawn vehicle
    c.paint()
    c.set_operator(cairo.OPERATOR_OVER)
    smoke_puff(c, cx - 4, top + 6, fw * 0.22, rgb("2a2624", 0.75), r, 7)
    smoke_puff(c, cx + 6, top - 8, fw * 0.16, rgb("3a3634", 0.6), r, 5)
    for dx in (-0.22, 0.05, 0.25):
        flame(c, cx + dx * fw, fh * 0.55, fw * 0.22, fh * 0.35, r)
    glow(c, cx, fh * 0.55, fw * 0.35, rgb("ff6010", 0.45))
    for _ in range(10):
        c.arc(cx + r.uniform(-fw * 0.4, fw * 0.4), r.uniform(top, fh * 0.7), r.uniform(0.6, 1.4), 0, 2 * math.pi)
        src(c, rgb("ffc060", 0.9))
        c.fill()
    c.restore()


def _camouflage(c, ox, fw, fh, r):
    """Blotches of a darker and a sandier tone over the painted hull, nowhere else."""
    c.save()
    c.set_operator(cairo.OPERATOR_ATOP)
    for _ in range(14):
        x, y = ox + r.uniform(0, fw), r.uniform(fh * 0.1, fh * 0.9)
        c.save()
        c.translate(x, y)
        c.rotate(r.uniform(0, math.pi))
        c.scale(r.uniform(5, 12), r.uniform(3, 6))
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.restore()
        src(c, (0.16, 0.18, 0.1, 0.35) if r.random() < 0.5 else (0.72, 0.64, 0.42, 0.25))
        c.fill()
    c.restore()


def _ground_vehicle_sheet(entry, kind):
    n, fires, col = LAYOUT[kind]
    fw, fh = entry["grids"][0][2], entry["grids"][0][3]
    cv = Canvas(entry["w"], entry["h"])
    c = cv.c
    r = rng(entry["path"])
    for i in range(n):
        ox = i * fw
        state = "move" if i == 0 else ("wreck" if i == n - 1 else "fire")
        k = i - 1
        c.save()
        c.rectangle(ox, 0, fw, fh)
        c.clip()
        land = kind not in ("boat", "boatZJ")
        if land:  # contact shadow on the ground
            c.save()
            c.translate(ox + fw / 2, fh - 5)
            c.scale(fw * 0.48, 5)
            c.arc(0, 0, 1, 0, 2 * math.pi)
            c.restore()
            c.set_source(radial(ox + fw / 2, fh - 5, fw * 0.48, [(0, (0, 0, 0, 0.45)), (1, (0, 0, 0, 0))]))
            c.fill()
        c.push_group()
        if kind == "tank":
            _tank(c, ox, fw, fh, col, state, k, r)
        elif kind == "zhuangjiache":
            _apc(c, ox, fw, fh, col, state, k, r)
        elif kind == "qingjiache":
            _jeep(c, ox, fw, fh, col, state, k, r)
        else:
            _boat(c, ox, fw, fh, col, state, k, r, kind == "boatZJ")
        if land:
            _camouflage(c, ox, fw, fh, rng(kind))  # same pattern on every frame of a sheet
        c.pop_group_to_source()
        c.paint()
        if state == "wreck":
            _wreck_overlay(c, ox, fw, fh, r, fh * 0.2)
        c.restore()
    return cv.image()


def _helicopter(entry, big):
    fw, fh = entry["grids"][0][2], entry["grids"][0][3]
    cv = Canvas(entry["w"], entry["h"])
    c = cv.c
    col = rgb("4e5640") if big else rgb("6a6e58")
    for i in range(2):
        ox = i * fw
        cx = ox + fw / 2
        s = fh / 91.0
        hub = 14 * s
        # Rotor disc: a blurred ellipse with the blades at two positions.
        c.save()
        c.translate(cx, hub)
        c.scale(fw * 0.49, 5 * s)
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.restore()
        c.set_source(radial(cx, hub, fw * 0.49, [(0, (0.2, 0.2, 0.2, 0.35)), (1, (0.2, 0.2, 0.2, 0.08))]))
        c.fill()
        blade = fw * (0.48 if i == 0 else 0.2)
        limb(c, (cx - blade, hub + (1 if i == 0 else -2) * s), (cx + blade, hub - (1 if i == 0 else -2) * s), 2.6 * s,
             rgb("1e1e1e"), (0, 0, 0, 0.5))
        if i == 1:
            limb(c, (cx - 4 * s, hub - 4 * s), (cx + 4 * s, hub + 4 * s), 2.6 * s, rgb("1e1e1e"))
        limb(c, (cx, hub), (cx, hub + 10 * s), 4 * s, rgb("2a2a2a"))
        if big:  # stub wings with rocket pods
            limb(c, (cx - 44 * s, 50 * s), (cx + 44 * s, 50 * s), 5 * s, shade(col, 0.8), OUT)
            for side in (-1, 1):
                for x in (30, 42):
                    rrect(c, cx + side * x * s - 5 * s, 50 * s, 10 * s, 14 * s, 4 * s)
                    src(c, rgb("2e3228"))
                    c.fill()
                    c.arc(cx + side * x * s, 60 * s, 3 * s, 0, 2 * math.pi)
                    src(c, (0, 0, 0, 1))
                    c.fill()
        body_w = (26 if big else 30) * s
        rrect(c, cx - body_w / 2, 22 * s, body_w, (56 if big else 30) * s * (1 if big else 1.6), 12 * s)
        c.set_source(linear(cx - body_w / 2, 0, cx + body_w / 2, 0,
                            [(0, shade(col, 0.7)), (0.5, shade(col, 1.2)), (1, shade(col, 0.7))]))
        c.fill_preserve()
        src(c, OUT)
        c.set_line_width(1.5)
        c.stroke()
        # Canopy glass (tandem on the gunship, a bubble on the scout).
        rrect(c, cx - body_w * 0.36, 27 * s, body_w * 0.72, (14 if big else 22) * s, 5 * s)
        c.set_source(linear(0, 27 * s, 0, 45 * s, [(0, (0.75, 0.9, 1, 0.95)), (1, (0.2, 0.35, 0.45, 0.95))]))
        c.fill()
        if big:
            rrect(c, cx - body_w * 0.3, 44 * s, body_w * 0.6, 10 * s, 4 * s)
            c.set_source(linear(0, 44 * s, 0, 54 * s, [(0, (0.7, 0.85, 0.95, 0.95)), (1, (0.2, 0.3, 0.4, 0.95))]))
            c.fill()
            c.arc(cx, 82 * s, 4 * s, 0, 2 * math.pi)  # chin gun
            src(c, rgb("202020"))
            c.fill()
        # Skids or wheels.
        sy = fh - 3 * s
        for side in (-1, 1):
            limb(c, (cx + side * 8 * s, (76 if big else 70) * s), (cx + side * 20 * s, sy), 1.8 * s, rgb("2a2a2a"))
        if not big:  # the scout stands on skids, the gunship on its wheel struts
            limb(c, (cx - 26 * s, sy), (cx + 26 * s, sy), 2 * s, rgb("2a2a2a"))
    return cv.image()


def _jet(entry, variant):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    cx, cy = w / 2, h * 0.55
    col = rgb("8a939c") if variant == 1 else rgb("6c7468")
    span = w * 0.48
    # Wings, slightly drooped, with missiles.
    _plate(c, [(cx - span, cy + 6), (cx - 10, cy - 4), (cx + 10, cy - 4), (cx + span, cy + 6), (cx + span, cy + 10),
               (cx - span, cy + 10)], col)
    for side in (-1, 1):
        for x in (0.55, 0.8):
            c.arc(cx + side * span * x, cy + 15, 3, 0, 2 * math.pi)
            src(c, rgb("e8e8e0"))
            c.fill()
            limb(c, (cx + side * span * x, cy + 10), (cx + side * span * x, cy + 13), 1.2, rgb("404040"))
    # Tail fins.
    for side in ((-1, 1) if variant == 2 else (0,)):
        x = cx + side * 14
        _plate(c, [(x - 3, cy - 8), (x + 3, cy - 8), (x + side * 6 + 1, cy - h * 0.45), (x + side * 6 - 3, cy - h * 0.45)],
               shade(col, 0.9))
    # Fuselage end-on, intakes at the sides, cockpit on top.
    c.arc(cx, cy, 13, 0, 2 * math.pi)
    c.set_source(radial(cx - 3, cy - 4, 14, [(0, shade(col, 1.3)), (1, shade(col, 0.6))]))
    c.fill_preserve()
    src(c, OUT)
    c.set_line_width(1.5)
    c.stroke()
    for side in (-1, 1):
        c.arc(cx + side * 15, cy + 4, 6, 0, 2 * math.pi)
        src(c, rgb("2a2a2a"))
        c.fill()
        c.arc(cx + side * 15, cy + 4, 3.5, 0, 2 * math.pi)
        src(c, (0, 0, 0, 1))
        c.fill()
    c.save()
    c.translate(cx, cy - 11)
    c.scale(7, 5)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    c.set_source(linear(0, cy - 16, 0, cy - 6, [(0, (0.8, 0.92, 1, 1)), (1, (0.2, 0.3, 0.45, 1))]))
    c.fill()
    c.arc(cx, cy + 1, 3, 0, 2 * math.pi)  # nose
    src(c, rgb("30343a"))
    c.fill()
    if variant == 2:
        for side in (-1, 1):
            c.move_to(cx + side * span * 0.95, cy + 8)
            c.line_to(cx + side * span * 0.7, cy + 8)
            src(c, rgb("b03020"))
            c.set_line_width(2)
            c.stroke()
    return cv.image()


def missile(entry):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    cx = w / 2
    r = rng(entry["path"])
    glow(c, cx, 10, w * 0.5, rgb("ff9a30", 0.85))
    flame(c, cx, 18, w * 0.5, -16, r)
    for side in (-1, 1):  # fins
        poly(c, [(cx + side * 3, 20), (cx + side * w * 0.45, 16), (cx + side * w * 0.45, 26), (cx + side * 3, 30)])
        src(c, rgb("505860"))
        c.fill()
    rrect(c, cx - 4.5, 16, 9, h - 26, 3)
    c.set_source(linear(cx - 4.5, 0, cx + 4.5, 0, [(0, rgb("8a9096")), (0.5, rgb("e0e4e8")), (1, rgb("7a8086"))]))
    c.fill()
    poly(c, [(cx - 4.5, h - 11), (cx + 4.5, h - 11), (cx, h - 1)])
    src(c, rgb("c03020"))
    c.fill()
    rrect(c, cx - 4.5, h - 30, 9, 3, 0)
    src(c, rgb("d0a020"))
    c.fill()
    return cv.image()


def draw(entry, kind):
    if kind in LAYOUT:
        return _ground_vehicle_sheet(entry, kind)
    if kind in ("wuzhi", "xiaoniao"):
        return _helicopter(entry, kind == "wuzhi")
    return _jet(entry, 1 if kind == "air_plane1" else 2)
