#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The game in a pseudo-terminal that answers its start-up query as a hostile terminal would:
absurd cell and window sizes, answers cut by the pauses of a slow link, 8-bit CSI, an endless
image reply. Each time the game lives on, its peak memory stays under the bound of one picture
with room to spare, and the first splash picture still waits for a key: one key shows the second
picture, not the menu.

Usage: tests/e2e/hostile_terminal_pty.py --bztrd build/bztrd --data data
"""
import argparse
import fcntl
import os
import select
import shutil
import struct
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
from pty_harness import MENU, text_of  # noqa: E402

PATIENCE = 60.0
# One picture's image takes less than 64 MB; the rest of the game a few. Under the address
# sanitizer every byte costs more, so the bound there only tells a bounded image from the
# gigabytes an unbounded one took.
BOUND_KB = 128 * 1024
SANITIZED_BOUND_KB = 1024 * 1024
PICTURE_MARKS = ("\u2580".encode(), b"\x1bP0;1;0q", b"\x1b_Ga=T")
SIXEL = b"\x1b[?62;4c"
# The system calls of a wait in poll, by machine.
POLL_CALLS = {"x86_64": ("7", "271"), "aarch64": ("73",)}

CASES = [
    # name, window (rows, cols, x pixels, y pixels), the answer's pieces, pause between them
    ("cells of 1000", (30, 80, 0, 0), [b"\x1b[6;1000;1000t" + SIXEL], 0),
    ("cells of 9999", (30, 80, 0, 0), [b"\x1b[6;9999;9999t" + SIXEL], 0),
    ("cells of 65535", (30, 80, 0, 0), [b"\x1b[6;65535;65535t" + SIXEL], 0),
    ("cells of 200 x 100", (30, 80, 0, 0), [b"\x1b[6;100;200t" + SIXEL], 0),
    ("a negative cell size", (30, 80, 0, 0), [b"\x1b[6;-16;-8t" + SIXEL], 0),
    ("the largest real cells", (30, 80, 0, 0), [b"\x1b[6;128;64t" + SIXEL], 0),
    ("a window of 65535 pixels", (30, 80, 65535, 65535), [SIXEL], 0),
    ("a window of 65535 cells", (65535, 65535, 0, 0), [SIXEL], 0),
    ("answers cut by 150 ms pauses", (31, 80, 0, 0),
     [b"\x1b[6", b";16;", b"8t\x1b", b"[?6", b"2;4", b"c"], 0.15),
    ("8-bit CSI", (31, 80, 0, 0), [b"\x9b6;16;8t\x9b?62;4c"], 0),
    ("an unterminated image reply of 2 MB", (30, 80, 0, 0), [b"\x1b_G" + b"A" * (2 << 20)], 0),
]


def fail(name, why):
    print(f"hostile_terminal: FAILED: {name}: {why}", file=sys.stderr)
    sys.exit(1)


def sanitized(bztrd):
    with open(bztrd, "rb") as f:
        return b"AddressSanitizer" in f.read()


class Game:
    def __init__(self, bztrd, folder, window):
        # The pseudo-terminal's game side stays open here too: polling it tells whether the game
        # has read every byte sent (a poll first moves the bytes still on their way into its queue).
        self.fd, self.tty = os.openpty()
        pid = os.fork()
        if pid == 0:
            os.close(self.fd)
            os.setsid()
            fcntl.ioctl(self.tty, termios.TIOCSCTTY, 0)
            for fd in (0, 1, 2):
                os.dup2(self.tty, fd)
            os.close(self.tty)
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", *window))
            os.chdir(folder)
            env = dict(os.environ, TERM="xterm-256color")
            env.pop("COLORTERM", None)
            os.execvpe(bztrd, [bztrd], env)
        os.set_blocking(self.fd, False)
        self.pid, self.seen, self.status = pid, b"", None

    def read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return b""
        try:
            data = os.read(self.fd, 1 << 20)
        except OSError:
            return b""
        self.seen += data
        return data

    def wait_for(self, test, what, name):
        end = time.monotonic() + PATIENCE
        while not test(self.seen):
            if time.monotonic() > end:
                fail(name, f"{what} never came")
            if not self.read(1.0) and self.ended():
                fail(name, f"the game ended before {what}")

    def waits_for_input(self):
        """Whether the game is blocked in its wait for the terminal (poll on it and the pipe of
        its signal handlers): whatever it read before, it has acted on and drawn."""
        try:
            with open(f"/proc/{self.pid}/syscall") as f:
                call = f.read().split()
        except OSError:
            return False
        return len(call) > 2 and call[0] in POLL_CALLS[os.uname().machine] and int(call[2], 16) == 2

    def settle(self, name):
        """Waits until the game has read every byte sent to it and waits for more, and reads
        everything it drew meanwhile."""
        end = time.monotonic() + PATIENCE
        while True:
            unread, _, _ = select.select([self.tty], [], [], 0)
            if not unread and self.waits_for_input():
                break
            if self.ended():
                fail(name, "the game ended")
            if time.monotonic() > end:
                fail(name, "the game never came back to wait for keys")
            self.read(0.01)
        while self.read(0):
            pass

    def ended(self):
        if self.status is None:
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                self.status = os.waitstatus_to_exitcode(status)
        return self.status is not None

    def write(self, data):
        """Sends the bytes, reading what the game draws meanwhile: a game whose own write waits
        for a full terminal reads nothing, so a write that waited for it would wait for ever."""
        while data:
            try:
                n = os.write(self.fd, data[:65536])
            except BlockingIOError:
                n = 0
                select.select([self.fd], [self.fd], [], 1.0)
            data = data[n:]
            self.read(0)

    def peak_kb(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0


def has_menu(data):
    return MENU in text_of(data)


def has_picture(data):
    return any(mark in data for mark in PICTURE_MARKS)


def play(bztrd, data_dir, bound, name, window, pieces, pause):
    folder = tempfile.mkdtemp(prefix="bztrd-hostile-")
    shutil.copytree(data_dir, folder, dirs_exist_ok=True)
    game = Game(bztrd, folder, window)
    try:
        game.wait_for(lambda s: b"\x1b[c" in s, "the query", name)
        for i, piece in enumerate(pieces):
            if i and pause:
                time.sleep(pause)  # the slow link's pause is the point of this case
            game.write(piece)
        game.wait_for(has_picture, "the first picture", name)
        # The first picture waits for a key: nothing of the answers was one. A game that took
        # them for keys shows the second picture and the menu as soon as it has read them.
        game.settle(name)
        if has_menu(game.seen):
            fail(name, "the answers were taken for keys")
        peak = game.peak_kb()
        if peak > bound:
            fail(name, f"peak memory {peak} kB, past {bound} kB")
        # One key at a time until one counts (an endless reply holds keys while answers may
        # still come): the second picture, not the menu. Each key is judged by all the game drew
        # once it had read the key and waited again; only a key it dropped is followed by another.
        before = len(game.seen)
        end = time.monotonic() + PATIENCE
        while True:
            mark = len(game.seen)
            game.write(b" ")
            game.settle(name)
            if has_picture(game.seen[mark:]) or has_menu(game.seen[mark:]):
                break
            if time.monotonic() > end:
                fail(name, "no key reached the game")
            game.read(0.2)
        if has_menu(game.seen[before:]):
            fail(name, "one key skipped both pictures: "
                 + repr(text_of(game.seen[before:]).replace(b"\x1b", b"~")[-300:]))
        game.write(b" ")
        game.wait_for(lambda s: has_menu(s[before:]), "the menu", name)
        game.write(b"5\r")
        end = time.monotonic() + PATIENCE
        while not game.ended():
            game.read(0.2)
            if time.monotonic() > end:
                fail(name, "the game did not end")
        if game.status != 0:
            fail(name, f"exit status {game.status}")
        print(f"hostile_terminal: {name}: passed (peak {peak} kB at the first picture)")
    finally:
        if not game.ended():
            os.kill(game.pid, 9)
            os.waitpid(game.pid, 0)
        os.close(game.fd)
        os.close(game.tty)
        shutil.rmtree(folder, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bztrd", required=True)
    ap.add_argument("--data", required=True)
    args = ap.parse_args()
    bztrd = os.path.abspath(args.bztrd)
    bound = SANITIZED_BOUND_KB if sanitized(bztrd) else BOUND_KB
    for name, window, pieces, pause in [c for c in CASES if os.environ.get("ONLY", c[0]) == c[0]]:
        play(bztrd, args.data, bound, name, window, pieces, pause)
    print(f"hostile_terminal: passed ({len(CASES)} terminals)")


if __name__ == "__main__":
    main()
