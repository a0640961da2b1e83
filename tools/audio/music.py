"""The game's music: short calm pieces written here as MIDI (mido), played by fluidsynth with the General
MIDI sound font of Debian's fluid-soundfont-gm.

Each piece is a chord progression that returns to where it began, voiced by a pad, a slow arpeggio, a
bass and a sparse tune drawn from the mode's pentatonic notes with a fixed seed. The piece is written
for an exact number of bars; make_audio.py wraps the reverb tail after the last bar onto the first, so
the clip loops without a seam.
"""

import random

import mido

TICKS = 480  # per beat

# General MIDI programs (0-based).
PAD_WARM, PAD_CHOIR, PAD_NEW_AGE, PAD_HALO = 89, 91, 88, 94
HARP, CELESTA, VIBES, MARIMBA, KALIMBA, GLOCK = 46, 8, 11, 12, 108, 9
FRETLESS, ACOUSTIC_BASS, SLOW_STRINGS, FLUTE, PAN_FLUTE, OCARINA = 35, 32, 49, 73, 75, 79

MODES = {
    "dorian": (0, 2, 3, 5, 7, 9, 10),
    "aeolian": (0, 2, 3, 5, 7, 8, 10),
    "lydian": (0, 2, 4, 6, 7, 9, 11),
    "ionian": (0, 2, 4, 5, 7, 9, 11),
    "mixolydian": (0, 2, 4, 5, 7, 9, 10),
}


class Piece:
    def __init__(self, name, root, mode, tempo, beats, progression, bars_per_chord, pad, arp, bass, tune,
                 arp_pattern, tune_density, seed, tune_octave=0):
        self.name = name
        self.root = root  # MIDI note of the tonic (around C3-C4)
        self.mode = MODES[mode]
        self.tempo = tempo
        self.beats = beats  # per bar
        self.progression = progression  # scale degrees (0-based) of the chord roots
        self.bars_per_chord = bars_per_chord
        self.pad, self.arp, self.bass, self.tune = pad, arp, bass, tune
        self.arp_pattern = arp_pattern  # chord-tone indices per eighth note
        self.tune_density = tune_density
        self.seed = seed
        self.tune_octave = tune_octave

    @property
    def bars(self):
        return len(self.progression) * self.bars_per_chord

    @property
    def seconds(self):
        return self.bars * self.beats * 60.0 / self.tempo

    def degree(self, d):
        """MIDI note of scale degree d (any integer: degrees past the seventh climb octaves)."""
        octave, step = divmod(d, 7)
        return self.root + 12 * octave + self.mode[step]

    def chord(self, d):
        """A seventh chord with an added ninth, stacked in thirds of the mode: soft and open."""
        return [self.degree(d + k) for k in (0, 2, 4, 6, 8)]


def _events(piece):
    """(tick, channel, message kind, note or controller, value) for the whole piece."""
    rng = random.Random(piece.seed)
    bar = piece.beats * TICKS
    eighth = TICKS // 2
    out = []

    def note(ch, start, length, pitch, vel):
        out.append((start, ch, "on", pitch, vel))
        out.append((start + length, ch, "off", pitch, 0))

    # The tune keeps to five notes of the mode (no fourth, no seventh): nothing in it can clash.
    pent = [piece.degree(d) for d in range(7, 15) if d % 7 in (0, 1, 2, 4, 5)]
    last_tune = None
    for ci, d in enumerate(piece.progression):
        chord = piece.chord(d)
        start = ci * piece.bars_per_chord * bar
        length = piece.bars_per_chord * bar
        # Pad: the chord without its root, held, ending just before the next so the release overlaps.
        for p in chord[1:4]:
            note(0, start, length - 20, p + 12, 52)
        # Bass: the root, one long note per bar with a soft fifth on the last beat of the chord.
        for b in range(piece.bars_per_chord):
            s = start + b * bar
            note(2, s, bar - eighth, chord[0] - 12, 70)
        note(2, start + length - TICKS, TICKS - 20, chord[2] - 12, 48)
        # Arpeggio: the pattern over the chord an octave up, eighth notes, with gentle accents.
        steps = piece.bars_per_chord * piece.beats * 2
        for i in range(steps):
            idx = piece.arp_pattern[i % len(piece.arp_pattern)]
            if idx is None:
                continue
            vel = 58 if i % (piece.beats * 2) == 0 else 44 + rng.randint(-4, 4)
            note(1, start + i * eighth, eighth * 3, chord[idx] + 12, vel)
        # Tune: now and then a few notes near the last one, landing on chord tones at a bar's start.
        for b in range(piece.bars_per_chord):
            if rng.random() > piece.tune_density:
                continue
            s = start + b * bar
            beat = 0
            while beat < piece.beats:
                dur = rng.choice((1, 1, 2, 2, 3))
                if beat + dur > piece.beats:
                    dur = piece.beats - beat
                if beat == 0:
                    choices = [n for n in pent if (n - chord[0]) % 12 in [(c - chord[0]) % 12 for c in chord[:3]]]
                else:
                    choices = pent
                if last_tune is not None:
                    near = [n for n in choices if abs(n - last_tune) <= 5]
                    choices = near or choices
                pitch = rng.choice(choices)
                last_tune = pitch
                if rng.random() < 0.8:
                    note(3, s + beat * TICKS, dur * TICKS - 30, pitch + 12 * piece.tune_octave, 60 + rng.randint(-6, 6))
                beat += dur
    return out


