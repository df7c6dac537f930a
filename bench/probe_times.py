#!/usr/bin/python3
"""Plays CLIP in PROGRAM (the tests' kavrel_probe, "drawing" mode) forced onto OpenGL, pinned to one
core with BUSY busy processes at this priority, and prints one line: the renderer probe's wall time
from its fork to its end, its CPU time (both in s, from /proc), the path taken and any warning.
Usage: probe_times.py PROGRAM CLIP BUSY [LIBGL_DRIVERS_PATH]"""
import os
import subprocess
import sys
import time

program, clip, busy = sys.argv[1], sys.argv[2], int(sys.argv[3])
env = dict(os.environ, KAVREL_DRAWING_PATH="opengl")
if len(sys.argv) > 4:
    env["LIBGL_DRIVERS_PATH"] = sys.argv[4]
core = str(max(os.sched_getaffinity(0)))
tick = os.sysconf("SC_CLK_TCK")


def stat(pid):
    """state, parent, CPU time and start (s since boot) of pid, or None once it is gone"""
    try:
        with open(f"/proc/{pid}/stat") as f:
            line = f.read()
    except OSError:
        return None
    fields = line[line.rindex(")") + 2:].split()
    return fields[0], fields[1], (int(fields[11]) + int(fields[12])) / tick, int(fields[19]) / tick


loops = [subprocess.Popen(["taskset", "-c", core, "sh", "-c", "while :; do :; done"]) for _ in range(busy)]
try:
    run = subprocess.Popen(["taskset", "-c", core, program, "drawing", "1", clip], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    probe = start = end = None
    cpu = 0.0
    while run.poll() is None:
        if probe is None:
            try:
                with open(f"/proc/{run.pid}/task/{run.pid}/children") as f:
                    children = f.read().split()
            except OSError:
                children = []
            for child in children:
                st = stat(child)
                if st and st[1] == str(run.pid):
                    probe, start = child, st[3]
        elif end is None:
            st = stat(probe)
            if st and st[1] == str(run.pid):
                cpu = st[2]  # a zombie's still counts
            if st is None or st[0] in "ZX" or st[1] != str(run.pid):
                end = time.clock_gettime(time.CLOCK_BOOTTIME)
        time.sleep(0.002)
    out, err = run.communicate()
    path = next((l.split()[1] for l in out.splitlines() if l.startswith("drawing path=")), "path=?")
    warning = next((l for l in err.splitlines() if "OpenGL renderer" in l), "")
    wall = f"{end - start:.2f}" if end else "-"
    print(f"wall={wall} cpu={cpu:.2f} {path} {warning}".rstrip())
finally:
    for loop in loops:
        loop.kill()
        loop.wait()
