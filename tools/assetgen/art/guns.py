"""The player's guns seen from behind the gun position, turned to each of the nine directions,
and their reticles, flashes, tracers and casings."""
import math

from .canvas import Canvas, burst, glow, limb, linear, poly, radial, rgb, rng, rrect, shade, src

OUT = (0.05, 0.05, 0.05, 1)
STEEL = dict(dark=rgb("23262a"), mid=rgb("464b52"), light=rgb("7d858e"), wood=rgb("5a3d24"), shield=rgb("4b5540"))
GOLD = dict(dark=rgb("6e4a0e"), mid=rgb("b8861e"), light=rgb("f4d36a"), wood=rgb("7a4a1c"), shield=rgb("9c7420"))


def _muzzle(d, w):
    """Where the game puts the muzzle flash and launch point: the top-left corner for directions
    1 to 4, just left of the top centre for 5, the top-right corner for 6 to 9."""
    if d < 5:
        return 10.0, 10.0
    return (w / 2 - 10, 10.0) if d == 5 else (w - 10, 10.0)


def _aim(d, w, pivot):
    """Turn and length that bring the barrel from the pivot to the muzzle point. The frame widths
    make these angles match the touch sectors of each direction."""
    mx, my = _muzzle(d, w)
    dx, dy = mx - pivot[0], pivot[1] - my
    return math.atan2(dx, dy), math.hypot(dx, dy)


# Shotgun muzzles (left, right) in image coordinates, from the game's flash table; the right
# flash of directions 1 to 4 is a screen x, the gun's centre standing at x = 400.
def _shotgun_muzzles(d, w):
    half = w / 2
    table = {
        1: ((0, 25), (291.5 - 400 + half, 20)), 2: ((30, 15), (317.625 - 400 + half, 5)),
        3: ((60, 10), (347.625 - 400 + half, 0)), 4: ((85, 10), (397.625 - 400 + half, 5)),
        5: ((half - 25, 0), (half + 20, 0)), 6: ((half + 5, 0), (half + 55, 5)), 7: ((half + 45, 0), (half + 95, 5)),
        8: ((half + 80, 5), (half + 130, 15)), 9: ((half + 115, 10), (half + 165, 25)),
    }
    return table[d]


def _metal(c, x0, x1, pal):
    return linear(x0, 0, x1, 0, [(0, pal["dark"]), (0.45, pal["light"]), (0.6, pal["mid"]), (1, pal["dark"])])


def _machine_gun_frame(c, cx, pivot_y, th, length, pal, recoil, belt):
    c.save()
    c.translate(cx, pivot_y)
    c.rotate(th)
    c.translate(0, recoil)
    c.scale(1.5, 1)  # a heavy gun close to the eye: thick in its own width
    L = length
    # Barrel with a cooling jacket and a flash hider at the tip.
    rrect(c, -4, -L, 8, L * 0.62, 2)
    c.set_source(_metal(c, -4, 4, pal))
    c.fill()
    rrect(c, -7.5, -L * 0.62, 15, L * 0.3, 3)
    c.set_source(_metal(c, -7.5, 7.5, pal))
    c.fill_preserve()
    src(c, OUT)
    c.set_line_width(1.2)
    c.stroke()
    for i in range(6):
        y = -L * 0.6 + i * L * 0.045
        c.rectangle(-6, y, 12, 2)
        src(c, (0, 0, 0, 0.45))
        c.fill()
    rrect(c, -5.5, -L - 2, 11, 10, 2)
    src(c, pal["dark"])
    c.fill()
    for y in (-L + 1, -L + 5):
        c.rectangle(-5.5, y, 11, 1.5)
        src(c, (0, 0, 0, 0.8))
        c.fill()
    # Front sight post.
    poly(c, [(-2, -L * 0.66), (2, -L * 0.66), (1.5, -L * 0.72), (-1.5, -L * 0.72)])
    src(c, pal["dark"])
    c.fill()
    # Receiver, feed cover and the ammunition box hanging left with its belt.
    rrect(c, -15, -L * 0.34, 30, L * 0.36, 5)
    c.set_source(_metal(c, -15, 15, pal))
    c.fill_preserve()
    src(c, OUT)
    c.set_line_width(1.5)
    c.stroke()
    rrect(c, -11, -L * 0.3, 22, 12, 3)
    src(c, shade(pal["mid"], 0.8))
    c.fill()
    rrect(c, -36, -L * 0.22, 20, 30, 3)
    c.set_source(linear(-36, 0, -16, 0, [(0, shade(pal["shield"], 0.7)), (1, shade(pal["shield"], 1.2))]))
    c.fill_preserve()
    src(c, OUT)
    c.stroke()
    for i in range(5):
        y = -L * 0.22 + 4 + i * 5 + belt
        rrect(c, -20, y, 8, 3, 1)
        c.set_source(linear(-20, 0, -12, 0, [(0, rgb("8a6a20")), (0.5, rgb("f0d070")), (1, rgb("8a6a20"))]))
        c.fill()
    # Spade grips and the thumb trigger.
    for side in (-1, 1):
        limb(c, (side * 10, -4), (side * 22, 10), 6, pal["wood"], OUT)
    limb(c, (-4, 0), (4, 0), 4, pal["dark"], OUT)
    c.restore()
    # Gun shield in front of the mount, not turned with the gun, at the bottom edge.
    c.save()
    c.translate(cx, pivot_y)
    c.rotate(th * 0.35)
    poly(c, [(-46, -6), (46, -6), (52, 22), (-52, 22)])
    c.set_source(linear(0, -6, 0, 22, [(0, shade(pal["shield"], 1.25)), (1, shade(pal["shield"], 0.65))]))
    c.fill_preserve()
    src(c, OUT)
    c.set_line_width(1.8)
    c.stroke()
    for x in (-40, -20, 20, 40):
        c.arc(x, 0, 1.6, 0, 2 * math.pi)
        src(c, shade(pal["shield"], 0.5))
        c.fill()
    c.restore()


