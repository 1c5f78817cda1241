"""Lossless recompression of the pack's pictures, kept in a cache by content.

Every result is decoded and compared with its source before it is used: a file
whose pixels would change, or that would not get smaller, stays as it was.
"""

import hashlib
import io
import os
import shutil
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

from PIL import Image


class ToolMissing(Exception):
    pass


def cache_dir():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "kordo", "png-opt")


def _tool_version(exe, flag):
    run = subprocess.run([exe, flag], capture_output=True, text=True, check=False)
    lines = (run.stdout + run.stderr).strip().splitlines()
    return lines[0].strip() if lines else "unknown"


class Recompressor:
    """One lossless re-encoder for one kind of picture."""

    def __init__(self, kind, exe, version_flag, arguments, pixel_mode):
        self.kind = kind
        self.exe = exe
        self.arguments = arguments  # run as exe + arguments(out, src)
        self.pixel_mode = pixel_mode
        self.identity = f"{kind}|{_tool_version(exe, version_flag)}|{' '.join(arguments('OUT', 'IN'))}"

    def _pixels(self, data):
        with Image.open(io.BytesIO(data)) as image:
            return image.size, image.convert(self.pixel_mode).tobytes()

    def _encode(self, data):
        with tempfile.TemporaryDirectory(prefix="kordo-img-") as work:
            src = os.path.join(work, "in")
            out = os.path.join(work, "out")
            with open(src, "wb") as f:
                f.write(data)
            run = subprocess.run([self.exe, *self.arguments(out, src)], capture_output=True, text=True, check=False)
            if run.returncode != 0 or not os.path.exists(out):
                return None
            with open(out, "rb") as f:
                return f.read()

    def optimise(self, data, cache):
        key = hashlib.sha256(self.identity.encode() + b"\0" + data).hexdigest()
        cached = os.path.join(cache, key[:2], key + "." + self.kind)
        try:
            with open(cached, "rb") as f:
                return f.read()
        except FileNotFoundError:
            pass
        result = self._encode(data)
        if result is None or len(result) >= len(data) or self._pixels(result) != self._pixels(data):
            result = data
        os.makedirs(os.path.dirname(cached), exist_ok=True)
        fd, temporary = tempfile.mkstemp(dir=os.path.dirname(cached), prefix=".part-")
        with os.fdopen(fd, "wb") as f:
            f.write(result)
        os.replace(temporary, cached)  # another run at the same time sees a whole file or none
        return result


def png_recompressor():
    exe = shutil.which("optipng")
    if not exe:
        raise ToolMissing("optipng is not installed (Debian package optipng; scripts/install-deps installs it)")
    return Recompressor("png", exe, "-v", lambda out, src: ["-quiet", "-o2", "-strip", "all", "-out", out, src],
                        "RGBA")


def jpeg_recompressor():
    """None where jpegtran is missing: JPEGs then go in as they are."""
    exe = shutil.which("jpegtran")
    if not exe:
        return None
    return Recompressor("jpg", exe, "-version",
                        lambda out, src: ["-optimize", "-copy", "none", "-outfile", out, src], "RGB")


def optimise_all(files, recompressors, jobs):
    """files: {path: bytes}. Returns {path: bytes} with every picture recompressed where it helps."""
    cache = cache_dir()
    work = []
    for path, data in files.items():
        suffix = path.rsplit(".", 1)[-1].lower()
        tool = recompressors.get({"jpeg": "jpg"}.get(suffix, suffix))
        if tool:
            work.append((path, data, tool))
    result = dict(files)
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for path, optimised in zip([w[0] for w in work],
                                   pool.map(lambda w: w[2].optimise(w[1], cache), work)):
            result[path] = optimised
    return result
