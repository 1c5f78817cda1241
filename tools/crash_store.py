#!/usr/bin/env python3
"""Kills the game at random moments while it writes its settings store.

Each kill starts the game headless on its own data folder, lets it write and
sends SIGKILL at a random moment. Two kinds of run take turns:

  churn  the console's `store-churn`: grouped writes, each named before it is
         written and confirmed after the store took it. After the kill the file
         must hold exactly the state after one group: the last confirmed one or
         the one in flight, never part of a group and never less than confirmed.
  play   the console's `exercise`: random play, the game's own bookings. After
         the kill the file must pass the checks below.

After every kill the store must pass SQLite's integrity check, and the game
must open it again without setting it aside.

  tools/crash_store.py --kordo build-asan/kordo --kills 1000
"""
import argparse
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

STORE = "settings.sqlite"


def game_env():
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    # A killed run cannot report leaks; the reopening run does.
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
    return env


def start(kordo, data, script):
    game = subprocess.Popen([kordo, "--headless", "--script", "-", "--data-dir", data], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=game_env(),
                            cwd=os.path.dirname(data))
    game.stdin.write(script)
    game.stdin.close()
    return game


def kill(game):
    game.send_signal(signal.SIGKILL)
    rest = game.stdout.read()
    game.wait()
    return rest


def churn_run(kordo, data, rng):
    """Kills a churn run after a random number of confirmations; returns what it wrote."""
    game = start(kordo, data, f"store-churn {rng.randrange(1 << 32)} 100000\n")
    groups, confirmed = {}, 0
    wanted = rng.randrange(0, 300)
    while confirmed < wanted:
        line = game.stdout.readline()
        if not line:
            break
        words = line.split()
        if words[:1] == ["group"]:
            groups[int(words[1])] = words[2:]
        elif words[:1] == ["confirmed"]:
            confirmed = int(words[1])
    time.sleep(rng.random() * 0.004)  # land anywhere inside the next writes
    rest = kill(game)
    # Lines the game wrote before it died still name groups and confirmations.
    for line in rest.splitlines():
        words = line.split()
        if words[:1] == ["group"] and len(words) > 1:
            groups[int(words[1])] = words[2:]
        elif words[:1] == ["confirmed"] and len(words) == 2:
            confirmed = int(words[1])
    return groups, confirmed


def read_store(path):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        check = db.execute("PRAGMA integrity_check").fetchall()
        # A game killed while it first sets the store up may leave it without its table yet.
        made = db.execute("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'").fetchone()
        rows = dict(db.execute("SELECT key, value FROM settings").fetchall()) if made else None
    finally:
        db.close()
    return check, rows


def check_churn(rows, groups, confirmed):
    last = int(rows.get("churn_last", 0))
    if last < confirmed:
        return f"lost confirmed writes: the store holds group {last}, group {confirmed} was confirmed"
    if last not in (confirmed, confirmed + 1) or (last and last not in groups):
        return f"the store holds group {last}, which was never written (confirmed {confirmed})"
    want = {}
    for number in range(1, last + 1):
        for key in groups.get(number, []):
            want[key] = number
    for k in range(8):
        key = f"churn_{k}"
        have = rows.get(key)
        have = None if have is None else int(have)
        if have != want.get(key):
            return f"{key} = {have}, but after group {last} it must be {want.get(key)}: a group was split"
    return None


def reopen(kordo, data):
    """The game opens the killed store again; None when it kept it, else what went wrong."""
    done = subprocess.run([kordo, "--headless", "--script", "-", "--data-dir", data],
                          input="launch\nframes 2\n", capture_output=True, text=True, env=game_env(),
                          cwd=os.path.dirname(data), timeout=300, errors="replace")
    if done.returncode != 0:
        return f"the game ended with {done.returncode} on the killed store:\n{done.stdout}{done.stderr}"
    aside = [name for name in os.listdir(data) if ".damaged" in name]
    if aside:
        return f"the game set the killed store aside as damaged: {aside}\n{done.stderr}"
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--kordo", required=True, help="the game binary")
    ap.add_argument("--kills", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1, help="seeds the kill moments")
    a = ap.parse_args()
    a.kordo = os.path.abspath(a.kordo)

    rng = random.Random(a.seed)
    t0 = time.time()
    counts = {"churn": 0, "play": 0}
    confirmed_total = 0
    failures = 0
    for n in range(a.kills):
        kind = "churn" if n % 2 == 0 else "play"
        with tempfile.TemporaryDirectory(prefix="kordo-crash-") as work:
            data = os.path.join(work, "data")
            os.makedirs(data)
            if kind == "churn":
                groups, confirmed = churn_run(a.kordo, data, rng)
                confirmed_total += confirmed
            else:
                game = start(a.kordo, data, f"exercise {rng.randrange(1 << 32)} 10000000\n")
                time.sleep(0.3 + rng.random() * 2.0)
                kill(game)
            counts[kind] += 1
            path = os.path.join(data, STORE)
            wrong = None
            if not os.path.exists(path):
                # Killed before the store was made: nothing was confirmed, so nothing is lost.
                wrong = "no store was written" if kind == "churn" and confirmed else None
            else:
                try:
                    check, rows = read_store(path)
                except sqlite3.DatabaseError as e:
                    check, rows, wrong = None, {}, f"the store cannot be read: {e}"
                if rows is None:
                    # Nothing can be lost before the table exists, unless a write was confirmed.
                    rows = {}
                    if kind == "churn" and confirmed:
                        wrong = f"the store has no settings table, yet {confirmed} groups were confirmed"
                if not wrong and check != [("ok",)]:
                    wrong = f"integrity check: {check}"
                if not wrong and kind == "churn":
                    wrong = check_churn(rows, groups, confirmed)
                if not wrong:
                    wrong = reopen(a.kordo, data)
            if wrong:
                failures += 1
                print(f"kill {n + 1} ({kind}): {wrong}", flush=True)
    print(f"crash test: {a.kills} kills ({counts['churn']} during grouped writes with {confirmed_total} "
          f"confirmed groups, {counts['play']} during random play) in {time.time() - t0:.1f} s, "
          f"{failures} failing", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
