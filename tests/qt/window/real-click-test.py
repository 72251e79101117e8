#!/usr/bin/env python3
"""A real click on a header, through the X server, filmed at 120 frames a second.

    real-click-test.py CLICK_HOST [--record FILE.apng]

Xvfb keeps its screen in a file (-fbdir; no pointer drawn into it), which this script reads 120 times a
second while xdotool moves the pointer and clicks group 3's header of the
host's window: once a quick click (xdotool's own), once held 100 ms. Every
distinct picture of the window must be one the host's drawing passes through
(the hashes it writes), the last its end, and the paced slide must be seen in
most of its frames (200 ms at 60 Hz: 12), not cut short by the release.

With --record, the frames of the held click are also written as an animated
PNG, each standing as long as it stood on the screen (the README's recording
of the widget in a window).

Exits 77 (skipped) without Xvfb or xdotool; every wait is bounded.
"""
import mmap
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

WINDOW = (40, 40, 120, 300)  # where the host puts its window, and its size
FRAME_INTERVAL = 1 / 120
PACED_FRAMES = 12
FNV_OFFSET, FNV_PRIME, MASK = 1469598103934665603, 1099511628211, (1 << 64) - 1


def skip(why):
    print("skipped:", why)
    sys.exit(77)


def fail(why):
    print("FAIL:", why, file=sys.stderr)
    sys.exit(1)


class Screen:
    """The Xvfb screen file: an XWD header, then 32-bit pixels (BGRX)."""

    def __init__(self, path):
        self.file = open(path, "rb")
        self.map = mmap.mmap(self.file.fileno(), 0, access=mmap.ACCESS_READ)
        fields = struct.unpack(">25I", self.map[:100])
        header_size, bits_per_pixel, self.stride, ncolors = fields[0], fields[11], fields[12], fields[19]
        if bits_per_pixel != 32:
            fail(f"the screen has {bits_per_pixel} bits a pixel, not 32")
        self.pixels = header_size + ncolors * 12

    def window(self):
        x, y, w, h = WINDOW
        rows = []
        for row in range(y, y + h):
            start = self.pixels + row * self.stride + x * 4
            rows.append(self.map[start:start + w * 4])
        return b"".join(rows)


def picture_hash(data):
    h = FNV_OFFSET
    for i in range(0, len(data), 4):
        b, g, r = data[i], data[i + 1], data[i + 2]
        h = ((h ^ (r << 16 | g << 8 | b)) * FNV_PRIME) & MASK
    return h


def write_apng(path, before, frames):
    """Full frames of the window (BGRX bytes), each standing until the next."""
    x, y, w, h = WINDOW

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    def pixels(shown):
        rows = bytearray()
        for row in range(h):
            rows.append(0)
            line = shown[row * w * 4:(row + 1) * w * 4]
            for i in range(0, len(line), 4):
                rows += bytes((line[i + 2], line[i + 1], line[i]))
        return zlib.compress(bytes(rows), 9)

    shots = [(0.0, before)] + frames
    out = bytearray(b"\x89PNG\r\n\x1a\n")
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    out += chunk(b"acTL", struct.pack(">II", len(shots), 0))
    sequence = 0
    for i, (at, shown) in enumerate(shots):
        until = shots[i + 1][0] if i + 1 < len(shots) else at + 1.0
        delay = max(1, round((until - at) * 1000))
        out += chunk(b"fcTL", struct.pack(">IIIIIHHBB", sequence, w, h, 0, 0, delay, 1000, 0, 0))
        sequence += 1
        data = pixels(shown)
        if i == 0:
            out += chunk(b"IDAT", data)
        else:
            out += chunk(b"fdAT", struct.pack(">I", sequence) + data)
            sequence += 1
    out += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


