"""Foot soldiers seen from the gun: they walk towards the camera, shoulder their rifles, fire and fall."""
import math

from .canvas import Canvas, burst, glow, limb, poly, radial, rgb, rng, rrect, shade, src

KITS = {
    "bubing": dict(uniform=rgb("5d6b3a"), vest=rgb("3f4a28"), helmet=rgb("4d5a2e"), skin=rgb("c89770"),
                   boots=rgb("2a2418"), gear=rgb("7a6a45"), head="helmet"),
    "qingjiaB": dict(uniform=rgb("a8905e"), vest=rgb("8a7246"), helmet=rgb("2e2a24"), skin=rgb("b98a62"),
                     boots=rgb("3a2e1e"), gear=rgb("6e5a3a"), head="beret"),
    "dunbing": dict(uniform=rgb("3e4650"), vest=rgb("262c34"), helmet=rgb("2c323a"), skin=rgb("c2916c"),
                    boots=rgb("1c1c1c"), gear=rgb("55606a"), head="visor"),
}
OUTLINE = (0.07, 0.07, 0.05, 1)


def _pose(phase, firing=False):
    """Joint positions (x, height above the feet) of a soldier 88 units tall, facing the camera."""
    s = math.sin(phase)
    lift_l, lift_r = max(0.0, s), max(0.0, -s)
    bob = 1.2 * abs(s)
    j = {
        "head": (0, 76 + bob), "neck": (0, 66 + bob),
        "sh_l": (-10, 63 + bob), "sh_r": (10, 63 + bob),
        "hip_l": (-6, 40 + bob), "hip_r": (6, 40 + bob),
        "knee_l": (-7 - 1.5 * lift_l, 21 + 5 * lift_l), "knee_r": (7 + 1.5 * lift_r, 21 + 5 * lift_r),
        "foot_l": (-8, 1 + 7 * lift_l), "foot_r": (8, 1 + 7 * lift_r),
    }
    if firing:
        # Rifle shouldered and pointing at the viewer: hands meet in front of the chest.
        j.update(elb_l=(-13, 50), hand_l=(-4, 55), elb_r=(15, 52), hand_r=(6, 58))
        j["rifle"] = ((9, 62), (-2, 54))
    else:
        sw = 2.5 * s
        j.update(elb_l=(-13, 48 + sw), hand_l=(-7, 44 + sw), elb_r=(13, 50 - sw), hand_r=(7, 56 - sw))
        j["rifle"] = ((-13, 38 + sw), (13, 66 - sw))
    return j


