"""Which drawing makes which path."""
import re

from . import battlefields, effects, guns, screens, soldiers, ui, vehicles

_RULES = [
    (r"npc/(bubing|qingjiaB|dunbing)_run\.png", lambda e, m: soldiers.run_sheet(e, m.group(1))),
    (r"npc/(bubing|qingjiaB|dunbing)_die\.png", lambda e, m: soldiers.die_sheet(e, m.group(1))),
    (r"gun/mercenary\.png", lambda e, m: soldiers.mercenary(e)),
    (r"npc/(tank|zhuangjiache|qingjiache|boat|boatZJ|wuzhi|xiaoniao|air_plane1|air_plane2)\.png",
     lambda e, m: vehicles.draw(e, m.group(1))),
    (r"bt/missile\.png", lambda e, m: vehicles.missile(e)),
    (r"gun/(gold_)?(\d+)\.png", lambda e, m: guns.machine_gun(e, int(m.group(2)), bool(m.group(1)))),
    (r"gun/pao(1_|3_)?(\d)\.png", lambda e, m: guns.launcher(e, m.group(1) or "", int(m.group(2)))),
    (r"gun/(aim|AT_nor|AT_shoot|sq_aim|fire|zd|zd_fire)\.png", lambda e, m: guns.part(e, m.group(1))),
    (r"(tx|bt)/.*|level/(explosion|fireBg)\.png|UI/loadBullet\.png|ms\.png|UI/shine\.jpg",
     lambda e, m: effects.draw(e)),
    (r"level/start\.png", lambda e, m: ui.draw(e)),
    (r"level/card\d\.jpg|UI/(bg|xuanze_bg|loadBG|shop_bg|mercenaryBG|helpShow|aboutShow)\.jpg|UI/xuznze_kuang\.png",
     lambda e, m: screens.draw(e)),
    (r"BG\.jpg|level/.*", lambda e, m: battlefields.draw(e)),
    (r"UI/.*", lambda e, m: ui.draw(e)),
    (r"icon\.png", lambda e, m: ui._app_icon(e)),
]


def draw(entry):
    for pattern, fn in _RULES:
        m = re.fullmatch(pattern, entry["path"])
        if m:
            return fn(entry, m)
    raise KeyError(f"no drawing for {entry['path']}")