def start_xvfb(work):
    """An X server on a display it picks itself (two tests starting at once
    never share one, and lock files left by a killed server are passed by),
    writing its screen to `work`; returns the process and the display."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x900x24", "-fbdir", work,
                             "-nocursor", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write_end,))
    os.close(write_end)
    with os.fdopen(read_end) as answer:
        number = answer.readline().strip()
    if not number.isdigit():
        xvfb.kill()
        fail("Xvfb did not say which display it took")
    return xvfb, int(number)


def stop_xvfb(xvfb):
    # Terminated, not killed: the server then removes its lock file and socket.
    xvfb.terminate()
    try:
        xvfb.wait(timeout=10)
    except subprocess.TimeoutExpired:
        xvfb.kill()
        xvfb.wait()


def run_click(host, env, work, press):
    states_file = os.path.join(work, "states")
    proc = subprocess.Popen([host, states_file], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        deadline = time.monotonic() + 20
        line = ""
        while not line.startswith("ready"):
            if time.monotonic() > deadline or proc.poll() is not None:
                fail("the host's window did not come up: " + proc.stderr.read() if proc.poll() is not None else "timed out")
            line = proc.stdout.readline()
        _, x, y = line.split()
        with open(states_file) as f:
            lines = f.read().split()
        end, states = int(lines[0]), {int(s) for s in lines[1:]}
        screen = Screen(os.path.join(work, "Xvfb_screen0"))
        subprocess.run(["xdotool", "mousemove", "--sync", x, y], env=env, check=True, timeout=10)
        time.sleep(0.1)
        before = screen.window()
        frames = []
        clicker = subprocess.Popen(press, env=env)
        start = time.monotonic()
        last = before
        while time.monotonic() - start < 0.6:
            shown = screen.window()
            if shown != last:
                frames.append((time.monotonic() - start, shown))
                last = shown
            time.sleep(FRAME_INTERVAL)
        clicker.wait(timeout=10)
        return before, frames, states, end
    finally:
        proc.kill()
        proc.wait()


def main():
    if len(sys.argv) not in (2, 4) or (len(sys.argv) == 4 and sys.argv[2] != "--record"):
        fail("usage: real-click-test.py CLICK_HOST [--record FILE.apng]")
    host = sys.argv[1]
    record = sys.argv[3] if len(sys.argv) == 4 else None
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    work = tempfile.mkdtemp()
    xvfb, n = start_xvfb(work)
    # Under the leak checker: libdbus, which Qt's X platform loads, keeps a
    # buffer it never frees; nothing of ours.
    suppressions = os.path.join(work, "lsan.supp")
    with open(suppressions, "w") as f:
        f.write("leak:libdbus-1.so\n")
    lsan = os.environ.get("LSAN_OPTIONS")
    env = dict(os.environ, DISPLAY=f":{n}", QT_QPA_PLATFORM="xcb",
               LSAN_OPTIONS=(lsan + ":" if lsan else "") + "suppressions=" + suppressions)
    env.pop("XDG_CURRENT_DESKTOP", None)
    try:
        for _ in range(100):
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True).returncode == 0:
                break
            time.sleep(0.05)
        else:
            fail("Xvfb did not start")
        clicks = {
            "xdotool's click": ["xdotool", "click", "1"],
            "a click held 100 ms": ["sh", "-c", "xdotool mousedown 1; sleep 0.1; xdotool mouseup 1"],
        }
        for what, press in clicks.items():
            before, frames, states, end = run_click(host, env, work, press)
            hashes = [picture_hash(shown) for _, shown in frames]
            times = ", ".join(f"{t * 1000:.0f}" for t, _ in frames)
            print(f"{what}: {len(frames)} frames at {times} ms")
            strangers = [i + 1 for i, h in enumerate(hashes) if h not in states]
            if strangers:
                fail(f"{what}: frames {strangers} are no picture the drawing passes through")
            if not hashes or hashes[-1] != end:
                fail(f"{what}: the window does not end on the drawing's end")
            if len(frames) < PACED_FRAMES * 3 // 4:
                fail(f"{what}: {len(frames)} frames, the slide is {PACED_FRAMES}")
            if record and press[0] == "sh":
                write_apng(record, before, frames)
                print("recorded", record)
        print("2 passed, 0 failed")
    finally:
        stop_xvfb(xvfb)
        shutil.rmtree(work, ignore_errors=True)


main()