def machine_gun(entry, number, gold):
    d = (number - 40) // 10
    fw, fh = entry["grids"][0][2], entry["grids"][0][3]
    cv = Canvas(entry["w"], entry["h"])
    c = cv.c
    pal = GOLD if gold else STEEL
    pivot = (fw / 2 - (10 if d == 5 else 0), fh - 58)  # at a fifth of its height the receiver stays on screen
    th, length = _aim(d, fw, pivot)
    for k, (recoil, belt) in enumerate(((0, 0), (4, 2), (1, 4), (3, 1))):
        c.save()
        c.rectangle(k * fw, 0, fw, fh)
        c.clip()
        _machine_gun_frame(c, k * fw + pivot[0], pivot[1], th, length - 2, pal, recoil, belt)
        if k % 2 == 1:  # heat at the muzzle while the belt runs
            mx, my = _muzzle(d, fw)  # pulled back along the barrel by the recoil
            glow(c, k * fw + mx - math.sin(th) * recoil, my + math.cos(th) * recoil, 8, rgb("ff9a40", 0.6))
        c.restore()
    return cv.image()


def _launcher(c, w, h, d, variant):
    pivot_y = h - 26
    cx = w / 2 - (10 if d == 5 else 0)
    th, L = _aim(d, w, (cx, pivot_y))
    pal = STEEL
    olive = rgb("4f5a36") if variant == "" else rgb("3d4a52")
    c.save()
    c.translate(cx, pivot_y)
    c.rotate(th)
    if variant == "":
        # Shoulder tube with a loaded warhead.
        rrect(c, -8, -L * 0.8, 16, L * 0.95, 4)
        c.set_source(linear(-8, 0, 8, 0, [(0, shade(olive, 0.6)), (0.45, shade(olive, 1.3)), (1, shade(olive, 0.6))]))
        c.fill_preserve()
        src(c, OUT)
        c.set_line_width(1.5)
        c.stroke()
        poly(c, [(-13, -L * 0.8), (13, -L * 0.8), (9, -L * 0.93), (0, -L), (-9, -L * 0.93)])
        c.set_source(linear(-13, 0, 13, 0, [(0, rgb("3a4030")), (0.5, rgb("8a9470")), (1, rgb("3a4030"))]))
        c.fill_preserve()
        src(c, OUT)
        c.stroke()
        rrect(c, -3, -L * 0.8 - 3, 6, 5, 1)
        src(c, rgb("a08040"))
        c.fill()
    else:
        # Heavier twin-tube launcher with a box sight.
        for x in (-15, 1):
            rrect(c, x, -L * 0.97, 14, L * 1.05, 4)
            c.set_source(linear(x, 0, x + 14, 0, [(0, shade(olive, 0.55)), (0.5, shade(olive, 1.35)), (1, shade(olive, 0.55))]))
            c.fill_preserve()
            src(c, OUT)
            c.set_line_width(1.4)
            c.stroke()
            c.arc(x + 7, -L * 0.97 + 5, 4.5, 0, 2 * math.pi)
            src(c, (0.05, 0.05, 0.05, 1))
            c.fill()
        for y in (-L * 0.7, -L * 0.35):
            rrect(c, -17, y, 34, 5, 1)
            src(c, shade(olive, 0.5))
            c.fill()
    # Optical sight and grips.
    rrect(c, 10, -L * 0.45, 10, 22, 2)
    src(c, pal["dark"])
    c.fill()
    c.arc(15, -L * 0.45 + 3, 3, 0, 2 * math.pi)
    src(c, (0.3, 0.6, 0.8, 1))
    c.fill()
    for y, x in ((-L * 0.2, -6), (-4, 6)):
        limb(c, (x, y), (x + 3, y + 16), 6, pal["dark"], OUT)
    c.restore()
    # Gloved hands and shoulders of the gunner below.
    c.save()
    c.translate(cx, h)
    c.rotate(th * 0.3)
    c.arc(0, 6, 44, math.pi, 2 * math.pi)
    c.set_source(radial(0, -10, 50, [(0, rgb("5b6a3c")), (1, rgb("2c3420"))]))
    c.fill()
    c.restore()


