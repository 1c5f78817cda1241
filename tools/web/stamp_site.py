#!/usr/bin/env python3
"""Puts the page's own files beside the packs and stamps the offline cache.

Copies the page files (index.html, kordo-page.js, sw.js ...) into the site,
then writes precache.json: every file the page needs (the packs' list from
make_site.py, the page files and the game's code) and a version made of all
their bytes, which also goes into sw.js so a new build replaces the cache.
"""
import argparse
import gzip
import hashlib
import json
import pathlib
import shutil
import sys

NOT_CACHED = {"sw.js", "precache.json", "sizes.txt", "kordo.wasm"}


def compress_code(out):
    """kordo.wasm.gz beside kordo.wasm: the page fetches the smaller one from any server."""
    code = (out / "kordo.wasm").read_bytes()
    packed = gzip.compress(code, compresslevel=9, mtime=0)
    target = out / "kordo.wasm.gz"
    if not target.exists() or target.read_bytes() != packed:
        target.write_bytes(packed)
    return len(code), len(packed)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--page", nargs="+", required=True, type=pathlib.Path)
    args = parser.parse_args()
    out = args.out
    for page in args.page:
        if not page.is_file():
            sys.exit(f"stamp_site: {page} is missing")
        shutil.copyfile(page, out / page.name)

    if not (out / "kordo.wasm").is_file():
        sys.exit(f"stamp_site: {out / 'kordo.wasm'} is missing: build kordo_web first")
    raw, packed = compress_code(out)
    print(f"stamp_site: kordo.wasm {raw} bytes, {packed} compressed")

    listed_file = out / "precache.json"
    listed = json.loads(listed_file.read_text())["files"] if listed_file.exists() else []
    files = sorted((set(listed) | {p.name for p in args.page} | {"kordo.js", "kordo.wasm.gz"}) - NOT_CACHED)
    digest = hashlib.sha256()
    for name in files:
        path = out / name
        if not path.is_file():
            sys.exit(f"stamp_site: {path} is listed for the offline cache but missing")
        digest.update(name.encode() + b"\0" + hashlib.sha256(path.read_bytes()).digest())
    version = digest.hexdigest()[:16]
    listed_file.write_text(json.dumps({"version": version, "files": files}, indent=1) + "\n")
    worker = out / "sw.js"
    worker.write_text(worker.read_text().replace("@KORDO_VERSION@", version))
    print(f"stamp_site: {len(files)} files cached offline, version {version}")


if __name__ == "__main__":
    main()
