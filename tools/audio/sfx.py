"""The game's sound effects, synthesised from scratch: every clip is a few oscillators, filtered noise
and envelopes, so the sources are this file and nothing else.

Each effect is a function returning mono float samples at RATE; make_audio.py normalises, writes and
measures them. Keep them short: a game of many small events wants clicks and blips, not phrases.
"""

import numpy as np

RATE = 44100


def _t(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def _env(t, attack, decay):
    """A fast rise then an exponential fall: the shape of a struck or plucked thing."""
    rise = np.clip(t / max(attack, 1e-4), 0.0, 1.0)
    return rise * np.exp(-np.maximum(t - attack, 0.0) / decay)


def _sweep(t, f0, f1, shape=1.0):
    """A sine gliding from f0 to f1 over the clip (phase integrated, so no steps)."""
    u = (t / t[-1]) ** shape
    freq = f0 + (f1 - f0) * u
    return np.sin(2 * np.pi * np.cumsum(freq) / RATE)


def _lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a number or a curve per sample (a closing or opening filter)."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    a = 1.0 - np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def _highpass(x, cutoff):
    return x - _lowpass(x, cutoff)


def _noise(n, seed):
    return np.random.default_rng(seed).uniform(-1.0, 1.0, n)


def _bell(t, freq, decay, partials=((1.0, 1.0), (2.76, 0.4), (5.4, 0.2))):
    """A small bell or glass: inharmonic partials, the higher ones dying first."""
    out = np.zeros_like(t)
    for ratio, gain in partials:
        out += gain * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t * ratio / decay)
    return out


def _note(seconds, start, length):
    """Window of one note inside a longer clip (sample offsets)."""
    return int(start * RATE), int((start + length) * RATE)


def tap():
    # A soft wooden pop: a quick downward glide with a breath of noise on the attack.
    t = _t(0.07)
    body = _sweep(t, 1100, 520, 0.5) * _env(t, 0.002, 0.016)
    click = _lowpass(_noise(len(t), 1), 5000) * _env(t, 0.0005, 0.004)
    return body + 0.35 * click


def eat(pitch):
    # A soft bite: a muffled crunch of noise and a little low gulp under it. The game picks one of
    # several pitches per bite so that a frenzy of eating does not drone on one note.
    t = _t(0.13 / pitch)
    crunch = _lowpass(_noise(len(t), 7), 1800 * pitch) * _env(t, 0.003, 0.025)
    gulp = _sweep(t, 260 * pitch, 120 * pitch, 0.7) * _env(t, 0.01, 0.045)
    return 0.8 * crunch + gulp


def coin():
    # A clink: two small coins touching, the second a hair later and a little higher.
    t = _t(0.32)
    a = _bell(t, 2093.0, 0.09)
    b = np.zeros_like(t)
    s, _ = _note(0.32, 0.045, 0.0)
    b[s:] = 0.6 * _bell(t[: len(t) - s], 2637.0, 0.07)
    return (a + b) * _env(t, 0.001, 0.5)


def hunter_bite():
    # A hunter's bite: harder and lower than the player's, a snap with a thump under it.
    t = _t(0.28)
    snap = _highpass(_noise(len(t), 11), 900) * _env(t, 0.001, 0.02)
    crunch = _lowpass(_noise(len(t), 12), 1200) * _env(t, 0.004, 0.06)
    thump = _sweep(t, 150, 55, 0.5) * _env(t, 0.003, 0.08)
    return 0.5 * snap + 0.7 * crunch + thump


def hunter_swallow():
    # Swallowing a whole hunter: a deep falling gulp, then bubbles rising away.
    t = _t(0.7)
    gulp = _sweep(t, 320, 70, 0.6) * _env(t, 0.02, 0.18)
    bubbles = np.zeros_like(t)
    rng = np.random.default_rng(21)
    for _ in range(9):
        start = rng.uniform(0.15, 0.55)
        freq = rng.uniform(600, 1400)
        s, e = _note(0.7, start, 0.06)
        e = min(e, len(t))
        bt = t[: e - s]
        bubbles[s:e] += _sweep(bt, freq, freq * 1.6, 1.0) * _env(bt, 0.002, 0.015) * 0.35
    return gulp + bubbles


