"""Sound synthesis from the recipes in assets/sounds.json, encoded with lame and oggenc.

Every sound is made from seeded noise and simple oscillators, so each run writes the same bytes.
Loops are rendered circularly (the tail is folded onto the head) so they repeat without a click."""
import json
import os
import subprocess
import tempfile
import wave
import zlib

import numpy as np

SR = 44100


def _rng(name):
    return np.random.default_rng(zlib.crc32(name.encode()))


def _t(n):
    return np.arange(n) / SR


def env(n, attack, decay, sustain=0.0, release=None):
    """Attack, exponential decay towards sustain; an optional linear release at the end."""
    t = _t(n)
    e = np.minimum(1.0, t / max(attack, 1e-4))
    e *= sustain + (1 - sustain) * np.exp(-np.maximum(0, t - attack) / max(decay, 1e-4))
    if release:
        r = int(release * SR)
        if r > 0:
            e[-r:] *= np.linspace(1, 0, r)
    return e


def lowpass_fixed(x, cutoff):
    a = 1 - np.exp(-2 * np.pi * cutoff / SR)
    # Truncated impulse response of the one-pole filter: fast and accurate enough for audio.
    k = np.arange(int(min(len(x), 5 / a + 1)))
    h = a * (1 - a) ** k
    return np.convolve(x, h)[: len(x)]


def highpass_fixed(x, cutoff):
    return x - lowpass_fixed(x, cutoff)


def saw(freq, n, harmonics=24, phase=0.0):
    t = _t(n)
    out = np.zeros(n)
    for k in range(1, harmonics + 1):
        if freq * k > SR / 2.2:
            break
        out += np.sin(2 * np.pi * freq * k * t + phase * k) / k
    return out * 0.6


def square(freq, n, harmonics=15):
    t = _t(n)
    out = np.zeros(n)
    for k in range(1, 2 * harmonics, 2):
        if freq * k > SR / 2.2:
            break
        out += np.sin(2 * np.pi * freq * k * t) / k
    return out * 0.8


def sweep(f0, f1, n, curve=1.0):
    f = f0 + (f1 - f0) * np.linspace(0, 1, n) ** curve
    return np.sin(2 * np.pi * np.cumsum(f) / SR)


# --- effects ---------------------------------------------------------------------------------

def shot(rng, n, body=0.6, crack=1.0, decay=0.05):
    noise = rng.uniform(-1, 1, n)
    crack_part = highpass_fixed(noise, 1800) * env(n, 0.0005, decay * 0.35) * crack
    boom = lowpass_fixed(noise, 700) * env(n, 0.001, decay) * 3.0
    thump = sweep(160, 50, n, 0.5) * env(n, 0.001, decay * 1.2) * body
    return crack_part + boom + thump


def explosion(rng, n, size=1.0):
    noise = rng.uniform(-1, 1, n)
    rumble = lowpass_fixed(noise, 300 * size ** -0.5) * env(n, 0.004, 0.35 * size) * 4
    crack = lowpass_fixed(noise, 3000) * env(n, 0.001, 0.06)
    thump = sweep(90, 28, n, 0.4) * env(n, 0.002, 0.3 * size) * 1.2
    debris = highpass_fixed(noise, 2500) * env(n, 0.05, 0.4 * size) * 0.15 * (rng.uniform(0, 1, n) > 0.97)
    return rumble + crack + thump + debris


def tink(rng, n, freq):
    t = _t(n)
    partials = [(1.0, 1.0), (2.76, 0.5), (5.4, 0.3), (8.9, 0.15)]
    out = sum(a * np.sin(2 * np.pi * freq * m * t) * np.exp(-t * (30 + 18 * m)) for m, a in partials)
    return out


def click(rng, n, freq=1500.0, decay=0.012):
    t = _t(n)
    return np.sin(2 * np.pi * freq * t) * np.exp(-t / decay) + rng.uniform(-1, 1, n) * np.exp(-t / 0.002) * 0.6


def cry(rng, n, pitch, glide):
    """A shout: a glottal sawtooth through two vowel formants, falling in pitch."""
    t = _t(n)
    f = pitch * (1 + glide * np.linspace(0, 1, n) ** 1.5) * (1 + 0.02 * np.sin(2 * np.pi * 6 * t))
    phase = np.cumsum(f) / SR
    src = 2 * (phase % 1.0) - 1
    src += rng.uniform(-0.3, 0.3, n)
    v = np.zeros(n)
    for fc, bw, amp in ((700, 130, 1.0), (1150, 160, 0.6), (2600, 250, 0.25)):  # "ah"
        v += _resonator(src, fc, bw) * amp
    return v * env(n, 0.03, 0.25, 0.3, release=0.12)