def write_midi(piece, path, tail_seconds):
    """A type-1 MIDI file of the piece, with an empty stretch after it so the reverb tail is rendered."""
    mid = mido.MidiFile(type=1, ticks_per_beat=TICKS)
    conductor = mido.MidiTrack()
    conductor.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(piece.tempo), time=0))
    mid.tracks.append(conductor)
    programs = (piece.pad, piece.arp, piece.bass, piece.tune)
    # Volume, pan, reverb and chorus per part: the pad wide and wet, the bass dry and centred.
    mixes = ((84, 64, 110, 60), (70, 44, 100, 20), (90, 64, 40, 0), (68, 84, 90, 30))
    events = _events(piece)
    end_tick = int(piece.bars * piece.beats * TICKS + tail_seconds * piece.tempo / 60.0 * TICKS)
    for ch, (program, (vol, pan, rev, cho)) in enumerate(zip(programs, mixes)):
        track = mido.MidiTrack()
        track.append(mido.Message("program_change", channel=ch, program=program, time=0))
        for cc, value in ((7, vol), (10, pan), (91, rev), (93, cho)):
            track.append(mido.Message("control_change", channel=ch, control=cc, value=value, time=0))
        mine = sorted((e for e in events if e[1] == ch), key=lambda e: (e[0], e[2] == "on"))
        now = 0
        for tick, _, kind, pitch, vel in mine:
            msg = "note_on" if kind == "on" else "note_off"
            track.append(mido.Message(msg, channel=ch, note=pitch, velocity=vel, time=tick - now))
            now = tick
        # A harmless controller at the very end keeps the player running through the tail.
        track.append(mido.Message("control_change", channel=ch, control=64, value=0, time=max(0, end_tick - now)))
        mid.tracks.append(track)
    mid.save(path)


# The playlist: calm underwater moods, each 60-120 s.
PIECES = [
    Piece("deep", root=50, mode="dorian", tempo=60, beats=4, progression=[0, 5, 3, 4, 0, 6, 3, 4, 0, 5, 2, 4],
          bars_per_chord=2, pad=PAD_WARM, arp=HARP, bass=FRETLESS, tune=FLUTE,
          arp_pattern=[0, 2, 4, 3, 1, 2, 4, None], tune_density=0.45, seed=3),
    Piece("reef", root=53, mode="lydian", tempo=72, beats=4, progression=[0, 1, 5, 4, 0, 1, 3, 4, 0, 1, 5, 4, 3, 1],
          bars_per_chord=2, pad=PAD_NEW_AGE, arp=VIBES, bass=ACOUSTIC_BASS, tune=CELESTA,
          arp_pattern=[0, 1, 2, 4, 2, 1, 3, 2], tune_density=0.55, seed=8),
    Piece("drift", root=45, mode="aeolian", tempo=56, beats=4, progression=[0, 5, 2, 6, 0, 3, 5, 4, 0, 5, 3, 6],
          bars_per_chord=2, pad=PAD_CHOIR, arp=CELESTA, bass=SLOW_STRINGS, tune=PAN_FLUTE,
          arp_pattern=[0, None, 2, 4, None, 3, 2, None], tune_density=0.4, seed=15),
    # Lighter and brighter, for the menu's moments between days.
    Piece("shallows", root=48, mode="ionian", tempo=84, beats=4,
          progression=[0, 4, 5, 3, 0, 4, 1, 4, 0, 4, 5, 3, 1, 3, 4, 4],
          bars_per_chord=2, pad=PAD_HALO, arp=MARIMBA, bass=ACOUSTIC_BASS, tune=KALIMBA,
          arp_pattern=[0, 2, 1, 3, 2, 4, 3, 2], tune_density=0.6, seed=21),
]
