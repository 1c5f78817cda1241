#!/usr/bin/python3
"""Turns the game's resource tree into the static files of the web page.

make_site.py --res RES_DIR --out SITE_DIR [--strings FILE] [--font FILE] [--jobs N]

Writes into SITE_DIR:
  packs/NAME.HASH.pack, packs/NAME.HASH.json   the resource tree in three packs (core, en, rest)
  packs/index.json                             which file is each pack now
  icons/icon-192.png, icons/icon-512.png      the home-screen icons
  manifest.webmanifest                        the installable page's manifest
  precache.json                               the packs the service worker keeps (stamp_site.py adds the page)
  sizes.txt                                   the download sizes (also printed)
The same input always gives the same bytes. Run it with Debian's Python, which has
the PIL and fontTools packages.
"""

import argparse
import gzip
import io
import json
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

DEFAULT_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
FONT_IN_TREE = "fonts/default.ttf"
BACKGROUND = "#1c1613"  # the menu backdrop's tone, darkened
ICON_SIZES = (192, 512)
# Written by the page build beside these files; listed for the service worker.
FIRST_FRAME_BUDGET = 4_000_000  # bytes transferred before the menu's first frame
STALE_PACK = re.compile(r"^(core|en|rest)\.[0-9a-f]{8}\.(pack|json)$")


class SiteError(Exception):
    pass


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description="Builds the web page's static files from the resource tree.")
    parser.add_argument("--res", required=True, help="the resource tree (build/res)")
    parser.add_argument("--out", required=True, help="the page's folder to write into")
    parser.add_argument("--strings", help="the strings table whose characters the font keeps (default RES/strings.tsv)")
    parser.add_argument("--font", default=DEFAULT_FONT, help="the font to cut down (face 0 of a collection)")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1), help="pictures recompressed at once")
    return parser.parse_args(argv)


def import_libraries():
    try:
        import PIL  # noqa: F401
    except ImportError:
        raise SiteError("the PIL module is missing (Debian package python3-pil); run this with /usr/bin/python3")
    try:
        import fontTools  # noqa: F401
    except ImportError:
        raise SiteError("the fontTools module is missing (Debian package python3-fonttools); "
                        "run this with /usr/bin/python3")


def read_tree(root):
    """{relative path: bytes} of every file, leaving out hidden files (the generator's bookkeeping)."""
    files = {}
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = [d for d in subfolders if not d.startswith(".")]
        for name in names:
            if name.startswith("."):
                continue
            full = os.path.join(folder, name)
            path = os.path.relpath(full, root).replace(os.sep, "/")
            with open(full, "rb") as f:
                files[path] = f.read()
    return files