def _draw_figure(c, j, kit, to_px, scale, shield=False, rifle=True):
    def P(name):
        return to_px(*j[name])

    w = scale
    # Legs behind the body, the raised (farther) leg first.
    legs = sorted(("l", "r"), key=lambda k: -j["foot_" + k][1])
    for k in legs:
        limb(c, P("hip_" + k), P("knee_" + k), 7.5 * w, shade(kit["uniform"], 0.9), OUTLINE)
        limb(c, P("knee_" + k), P("foot_" + k), 7 * w, kit["uniform"], OUTLINE)
        fx, fy = P("foot_" + k)
        rrect(c, fx - 4.5 * w, fy - 4 * w, 9 * w, 5 * w, 2 * w)
        src(c, kit["boots"])
        c.fill()
    # Torso: a tapered block with a vest and belt.
    poly(c, [P("sh_l"), P("sh_r"), P("hip_r"), P("hip_l")])
    src(c, OUTLINE)
    c.set_line_width(2.2)
    c.stroke_preserve()
    src(c, kit["uniform"])
    c.fill()
    sl, sr, hl, hr = P("sh_l"), P("sh_r"), P("hip_l"), P("hip_r")
    inset = lambda a, b, t: (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    poly(c, [inset(sl, sr, 0.15), inset(sr, sl, 0.15), inset(hr, hl, 0.1), inset(hl, hr, 0.1)])
    src(c, kit["vest"])
    c.fill()
    for t in (0.3, 0.55):  # magazine pouches
        a, b = inset(hl, sl, t), inset(hr, sr, t)
        for u in (0.25, 0.55):
            px, py = inset(a, b, u)
            rrect(c, px, py - 3 * w, 4 * w, 5 * w, 1)
            src(c, kit["gear"])
            c.fill()
    a, b = inset(hl, sl, 0.06), inset(hr, sr, 0.06)
    limb(c, a, b, 2.5 * w, shade(kit["vest"], 0.6), OUTLINE)
    # Head and its gear.
    hx, hy = P("head")
    nx, ny = P("neck")
    limb(c, (nx, ny), (hx, hy + 4 * w), 5 * w, kit["skin"], OUTLINE)
    c.arc(hx, hy, 6.4 * w, 0, 2 * math.pi)
    src(c, OUTLINE)
    c.fill()
    c.arc(hx, hy, 5.6 * w, 0, 2 * math.pi)
    src(c, kit["skin"])
    c.fill()
    src(c, (0.1, 0.08, 0.06, 1))
    for ex in (-2.2, 2.2):
        c.arc(hx + ex * w, hy + 0.2 * w, 0.9 * w, 0, 2 * math.pi)
        c.fill()
    if kit["head"] == "helmet":
        c.arc(hx, hy - 0.5 * w, 7.4 * w, math.pi, 2 * math.pi)
        c.close_path()
        src(c, kit["helmet"])
        c.fill_preserve()
        src(c, OUTLINE)
        c.set_line_width(1.5)
        c.stroke()
        rrect(c, hx - 8 * w, hy - 1.6 * w, 16 * w, 2.2 * w, 1)
        src(c, shade(kit["helmet"], 0.7))
        c.fill()
    elif kit["head"] == "beret":
        c.save()
        c.translate(hx - 1 * w, hy - 4.5 * w)
        c.scale(1, 0.45)
        c.arc(0, 0, 7.2 * w, 0, 2 * math.pi)
        c.restore()
        src(c, kit["helmet"])
        c.fill()
        rrect(c, hx - 6 * w, hy + 2.2 * w, 12 * w, 4 * w, 2)  # scarf over the mouth
        src(c, rgb("7a3a2a"))
        c.fill()
    else:
        c.arc(hx, hy - 0.5 * w, 7.6 * w, math.pi * 0.9, math.pi * 2.1)
        src(c, kit["helmet"])
        c.fill()
        rrect(c, hx - 5.5 * w, hy - 2.5 * w, 11 * w, 5 * w, 2)
        src(c, (0.3, 0.5, 0.6, 0.8))
        c.fill()
    # Arms and rifle.
    if rifle:
        r0, r1 = to_px(*j["rifle"][0]), to_px(*j["rifle"][1])
        limb(c, r0, r1, 3.6 * w, rgb("23231f"), OUTLINE)
        mx, my = (r0[0] * 0.55 + r1[0] * 0.45), (r0[1] * 0.55 + r1[1] * 0.45)
        limb(c, (mx, my), (mx + 1.5 * w, my + 5 * w), 3 * w, rgb("1a1a18"), OUTLINE)
    for k in ("l", "r"):
        limb(c, P("sh_" + k), P("elb_" + k), 5.5 * w, shade(kit["uniform"], 1.08), OUTLINE)
        limb(c, P("elb_" + k), P("hand_" + k), 5 * w, kit["uniform"], OUTLINE)
        x, y = P("hand_" + k)
        c.arc(x, y, 2.4 * w, 0, 2 * math.pi)
        src(c, kit["skin"])
        c.fill()
    if shield:
        _shield(c, to_px, w)


def _shield(c, to_px, w):
    x0, y0 = to_px(-15, 66)
    x1, y1 = to_px(15, 18)
    rrect(c, x0, y0, x1 - x0, y1 - y0, 4 * w)
    c.set_source(radial((x0 + x1) / 2, (y0 + y1) / 2, (y1 - y0) * 0.7,
                        [(0, rgb("5a6670")), (1, rgb("2b333a"))]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(2)
    c.stroke()
    rrect(c, x0 + 6 * w, y0 + 5 * w, (x1 - x0) - 12 * w, 6 * w, 2)  # view port
    src(c, (0.55, 0.75, 0.85, 0.9))
    c.fill()
    src(c, (1, 1, 1, 0.18))
    c.move_to(x0 + 3 * w, y1 - 4 * w)
    c.line_to(x0 + 3 * w, y0 + 14 * w)
    c.set_line_width(2)
    c.stroke()
    for yy in (0.55, 0.8):
        c.move_to(x0 + 4 * w, y0 + (y1 - y0) * yy)
        c.line_to(x1 - 4 * w, y0 + (y1 - y0) * yy)
        src(c, (0, 0, 0, 0.3))
        c.set_line_width(1)
        c.stroke()


def _ground_shadow(c, cx, cy, rx, ry):
    c.save()
    c.translate(cx, cy)
    c.scale(rx, ry)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    c.set_source(radial(cx, cy, rx, [(0, (0, 0, 0, 0.35)), (1, (0, 0, 0, 0))]))
    c.fill()


def run_sheet(entry, kind):
    """Walk frames then fire frames, one strip: 4 + 2 cells for rifles, 5 + 3 for the shield soldier."""
    fw, fh = entry["grids"][0][2], entry["grids"][0][3]
    cv = Canvas(entry["w"], entry["h"])
    c = cv.c
    kit = KITS[kind]
    walks, fires = (5, 3) if kind == "dunbing" else (4, 2)
    r = rng(entry["path"])
    scale = (fh - 6) / 88.0
    for i in range(walks + fires):
        ox = i * fw
        c.save()
        c.rectangle(ox, 0, fw, fh)
        c.clip()
        feet_y = fh - 3
        to_px = lambda x, y, ox=ox: (ox + fw / 2 + x * scale, feet_y - y * scale)
        _ground_shadow(c, ox + fw / 2, feet_y, fw * 0.35, 3)
        firing = i >= walks
        j = _pose(i * 2 * math.pi / walks if not firing else 0.0, firing)
        if kind == "dunbing":
            if firing:
                j.update(elb_r=(14, 62), hand_r=(8, 70))
                j["rifle"] = ((4, 66), (12, 74))
        _draw_figure(c, j, kit, to_px, scale, shield=kind == "dunbing")
        if firing and (i - walks) % 2 == 1 or (kind == "dunbing" and firing and i - walks == 1):
            mx, my = to_px(*(j["rifle"][1] if kind == "dunbing" else (-3, 54)))
            glow(c, mx, my, 14 * scale, rgb("ffb030", 0.8))
            burst(c, mx, my, 11 * scale, r, spikes=8)
        c.restore()
    return cv.image()


def die_sheet(entry, kind):
    """Hit, buckle, topple backwards, lie still: five frames falling away from the viewer."""
    fw, fh = entry["grids"][0][2], entry["grids"][0][3]
    cv = Canvas(entry["w"], entry["h"])
    c = cv.c
    kit = KITS[kind]
    r = rng(entry["path"])
    scale = (fh - 8) / 88.0 * 0.86
    roll = [8, 22, 38, 52, 60]
    squash = [1.0, 0.85, 0.6, 0.42, 0.32]
    for i in range(5):
        ox = i * fw
        c.save()
        c.rectangle(ox, 0, fw, fh)
        c.clip()
        feet_y = fh - 6
        px = ox + fw * (0.42 - 0.045 * i)
        th = math.radians(roll[i])
        sq = squash[i]

        def to_px(x, y, th=th, sq=sq, px=px):
            xr = x * math.cos(th) + y * math.sin(th)
            yr = -x * math.sin(th) + y * math.cos(th)
            return px + xr * scale, feet_y - yr * sq * scale

        if i >= 2:  # spreading blood under the body
            c.save()
            bx, by = to_px(0, 50)
            c.translate(bx, feet_y - 2)
            c.scale(1, 0.3)
            c.arc(0, 0, 9 + 5 * i, 0, 2 * math.pi)
            c.restore()
            src(c, rgb("6a0a08", 0.85))
            c.fill()
        _ground_shadow(c, ox + fw / 2, feet_y, fw * 0.4, 3)
        j = _pose(0.0)
        arm_up = [1.0, 0.8, 0.5, 0.2, 0.0][i]
        j.update(elb_l=(-16, 64 + 10 * arm_up), hand_l=(-20, 60 + 22 * arm_up),
                 elb_r=(16, 64 + 10 * arm_up), hand_r=(21, 58 + 22 * arm_up))
        j["knee_l"] = (-9, 21 - 6 * (i > 0))
        j["knee_r"] = (9, 21 - 4 * (i > 0))
        _draw_figure(c, j, kit, to_px, scale, shield=False, rifle=False)
        if kind == "dunbing" and i < 4:  # the shield drops beside him
            sx, sy = ox + fw * (0.78 + 0.03 * i), feet_y - 30 * scale * (1 - i / 4)
            c.save()
            c.translate(sx, sy)
            c.rotate(math.radians(20 * i))
            rrect(c, -10 * scale, -22 * scale * (1 - 0.2 * i), 20 * scale, 44 * scale * (1 - 0.2 * i), 3)
            src(c, rgb("3a444c"))
            c.fill()
            c.restore()
        if i <= 1:  # spurt from the hit
            hx, hy = to_px(2, 58)
            for _ in range(10):
                ang = r.uniform(-2.6, -0.5)
                d = r.uniform(4, 14) * (1 + i)
                c.arc(hx + math.cos(ang) * d, hy + math.sin(ang) * d, r.uniform(1, 2.4), 0, 2 * math.pi)
                src(c, rgb("b01010", 0.9))
                c.fill()
        if i < 3:  # dropped rifle
            rx, ry = ox + fw * 0.2 + 4 * i, feet_y - 26 * scale * (1 - i / 3)
            limb(c, (rx, ry), (rx + 22 * scale, ry + 6 * scale + 4 * i), 3.2 * scale, rgb("23231f"), OUTLINE)
        c.restore()
    return cv.image()


def mercenary(entry):
    """The hired gunner seen from behind, crouched at his gun position."""
    cv = Canvas(entry["w"], entry["h"])
    c = cv.c
    kit = dict(KITS["bubing"], uniform=rgb("4a5a6a"), vest=rgb("2e3a44"), helmet=rgb("3a4852"))
    scale = (entry["h"] - 6) / 88.0
    to_px = lambda x, y: (entry["w"] / 2 + x * scale, entry["h"] - 3 - y * scale)
    _ground_shadow(c, entry["w"] / 2, entry["h"] - 3, entry["w"] * 0.4, 4)
    j = _pose(0.0, firing=True)
    _draw_figure(c, j, kit, to_px, scale)
    hx, hy = to_px(0, 76)
    c.arc(hx, hy, 6.6 * scale, 0, 2 * math.pi)  # back of the helmet covers the face
    src(c, kit["helmet"])
    c.fill()
    return cv.image()
