"""Splits the resource tree into the packs the page downloads.

`core` is what the main menu needs for its first frame and the screens reached
from it without playing (help, about, the login award, the loading screen after
Start); `en` is the English pictures; `rest` is everything else.
"""

import hashlib
import json

PACK_NAMES = ("core", "en", "rest")

# Read at start-up or drawn by the menu and the panels it opens.
CORE_FILES = frozenset({
    "strings.tsv",          # every text, read before the first scene
    "picture-sizes.txt",    # the texture cache's sizes table
    "icon.png",             # the window icon
    "fonts/default.ttf",    # the only font a browser has
    # the menu
    "UI/bg.jpg", "UI/tile.png", "UI/musicBG.png", "UI/Main_music_on.png", "UI/Main_music_off.png",
    "UI/about.png", "UI/help.png", "UI/start.png", "UI/over.png", "UI/Main_settings.png",
    # its help and about panels
    "UI/helpShow.jpg", "UI/aboutShow.jpg",
    # the login award that opens over it
    "UI/awardBG.png", "UI/awardShow.png", "UI/awardTile.png", "UI/awardTile1.png", "UI/awardConfirm.png",
    # the loading screen that Start shows while the next screens load
    "UI/loadBG.jpg", "UI/loadHP.png", "UI/loadZD.png",
    # a sound the menu preloads with the others, kept at the root
    "jiqiang.mp3",
})

# The menu preloads every music track and sound effect when it first opens, and a
# sound that fails to load then stays silent for the whole run.
CORE_FOLDERS = ("audio/",)

# Generated into the tree by the page build itself, so not expected in RES.
GENERATED = frozenset({"fonts/default.ttf"})


def pack_of(path):
    if path.startswith("en/"):
        return "en"
    if path in CORE_FILES or path.startswith(CORE_FOLDERS):
        return "core"
    return "rest"


def missing_core_files(paths):
    present = set(paths)
    return sorted(CORE_FILES - GENERATED - present)


def build_pack(name, files):
    """files: {path: bytes}. Returns (hash8, blob, index_text)."""
    entries = []
    offset = 0
    for path in sorted(files):
        length = len(files[path])
        entries.append({"path": path, "offset": offset, "length": length})
        offset += length
    blob = b"".join(files[path] for path in sorted(files))
    index_text = json.dumps({"name": name, "size": len(blob), "files": entries}, separators=(",", ":")) + "\n"
    digest = hashlib.sha256()
    digest.update(blob)
    digest.update(b"\0")
    digest.update(index_text.encode())
    return digest.hexdigest()[:8], blob, index_text
