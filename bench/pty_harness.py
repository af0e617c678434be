#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures what reaches the terminal: the game run in a pseudo-terminal as a player runs it.

Usage: bench/pty_harness.py [--bztrd build/bztrd] [--data data] [--echoes 200] [--idle 10]

Figures: key-to-screen time of a character typed at the main menu (median) and the bytes of
its frame; the write calls of each frame (from /proc/PID/io); a full redraw of the 80x30 menu
screen (on a resize); the splash pictures' frames; processor time idle at the main menu over
--idle seconds (from /proc/PID/stat); the frames and bytes a second of the flashing screen;
peak resident memory (/usr/bin/time -v when present, else VmHWM). Colours are 24-bit (COLORTERM=truecolor), the pseudo-terminal 80x30.
"""
import argparse
import fcntl
import os
import pty
import re
import select
import shutil
import statistics
import struct
import sys
import tempfile
import termios
import time

BEGIN = b"\x1b[?2026h"
END = b"\x1b[?2026l"
MENU = b"5) Exit"


def text_of(frame):
    """The characters of a frame, the blanks it skips over with cursor moves given back."""
    return re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", frame.replace(b"\x1b[C", b" "))


class Game:
    def __init__(self, bztrd, folder):
        self.folder = folder
        self.time_file = os.path.join(folder, "time.txt")
        argv = [bztrd]
        if os.access("/usr/bin/time", os.X_OK):
            argv = ["/usr/bin/time", "-v", "-o", self.time_file] + argv
        env = dict(os.environ, COLORTERM="truecolor", TERM="xterm-256color")
        pid, fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 80, 0, 0))
            os.chdir(folder)
            os.execvpe(argv[0], argv, env)
        self.child, self.fd = pid, fd
        self.buffer = b""
        self.game_pid = None

    def pid(self):
        """The game's own process (the child of /usr/bin/time when it measures)."""
        if self.game_pid is None:
            pid = self.child
            for _ in range(200):
                try:
                    with open(f"/proc/{self.child}/task/{self.child}/children") as f:
                        children = f.read().split()
                except OSError:
                    children = []
                with open(f"/proc/{self.child}/comm") as f:
                    if f.read().strip() == "bztrd":
                        break
                if children:
                    pid = int(children[0])
                    break
                time.sleep(0.01)
            self.game_pid = pid
        return self.game_pid

    def read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return b""
        try:
            data = os.read(self.fd, 1 << 20)
        except OSError:
            return b""
        self.buffer += data
        return data

    def frame(self, timeout=2.0):
        """The next whole frame, or None: a large frame comes wrapped in synchronized-output
        codes (which are part of it); a small one bare, in one write, which is what has come
        when nothing more comes for a moment."""
        end = time.monotonic() + timeout
        while not self.buffer:
            left = end - time.monotonic()
            if left <= 0:
                return None
            self.read(left)
        if self.buffer.startswith(BEGIN):
            while True:
                stop = self.buffer.find(END)
                if stop >= 0:
                    frame = self.buffer[:stop + len(END)]
                    self.buffer = self.buffer[stop + len(END):]
                    return frame
                left = end - time.monotonic()
                if left <= 0:
                    return None
                self.read(left)
        while self.buffer.find(BEGIN) < 0 and self.read(0.01):
            pass
        stop = self.buffer.find(BEGIN)
        stop = len(self.buffer) if stop < 0 else stop
        frame, self.buffer = self.buffer[:stop], self.buffer[stop:]
        return frame

    def quiet(self, seconds):
        """Reads until nothing has come for this long; returns what came."""
        got = b""
        while True:
            data = self.read(seconds)
            if not data:
                return got
            got += data

    def type(self, data):
        os.write(self.fd, data)

    def writes(self):
        with open(f"/proc/{self.pid()}/io") as f:
            for line in f:
                if line.startswith("syscw:"):
                    return int(line.split()[1])
        return 0

    def cpu_ticks(self):
        with open(f"/proc/{self.pid()}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime + stime

    def idle_share(self, seconds):
        """The share of one core the game takes while nothing is typed for that long, in per
        cent, and the time it was watched."""
        ticks = os.sysconf("SC_CLK_TCK")
        first = self.cpu_ticks()
        start = time.monotonic()
        self.quiet(seconds)
        spent = self.cpu_ticks() - first
        elapsed = time.monotonic() - start
        return 100.0 * spent / ticks / elapsed, elapsed

    def hwm_kb(self):
        with open(f"/proc/{self.pid()}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0


def argument_parser(doc):
    """The arguments every pseudo-terminal harness takes: the program, the game files and how
    long to watch it idle."""
    ap = argparse.ArgumentParser(description=doc.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap.add_argument("--bztrd", default=os.path.join(root, "build", "bztrd"))
    ap.add_argument("--data", default=os.path.join(root, "data"))
    ap.add_argument("--idle", type=float, default=10.0)
    return ap


def start_game(args, prefix):
    """The game started in a fresh copy of the game files."""
    folder = tempfile.mkdtemp(prefix=prefix)
    shutil.copytree(args.data, folder, dirs_exist_ok=True)
    return Game(os.path.abspath(args.bztrd), folder)


def report(name, value, unit, target=""):
    """One line of figures."""
    print(f"{name:<52} {value:>12} {unit:<8} {target}")
    sys.stdout.flush()


def main():
    ap = argument_parser(__doc__)
    ap.add_argument("--echoes", type=int, default=200)
    args = ap.parse_args()
    game = start_game(args, "bztrd-pty-")

    # The start-up: a key for each splash picture, until the main menu is drawn.
    pictures = []
    seen = b""
    writes_before = None
    frames = 0
    for _ in range(20):
        frame = game.frame(5.0)
        if frame is None:
            break
        frames += 1
        seen += text_of(frame)
        if MENU in text_of(frame):
            break
        if "\u2580".encode() in frame:
            # The write calls and frames from the key to the picture's frame (the first picture
            # comes unasked). Before the picture comes the frame of its compression's name.
            writes = game.writes() - writes_before if writes_before is not None else None
            pictures.append((frame, writes, frames))
            game.quiet(0.2)
            writes_before = game.writes()
            frames = 0
            game.type(b" ")
    if MENU not in seen:
        print("the main menu did not appear", file=sys.stderr)
        sys.exit(1)
    game.quiet(0.3)
    for i, (frame, writes, frames) in enumerate(pictures, 1):
        report(f"splash picture {i}: bytes of its frame", len(frame), "bytes", "(<= 150 KB)")
        if writes is not None:
            report(f"splash picture {i}: frames from the key", frames, "frames", "(2: its name, itself)")
            report(f"splash picture {i}: write calls from the key", writes, "writes", "(1 a frame)")

    # Key to screen: a character typed at the menu, until its frame has arrived; then Backspace.
    times, sizes, writes = [], [], []
    for i in range(args.echoes):
        ch = b"abcdefghijklmnopqrstuvwxyz"[i % 26:i % 26 + 1]
        before = game.writes()
        start = time.perf_counter()
        game.type(ch)
        frame = game.frame(2.0)
        done = time.perf_counter()
        if frame is None or ch not in frame:
            print("a typed character was not echoed", file=sys.stderr)
            sys.exit(1)
        times.append((done - start) * 1000)
        sizes.append(len(frame))
        writes.append(game.writes() - before)
        game.type(b"\x7f")
        game.frame(2.0)
    report("key to screen, median", f"{statistics.median(times):.3f}", "ms", "(<= 5 ms)")
    report("key to screen, 90th percentile", f"{sorted(times)[int(len(times) * 0.9)]:.3f}", "ms")
    report("bytes per echoed character, median", statistics.median(sizes), "bytes", "(<= 32)")
    report("bytes per echoed character, most", max(sizes), "bytes")
    report("write calls per echo frame, most", max(writes), "writes", "(1)")

    # A full redraw of the menu screen: a resize redraws everything.
    before = game.writes()
    fcntl.ioctl(game.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 81, 0, 0))
    frame = game.frame(2.0)
    report("full redraw of the 80x30 menu: bytes", len(frame or b""), "bytes")
    # The resize handler's note on the game's self-pipe is one write call of its own.
    report("full redraw of the 80x30 menu: write calls", game.writes() - before - 1, "writes", "(1)")
    game.quiet(0.3)

    # Idle at the main menu.
    share, elapsed = game.idle_share(args.idle)
    report(f"idle at the main menu over {elapsed:.1f} s", f"{share:.2f}", "% core", "(<= 1%)")

    # The flashing screen runs at full speed; the terminal gets at most about 60 frames a second.
    def read_for(seconds):
        got, end = b"", time.monotonic() + seconds
        while time.monotonic() < end:
            got += game.read(0.1)
        return got

    game.type(b"qZK\r")
    read_for(0.5)  # the screen fills; then it scrolls one row a pass
    start = time.monotonic()
    got = read_for(2.0)
    elapsed = time.monotonic() - start
    report("flashing screen: frames a second", f"{got.count(BEGIN) / elapsed:.1f}", "frames", "(about 60)")
    report("flashing screen: bytes a second", f"{len(got) / elapsed:.0f}", "bytes")
    game.type(b"\x1b")
    game.quiet(0.5)
    game.buffer = b""

    hwm = game.hwm_kb()
    game.type(b"5\r")
    game.quiet(1.0)
    _, status = os.waitpid(game.child, 0)
    peak = hwm
    if os.path.exists(game.time_file):
        with open(game.time_file) as f:
            for line in f:
                if "Maximum resident set size" in line:
                    peak = int(line.split(":")[1])
    report("peak resident memory", f"{peak / 1024:.2f}", "MB", "(<= 8 MB)")
    report("exit status after the farewell", os.waitstatus_to_exitcode(status), "")
    shutil.rmtree(game.folder, ignore_errors=True)


if __name__ == "__main__":
    main()
