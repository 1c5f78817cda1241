#!/usr/bin/env python3
"""Measures the sound mix of a busy battle as the player hears it.

Plays map 9 with the autoplay bot and a stock of every item and strike, in the
window (under xvfb-run when there is no display), through SDL's disk audio
driver, twice: once with the effects at 0 % (the music alone) and once with the
music at 0 % (the effects alone), both at their default 100 % otherwise, and
once with both at 100 % for the peaks of the whole mix. Prints, for each run,
sox's RMS and peak level and the count of samples at full scale.

    tools/measure_mix.py [--kordo build/kordo] [--seconds 40]
"""
import argparse
import array
import os
import re
import shutil
import subprocess
import sys
import tempfile

SCRIPT = """seed 3
date 2027-03-01 10:00:00
setting-set tYear int 2027
setting-set tMonth int 3
setting-set tDay int 1
setting-set isMusicPlay int 1
setting-set musicVolume int {music}
setting-set effectsVolume int {effects}
setting-set HBShu int 5
setting-set KXShu int 5
setting-set ShouLeiShu int 20
setting-set BloodShu int 20
setting-set playerSize int 4
setting-set shop4 int 1
launch
frames 10
start-level 9
step 1
autoplay on
step {seconds}
"""


def sox_stats(raw):
    out = subprocess.run(["sox", "-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c", "2", raw, "-n",
                          "stats"], capture_output=True, text=True, check=True).stderr
    found = {}
    for name in ("RMS lev dB", "Pk lev dB"):
        m = re.search(r"^" + re.escape(name) + r"\s+(\S+)", out, re.M)
        found[name] = m.group(1) if m else "?"
    return found


def full_scale_samples(raw):
    samples = array.array("h")
    with open(raw, "rb") as f:
        samples.frombytes(f.read())
    return sum(1 for s in samples if s >= 32767 or s <= -32768), len(samples)


def run(kordo, res, music, effects, seconds, work):
    data = os.path.join(work, f"data-{music}-{effects}")
    os.makedirs(data, exist_ok=True)
    script = os.path.join(work, f"mix-{music}-{effects}.kqa")
    with open(script, "w") as f:
        f.write(SCRIPT.format(music=music, effects=effects, seconds=seconds))
    raw = os.path.join(work, f"mix-{music}-{effects}.raw")
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
    cmd = [kordo, "--res", res, "--data-dir", data, "--window", "800x480", "--script", script]
    if not os.environ.get("DISPLAY"):
        cmd = ["xvfb-run", "-a"] + cmd
    subprocess.run(cmd, env=env, check=True, stdout=subprocess.DEVNULL)
    # The battle only: the menu's first second and the loading go.
    with open(raw, "rb") as f:
        f.seek(44100 * 4 * 2)
        battle = f.read()
    trimmed = raw + ".battle"
    with open(trimmed, "wb") as f:
        f.write(battle)
    return sox_stats(trimmed), full_scale_samples(trimmed)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kordo", default="build/kordo")
    parser.add_argument("--res", default="build/res")
    parser.add_argument("--seconds", type=int, default=40)
    args = parser.parse_args()
    for tool in ("sox",):
        if not shutil.which(tool):
            sys.exit(f"measure_mix: {tool} is needed")
    work = tempfile.mkdtemp(prefix="kordo-mix-")
    rows = [("music alone", 100, 0), ("effects alone", 0, 100), ("whole mix", 100, 100)]
    results = {}
    for name, music, effects in rows:
        stats, (clipped, total) = run(args.kordo, args.res, music, effects, args.seconds, work)
        results[name] = stats
        print(f"{name:14s} RMS {stats['RMS lev dB']:>7s} dBFS  peak {stats['Pk lev dB']:>7s} dBFS  "
              f"full-scale samples {clipped} of {total}")
    try:
        gap = float(results["effects alone"]["RMS lev dB"]) - float(results["music alone"]["RMS lev dB"])
        print(f"effects above music: {gap:.1f} dB")
    except ValueError:
        pass
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
