#!/usr/bin/python3
"""Builds the game's resource tree from assets/: every picture, sheet, particle file and sound.

Usage: assetgen.py --out DIR            generate the tree
       assetgen.py --contact-sheet PNG  also write a review sheet of every image (tree in --out, default build/res)
       assetgen.py --verify DIR         generate afresh elsewhere and fail unless DIR matches byte for byte
"""
import argparse
import os
import shutil
import sys
import time
from multiprocessing import Pool

sys.dont_write_bytecode = True  # keep the source tree clean of caches
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, HERE)


def read_manifest(path=os.path.join(ASSETS, "manifest.txt")):
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            e = {"path": parts[0]}
            if parts[1] in ("particle", "text"):
                e["kind"] = parts[1]
            elif parts[1] == "sound":
                e.update(kind="sound", seconds=float(parts[2]), loop="loop" in parts[3:])
            else:
                e.update(kind="image", w=int(parts[1]), h=int(parts[2]))
                e["grids"] = [tuple(float(v) for v in p[5:].split(",")) for p in parts[3:] if p.startswith("grid=")]
            entries.append(e)
    return entries


def save_image(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if path.endswith(".jpg"):
        from PIL import Image

        flat = Image.new("RGB", img.size, (0, 0, 0))
        flat.paste(img, mask=img.split()[3])
        flat.save(path, "JPEG", quality=88, optimize=True)
    else:
        img.save(path, "PNG", compress_level=9)


def build_one(args):
    entry, out = args
    try:
        return _build(entry, out)
    except Exception as exc:  # report every broken path at once, not just the first
        import traceback

        return entry["path"], "".join(traceback.format_exception_only(type(exc), exc)).strip(), []


def _build(entry, out):
    from art import registry

    dest = os.path.join(out, entry["path"])
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    if entry["kind"] == "particle":
        shutil.copyfile(os.path.join(ASSETS, "particles", os.path.basename(entry["path"])), dest)
        return entry["path"], None, [entry["path"]]
    if entry["kind"] == "text":
        shutil.copyfile(os.path.join(ASSETS, entry["path"]), dest)
        return entry["path"], None, [entry["path"]]
    if entry["kind"] == "sound":
        import sound

        sound.build(entry, dest, os.path.join(ASSETS, "sounds.json"))
        return entry["path"], None, [entry["path"]]
    from art import canvas

    # A picture that carries words is drawn once more in English, under en/,
    # where the game looks first when it speaks English.
    written = []
    for lang in ("zh", "en"):
        canvas.set_language(lang)
        img = registry.draw(entry)
        if img.size != (entry["w"], entry["h"]):
            return entry["path"], f"drew {img.size}, manifest says {(entry['w'], entry['h'])}", []
        path = entry["path"] if lang == "zh" else f"{lang}/{entry['path']}"
        save_image(img, os.path.join(out, path))
        written.append(path)
        if not canvas.drew_words():
            break
    canvas.set_language("zh")
    return entry["path"], None, written


def generate(out, jobs):
    """Writes the tree; returns the paths written, English twins included."""
    entries = read_manifest()
    # Largest pictures first so the pool stays busy to the end.
    entries.sort(key=lambda e: -(e.get("w", 400) * e.get("h", 400)))
    with Pool(jobs) as pool:
        results = pool.map(build_one, [(e, out) for e in entries], chunksize=1)
    errors = [f"{p}: {err}" for p, err, _ in results if err]
    if errors:
        sys.exit("assetgen: " + "\n".join(errors))
    # A path dropped from the manifest must not linger from an earlier run; only files this
    # generator wrote before are ever removed, whatever folder --out names.
    ledger = os.path.join(out, ".assetgen-files")
    wanted = sorted(path for _, _, written in results for path in written)
    if os.path.exists(ledger):
        with open(ledger, encoding="utf-8") as f:
            for old in set(f.read().split()) - set(wanted):
                if os.path.isfile(os.path.join(out, old)):
                    os.remove(os.path.join(out, old))
    with open(ledger, "w", encoding="utf-8") as f:
        f.write("\n".join(wanted) + "\n")
    write_picture_sizes(entries, out)
    return wanted


SIZES_FILE = "picture-sizes.txt"


def write_picture_sizes(entries, out):
    """Every picture's size, so the game can draw a stand-in of the right size for one it cannot load."""
    pictures = sorted((e["path"], e["w"], e["h"]) for e in entries if e["kind"] == "image")
    with open(os.path.join(out, SIZES_FILE), "w", encoding="utf-8") as f:
        f.write("# path width height of every picture in this tree, written by the resource generator\n")
        f.writelines(f"{p} {w} {h}\n" for p, w, h in pictures)


def verify(tree, jobs):
    """Every run must write the same bytes: regenerate into a scratch folder and compare."""
    import filecmp
    import tempfile

    with tempfile.TemporaryDirectory() as fresh:
        generate(fresh, jobs)
        with open(os.path.join(fresh, ".assetgen-files"), encoding="utf-8") as f:
            paths = f.read().split()
        differ = [p for p in paths
                  if not os.path.exists(os.path.join(tree, p))
                  or not filecmp.cmp(os.path.join(fresh, p), os.path.join(tree, p), shallow=False)]
    for p in differ:
        print(f"assetgen: {p} differs from a fresh run", file=sys.stderr)
    return 1 if differ else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "res"))
    ap.add_argument("--contact-sheet")
    ap.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    ap.add_argument("--verify")
    a = ap.parse_args()
    if a.verify:
        sys.exit(verify(a.verify, a.jobs))
    t0 = time.time()
    generate(a.out, a.jobs)  # a few seconds, and the sheet then always shows the current sources
    print(f"assetgen: {a.out} in {time.time() - t0:.1f} s")
    if a.contact_sheet:
        import contact

        contact.sheet(read_manifest(), a.out, a.contact_sheet)
        print(f"assetgen: contact sheet {a.contact_sheet}")


if __name__ == "__main__":
    main()
