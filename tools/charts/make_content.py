#!/usr/bin/env python3
"""Writes the songs of the catalogue that are not hand-made: their songgen scores
(assets/Scores/Gameplay Data/<id>.score) and their charts (assets/Gameplay Data/<id>.json), and
the tutorial's chart (assets/Tutorial Data/Tutorial.json). Every song is a seeded draw from its
row of SONGS, so the same script writes the same files. Lantern is hand-made
(tools/charts/lantern_hand_made.json); its quiet stretches are filled with seeded draws of its
mode, so that it is as busy as a Normal song should be.

With --tool (a built zorvat-tool), every chart is checked with `chart check` and the elements a
warning names are thinned out until the chart passes: the songs' clips must be rendered first
(build the `songs` target). --table prints the README's table of the songs. Usage:
    tools/charts/make_content.py [--tool build/release/tools/zorvat-tool/zorvat-tool]
    tools/charts/make_content.py --table build/release [--hits PROVE_OUTPUT]
"""
import argparse
import json
import math
import random
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHARTS = ROOT / "assets" / "Gameplay Data"
SCORES = ROOT / "assets" / "Scores" / "Gameplay Data"
TUTORIAL = ROOT / "assets" / "Tutorial Data" / "Tutorial.json"
AUTHOR = "Zorvat"

# Kinds by number.
ARROW, ARROWLINE, CIRCLE, DOT, DOTLINE, DOUBLESQUARE, EXPLOSION, IMAGE, LAZER, LINEROUNDED, \
    LINESQUARE, RAINSQUARE, SQUAREFALL, SQUARE, SQUARELINE, TRIANGLE, TRIANGLELINE, WAVELINE, \
    CIRCLEBULLET, SAVE, SHAKE, VIBRATE, SQUID, CIRCLEBORDER = range(1, 25)

# How hard each mode is: beats between hazards, hazards per slot, warning seconds, kinds at once.
MODES = {
    1: dict(every=2, per=1, warning=1.0, mix=2, speed=1.0),
    2: dict(every=1.5, per=1, warning=0.75, mix=3, speed=1.15),
    3: dict(every=1, per=1, warning=0.6, mix=4, speed=1.3),
    4: dict(every=1, per=2, warning=0.4, mix=6, speed=1.5),
    5: dict(every=1, per=2, warning=0.45, mix=8, speed=1.4),
}

# id, title, mode, tempo, bars, key, minor, kinds, seed, about
SONGS = [
    ("Meadow", "Meadow", 1, 100, 32, "G", False, [ARROW, DOT, CIRCLE, SQUARE, IMAGE, WAVELINE], 11,
     "A slow stroll: arrows, dots and soft circles."),
    ("Paper Boats", "Paper Boats", 1, 110, 36, "F", False, [DOT, TRIANGLE, LAZER, DOTLINE, SQUID, CIRCLEBORDER], 12,
     "Drifting dots, a few beams and the first trains."),
    ("Tidepool", "Tidepool", 2, 124, 40, "E", True, [SQUID, CIRCLE, LINESQUARE, ARROWLINE, RAINSQUARE, SQUAREFALL, DOT], 21,
     "Squids and bands over a rolling bass."),
    ("Copper Kite", "Copper Kite", 2, 132, 40, "A", False, [TRIANGLE, TRIANGLELINE, LINEROUNDED, DOUBLESQUARE, ARROW, CIRCLEBULLET], 22,
     "Kites of triangles and bars that turn."),
    ("Static Bloom", "Static Bloom", 3, 140, 48, "C", True, [EXPLOSION, CIRCLEBORDER, SQUARELINE, LAZER, SQUARE, DOT, WAVELINE], 31,
     "Bursting charges and rings in a crackling groove."),
    ("Quarry", "Quarry", 3, 144, 48, "D", True, [SQUAREFALL, RAINSQUARE, LINESQUARE, ARROW, DOTLINE, CIRCLE, SQUID], 32,
     "Falling stones and a rain of squares."),
    ("Red Giant", "Red Giant", 4, 160, 56, "B", True, [CIRCLEBULLET, EXPLOSION, LAZER, TRIANGLE, ARROWLINE, CIRCLEBORDER, LINEROUNDED, DOUBLESQUARE], 41,
     "Rings of bullets around a swelling star."),
    ("Shard Engine", "Shard Engine", 4, 170, 60, "Gb", True, [SQUARELINE, TRIANGLELINE, SQUARE, LINESQUARE, EXPLOSION, RAINSQUARE, DOT, SQUAREFALL], 42,
     "Trains of shards at full speed."),
    ("Long Night", "Long Night", 5, 150, 76, "G", True, [ARROW, ARROWLINE, CIRCLE, DOT, DOTLINE, DOUBLESQUARE, EXPLOSION, LAZER,
     LINEROUNDED, LINESQUARE, RAINSQUARE, SQUAREFALL, SQUARE, SQUARELINE, TRIANGLE, TRIANGLELINE, WAVELINE, CIRCLEBULLET, SQUID, CIRCLEBORDER], 51,
     "Two minutes of every hazard there is."),
    ("Gauntlet", "Gauntlet", 5, 136, 64, "E", True, [LAZER, LINESQUARE, CIRCLEBULLET, EXPLOSION, SQUID, DOUBLESQUARE, TRIANGLE, ARROWLINE, CIRCLEBORDER, IMAGE], 52,
     "A long run through beams, bands and bursts."),
]

