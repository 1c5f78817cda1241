#!/usr/bin/python3
"""tools/web/make_site.py on a small resource tree drawn here: the font it cuts, the
pictures it recompresses, the packs, the page's files, and its errors."""

import hashlib
import io
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL_DIR = os.path.join(ROOT, "tools", "web")
SCRIPT = os.path.join(TOOL_DIR, "make_site.py")
sys.path.insert(0, TOOL_DIR)

import site_packs  # noqa: E402

STRINGS = (
    "# comment lines are not drawn: 龍\n"
    "menu.start\t开始游戏\tStart\n"
    "shop.buy\t购买：%d金币（限时）\tBuy: %d coins\n"
    "teach.1\t第一行\\n第二行…\tLine one\\nline two\n"
)
# Characters of the table above that the font must draw, besides printable ASCII.
CHINESE = set("开始游戏购买：金币（限时）第一行二…")


def picture(kind, seed, size=(48, 32)):
    """A noisy picture, stored without compression so that recompression has work to do."""
    rng = random.Random(seed)
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for _ in range(12):
        x, y = rng.randrange(size[0]), rng.randrange(size[1])
        colour = tuple(rng.randrange(256) for _ in range(3)) + (rng.choice((0, 128, 255)),)
        draw.ellipse((x - 6, y - 6, x + 6, y + 6), fill=colour)
    out = io.BytesIO()
    if kind == "jpg":
        image.convert("RGB").save(out, "JPEG", quality=90)
    elif kind == "palette":
        image.convert("RGB").quantize(16).save(out, "PNG", compress_level=0, transparency=0)
    elif kind == "grey":
        image.convert("L").save(out, "PNG", compress_level=0)
    else:
        image.save(out, "PNG", compress_level=0)
    return out.getvalue()


def badge():
    """A round badge on a clear ground, like the game's icon."""
    image = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    ImageDraw.Draw(image).ellipse((2, 2, 61, 61), fill=(170, 60, 50, 255), outline=(30, 30, 30, 255), width=2)
    out = io.BytesIO()
    image.save(out, "PNG")
    return out.getvalue()


def write(root, path, data):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def make_tree(root):
    files = {
        "strings.tsv": STRINGS.encode(),
        "picture-sizes.txt": b"# path width height\nicon.png 64 64\n",
        "icon.png": badge(),
        "audio/bgMusic/menu.mp3": b"ID3 not really music",
        "audio/effect/button.mp3": b"ID3 a click",
        "en/UI/start.png": picture("png", 2),
        "en/level/card1.jpg": picture("jpg", 3),
        "gun/gun1.png": picture("palette", 4),
        "npc/shadow.png": picture("grey", 5),
        "BG.jpg": picture("jpg", 6, (80, 48)),
        "tx/shoot.plist": b"<plist/>\n",
        ".assetgen-files": b"bookkeeping of the generator\n",
    }
    for i, path in enumerate(sorted(site_packs.CORE_FILES - site_packs.GENERATED - set(files))):
        if path.endswith(".png"):
            files[path] = picture("png", 100 + i)
        elif path.endswith(".jpg"):
            files[path] = picture("jpg", 100 + i)
        else:
            files[path] = f"bytes of {path}".encode()
    for path, data in files.items():
        write(root, path, data)
    return files


def run_script(res, out, env, *extra):
    return subprocess.run([sys.executable, SCRIPT, "--res", res, "--out", out, "--jobs", "2", *extra],
                          capture_output=True, text=True, env=env, check=False)


def read_tree(root):
    result = {}
    for folder, _, names in os.walk(root):
        for name in names:
            full = os.path.join(folder, name)
            with open(full, "rb") as f:
                result[os.path.relpath(full, root).replace(os.sep, "/")] = f.read()
    return result


def pixels(data, mode):
    with Image.open(io.BytesIO(data)) as image:
        return image.size, image.convert(mode).tobytes()


class MakeSiteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="kordo-site-test-")
        cls.res = os.path.join(cls.work, "res")
        cls.source = make_tree(cls.res)
        cls.env = dict(os.environ, XDG_CACHE_HOME=os.path.join(cls.work, "cache"))
        cls.out = os.path.join(cls.work, "site")
        cls.first = run_script(cls.res, cls.out, cls.env)
        if cls.first.returncode != 0:
            raise AssertionError(f"make_site failed: {cls.first.stdout}{cls.first.stderr}")
        cls.site = read_tree(cls.out)
        cls.index = json.loads(cls.site["packs/index.json"])
        cls.packed = {}  # path in the resource tree -> (pack name, bytes)
        for name, entry in cls.index["packs"].items():
            listing = json.loads(cls.site[entry["index"]])
            blob = cls.site[entry["pack"]]
            for file in listing["files"]:
                cls.packed[file["path"]] = (name, blob[file["offset"]:file["offset"] + file["length"]])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_font_holds_exactly_the_drawn_characters(self):
        pack, data = self.packed["fonts/default.ttf"]
        self.assertEqual(pack, "core")
        font = TTFont(io.BytesIO(data))
        cmap = font.getBestCmap()
        wanted = CHINESE | {chr(c) for c in range(0x20, 0x7F)} | {"\u258d"}
        self.assertEqual({chr(c) for c in cmap}, wanted)
        for char in CHINESE | {"A", "\u258d"}:
            # A composite glyph counts -1 contours; an empty one 0.
            self.assertNotEqual(font["glyf"][cmap[ord(char)]].numberOfContours, 0, f"no outline for {char}")
        self.assertLess(len(data), 60_000)

    def test_pictures_keep_their_pixels_and_get_smaller(self):
        for suffix, mode in ((".png", "RGBA"), (".jpg", "RGB")):
            if suffix == ".jpg" and not shutil.which("jpegtran"):
                continue
            names = [p for p in self.source if p.endswith(suffix) and not p.startswith(".")]
            self.assertGreater(len(names), 3)
            for path in names:
                self.assertEqual(pixels(self.packed[path][1], mode), pixels(self.source[path], mode), path)
            before = sum(len(self.source[p]) for p in names)
            after = sum(len(self.packed[p][1]) for p in names)
            self.assertLess(after, before, suffix)
        self.assertRegex(self.site["sizes.txt"].decode(), r"PNG: \d+ files, \d+ -> \d+ bytes \(saved \d+")

    def test_packs_hold_every_file_once_at_its_offset(self):
        expected = {p for p in self.source if not p.startswith(".")} | {"fonts/default.ttf"}
        self.assertEqual(set(self.packed), expected)
        for name, entry in self.index["packs"].items():
            self.assertRegex(entry["pack"], rf"^packs/{name}\.[0-9a-f]{{8}}\.pack$")
            self.assertEqual(entry["index"], entry["pack"][:-len(".pack")] + ".json")
            listing = json.loads(self.site[entry["index"]])
            blob = self.site[entry["pack"]]
            self.assertEqual((listing["name"], listing["size"], entry["size"]), (name, len(blob), len(blob)))
            paths = [f["path"] for f in listing["files"]]
            self.assertEqual(paths, sorted(paths))
            offset = 0
            for file in listing["files"]:
                self.assertEqual(file["offset"], offset)
                offset += file["length"]
            self.assertEqual(offset, len(blob))
        for path in ("strings.tsv", "tx/shoot.plist", "audio/bgMusic/menu.mp3"):
            self.assertEqual(self.packed[path][1], self.source[path])
        self.assertEqual({p for p, (n, _) in self.packed.items() if n == "en"},
                         {p for p in self.source if p.startswith("en/")})

    def test_core_holds_what_the_menu_loads(self):
        for path, (name, _) in self.packed.items():
            self.assertEqual(name, site_packs.pack_of(path), path)
        self.assertEqual(self.packed["UI/start.png"][0], "core")
        self.assertEqual(self.packed["en/UI/start.png"][0], "en")
        self.assertEqual(self.packed["gun/gun1.png"][0], "rest")
        # Every file the menu, the panels it opens and its preloads name in the code.
        sources = ["src/frontend/Menu.cpp", "src/frontend/LoginAward.cpp", "src/frontend/HelpShow.cpp",
                   "src/frontend/TexturnLoad.cpp", "src/state/SavedProgress.cpp",
                   "src/engine/resources/TextureCache.h"]
        named = set()
        for source in sources:
            with open(os.path.join(ROOT, source), encoding="utf-8") as f:
                named.update(re.findall(r'"([A-Za-z0-9_/-]+\.(?:png|jpg|mp3|ogg|wav|txt))"', f.read()))
        self.assertGreater(len(named), 25)
        self.assertEqual(sorted(p for p in named if site_packs.pack_of(p) != "core"), [])

    def test_same_input_gives_the_same_bytes_and_old_packs_go(self):
        again = os.path.join(self.work, "again")
        write(again, "packs/core.deadbeef.pack", b"an older build")
        write(again, "packs/rest.0123abcd.json", b"{}")
        cached = sum(len(f) for _, _, f in os.walk(self.env["XDG_CACHE_HOME"]))
        # A clock-dependent field (a font's modified date, say) would show as a difference.
        second = run_script(self.res, again, dict(self.env, SOURCE_DATE_EPOCH="86400"))
        self.assertEqual(second.returncode, 0, second.stderr)
        self.assertEqual(read_tree(again), self.site)
        self.assertEqual(sum(len(f) for _, _, f in os.walk(self.env["XDG_CACHE_HOME"])), cached)

    def test_precache_lists_the_packs_and_the_stamped_page_has_a_version_that_follows_its_code(self):
        precache = json.loads(self.site["precache.json"])
        listed = set(precache["files"])
        self.assertEqual(listed, set(self.site) - {"precache.json", "sizes.txt"})
        for entry in self.index["packs"].values():
            self.assertIn(entry["pack"], listed)
            self.assertIn(entry["index"], listed)

        def stamp(name, code):
            site = os.path.join(self.work, name)
            shutil.copytree(self.out, site)
            page = os.path.join(self.work, name + "-page")
            for file, text in (("index.html", b"<p>"), ("kordo-page.js", b"1"), ("sw.js", b"'@KORDO_VERSION@'")):
                write(page, file, text)
            write(site, "kordo.js", b"// game")
            write(site, "kordo.wasm", code)
            done = subprocess.run([sys.executable, os.path.join(TOOL_DIR, "stamp_site.py"),
                                   "--out", site, "--page"] + [os.path.join(page, f) for f in
                                                               ("index.html", "kordo-page.js", "sw.js")],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(os.path.join(site, "precache.json"), encoding="utf-8") as f:
                stamped = json.load(f)
            with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
                self.assertIn(stamped["version"], f.read())
            return stamped

        first = stamp("stamped", b"\0asm one build")
        self.assertEqual(set(first["files"]),
                         listed | {"index.html", "kordo-page.js", "kordo.js", "kordo.wasm.gz"})
        newer = stamp("restamped", b"\0asm a newer build")
        self.assertEqual(newer["files"], first["files"])
        self.assertNotEqual(newer["version"], first["version"], "a new build is a new cache")

    def test_manifest_and_icons(self):
        manifest = json.loads(self.site["manifest.webmanifest"])
        for key, value in (("name", "Kordo"), ("short_name", "Kordo"), ("start_url", "."),
                           ("display", "fullscreen"), ("orientation", "landscape")):
            self.assertEqual(manifest[key], value)
        for key in ("background_color", "theme_color"):
            red, green, blue = (int(manifest[key][i:i + 2], 16) for i in (1, 3, 5))
            self.assertLess(max(red, green, blue), 64, key)
        self.assertEqual([(i["src"], i["sizes"]) for i in manifest["icons"]],
                         [("icons/icon-192.png", "192x192"), ("icons/icon-512.png", "512x512")])
        for size in (192, 512):
            with Image.open(io.BytesIO(self.site[f"icons/icon-{size}.png"])) as icon:
                self.assertEqual((icon.size, icon.mode), ((size, size), "RGB"))
                background = tuple(int(manifest["background_color"][i:i + 2], 16) for i in (1, 3, 5))
                self.assertEqual(icon.getpixel((0, 0)), background)
                self.assertNotEqual(icon.getpixel((size // 2, size // 2)), background)

    def test_a_smaller_result_with_other_pixels_is_refused(self):
        import site_images

        # An encoder that writes a smaller file whose cleared pixels lost their colour.
        lossy = os.path.join(self.work, "lossy-encoder")
        with open(lossy, "w", encoding="utf-8") as f:
            f.write(f"#!{sys.executable}\nimport sys\nfrom PIL import Image\n"
                    "out, src = sys.argv[-2], sys.argv[-1]\n"
                    "image = Image.open(src).convert('RGBA')\n"
                    "image.putdata([p if p[3] else (0, 0, 0, 0) for p in image.getdata()])\n"
                    "image.save(out, 'PNG', optimize=True)\n")
        os.chmod(lossy, 0o755)
        tool = site_images.Recompressor("png", lossy, "-v", lambda out, src: [out, src], "RGBA")
        source = self.source["UI/start.png"]
        cache = os.path.join(self.work, "lossy-cache")
        self.assertEqual(tool.optimise(source, cache), source)
        self.assertEqual(tool.optimise(source, cache), source)  # and the cache keeps that answer

    def test_errors_name_what_is_missing(self):
        bare = os.path.join(self.work, "bare")
        if not os.path.isdir(bare):
            shutil.copytree(self.res, bare)
            os.remove(os.path.join(bare, "UI/awardConfirm.png"))
        no_tools = dict(self.env, PATH=os.path.join(self.work, "empty-path"))
        out = os.path.join(self.work, "failed")
        cases = [
            ("no tree", [os.path.join(self.work, "nowhere"), out], self.env, "nowhere does not exist"),
            ("no strings", [self.res, out, "--strings", "/nonexistent/strings.tsv"], self.env,
             "/nonexistent/strings.tsv does not exist"),
            ("no font", [self.res, out, "--font", "/nonexistent/font.ttc"], self.env, "fonts-wqy-microhei"),
            ("no optipng", [self.res, out], no_tools, "optipng is not installed"),
            ("menu picture gone", [bare, out], self.env, "UI/awardConfirm.png"),
        ]
        for label, (res, site, *extra), env, message in cases:
            with self.subTest(label):
                run = run_script(res, site, env, *extra)
                self.assertEqual(run.returncode, 1)
                self.assertIn(message, run.stderr)
        self.assertFalse(os.path.exists(out), "a failed run wrote files")


if __name__ == "__main__":
    unittest.main()
