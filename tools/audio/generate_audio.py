#!/usr/bin/python3
"""Synthesises every game sound and the music loop into content/audio/*.ogg.

    /usr/bin/python3 tools/audio/generate_audio.py

Needs Debian's python3-numpy and vorbis-tools (oggenc); the OGGs are committed, so neither the game's
build nor CI needs them. Every sound is made here from sine, square and noise sources (noise from fixed
seeds) and encoded with a fixed stream serial, so a re-run gives the same files byte for byte on the same
libvorbis. content/audio/sounds.json (names, levels, rate limits) is written by hand; this script checks
that it names exactly the files made here.
"""

import json
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 22050
OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "audio"))
# Vorbis quality (-1..10): effects are short, so a higher quality costs little; the music is the bulk.
EFFECT_QUALITY = "3"
MUSIC_QUALITY = "0"
SERIAL = "20261223"


# ---- Sources and shapes ----


def times(seconds):
    return np.arange(int(RATE * seconds)) / RATE


def sine(freq, seconds, phase=0.0):
    t = times(seconds)
    if np.isscalar(freq):
        return np.sin(2 * np.pi * freq * t + phase)
    # A gliding pitch: integrate the frequency so the wave stays continuous.
    return np.sin(2 * np.pi * np.cumsum(freq) / RATE + phase)


def glide(start, end, seconds):
    return np.geomspace(start, end, int(RATE * seconds))


def soft_square(freq, seconds, harmonics=7):
    """A band-limited square: odd harmonics, so it buzzes without aliasing."""
    out = np.zeros(int(RATE * seconds))
    for k in range(1, harmonics * 2, 2):
        f = freq * k if np.isscalar(freq) else freq * k
        out += sine(f, seconds) / k
    return out * (4 / np.pi) * 0.6


def noise(seconds, seed):
    return np.random.default_rng(seed).uniform(-1, 1, int(RATE * seconds))


def decay(seconds, rate):
    return np.exp(-times(seconds) * rate)


def attack_release(seconds, attack, release):
    t = times(seconds)
    env = np.minimum(1, t / max(attack, 1e-4))
    tail = np.clip((seconds - t) / max(release, 1e-4), 0, 1)
    return env * tail


def lowpass(signal, cutoff):
    """One-pole low-pass, enough to take the edge off noise and squares."""
    alpha = 1 - np.exp(-2 * np.pi * cutoff / RATE)
    out = np.empty_like(signal)
    acc = 0.0
    for i, x in enumerate(signal):
        acc += alpha * (x - acc)
        out[i] = acc
    return out


def highpass(signal, cutoff):
    return signal - lowpass(signal, cutoff)


def pad(signal, seconds):
    return np.concatenate([signal, np.zeros(int(RATE * seconds))])


def mix(*parts):
    length = max(len(p) for p in parts)
    out = np.zeros(length)
    for p in parts:
        out[: len(p)] += p
    return out


def at(signal, start_seconds, length_seconds):
    out = np.zeros(int(RATE * length_seconds))
    start = int(RATE * start_seconds)
    end = min(len(out), start + len(signal))
    out[start:end] += signal[: end - start]
    return out


def bell(freq, seconds, rate=9.0):
    """A struck bell: a fundamental with two inharmonic partials that die faster."""
    return (
        sine(freq, seconds) * decay(seconds, rate)
        + 0.5 * sine(freq * 2.76, seconds) * decay(seconds, rate * 1.8)
        + 0.25 * sine(freq * 5.4, seconds) * decay(seconds, rate * 3)
    ) * attack_release(seconds, 0.002, 0.02)


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) + (int(name[-1]) - 4) * 12
    return 440.0 * 2 ** (semis / 12)


# ---- Effects ----


def button():
    s = 0.07
    return sine(glide(1400, 700, s), s) * decay(s, 60) * attack_release(s, 0.001, 0.01) * 0.8


def drag():
    s = 0.16
    grab = sine(glide(220, 140, s), s) * decay(s, 30)
    rustle = lowpass(noise(s, 11), 2500) * decay(s, 25) * 0.6
    return (grab + rustle) * attack_release(s, 0.004, 0.03) * 0.7