def _shotgun(c, w, h, d):
    pal = STEEL
    pivot = (w / 2, h - 30)
    tips = _shotgun_muzzles(d, w)
    mid = ((tips[0][0] + tips[1][0]) / 2, (tips[0][1] + tips[1][1]) / 2)
    th = math.atan2(mid[0] - pivot[0], pivot[1] - mid[1])
    perp = (math.cos(th), math.sin(th))
    spread = 24
    bases = [(pivot[0] + sgn * perp[0] * spread, pivot[1] + sgn * perp[1] * spread) for sgn in (-1, 1)]
    # Two heavy barrels, each running from the breech to the muzzle the game flashes at.
    for (bx, by), (tx, ty) in zip(bases, tips):
        ang = math.atan2(tx - bx, by - ty)
        length = math.hypot(tx - bx, by - ty)
        c.save()
        c.translate(bx, by)
        c.rotate(ang)
        rrect(c, -9, -length, 18, length, 5)
        c.set_source(linear(-9, 0, 9, 0, [(0, pal["dark"]), (0.45, pal["light"]), (1, pal["dark"])]))
        c.fill_preserve()
        src(c, OUT)
        c.set_line_width(1.4)
        c.stroke()
        c.arc(0, -length + 6, 5.5, 0, 2 * math.pi)
        src(c, (0, 0, 0, 1))
        c.fill()
        c.restore()
    for t in (0.35, 0.65):  # clamps between the barrels
        a = (bases[0][0] + (tips[0][0] - bases[0][0]) * t, bases[0][1] + (tips[0][1] - bases[0][1]) * t)
        b = (bases[1][0] + (tips[1][0] - bases[1][0]) * t, bases[1][1] + (tips[1][1] - bases[1][1]) * t)
        limb(c, a, b, 7, pal["mid"], OUT)
    c.save()
    c.translate(*pivot)
    c.rotate(th)
    rrect(c, -44, -40, 88, 44, 8)  # breech block
    c.set_source(linear(-44, 0, 44, 0, [(0, pal["dark"]), (0.5, pal["light"]), (1, pal["dark"])]))
    c.fill_preserve()
    src(c, OUT)
    c.stroke()
    c.restore()
    # A wide armoured shield across the mount: it keeps the shotgun's big footprint in every direction.
    c.save()
    c.translate(w / 2, h)
    c.rotate(th * 0.25)
    hw = w * 0.47
    poly(c, [(-hw, -4), (-hw * 0.8, -58), (-50, -70), (50, -70), (hw * 0.8, -58), (hw, -4)])
    c.set_source(linear(0, -70, 0, 0, [(0, rgb("6a7458")), (1, rgb("2e3426"))]))
    c.fill_preserve()
    src(c, OUT)
    c.set_line_width(2)
    c.stroke()
    for x in range(-int(hw) + 20, int(hw) - 10, 40):
        c.arc(x, -48, 2, 0, 2 * math.pi)
        src(c, rgb("22261c"))
        c.fill()
    c.restore()


