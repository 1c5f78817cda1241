#!/usr/bin/env python3
"""Seeded random play of the real game through its QA console.

Each seed plays EVENTS random events (taps on the buttons found on screen, taps,
drags, held presses, the back key, level starts, the bot, wild coordinates) in a
fresh headless game with its own store. A seed that ends in a crash, a sanitizer
report, a leak or a broken invariant is shrunk to its smallest script, written
to OUT/seed-N.kqa; replay it with `kordo --headless --script FILE`.

  tools/exercise.py --kordo build-asan/kordo --seeds 1-20 --events 50000
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

PREAMBLE_LINES = 4  # seed, date, launch, frames: kept by the shrinking


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        low, _, high = part.partition("-")
        seeds.extend(range(int(low), int(high or low) + 1))
    return seeds


def run_game(kordo, script_text, timeout):
    """Runs one console script in a fresh data folder; returns (exit code, output)."""
    with tempfile.TemporaryDirectory(prefix="kordo-exercise-") as work:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
        try:
            done = subprocess.run([kordo, "--headless", "--script", "-", "--data-dir", os.path.join(work, "data")],
                                  input=script_text, capture_output=True, text=True, timeout=timeout, env=env,
                                  cwd=work, errors="replace")
            return done.returncode, done.stdout + done.stderr
        except subprocess.TimeoutExpired as hung:
            out = (hung.stdout or b"") + (hung.stderr or b"")
            return "timeout", out.decode(errors="replace") if isinstance(out, bytes) else out


def replay_fails(kordo, lines, expected_code, timeout):
    path = None
    try:
        with tempfile.NamedTemporaryFile("w", suffix=".kqa", delete=False) as f:
            f.write("\n".join(lines) + "\n")
            path = f.name
        code, _ = run_game(kordo, f"replay {path}\n", timeout)
        return code == expected_code
    finally:
        if path:
            os.unlink(path)


def shrink(kordo, lines, expected_code, timeout, budget):
    """Delta debugging over the events: drops chunks while the run still fails the same way."""
    head, events = lines[:PREAMBLE_LINES], lines[PREAMBLE_LINES:]
    chunk = max(1, len(events) // 2)
    runs = 0
    while chunk >= 1 and runs < budget:
        i, removed_any = 0, False
        while i < len(events) and runs < budget:
            candidate = events[:i] + events[i + chunk:]
            runs += 1
            if replay_fails(kordo, head + candidate, expected_code, timeout):
                events, removed_any = candidate, True
            else:
                i += chunk
        if not removed_any:
            chunk //= 2
    return head + events, runs


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--kordo", required=True, help="the game binary (a sanitizer build finds the most)")
    ap.add_argument("--seeds", default="1-10", help="e.g. 1-10 or 3,7,20-25")
    ap.add_argument("--events", type=int, default=5000, help="events per seed")
    ap.add_argument("--out", default="exercise-failures", help="where shrunk scripts go")
    ap.add_argument("--timeout", type=float, default=1800, help="seconds one run may take")
    ap.add_argument("--shrink-runs", type=int, default=400, help="most replays spent shrinking one failure")
    a = ap.parse_args()
    a.kordo = os.path.abspath(a.kordo)

    failures = 0
    t0 = time.time()
    for seed in parse_seeds(a.seeds):
        with tempfile.TemporaryDirectory(prefix="kordo-exercise-log-") as logs:
            log = os.path.join(logs, "events.kqa")
            start = time.time()
            code, out = run_game(a.kordo, f"exercise {seed} {a.events} {log}\n", a.timeout)
            if code == 0:
                print(f"seed {seed}: {a.events} events, {time.time() - start:.1f} s", flush=True)
                continue
            failures += 1
            with open(log, encoding="utf-8") as f:
                lines = f.read().splitlines()
        print(f"seed {seed}: FAILED (exit {code}) after {len(lines) - PREAMBLE_LINES} events", flush=True)
        print("\n".join(out.splitlines()[-40:]))
        if not replay_fails(a.kordo, lines, code, a.timeout):
            print(f"seed {seed}: the recorded script does not fail again the same way; kept unshrunk")
            small = lines
        else:
            small, runs = shrink(a.kordo, lines, code, a.timeout, a.shrink_runs)
            print(f"seed {seed}: shrunk to {len(small) - PREAMBLE_LINES} events in {runs} replays")
        os.makedirs(a.out, exist_ok=True)
        path = os.path.join(a.out, f"seed-{seed}.kqa")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(small) + "\n")
        print(f"seed {seed}: smallest script in {path}:")
        print("    " + "; ".join(small))
    total = len(parse_seeds(a.seeds)) * a.events
    print(f"exercise: {total} events over {len(parse_seeds(a.seeds))} seeds in {time.time() - t0:.1f} s, "
          f"{failures} failing", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