def boss():
    # The boss arrives: a low swelling horn of two fifths over a rumble, closing like something big
    # passing under the boat.
    t = _t(2.2)
    swell = np.sin(np.pi * np.clip(t / 2.2, 0, 1)) ** 1.5
    tone = np.zeros_like(t)
    for freq, gain in ((55.0, 1.0), (82.4, 0.7), (110.0, 0.5), (164.8, 0.25)):
        phase = 2 * np.pi * freq * t
        # A bright saw tamed by the filter below, for a brassy edge.
        tone += gain * (2 * ((phase / (2 * np.pi)) % 1.0) - 1.0)
    tone = _lowpass(tone, 300 + 900 * swell)
    rumble = _lowpass(_noise(len(t), 31), 90) * 6.0
    return (tone * 0.5 + rumble) * swell


def level_won():
    # A bright rising arpeggio of bells, the last note held.
    length = 1.3
    t = _t(length)
    out = np.zeros_like(t)
    for i, freq in enumerate((523.25, 659.25, 783.99, 1046.5)):
        s, _ = _note(length, i * 0.11, 0.0)
        nt = t[: len(t) - s]
        out[s:] += _bell(nt, freq, 0.35 if i == 3 else 0.18, ((1.0, 1.0), (2.0, 0.25), (3.0, 0.1)))
    return out * _env(t, 0.002, 1.2)


def level_lost():
    # A slow falling minor phrase on a muted, breathy tone.
    length = 1.5
    t = _t(length)
    out = np.zeros_like(t)
    for i, freq in enumerate((392.0, 311.13, 261.63)):
        s, _ = _note(length, i * 0.3, 0.0)
        nt = t[: len(t) - s]
        tone = np.sin(2 * np.pi * freq * nt) + 0.3 * np.sin(2 * np.pi * freq * 2 * nt)
        out[s:] += tone * _env(nt, 0.03, 0.25 if i < 2 else 0.5)
    return _lowpass(out, 1800)


def booster():
    # A booster starts: a rising whoosh with a glide up through it.
    t = _t(0.6)
    rise = np.sin(np.pi * np.clip(t / 0.6, 0, 1))
    whoosh = _lowpass(_noise(len(t), 41), 400 + 3500 * (t / 0.6)) * rise
    glide = _sweep(t, 300, 1200, 1.5) * rise * 0.4
    return whoosh + glide


def combo():
    # A combo: two quick bright blips, a fifth apart.
    length = 0.26
    t = _t(length)
    out = np.zeros_like(t)
    for i, freq in enumerate((1318.5, 1975.5)):
        s, _ = _note(length, i * 0.07, 0.0)
        nt = t[: len(t) - s]
        out[s:] += (np.sin(2 * np.pi * freq * nt) + 0.2 * np.sin(4 * np.pi * freq * nt)) * _env(nt, 0.002, 0.05)
    return out


# Pitches of the eat variants, as playback-rate factors: within a fourth, spread unevenly so that
# neighbours in the sequence the game plays them in do not form a tune.
EAT_PITCHES = (0.86, 0.93, 1.0, 1.07, 1.15)

# name → (function, peak in dBFS). Peaks sit well under full scale: many clips may sound at once.
EFFECTS = {
    "tap": (tap, -6.0),
    **{f"eat_{i}": ((lambda p=p: eat(p)), -8.0) for i, p in enumerate(EAT_PITCHES)},
    "coin": (coin, -8.0),
    "hunter_bite": (hunter_bite, -5.0),
    "hunter_swallow": (hunter_swallow, -5.0),
    "boss": (boss, -4.0),
    "level_won": (level_won, -4.0),
    "level_lost": (level_lost, -4.0),
    "booster": (booster, -6.0),
    "combo": (combo, -7.0),
}
