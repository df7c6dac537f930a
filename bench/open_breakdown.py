#!/usr/bin/env python3
"""The steps of opening a file, from the traced turns of bench/first-frame, as a table of medians.

Reads, in the folder given: kavrel.pixel and peer.pixel (kavrel_first_pixel's lines, one a turn),
marks (Kavrel's own steps, base/OpenTimes.h), engine.log (its engine's log) and peer.log (the
other player's). Times are ms from the key or the command sent. An engine log is put on the same
clock at its loadfile line: for Kavrel its "loadfile" mark, for the other player the command sent.
The first turn of each is left out (caches warm up in it).
Usage: open_breakdown.py DIR
"""
import re
import statistics
import sys
from pathlib import Path

# Kavrel's marks: each the first after the Return was sent and after the mark named third.
MARKS = [
    ("return", "Return reaches the dialog", None),
    ("dialog-hidden", "dialog hidden", "return"),
    ("url", "URL put", "return"),
    ("loadfile", "loadfile posted", "url"),
    ("start-file", "start-file (event seen)", "loadfile"),
    ("on_load", "on_load hook", "start-file"),
    ("on_preloaded", "on_preloaded hook", "on_load"),
    ("file-loaded", "file-loaded (event seen)", "start-file"),
    ("video-reconfig", "video-reconfig (event seen)", "file-loaded"),
    ("frame-drawn", "first frame drawn by us", "video-reconfig"),
    ("frame-shown", "first frame painted / swapped", "frame-drawn"),
    ("playback-restart", "playback-restart (event seen)", "file-loaded"),
]

# Lines of the engine's log, the first of each after its loadfile line.
ENGINE = [
    ("Opening done", "engine: file opened"),
    ("Opening decoder", "engine: video decoder opening"),
    ("Selected codec", "engine: video decoder open"),
    ("User filter list", "engine: video filters made"),
    ("Starting playback", "engine: decoders open, playback starts"),
    ("queuing seek", "engine: initial seek"),
    ("Decoder format:", "engine: first frame decoded"),
    ("Trying audio driver", "engine: audio output opening"),
    ("AO: \\[|Audio: no audio", "engine: audio output opened (or none)"),
    ("VO: \\[", "engine: video output configured"),
    ("first video frame after restart shown", "engine: first frame shown"),
    ("playback restart complete", "engine: playback restart complete"),
]


def pixel_turns(path):
    turns = []
    for line in path.read_text().split("\n"):
        fields = dict(f.split("=", 1) for f in line.split() if "=" in f)
        if "sent" in fields:
            turns.append((float(fields["sent"]), float(fields["seen"])))
    return turns[1:]


def log_turns(path):
    """Each turn's lines as (seconds, text), from its loadfile line on."""
    turns = []
    for line in path.read_text(errors="replace").split("\n"):
        m = re.match(r"\[\s*([0-9.]+)\]\[\w\]\[[^]]*\] (.*)", line)
        if not m:
            continue
        if "Run command: loadfile" in m.group(2):
            turns.append([])
        if turns:
            turns[-1].append((float(m.group(1)), m.group(2)))
    return turns[1:]


def engine_steps(lines, zero_ms):
    """{label: ms} for the engine's lines of one turn, its loadfile line put at zero_ms."""
    start = lines[0][0]
    steps = {}
    for pattern, label in ENGINE:
        for seconds, text in lines:
            if re.search(pattern, text):
                steps[label] = zero_ms + (seconds - start) * 1e3
                break
    return steps


def kavrel_turns(folder):
    marks = []
    for line in (folder / "marks").read_text().split("\n"):
        if line:
            t, name = line.split(" ", 1)
            marks.append((float(t), name))
    turns = []
    for (sent, seen), lines in zip(pixel_turns(folder / "kavrel.pixel"), log_turns(folder / "engine.log")):
        mine = [(t, n) for t, n in marks if sent <= t <= seen + 1000]
        found = {}
        for name, label, after in MARKS:
            since = found.get(after, sent) if after else sent
            t = next((t for t, n in mine if n == name and t >= since), None)
            if t is not None and (after is None or after in found):
                found[name] = t
        steps = {label: found[name] - sent for name, label, _ in MARKS if name in found}
        steps.update(engine_steps(lines, steps.get("loadfile posted", 0.0)))
        steps["first change on screen"] = seen - sent
        turns.append(steps)
    return turns


def peer_turns(folder):
    turns = []
    for (sent, seen), lines in zip(pixel_turns(folder / "peer.pixel"), log_turns(folder / "peer.log")):
        steps = engine_steps(lines, 0.0)
        steps["first change on screen"] = seen - sent
        turns.append(steps)
    return turns


def main():
    folder = Path(sys.argv[1])
    kavrel, peer = kavrel_turns(folder), peer_turns(folder)
    labels = [label for _, label, _ in MARKS] + [label for _, label in ENGINE] + ["first change on screen"]
    # In the order they happened in Kavrel's turns.
    order = {label: statistics.median([t[label] for t in kavrel if label in t] or [1e9]) for label in labels}
    print(f"{'step':<42} {'Kavrel':>8} {'(min-max)':>17} {'engine player':>14}")
    for label in sorted(labels, key=lambda l: order[l]):
        k = [t[label] for t in kavrel if label in t]
        p = [t[label] for t in peer if label in t]
        if not k and not p:
            continue
        kavrel_text = f"{statistics.median(k):8.1f} {f'({min(k):.1f}-{max(k):.1f})':>17}" if k else f"{'-':>8} {'':>17}"
        peer_text = f"{statistics.median(p):14.1f}" if p else f"{'-':>14}"
        print(f"{label:<42} {kavrel_text} {peer_text}")
    print("turns:", len(kavrel), "Kavrel,", len(peer), "engine player")


if __name__ == "__main__":
    main()