def _resonator(x, fc, bw):
    r = np.exp(-np.pi * bw / SR)
    a1, a2 = -2 * r * np.cos(2 * np.pi * fc / SR), r * r
    y = np.zeros_like(x)
    y1 = y2 = 0.0
    g = 1 - r
    for i in range(len(x)):
        y0 = g * x[i] - a1 * y1 - a2 * y2
        y[i] = y0
        y2, y1 = y1, y0
    return y


def _place(buf, sound, at):
    i = int(at * SR)
    end = min(len(buf), i + len(sound))
    if end > i:
        buf[i:end] += sound[: end - i]


def render_effect(recipe, name, seconds):
    rng = _rng(name)
    n = int(seconds * SR)
    kind = recipe["kind"]
    out = np.zeros(n)
    if kind == "shot":
        out = shot(rng, n, recipe.get("body", 0.6), recipe.get("crack", 1.0), recipe.get("decay", 0.05))
    elif kind == "burst":
        gap = recipe["gap"]
        k = 0
        while k * gap < seconds - 0.02:
            s = shot(rng, int(min(0.18, seconds - k * gap) * SR), 0.7, 1.0, 0.045) * rng.uniform(0.8, 1.0)
            _place(out, s, k * gap)
            k += 1
    elif kind == "explosion":
        out = explosion(rng, n, recipe.get("size", 1.0))
    elif kind == "click":
        out = click(rng, n, recipe.get("freq", 1500), recipe.get("decay", 0.012)) * 0.7
        _place(out, click(rng, int(0.03 * SR), recipe.get("freq", 1500) * 0.6, 0.008) * 0.4, 0.035)
    elif kind == "cry":
        out = cry(rng, n, recipe["pitch"], recipe["glide"])
    elif kind == "casings":
        for k in range(recipe["count"]):
            at = 0.02 + k * (seconds - 0.15) / recipe["count"] + rng.uniform(0, 0.03)
            _place(out, tink(rng, int(0.12 * SR), rng.uniform(2600, 4200)) * rng.uniform(0.4, 0.9), at)
    elif kind == "reload":
        for at, f, d, a in ((0.05, 900, 0.02, 0.8), (0.35, 600, 0.03, 1.0), (0.42, 1400, 0.01, 0.5),
                            (0.7, 1100, 0.015, 0.8), (0.8, 700, 0.02, 1.0)):
            _place(out, click(rng, int(0.08 * SR), f, d) * a, at)
        _place(out, lowpass_fixed(rng.uniform(-1, 1, int(0.2 * SR)), 2000) * env(int(0.2 * SR), 0.05, 0.06) * 0.3, 0.12)
    elif kind == "siren":
        t = _t(n)
        f = recipe["low"] + (recipe["high"] - recipe["low"]) * (0.5 - 0.5 * np.cos(2 * np.pi * t / recipe["period"]))
        out = np.sin(2 * np.pi * np.cumsum(f) / SR) * 0.6 + np.sin(4 * np.pi * np.cumsum(f) / SR) * 0.2
        out *= env(n, 0.15, 1e3, 1.0, release=0.4)
        if recipe.get("engine"):
            drone = lowpass_fixed(rng.uniform(-1, 1, n), 200) * 2.5 * np.linspace(0.2, 1, n)
            out += drone
    elif kind == "alarm":
        t = _t(n)
        gate = ((t % recipe["period"]) < recipe["period"] * 0.55).astype(float)
        gate = lowpass_fixed(gate, 200)
        out = square(recipe["freq"], n) * gate * 0.35 * env(n, 0.01, 1e3, 1.0, release=0.1)
    elif kind == "bombing":
        out = _circular(n, lambda m: _bombing(rng, m, recipe["rate"]))
    elif kind == "nuke":
        out = explosion(rng, n, 3.5) * 1.3
        out += lowpass_fixed(rng.uniform(-1, 1, n), 90) * env(n, 0.3, 1.6) * 6
    else:
        raise KeyError(kind)
    return out


def _bombing(rng, n, rate):
    out = lowpass_fixed(rng.uniform(-1, 1, n), 160) * 1.5  # steady rumble of engines and distant hits
    t = 0.0
    while t < n / SR:
        s = explosion(rng, int(0.9 * SR), rng.uniform(0.5, 1.0)) * rng.uniform(0.4, 0.9)
        _place(out, s, t)
        t += rng.uniform(0.5, 1.5) / rate
    return out


def _circular(n, make):
    """Render with a tail and fold it onto the start, so the end flows into the beginning."""
    tail = int(1.0 * SR)
    full = make(n + tail)
    out = full[:n].copy()
    out[:tail] += full[n:]
    return out


# --- music -----------------------------------------------------------------------------------

NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def hz(note):
    name, octave = note[:-1], int(note[-1])
    return 440.0 * 2 ** ((NOTE[name] + 12 * (octave - 4) - 9) / 12)


def brass(freq, n, bright=2500.0):
    tone = saw(freq, n, 18) + 0.3 * saw(freq * 1.003, n, 18)
    tone = lowpass_fixed(tone, bright)
    return tone * env(n, 0.04, 0.6, 0.7, release=min(0.08, n / SR / 3))