def wrap():
    s = 0.08
    tok = sine(950, s) * decay(s, 70) + 0.4 * sine(1900, s) * decay(s, 110)
    tick = highpass(noise(0.006, 21), 2000) * 0.5
    return mix(tok * attack_release(s, 0.0005, 0.01), tick) * 0.8


def unwrap():
    s = 0.09
    tik = sine(glide(520, 880, s), s) * decay(s, 55) + 0.3 * sine(glide(1040, 1760, s), s) * decay(s, 90)
    return tik * attack_release(s, 0.001, 0.015) * 0.75


def tension():
    s = 0.45
    vibrato = 115 * (1 + 0.03 * np.sin(2 * np.pi * 7 * times(s)))
    body = lowpass(soft_square(vibrato, s, harmonics=5), 900)
    grain = lowpass(noise(s, 31), 1200) * 0.25
    swell = np.sin(np.pi * times(s) / s) ** 1.5
    return (body + grain) * swell * 0.55


def goal():
    s = 0.5
    return mix(bell(note("E6"), s, 7), at(bell(note("B6"), 0.4, 8) * 0.7, 0.07, s)) * 0.5


def clear():
    s = 1.6
    line = [("C5", 0.0), ("E5", 0.11), ("G5", 0.22), ("C6", 0.33)]
    parts = []
    for name, start in line:
        tone = soft_square(note(name), 0.3, harmonics=4)
        parts.append(at(lowpass(tone, 3000) * attack_release(0.3, 0.005, 0.12) * 0.35, start, s))
    for name in ("C5", "E5", "G5", "C6"):
        chord = soft_square(note(name), 1.1, harmonics=4) * attack_release(1.1, 0.01, 0.7)
        parts.append(at(lowpass(chord, 2500) * 0.2, 0.46, s))
    parts.append(at(bell(note("C7"), 0.9, 5) * 0.25, 0.46, s))
    return mix(*parts)


def coin():
    s = 0.09
    return mix(bell(2093, s, 40) * 0.5, at(bell(3136, 0.06, 50) * 0.35, 0.025, s))


def fail():
    s = 0.7
    tone = lowpass(soft_square(glide(233, 110, s), s, harmonics=6), 1400)
    wobble = 1 - 0.35 * (0.5 + 0.5 * np.sin(2 * np.pi * 9 * times(s)))
    return tone * wobble * attack_release(s, 0.01, 0.2) * 0.6


def purchase():
    s = 0.6
    shake = highpass(noise(0.12, 41), 3000) * decay(0.12, 30) * 0.4
    return mix(shake, at(bell(note("G6"), 0.5, 6) * 0.45, 0.08, s), at(bell(note("D7"), 0.45, 7) * 0.4, 0.16, s))


def refused():
    s = 0.34
    bonk = lowpass(soft_square(glide(190, 150, 0.12), 0.12, harmonics=5), 800) * decay(0.12, 18)
    return mix(at(bonk * 0.6, 0, s), at(bonk * 0.6, 0.17, s))


def room_switch():
    s = 0.35
    cutoff_sweep = np.sin(np.pi * times(s) / s)
    air = lowpass(noise(s, 51), 1800) * cutoff_sweep**2
    return highpass(air, 300) * 0.9


def ad_open():
    s = 0.3
    return mix(at(bell(note("A5"), 0.2, 12) * 0.4, 0, s), at(bell(note("E6"), 0.2, 12) * 0.4, 0.09, s))


def ad_close():
    s = 0.3
    return mix(at(bell(note("E6"), 0.2, 12) * 0.4, 0, s), at(bell(note("A5"), 0.2, 12) * 0.4, 0.09, s))


EFFECTS = {
    "button": button,
    "drag": drag,
    "wrap": wrap,
    "unwrap": unwrap,
    "tension": tension,
    "goal": goal,
    "clear": clear,
    "coin": coin,
    "fail": fail,
    "purchase": purchase,
    "refused": refused,
    "room_switch": room_switch,
    "ad_open": ad_open,
    "ad_close": ad_close,
}


