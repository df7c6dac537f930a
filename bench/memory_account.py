#!/usr/bin/python3
# One process's memory at one moment, read from outside: /proc/PID/smaps, its resident pages grouped
# by what they belong to, and /proc/PID/status; with --allocator, glibc's own account of its heaps
# (malloc_info, called in the process through gdb, which stops it meanwhile). Prints one line:
#   moment=NAME rss_mb=… hwm_mb=… threads=… qt=… fonts=… engine=… gpu=… other_libs=… program=…
#   heap=… stacks=… shared_images=… other=… [arenas=… arena_mb=… free_mb=… mmapped_mb=… mmapped_blocks=…]
# every size in MB (resident, Rss). Groups, first match wins:
#   fonts          font files and fontconfig's caches
#   shared_images  SysV shared memory, memfd and /dev/shm: X images shared with the server
#   gpu            Mesa and the OpenGL, EGL, VA-API, VDPAU, Vulkan and DRM libraries and devices
#   qt             Qt's libraries and plugins, and the libraries only Qt's closure needs
#   engine         libmpv (or the engine's own player's binary) and the libraries only libmpv needs
#   program        the process's own binary
#   other_libs     other shared objects (the C and C++ libraries, X11, what both need)
#   stacks         the main stack and threads' stacks (an anonymous mapping right above a guard page)
#   heap           [heap] (brk) and every other anonymous mapping: allocator arenas, mapped blocks
#   other          the rest (vdso, locale archive, other files)
# Usage: memory_account.py PID MOMENT [--allocator]
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LIBS = "/usr/lib/x86_64-linux-gnu"
GPU = re.compile(r"/dri/|/libGL|/libEGL|/libgbm|/libglapi|/libLLVM|/libdrm|/libvulkan|/libva|/libvdpau"
                 r"|/libxshmfence|/libz3|/libelf|/libsensors|/libgallium|^/dev/dri")
FONTS = re.compile(r"\.(ttf|otf|ttc|pfb|pfa|pcf(\.gz)?)$|/fontconfig/.*cache", re.I)
SHARED = re.compile(r"^/SYSV|^/memfd:|^/dev/shm/")


def closure(library):
    # Every library the dynamic linker loads with LIBRARY, by path.
    out = subprocess.run(["ldd", library], capture_output=True, text=True).stdout
    return {os.path.realpath(m.group(1)) for m in re.finditer(r"=> (/\S+)", out)} | {os.path.realpath(library)}


def library_sets():
    engine = closure(f"{LIBS}/libmpv.so.2") | {os.path.realpath("/usr/bin/mpv")}
    qt = closure(f"{LIBS}/libQt6Widgets.so.6")
    for plugin in ("platforms/libqxcb.so", "xcbglintegrations/libqxcb-glx-integration.so"):
        path = f"{LIBS}/qt6/plugins/{plugin}"
        if os.path.exists(path):
            qt |= closure(path)
    return engine - qt, qt - engine


def group(path, executable, engine_only, qt_only):
    if not path or path.startswith("[anon"):
        return "heap"
    if path == "[heap]":
        return "heap"
    if path == "[stack]":
        return "stacks"
    if path.startswith("["):
        return "other"
    if FONTS.search(path):
        return "fonts"
    if SHARED.search(path):
        return "shared_images"
    real = os.path.realpath(path) if path.startswith("/") else path
    if GPU.search(real):
        return "gpu"
    if "/libQt6" in real or "/qt6/" in real or real in qt_only:
        return "qt"
    if real in engine_only or "/libmpv" in real:
        return "engine"
    if real == executable:
        return "program"
    if ".so" in real:
        return "other_libs"
    return "other"


def mappings(pid):
    # (start, end, permissions, path, rss_kb) for each mapping.
    entry = None
    header = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \S+\s*(.*)$")
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            m = header.match(line)
            if m:
                if entry:
                    yield entry
                entry = [int(m.group(1), 16), int(m.group(2), 16), m.group(3), m.group(4).strip(), 0]
            elif line.startswith("Rss:"):
                entry[4] = int(line.split()[1])
    if entry:
        yield entry


def status(pid):
    with open(f"/proc/{pid}/status") as f:
        return {k: v.split()[0] for k, v in (line.split(":", 1) for line in f if ":" in line) if v.split()}


def allocator(pid):
    # malloc_info's totals over all arenas, written by the process itself into a file of ours.
    with tempfile.NamedTemporaryFile(suffix=".xml") as out:
        subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-iex", "set debuginfod enabled off",
                        "-iex", "set auto-load off", "-ex", f'set $f = (void*)fopen("{out.name}", "w")',
                        "-ex", "call (int)malloc_info(0, $f)", "-ex", "call (int)fclose($f)"],
                       capture_output=True, check=True, timeout=120)
        root = ET.parse(out.name).getroot()
    mb = lambda b: f"{int(b) / 1048576:.1f}"
    totals = {(t.get("type")): t for t in root.findall("total")}
    system = {s.get("type"): s.get("size") for s in root.findall("system")}
    free = int(totals["fast"].get("size")) + int(totals["rest"].get("size"))
    return {"arenas": len(root.findall("heap")), "arena_mb": mb(system["current"]), "free_mb": mb(free),
            "mmapped_mb": mb(totals["mmap"].get("size")), "mmapped_blocks": totals["mmap"].get("count")}


def main():
    pid, moment = int(sys.argv[1]), sys.argv[2]
    executable = os.path.realpath(f"/proc/{pid}/exe")
    engine_only, qt_only = library_sets()
    groups = dict.fromkeys(["qt", "fonts", "engine", "gpu", "other_libs", "program", "heap", "stacks",
                            "shared_images", "other"], 0)
    guard_end = None
    for start, end, perms, path, rss in mappings(pid):
        name = group(path, executable, engine_only, qt_only)
        if name == "heap" and not path and start == guard_end and perms.startswith("rw"):
            name = "stacks" # a thread's stack sits right above its guard page
        guard_end = end if (not path and perms.startswith("---") and end - start <= 65536) else None
        groups[name] += rss
    st = status(pid)
    fields = {"moment": moment, "rss_mb": f"{int(st['VmRSS']) / 1024:.1f}", "hwm_mb": f"{int(st['VmHWM']) / 1024:.1f}",
              "threads": st["Threads"]}
    fields.update({k: f"{v / 1024:.1f}" for k, v in groups.items()})
    if "--allocator" in sys.argv:
        fields.update(allocator(pid))
    print(" ".join(f"{k}={v}" for k, v in fields.items()), flush=True)


main()