def bass(freq, n):
    return (np.sin(2 * np.pi * freq * _t(n)) + 0.4 * lowpass_fixed(saw(freq, n, 8), 600)) * env(n, 0.005, 0.25, 0.5, 0.03)


def kick(rng, n):
    return sweep(110, 40, n, 0.3) * env(n, 0.001, 0.12) * 1.4


def snare(rng, n):
    noise = rng.uniform(-1, 1, n)
    return (highpass_fixed(noise, 1200) * env(n, 0.001, 0.09) + np.sin(2 * np.pi * 190 * _t(n)) * env(n, 0.001, 0.04)) * 0.8


def hat(rng, n):
    return highpass_fixed(rng.uniform(-1, 1, n), 6000) * env(n, 0.001, 0.02) * 0.35


def render_music(recipe, name, seconds):
    rng = _rng(name)
    n = int(seconds * SR)
    beat = 60.0 / recipe["bpm"]
    loop = recipe.get("loop", False)
    tail = int(1.5 * SR)
    buf = np.zeros(n + tail)

    def put(sound, at):
        _place(buf, sound, at)

    # Chords: one per bar, voiced on brass; bass on the beats; drums by pattern.
    bars = recipe["chords"]
    bar_len = beat * 4
    for b, chord in enumerate(bars):
        start = b * bar_len
        if start >= seconds:
            break
        held = bar_len if b < len(bars) - 1 or loop else seconds - start
        for note in chord.split():
            put(brass(hz(note), int(held * SR), recipe.get("bright", 1800)) * 0.16, start)
        root = hz(chord.split()[0]) / 2
        for q in range(8 if recipe["style"] == "battle" else 4):
            step = beat / 2 if recipe["style"] == "battle" else beat
            if start + q * step < seconds:
                put(bass(root, int(step * 0.9 * SR)) * 0.35, start + q * step)
    if "melody" in recipe:
        t = 0.0
        for tok in recipe["melody"].split():
            note, length = tok.split(":")
            dur = float(length) * beat
            if note != "r" and t < seconds:
                put(brass(hz(note), int(dur * SR * 0.95), 3200) * 0.22, t)
            t += dur
    pattern = recipe.get("drums", "")
    if pattern:
        steps = len(pattern)
        step = bar_len / steps
        t = 0.0
        i = 0
        while t < seconds - 1e-6:
            ch = pattern[i % steps]
            if ch in "kK":
                put(kick(rng, int(0.3 * SR)) * (1.0 if ch == "K" else 0.7), t)
            if ch in "sS":
                put(snare(rng, int(0.25 * SR)) * (0.8 if ch == "S" else 0.35), t)
            if ch in "hkKsS" and recipe["style"] == "battle":
                put(hat(rng, int(0.05 * SR)), t)
            t += step
            i += 1
    if loop:
        out = buf[:n].copy()
        out[:tail] += buf[n:n + tail]
    else:
        out = buf[:n] * env(n, 0.005, 1e3, 1.0, release=0.6)
    return out


# --- output ----------------------------------------------------------------------------------

def _normalise(x, peak=0.85, loop=False, lossy=False):
    x = x - np.mean(x)
    m = np.max(np.abs(x)) or 1.0
    x = x / m * peak
    # One-shots end in silence; loops also start from it, so the seam cannot click. A lossy
    # encoder smears a sharp edge over its frame, so those loops ease in and out for longer.
    f = min(len(x) // 4, int((0.025 if lossy else 0.003) * SR) if loop else int(0.01 * SR))
    if f:
        x[-f:] *= np.linspace(1, 0, f)
        if loop:
            x[:f] *= np.linspace(0, 1, f)
    return x


def _write_wav(x, path):
    data = (np.clip(x, -1, 1) * 32767).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data)


def build(entry, dest, recipes_path):
    with open(recipes_path, encoding="utf-8") as f:
        recipes = json.load(f)
    recipe = recipes[entry["path"]]
    name = entry["path"]
    if recipe["kind"] == "music":
        x = render_music(recipe, name, entry["seconds"])
    else:
        x = render_effect(recipe, name, entry["seconds"])
    x = _normalise(x, recipe.get("peak", 0.85), entry["loop"], lossy=not dest.endswith(".wav"))
    if dest.endswith(".wav"):
        _write_wav(x, dest)
        return
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        _write_wav(x, wav)
        if dest.endswith(".mp3"):
            cmd = ["lame", "--silent", "-m", "m", "-b", "96" if recipe["kind"] == "music" else "64", "--noreplaygain",
                   wav, dest]
        else:
            cmd = ["oggenc", "-Q", "-q", "3", "--serial", str(zlib.crc32(name.encode()) & 0x7FFFFFFF), "-o", dest, wav]
        subprocess.run(cmd, check=True)
