"""One review picture of every image in the tree, each scaled into a cell with its path under it."""
import math
import os

from PIL import Image, ImageDraw, ImageFont

CELL_W, CELL_H, CAPTION = 220, 170, 18
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def _checker(w, h):
    bg = Image.new("RGB", (w, h), (96, 104, 96))
    d = ImageDraw.Draw(bg)
    for y in range(0, h, 10):
        for x in range((y // 10) % 2 * 10, w, 20):
            d.rectangle([x, y, x + 9, y + 9], fill=(110, 118, 110))
    return bg


def sheet(entries, root, out_path, columns=8):
    images = [e for e in entries if e["kind"] == "image"]
    rows = math.ceil(len(images) / columns)
    out = Image.new("RGB", (columns * CELL_W, rows * (CELL_H + CAPTION)), (40, 44, 40))
    draw = ImageDraw.Draw(out)
    font = ImageFont.truetype(FONT, 12) if os.path.exists(FONT) else ImageFont.load_default()
    tile = _checker(CELL_W - 8, CELL_H - 8)
    for i, e in enumerate(images):
        x, y = (i % columns) * CELL_W, (i // columns) * (CELL_H + CAPTION)
        out.paste(tile, (x + 4, y + 4))
        img = Image.open(os.path.join(root, e["path"])).convert("RGBA")
        scale = min((CELL_W - 8) / img.width, (CELL_H - 8) / img.height, 3.0)
        thumb = img.resize((max(1, round(img.width * scale)), max(1, round(img.height * scale))), Image.LANCZOS)
        ox = x + 4 + (CELL_W - 8 - thumb.width) // 2
        oy = y + 4 + (CELL_H - 8 - thumb.height) // 2
        out.paste(thumb, (ox, oy), thumb)
        draw.text((x + 6, y + CELL_H), f"{e['path']}  {e['w']}x{e['h']}", fill=(230, 230, 210), font=font)
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    out.save(out_path, "PNG")
