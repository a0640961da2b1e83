#!/usr/bin/python3
"""Makes every sound of the game from the sources beside this file and prints what came out.

    tools/audio/make-audio [--only NAME ...] [--out resources]

Effects (sfx.py) go to resources/Sounds/, music (music.py) to resources/Music/, all as Ogg Vorbis. Each
clip is decoded again after encoding and measured: length, sample peak (dBFS) and integrated loudness
(LUFS, ITU-R BS.1770 with its gating). The run fails when a clip peaks above -1 dBFS or a piece of
music strays more than 1 LU from the music's loudness target.
"""

import argparse
import math
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np
from scipy.signal import lfilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import music  # noqa: E402
import sfx  # noqa: E402

RATE = sfx.RATE
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
# Background music sits well under the effects, at one level for every piece, so a change of song
# never jumps out.
MUSIC_LUFS = -23.0
MUSIC_PEAK_MAX = -3.0
PEAK_LIMIT = -1.0
TAIL_SECONDS = 8.0


def db(x):
    return 20.0 * np.log10(max(x, 1e-12))


def write_wav(path, samples):
    """Float samples (n or n × channels) to 16-bit PCM."""
    data = np.asarray(samples)
    if data.ndim == 1:
        data = data[:, None]
    pcm = np.round(np.clip(data, -1.0, 1.0) * 32767.0).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(data.shape[1])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        channels, rate = w.getnchannels(), w.getframerate()
        raw = w.readframes(w.getnframes())
    data = np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32768.0
    return data.reshape(-1, channels), rate


def k_weighted(x, rate):
    """The two filters of BS.1770 before the power sum: a high shelf, then a high-pass."""
    # Coefficients worked out for any rate from the standard's analogue prototypes.
    f0, g, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (g / 20)
    vb = vh**0.4996667741545416
    a0 = 1 + k / q + k * k
    b = [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0]
    a = [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    y = lfilter(b, a, x, axis=0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    b = [1, -2, 1]
    a = [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return lfilter(b, a, y, axis=0)


def loudness(x, rate):
    """Integrated loudness in LUFS; a clip shorter than one 400 ms block is measured as a whole."""
    y = k_weighted(x, rate)
    block, hop = int(0.4 * rate), int(0.1 * rate)
    if len(y) < block:
        power = np.mean(y**2, axis=0).sum()
        return -0.691 + 10 * np.log10(max(power, 1e-12))
    starts = range(0, len(y) - block + 1, hop)
    powers = np.array([np.mean(y[s : s + block] ** 2, axis=0).sum() for s in starts])
    lufs = -0.691 + 10 * np.log10(np.maximum(powers, 1e-12))
    gated = powers[lufs > -70]
    if len(gated) == 0:
        return -70.0
    relative = -0.691 + 10 * np.log10(gated.mean()) - 10
    gated = powers[(lufs > -70) & (lufs > relative)]
    return -0.691 + 10 * np.log10(gated.mean())


def encode(wav_path, ogg_path, quality):
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "-o", ogg_path, wav_path], check=True)


def measure(ogg_path, tmp):
    decoded = os.path.join(tmp, "decoded.wav")
    subprocess.run(["oggdec", "-Q", "-o", decoded, ogg_path], check=True)
    x, rate = read_wav(decoded)
    return len(x) / rate, db(np.abs(x).max()), loudness(x, rate)


def make_effect(name, out_dir, tmp):
    fn, peak_db = sfx.EFFECTS[name]
    x = np.asarray(fn(), dtype=np.float64)
    # A few milliseconds of fade at both ends: no clip starts or stops on a step.
    fade = min(int(0.003 * RATE), len(x) // 4)
    x[:fade] *= np.linspace(0, 1, fade)
    x[-fade:] *= np.linspace(1, 0, fade)
    x *= 10 ** (peak_db / 20) / np.abs(x).max()
    wav = os.path.join(tmp, name + ".wav")
    write_wav(wav, x)
    ogg = os.path.join(out_dir, name + ".ogg")
    encode(wav, ogg, 5)
    return ogg


def make_piece(piece, out_dir, tmp):
    mid = os.path.join(tmp, piece.name + ".mid")
    raw = os.path.join(tmp, piece.name + "-raw.wav")
    music.write_midi(piece, mid, TAIL_SECONDS)
    subprocess.run(["fluidsynth", "-ni", "-q", "-F", raw, "-r", str(RATE), "-g", "0.6",
                    "-o", "synth.reverb.room-size=0.75", "-o", "synth.reverb.width=0.9",
                    "-o", "synth.reverb.level=0.7", SOUND_FONT, mid],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    x, rate = read_wav(raw)
    assert rate == RATE
    n = int(round(piece.seconds * RATE))
    if len(x) < n:
        x = np.vstack([x, np.zeros((n - len(x), x.shape[1]))])
    # What rings on past the last bar belongs to the first bar of the next time round.
    loop = x[:n].copy()
    tail = x[n:]
    tail = tail[: n]
    loop[: len(tail)] += tail
    # A short fade at each end: another song may follow, and a cut mid-wave would click.
    fin, fout = int(0.02 * RATE), int(0.05 * RATE)
    loop[:fin] *= np.linspace(0, 1, fin)[:, None]
    loop[-fout:] *= np.linspace(1, 0, fout)[:, None]
    gain_db = MUSIC_LUFS - loudness(loop, RATE)
    loop *= 10 ** (gain_db / 20)
    peak = db(np.abs(loop).max())
    if peak > MUSIC_PEAK_MAX:
        # Quieter rather than squashed: a calm piece has no business near full scale.
        loop *= 10 ** ((MUSIC_PEAK_MAX - peak) / 20)
    wav = os.path.join(tmp, piece.name + ".wav")
    write_wav(wav, loop)
    ogg = os.path.join(out_dir, piece.name + ".ogg")
    encode(wav, ogg, 3)
    return ogg


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "resources"))
    parser.add_argument("--only", nargs="*", help="names of clips to make (default: all)")
    args = parser.parse_args()
    sounds = os.path.join(args.out, "Sounds")
    songs = os.path.join(args.out, "Music")
    os.makedirs(sounds, exist_ok=True)
    os.makedirs(songs, exist_ok=True)
    wanted = set(args.only or [])
    rows, failures = [], []
    with tempfile.TemporaryDirectory() as tmp:
        for name in sfx.EFFECTS:
            if wanted and name not in wanted:
                continue
            rows.append(("Sounds/" + name, measure(make_effect(name, sounds, tmp), tmp)))
        for piece in music.PIECES:
            if wanted and piece.name not in wanted:
                continue
            rows.append(("Music/" + piece.name, measure(make_piece(piece, songs, tmp), tmp)))
    print(f"{'clip':<24}{'length s':>10}{'peak dBFS':>11}{'LUFS':>8}")
    for path, (length, peak, lufs) in rows:
        print(f"{path:<24}{length:>10.2f}{peak:>11.1f}{lufs:>8.1f}")
        if peak > PEAK_LIMIT:
            failures.append(f"{path} peaks at {peak:.1f} dBFS (limit {PEAK_LIMIT})")
        if path.startswith("Music/"):
            if abs(lufs - MUSIC_LUFS) > 1.0:
                failures.append(f"{path} is at {lufs:.1f} LUFS, the music's level is {MUSIC_LUFS}")
            if not 60.0 <= length <= 120.0:
                failures.append(f"{path} lasts {length:.1f} s (60-120 s wanted)")
    for f in failures:
        print("make-audio: " + f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