def write_if_changed(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def gzip_size(data):
    return len(gzip.compress(data, compresslevel=9, mtime=0))


def make_icon(icon_bytes, size):
    from PIL import Image

    with Image.open(io.BytesIO(icon_bytes)) as source:
        art = source.convert("RGBA")
    inner = round(size * 0.8)  # a margin, so launchers that round the corners keep the whole badge
    art = art.resize((inner, inner), Image.LANCZOS)
    canvas = Image.new("RGBA", (size, size), BACKGROUND)
    canvas.alpha_composite(art, ((size - inner) // 2, (size - inner) // 2))
    out = io.BytesIO()
    canvas.convert("RGB").save(out, format="PNG", optimize=True)
    return out.getvalue()


def manifest_text():
    manifest = {
        "name": "Kordo",
        "short_name": "Kordo",
        "start_url": ".",
        "scope": ".",
        "display": "fullscreen",
        "orientation": "landscape",
        "background_color": BACKGROUND,
        "theme_color": BACKGROUND,
        "icons": [{"src": f"icons/icon-{s}.png", "sizes": f"{s}x{s}", "type": "image/png"} for s in ICON_SIZES],
    }
    return json.dumps(manifest, indent=2) + "\n"


def saving_line(label, before, after):
    count = len(before)
    old = sum(before.values())
    new = sum(after.values())
    percent = 100.0 * (old - new) / old if old else 0.0
    return f"{label}: {count} files, {old} -> {new} bytes (saved {old - new}, {percent:.1f} %)"


def build_site(args):
    from site_font import needed_characters, subset_font
    from site_images import ToolMissing, jpeg_recompressor, optimise_all, png_recompressor
    from site_packs import PACK_NAMES, build_pack, missing_core_files, pack_of

    res = args.res
    if not os.path.isdir(res):
        raise SiteError(f"the resource tree {res} does not exist (build it with: cmake --build build --target kordo_res)")
    strings_path = args.strings or os.path.join(res, "strings.tsv")
    if not os.path.isfile(strings_path):
        raise SiteError(f"the strings table {strings_path} does not exist")
    if not os.path.isfile(args.font):
        raise SiteError(f"the font {args.font} does not exist (Debian package fonts-wqy-microhei)")
    if args.jobs < 1:
        raise SiteError("--jobs must be at least 1")
    try:
        recompressors = {"png": png_recompressor()}
    except ToolMissing as missing:
        raise SiteError(str(missing))
    jpeg = jpeg_recompressor()
    if jpeg:
        recompressors["jpg"] = jpeg
    else:
        print("make_site: jpegtran is not installed (Debian package libjpeg-turbo-progs): JPEGs go in as they are")

    files = read_tree(res)
    missing = missing_core_files(files)
    if missing:
        raise SiteError(f"{res} lacks files the menu needs: {', '.join(missing)}")

    with open(strings_path, encoding="utf-8") as f:
        characters = needed_characters(f.read())
    font_bytes, lacking = subset_font(args.font, characters)
    if lacking:
        print("make_site: the font has no glyph for " + " ".join(f"U+{ord(c):04X}" for c in lacking))
    files[FONT_IN_TREE] = font_bytes

    packed = optimise_all(files, recompressors, args.jobs)

    out = args.out
    written = {}  # path under SITE_DIR -> bytes

    by_pack = {name: {} for name in PACK_NAMES}
    for path, data in packed.items():
        by_pack[pack_of(path)][path] = data
    pack_table = {}
    pack_sizes = {}
    for name in PACK_NAMES:
        digest, blob, index_text = build_pack(name, by_pack[name])
        blob_path = f"packs/{name}.{digest}.pack"
        index_path = f"packs/{name}.{digest}.json"
        written[blob_path] = blob
        written[index_path] = index_text.encode()
        pack_table[name] = {"pack": blob_path, "index": index_path, "size": len(blob)}
        pack_sizes[name] = (len(by_pack[name]), len(blob), gzip_size(blob))
    written["packs/index.json"] = (json.dumps({"packs": pack_table}, indent=2) + "\n").encode()

    for size in ICON_SIZES:
        written[f"icons/icon-{size}.png"] = make_icon(packed["icon.png"], size)
    written["manifest.webmanifest"] = manifest_text().encode()

    # What the service worker keeps of this part; stamp_site.py adds the page and the version.
    precache = {"files": sorted(written)}
    written["precache.json"] = (json.dumps(precache, indent=2) + "\n").encode()

    lines = [f"{'pack':<6} {'files':>6} {'raw':>10} {'gzip -9':>10}"]
    for name in PACK_NAMES:
        count, raw, packed_size = pack_sizes[name]
        lines.append(f"{name:<6} {count:>6} {raw:>10} {packed_size:>10}")
    total = [sum(pack_sizes[n][i] for n in PACK_NAMES) for i in range(3)]
    lines.append(f"{'total':<6} {total[0]:>6} {total[1]:>10} {total[2]:>10}")
    for label, names in (("Chinese: core", ("core",)), ("English: core + en", ("core", "en"))):
        raw = sum(pack_sizes[n][1] for n in names)
        zipped = sum(pack_sizes[n][2] for n in names)
        lines.append(f"first frame, {label}: {raw} raw, {zipped} gzip -9, "
                     f"leaving {FIRST_FRAME_BUDGET - zipped} of {FIRST_FRAME_BUDGET} for the page's code")
    for label, suffixes in (("PNG", (".png",)), ("JPEG", (".jpg", ".jpeg"))):
        names = [p for p in files if p.lower().endswith(suffixes)]
        lines.append(saving_line(label, {p: len(files[p]) for p in names}, {p: len(packed[p]) for p in names}))
    lines.append(f"font: {FONT_IN_TREE}, {len(characters)} characters, {len(font_bytes)} bytes "
                 f"(from {os.path.basename(args.font)}, face 0)")
    report = "\n".join(lines) + "\n"
    written["sizes.txt"] = report.encode()

    for path, data in sorted(written.items()):
        write_if_changed(os.path.join(out, path), data)
    # Packs of earlier builds go, so the folder holds only what index.json names.
    packs_dir = os.path.join(out, "packs")
    for name in sorted(os.listdir(packs_dir)):
        if STALE_PACK.match(name) and f"packs/{name}" not in written:
            os.remove(os.path.join(packs_dir, name))
    return report


def main(argv=None):
    args = parse_arguments(argv)
    started = time.monotonic()
    try:
        import_libraries()
        report = build_site(args)
    except SiteError as error:
        print(f"make_site: error: {error}", file=sys.stderr)
        return 1
    sys.stdout.write(report)
    print(f"make_site: wrote {args.out} in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