# ---- Music ----

BEAT = 60 / 96  # seconds a beat
BARS = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")] * 2
MELODY = [  # (beat from the start, note, beats)
    (0, "E5", 1), (1, "G5", 1), (2, "C6", 2),
    (4, "C6", 1), (5, "B5", 1), (6, "A5", 2),
    (8, "A5", 1), (9, "C6", 1), (10, "F5", 2),
    (12, "G5", 1.5), (13.5, "F5", 0.5), (14, "D5", 2),
    (16, "E5", 1), (17, "G5", 1), (18, "E6", 2),
    (20, "D6", 1), (21, "C6", 1), (22, "A5", 2),
    (24, "F5", 1), (25, "A5", 1), (26, "C6", 2),
    (28, "B5", 1), (29, "D6", 1), (30, "G5", 2),
]


def pluck(freq, seconds):
    """A soft plucked string: two detuned sines with a quick decay."""
    return (sine(freq, seconds) + 0.5 * sine(freq * 2.003, seconds) * decay(seconds, 6)) * decay(seconds, 4.5)


def music():
    beats = len(BARS) * 4
    loop = beats * BEAT
    tail = 2.0
    out = np.zeros(int(RATE * (loop + tail)))

    def put(signal, start):
        i = int(RATE * start)
        out[i : i + len(signal)] += signal

    for bar, chord in enumerate(BARS):
        start = bar * 4 * BEAT
        # Pad: the chord held for the bar, slow in and out.
        for name in chord:
            pad_tone = sine(note(name), 4 * BEAT) + 0.3 * sine(note(name) * 2, 4 * BEAT)
            put(pad_tone * attack_release(4 * BEAT, 0.4, 0.5) * 0.06, start)
        # Bass on beats 1 and 3.
        root = note(chord[0]) / 2
        for beat in (0, 2):
            put(pluck(root, 1.6) * 0.22, start + beat * BEAT)
        # Arpeggio in eighths.
        for step in range(8):
            name = chord[step % 3]
            put(pluck(note(name) * 2, 0.5) * 0.06, start + step * BEAT / 2)
    for beat, name, length in MELODY:
        put(bell(note(name), length * BEAT + 0.6, 3.5) * 0.14, beat * BEAT)
    # The tail that rings past the loop's end sounds again at its start, so the loop has no seam.
    n = int(RATE * loop)
    out[: len(out) - n] += out[n:]
    return out[:n]


# ---- Writing ----


def normalise(signal, peak):
    top = np.max(np.abs(signal))
    return signal * (peak / top) if top > 0 else signal


def write_ogg(name, signal, quality, workdir):
    wav_path = os.path.join(workdir, name + ".wav")
    pcm = np.clip(signal, -1, 1)
    with wave.open(wav_path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes((pcm * 32767).astype("<i2").tobytes())
    target = os.path.join(OUT, name + ".ogg")
    subprocess.run(["oggenc", "-Q", "-q", quality, "-s", SERIAL, "-o", target, wav_path], check=True)
    return os.path.getsize(target)


def check_manifest(names):
    path = os.path.join(OUT, "sounds.json")
    with open(path, encoding="utf-8") as f:
        bank = json.load(f)
    listed = {entry["file"] for entry in bank["sounds"].values()} | {bank["music"]["file"]}
    made = {n + ".ogg" for n in names}
    if listed != made:
        sys.exit(f"{path} lists {sorted(listed ^ made)} differently from the sounds made here")


def main():
    os.makedirs(OUT, exist_ok=True)
    total = 0
    with tempfile.TemporaryDirectory() as workdir:
        for name, make in EFFECTS.items():
            total += write_ogg(name, normalise(pad(make(), 0.02), 0.8), EFFECT_QUALITY, workdir)
        total += write_ogg("music", normalise(music(), 0.7), MUSIC_QUALITY, workdir)
    check_manifest(list(EFFECTS) + ["music"])
    print(f"wrote {len(EFFECTS) + 1} sounds to {OUT}, {total / 1000:.0f} kB")


if __name__ == "__main__":
    main()