def launcher(entry, variant, d):
    cv = Canvas(entry["w"], entry["h"])
    if variant == "3_":
        _shotgun(cv.c, entry["w"], entry["h"], d)
    else:
        _launcher(cv.c, entry["w"], entry["h"], d, variant)
    return cv.image()


def _reticle(c, w, h, col, kind):
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 3
    c.set_line_width(2.2)
    for colour, lw in (((0, 0, 0, 0.6), 4.2), (col, 2.2)):
        src(c, colour)
        c.set_line_width(lw)
        if kind == "aim":
            c.arc(cx, cy, r * 0.72, 0, 2 * math.pi)
            c.stroke()
            for a in range(4):
                ang = a * math.pi / 2
                c.move_to(cx + math.cos(ang) * r * 0.35, cy + math.sin(ang) * r * 0.35)
                c.line_to(cx + math.cos(ang) * r, cy + math.sin(ang) * r)
                c.stroke()
        elif kind == "AT":
            for sx in (-1, 1):
                for sy in (-1, 1):
                    c.move_to(cx + sx * r, cy + sy * r * 0.55)
                    c.line_to(cx + sx * r, cy + sy * r)
                    c.line_to(cx + sx * r * 0.55, cy + sy * r)
                    c.stroke()
            c.arc(cx, cy, r * 0.45, 0, 2 * math.pi)
            c.stroke()
        else:
            c.arc(cx, cy, r, 0, 2 * math.pi)
            c.stroke()
            c.arc(cx, cy, r * 0.55, 0, 2 * math.pi)
            c.stroke()
    src(c, col)
    c.arc(cx, cy, 2.2, 0, 2 * math.pi)
    c.fill()


def part(entry, name):
    w, h = entry["w"], entry["h"]
    cv = Canvas(w, h)
    c = cv.c
    r = rng(entry["path"])
    if name == "aim":
        _reticle(c, w, h, rgb("ff3a2a"), "aim")
    elif name == "AT_nor":
        _reticle(c, w, h, rgb("50ff60"), "AT")
    elif name == "AT_shoot":
        # Fills the launcher reticle from the bottom as the rocket charges.
        rrect(c, 6, 6, w - 12, h - 12, 8)
        c.set_source(linear(0, h, 0, 0, [(0, rgb("ff2a10", 0.55)), (1, rgb("ffd040", 0.45))]))
        c.fill()
        _reticle(c, w, h, rgb("ffe060"), "AT")
    elif name == "sq_aim":
        _reticle(c, w, h, rgb("ffb020"), "sq")
        for _ in range(12):
            ang, d = r.uniform(0, 2 * math.pi), r.uniform(0.2, 0.5) * w
            c.arc(w / 2 + math.cos(ang) * d, h / 2 + math.sin(ang) * d, 1.4, 0, 2 * math.pi)
            src(c, rgb("ffb020", 0.8))
            c.fill()
    elif name == "fire":
        glow(c, w / 2, h / 2, w / 2, rgb("ff9a20", 0.7))
        burst(c, w / 2, h / 2, w * 0.46, r, spikes=9)
    elif name == "zd":
        rrect(c, 1, 4, w - 2, h - 5, 1.5)
        c.set_source(linear(1, 0, w - 1, 0, [(0, rgb("8a6418")), (0.4, rgb("ffe38a")), (1, rgb("7a5410"))]))
        c.fill()
        rrect(c, 0.5, 1, w - 1, 4, 1)
        src(c, rgb("6a4a10"))
        c.fill()
    elif name == "zd_fire":
        c.set_source(linear(0, 0, 0, h, [(0, rgb("fffbe0", 1)), (0.3, rgb("ffd040", 0.95)), (1, rgb("ff7010", 0))]))
        rrect(c, 1, 0, w - 2, h, (w - 2) / 2)
        c.fill()
    return cv.image()