NAMES = ["C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"]  # "#" starts a comment in a score


def note(pc, octave):
    return f"{NAMES[pc % 12]}{octave + pc // 12}"


# ---------------------------------------------------------------------------------------------
# Scores


def score(title, bpm, bars, key, minor, rng):
    root = NAMES.index(key)
    # Four chords of the key, as degrees of the scale.
    scale = [0, 2, 3, 5, 7, 8, 10] if minor else [0, 2, 4, 5, 7, 9, 11]
    progressions = [[0, 5, 2, 6], [0, 3, 4, 0], [0, 6, 5, 4], [0, 2, 5, 3], [5, 3, 0, 4]]
    prog = rng.choice(progressions)

    def quality(degree):
        third = (scale[(degree + 2) % 7] - scale[degree]) % 12
        return "m" if third == 3 else "M"

    chords = [(root + scale[d]) % 12 for d in prog]
    kick = rng.choice(["x... x... x... x...", "x... ..x. x... x...", "x..x ..x. x... x.x."])
    snare = rng.choice([".... X... .... X...", ".... X..o .... X...", ".... X... ..o. X..."])
    hats = rng.choice(["x.x. x.x. x.x. x.x.", "xoxo Xoxo xoxo Xoxo", "..x. ..x. ..x. ..X."])
    bass_style = rng.choice(["pulse", "octave", "walk"])
    lines = []
    lines.append(f"# {title}: {key} {'minor' if minor else 'major'}, {bpm} beats per minute, {bars} bars "
                 f"({bars * 240 / bpm:.1f} seconds). Written by tools/charts/make_content.py.")
    lines.append(f"tempo {bpm}")
    lines.append("fadeout 1.5")
    lines.append("rate 24000  # half the build tree's room; the mixer resamples")
    lines.append("")
    lines.append(f"instrument kick  kick  vol=1.0 decay={rng.choice([0.16, 0.2, 0.24])}")
    lines.append(f"instrument snare snare vol=0.5 reverb={rng.choice([0.2, 0.3])}")
    lines.append(f"instrument hats  hat   vol=0.28 pan={rng.choice([-0.25, 0.2])}")
    lines.append(f"instrument bass  bass  vol=0.8 cutoff={rng.choice([300, 380, 460])} env={rng.choice([600, 900, 1200])}")
    lines.append(f"instrument pad   pad   vol=0.45 cutoff={rng.choice([1200, 1600, 2000])} reverb=0.45")
    lines.append(f"instrument lead  lead  vol=0.38 cutoff={rng.choice([2200, 2800, 3400])} "
                 f"delay={rng.choice([0.5, 0.75])} feedback=0.35 reverb=0.3 pan=0.15")
    lines.append(f"instrument bell  bell  vol=0.22 decay=0.5 reverb=0.4 pan=-0.3")
    lines.append("")
    lines.append(f"pattern beat kick   : {kick}")
    lines.append(f"pattern back snare  : {snare}")
    lines.append(f"pattern hat hats    : {hats}")

    def bar_of(pc, style):
        lo, hi = note(pc, 1), note(pc, 2)
        if style == "pulse":
            steps = [lo, ".", lo, ".", lo, ".", lo, ".", lo, ".", lo, ".", lo, ".", hi, "."]
        elif style == "octave":
            steps = [lo, "-", ".", hi, ".", lo, "-", ".", lo, "-", ".", hi, ".", lo, hi, "."]
        else:
            fifth = note(pc + 7, 1)
            steps = [lo, "-", ".", ".", fifth, "-", ".", ".", hi, "-", ".", ".", fifth, "-", ".", "."]
        return " ".join(steps)

    lines.append("pattern bassline bass")
    for pc in chords:
        lines.append("    " + bar_of(pc, bass_style))
    lines.append("pattern chords pad")
    for pc, d in zip(chords, prog):
        lines.append(f"    {note(pc, 3)}:{quality(d)} " + " ".join(["-"] * 15))
    # A tune from the chord tones, one note a beat or two, with rests.
    lines.append("pattern tune lead")
    for pc, d in zip(chords, prog):
        tones = [pc, pc + (scale[(d + 2) % 7] - scale[d]) % 12, pc + 7]
        steps = []
        while len(steps) < 16:
            length = rng.choice([2, 2, 4, 4, 6])
            length = min(length, 16 - len(steps))
            if rng.random() < 0.2:
                steps += ["."] * length
            else:
                t = rng.choice(tones) + rng.choice([0, 12])
                steps += [note(t % 12, 4 + t // 12)] + ["-"] * (length - 1)
        lines.append("    " + " ".join(steps))
    lines.append("pattern sparkle bell")
    for pc, d in zip(chords, prog):
        steps = []
        for _ in range(4):
            t = pc + rng.choice([0, 7, 12, 12 + (scale[(d + 2) % 7] - scale[d]) % 12])
            steps += [note(t % 12, 4 + t // 12), ".", ".", "."]
        lines.append("    " + " ".join(steps))
    lines.append("")
    rest = bars - 8
    body = rest // 8
    sections = [("intro", 4, "beat hat chords")]
    names = []
    for i in range(body):
        kind = ["verse", "chorus", "bridge"][i % 3]
        parts = {"verse": "beat back hat bassline chords tune",
                 "chorus": "beat back hat bassline chords tune sparkle",
                 "bridge": "beat hat bassline chords sparkle"}[kind]
        sections.append((f"{kind}{i}", 8, parts))
    left = rest - body * 8
    if left:
        sections.append(("break", left, "beat hat chords sparkle"))
    sections.append(("outro", 4, "beat hat chords"))
    for name, n, parts in sections:
        lines.append(f"section {name} {n} : {parts}")
        names.append(name)
    lines.append("")
    lines.append("song " + " ".join(names))
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------------
# Charts

HALF_W, HALF_H = 8.8, 4.9
# Seconds between two double squares' strikes: the border's sweep (0.8 s) and a dash's time and
# cool-down (0.18 + 0.3 s).
SWEEP_GAP = 1.3
# Seconds around a double square's strike without another area's strike (its border's sweep).
SWEEP_CLEAR = 0.9
# A revolving ring's distance from the screen's centre: on this circle it stays within 1.5 of an
# edge of the 8.8 x 4.9 play area (or off it) all the way round.
RIM_CIRCLE = 8.45
AREAS = (LAZER, LINESQUARE, LINEROUNDED, CIRCLE, CIRCLEBORDER, EXPLOSION, SQUAREFALL)


def r2(v):
    return round(v, 3)


def shape(kind, t, rng, m, warning):
    """A record of one kind at time t (the strike's moment)."""
    s = m["speed"]
    side = rng.choice([1, 2])
    y = r2(rng.uniform(-4, 4))
    x = r2(rng.uniform(-7, 7))
    base = {"NoteID": kind, "Timestamp": r2(t)}
    show = max(warning, 0.3)
    if kind in (ARROW, SQUARE, TRIANGLE, SQUID):
        rec = dict(base, PositionX=0.5, AnchorLeftRight=side, PositionY=y, Scale=rng.choice([0.8, 0.9, 1.0]),
                   Rotation=0 if side == 1 else 180, ShowType=1, ShowDuration=r2(show / 2), ShowEase=27, ShowScale=0,
                   IdleDuration=r2(show / 2), MoveDuration=4, MoveSpeed=r2(4.5 * s), MoveType=rng.choice([0, 0, 1]),
                   Amplitude=0.5, Frequency=1.5, HideType=1, HideDuration=0.4, HideEase=26, HideScale=0)
        if kind != ARROW:
            rec.update(MoveRotate=True, RotateSpeed=rng.choice([60, 120, -90]))
        return rec
    if kind == DOT:
        top = rng.choice([1, 2])
        return dict(base, PositionX=x, PositionY=0.5, AnchorTopBottom=top, Scale=0.8,
                    Rotation=-90 if top == 1 else 90, ShowType=4, ShowDuration=r2(show), ShowEase=1, ShowFade=0,
                    IdleDuration=0, MoveDuration=3, MoveSpeed=r2(3.5 * s), MoveType=1, Amplitude=0.5, Frequency=2,
                    HideType=4, HideDuration=0.4, HideEase=1, HideFade=0)
    if kind in (ARROWLINE, DOTLINE, SQUARELINE, TRIANGLELINE):
        rec = dict(base, PositionX=0.5, AnchorLeftRight=side, PositionY=y, Scale=0.65,
                   Rotation=0 if side == 1 else 180, CountBack=rng.choice([3, 4, 5]), CountFront=rng.choice([0, 2]),
                   Space=0.8, Fade=rng.choice([True, False]), MoveDelay=0.25, MoveDuration=4, MoveSpeed=r2(5 * s),
                   MoveType=rng.choice([0, 1]), Amplitude=0.5, Frequency=1)
        if kind in (SQUARELINE, TRIANGLELINE):
            rec.update(MoveRotate=True, RotateSpeed=rng.choice([180, -270]))
        return rec
    if kind in (CIRCLE, CIRCLEBORDER):
        return dict(base, PositionX=x, PositionY=y, Scale=rng.choice([1.0, 1.3, 1.6]), WarningDuration=r2(warning),
                    ShowDuration=0.25, LifeDuration=0.5, ScaleUpInLife=kind == CIRCLEBORDER, HideDuration=0.25)
    if kind == LAZER:
        vertical = rng.random() < 0.5
        return dict(base, PositionX=x if vertical else 0, PositionY=0 if vertical else y, Scale=1,
                    Rotation=90 if vertical else 0, SizeLazer=0.6, WarningDuration=r2(warning), ShowDuration=0.25,
                    LifeDuration=0.75, HideDuration=0.25)
    if kind == LINEROUNDED:
        return dict(base, PositionX=x, PositionY=y, Scale=1, Rotation=rng.choice([0, 45, 90, 135]),
                    WarningDuration=r2(warning), ShowDuration=0.25, LifeDuration=0.75, HideDuration=0.25, HeightScale=0.5)
    if kind == LINESQUARE:
        vertical = rng.random() < 0.6
        return dict(base, PositionX=x if vertical else 0, PositionY=0 if vertical else y, Scale=0.6,
                    Direction=0 if vertical else 1, ScaleType=rng.choice([0, 1]), WarningDuration=r2(warning),
                    ShowDuration=0.25, LifeDuration=0.5, HideDuration=0.25)
    if kind == DOUBLESQUARE:
        return dict(base, PositionX=x, PositionY=y, Scale=1.2, Reverse=rng.choice([True, False]), ShowFromSide=True,
                    RandomSide=True, Side=0, WarningDuration=r2(max(warning, 0.5)), LifeCenterDuration=0.4,
                    LifeBorderDuration=0.4)
    if kind == EXPLOSION:
        return dict(base, PositionX=x, PositionY=y, Scale=1, ShowFromSide=True, RandomSide=True, Side=2,
                    WarningDuration=r2(max(warning, 0.5)), ShowDuration=0.4, BulletCount=rng.choice([6, 8, 10]),
                    MoveDuration=3, MoveType=0, MoveSpeed=r2(4 * s), Amplitude=0, Frequency=0)
    if kind == RAINSQUARE:
        return dict(base, Scale=0.55, Side=rng.choice([2, 0, 1]), BulletCount=rng.choice([6, 8, 10]),
                    RandomBulletSpeed=True, BulletSpeedFrom=r2(3.5 * s), BulletSpeedTo=r2(5.5 * s), BulletSpeed=5,
                    RandomBulletLifeTime=True, BulletLifeTimeFrom=2.5, BulletLifeTimeTo=3.5, BulletLifeTime=3)
    if kind == SQUAREFALL:
        return dict(base, PositionX=x, PositionY=r2(rng.uniform(-3.5, 3.5)), Scale=1, FallDuration=r2(max(warning, 0.5)),
                    LifeEffect=0.4)
    if kind == CIRCLEBULLET:
        # The ring does harm from its first frame, and it revolves about the screen's centre while
        # it spins: it opens on the circle about the centre that keeps to the rim all round.
        if rng.random() < 0.5:
            x, y = rng.choice([-1, 1]) * rng.uniform(7.4, 8.2), rng.uniform(-3.5, 3.5)
        else:
            x, y = rng.uniform(-7, 7), rng.choice([-1, 1]) * rng.uniform(3.5, 4.3)
        a = math.atan2(y, x)
        x, y = r2(RIM_CIRCLE * math.cos(a)), r2(RIM_CIRCLE * math.sin(a))
        return dict(base, PositionX=x, PositionY=y, Scale=1, BulletCount=rng.choice([8, 10, 12]),
                    BulletSpace=1.5, RotateDuration=r2(max(warning, 0.5)), RotateSpeed=180, RotateWhenMove=False,
                    DelayMove=0.08, MoveDuration=3, MoveSpeed=r2(4 * s), MoveType=rng.choice([0, 1]), Amplitude=0.3,
                    Frequency=2)
    if kind == WAVELINE:
        return dict(base, PositionX=0, PositionY=0, Scale=1, LifeDuration=3.75, HeightScreen=0.15)
    if kind == IMAGE:
        return dict(base, PositionX=2.5, AnchorLeftRight=rng.choice([1, 2]), PositionY=2, AnchorTopBottom=rng.choice([1, 2]),
                    Scale=1.4, Rotation=0, ShowType=4, ShowDuration=1.0, ShowEase=1, ShowFade=0,
                    ImagePath="Pictures/Clock Face", OverTrap=False, Collider=False, LifeDuration=4, HideType=4,
                    HideDuration=1.0, HideEase=1, HideFade=0)
    raise ValueError(kind)


def chart(song_id, title, mode, bpm, bars, kinds, seed, about):
    rng = random.Random(seed)
    m = MODES[mode]
    beat = 60.0 / bpm
    length = bars * 4 * beat
    notes = []
    # Checkpoints every eight bars after the intro.
    for b in range(8, bars - 4, 8):
        notes.append({"NoteID": SAVE, "Timestamp": r2(b * 4 * beat)})
    first = max(4, int(2.5 / beat) + 1)
    last = int((length - 5.0) / beat)
    window = []  # the kinds in play in this phrase of four bars
    last_sweep = -1e9  # the strike of the last double square
    last_area = -1e9  # the strike of the last other area
    phrase = -1
    slot = float(first)
    while slot <= last:
        b = int(round(slot))
        bar = b // 4
        starts = bar // 4 != phrase  # the first slot of a phrase
        if starts:
            phrase = bar // 4
            window = rng.sample(kinds, min(len(kinds), m["mix"]))
        for _ in range(m["per"]):
            kind = rng.choice(window)
            # Scenery is rare, and waves only start phrases.
            if kind == IMAGE and rng.random() < 0.7:
                kind = rng.choice([k for k in window if k != IMAGE] or [CIRCLE])
            if kind == WAVELINE and not starts:
                kind = rng.choice([k for k in window if k != WAVELINE] or [CIRCLE])
            # A double square's border sweeps most of the screen: the player dashes through it,
            # and the dash needs its cool-down before the next one.
            if kind == DOUBLESQUARE and (b * beat < last_sweep + SWEEP_GAP or b * beat < last_area + SWEEP_CLEAR):
                kind = next((k for k in window if k != DOUBLESQUARE), CIRCLE)
            # Nor does another area strike while a border sweeps: the player needs the room around it.
            if kind in AREAS and b * beat < last_sweep + SWEEP_CLEAR:
                kind = next((k for k in window if k not in AREAS), ARROW)
            if kind == DOUBLESQUARE:
                last_sweep = b * beat
            elif kind in AREAS:
                last_area = b * beat
            notes.append(shape(kind, b * beat, rng, m, m["warning"]))
        if starts and phrase % 2 == 0:
            notes.append({"NoteID": SHAKE, "Timestamp": r2(b * beat), "ShakeTime": 0.3})
        if starts and phrase % 4 == 1:
            notes.append({"NoteID": VIBRATE, "Timestamp": r2(b * beat), "VibrateTime": 0.2})
        # The calm first bar of each eight lets the player breathe.
        slot += m["every"] * (2 if bar % 8 == 0 else 1)
    notes.sort(key=lambda n: n["Timestamp"])
    return {"Song Infos": {"SongClip": song_id, "SongName": title, "AuthorName": AUTHOR, "Bpm": bpm, "Mode": mode,
                           "About": about}, "Notes": notes}


def filled(hand_made, kinds, seed, start, end):
    """A hand-made chart with a hazard of `kinds` on every beat from `start` to `end` seconds that
    is at least a beat away from the chart's own hazards."""
    data = json.loads(hand_made.read_text())
    infos = data["Song Infos"]
    m = MODES[infos["Mode"]]
    beat = 60.0 / infos["Bpm"]
    rng = random.Random(seed)
    own = [n["Timestamp"] for n in data["Notes"] if n["NoteID"] not in (SAVE, SHAKE, VIBRATE)]
    notes = list(data["Notes"])
    for b in range(int(start / beat) + 1, int(end / beat) + 1):
        if all(abs(b * beat - t) > beat for t in own):
            record = shape(rng.choice(kinds), b * beat, rng, m, m["warning"])
            record["Timestamp"] = b * beat  # exact: this tempo's beats need more than three decimals
            notes.append(record)
    notes.sort(key=lambda n: n["Timestamp"])
    return dict(data, Notes=notes)


def tutorial():
    """A short, gentle chart on the tutorial's own song: one kind at a time, far apart."""
    bpm, beat = 100, 0.6
    notes = [{"NoteID": SAVE, "Timestamp": r2(16 * beat)}]
    rng = random.Random(7)
    m = MODES[1]
    for i, kind in enumerate([ARROW, ARROW, DOT, DOT, CIRCLE, CIRCLE, LAZER, SQUARE, CIRCLE, DOT]):
        notes.append(shape(kind, (8 + i * 4) * beat, rng, m, 1.2))
    notes.sort(key=lambda n: n["Timestamp"])
    return {"Song Infos": {"SongClip": "Tutorial", "SongName": "Tutorial", "AuthorName": AUTHOR, "Bpm": bpm,
                           "Mode": 0, "About": "The first steps: dodge one hazard at a time."}, "Notes": notes}


def write_chart(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    infos = json.dumps(data["Song Infos"])
    body = ",\n".join("    " + json.dumps(n) for n in data["Notes"])
    path.write_text('{\n  "Song Infos": ' + infos + ',\n  "Notes": [\n' + body + "\n  ]\n}\n")


def thin(path, tool):
    """Drops the elements the checker warns of until it passes; answers how many went."""
    dropped = 0
    for _ in range(20):
        out = subprocess.run([tool, "chart", "check", str(path)], capture_output=True, text=True).stdout
        named = {int(n) for n in re.findall(r"warning: element (\d+)", out)}
        if "warning: chart" in out:
            sys.exit(f"{path}: {out}")
        if not named:
            return dropped
        data = json.loads(path.read_text())
        data["Notes"] = [n for i, n in enumerate(data["Notes"]) if i not in named]
        dropped += len(named)
        write_chart(path, data)
    sys.exit(f"{path}: still warned of after thinning")


KIND_NAMES = ["Arrow", "ArrowLine", "Circle", "Dot", "DotLine", "DoubleSquare", "Explosion", "Image", "Lazer",
              "LineRounded", "LineSquare", "RainSquare", "SquareFall", "Square", "SquareLine", "Triangle",
              "TriangleLine", "WaveLine", "CircleBullet", "Save", "ShakeScreen", "Vibrate", "Squid", "CircleBorder"]
MODE_NAMES = {1: "Easy", 2: "Normal", 3: "Crazy", 4: "Impossible", 5: "Challenge"}


def bot_hits(prove):
    """The bot's hits (and deaths) by song, from the output of `zorvat-tool chart prove`."""
    hits = {}
    for line in Path(prove).read_text().splitlines():
        found = re.match(r"(.*)\.json: hits (\d+) deaths (\d+)", line)
        if found:
            name, h, d = Path(found.group(1)).name, int(found.group(2)), int(found.group(3))
            hits[name] = f"{h}" + (f" (dies {d}x)" if d else "")
    return hits


def table(build, prove=None):
    """The README's table of the songs, from the charts and the clips rendered in `build`."""
    import wave
    hits = bot_hits(prove) if prove else {}
    rows = []
    for path in sorted(CHARTS.glob("*.json")):
        data = json.loads(path.read_text())
        infos = data["Song Infos"]
        with wave.open(str(Path(build) / "generated-assets" / "Gameplay Data" / (infos["SongClip"] + ".wav"))) as w:
            length = w.getnframes() / w.getframerate()
        hazards = [n for n in data["Notes"] if n["NoteID"] not in (SAVE, SHAKE, VIBRATE)]
        kinds = sorted({n["NoteID"] for n in hazards})
        warnings = [n["WarningDuration"] for n in data["Notes"] if "WarningDuration" in n]
        rows.append((infos["Mode"], length, infos["SongName"], infos["Bpm"], len(hazards) * 60 / length,
                     sum(n["NoteID"] == SAVE for n in data["Notes"]), f"{min(warnings):g} s" if warnings else "-",
                     hits.get(path.stem, "-"), ", ".join(KIND_NAMES[k - 1] for k in kinds)))
    print("| song | mode | tempo | length | hazards a minute | checkpoints | shortest warning | bot hits | kinds (and Save, ShakeScreen, Vibrate) |")
    print("|---|---|---|---|---|---|---|---|---|")
    for mode, length, name, bpm, rate, saves, warning, bot, kinds in sorted(rows):
        print(f"| {name} | {MODE_NAMES[mode]} | {bpm:g} | {int(length // 60)}:{int(length % 60):02d} | {rate:.0f} | "
              f"{saves} | {warning} | {bot} | {kinds} |")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool")
    parser.add_argument("--scores-only", action="store_true")
    parser.add_argument("--table", metavar="BUILD", help="print the README's table of the songs and stop")
    parser.add_argument("--hits", metavar="FILE", help="with --table: the output of `zorvat-tool chart prove`")
    args = parser.parse_args()
    if args.table:
        return table(args.table, args.hits)
    tutorial_score = score("Tutorial", 100, 16, "C", False, random.Random(7))
    (SCORES / "Tutorial.score").write_text(tutorial_score)
    for song_id, title, mode, bpm, bars, key, minor, kinds, seed, about in SONGS:
        (SCORES / f"{song_id}.score").write_text(score(title, bpm, bars, key, minor, random.Random(seed)))
    if args.scores_only:
        return
    paths = [(TUTORIAL, tutorial()),
             (CHARTS / "Lantern.json", filled(Path(__file__).with_name("lantern_hand_made.json"),
                                              [SQUID, DOT, TRIANGLE, ARROW], 24, 11.5, 56.5))]
    for song_id, title, mode, bpm, bars, key, minor, kinds, seed, about in SONGS:
        paths.append((CHARTS / f"{song_id}.json", chart(song_id, title, mode, bpm, bars, kinds, seed, about)))
    for path, data in paths:
        write_chart(path, data)
        dropped = thin(path, args.tool) if args.tool else 0
        print(f"{path.relative_to(ROOT)}: {len(json.loads(path.read_text())['Notes'])} records"
              + (f", {dropped} thinned out" if dropped else ""))


if __name__ == "__main__":
    main()
