#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the walk as it reaches the terminal: the game run in a pseudo-terminal.

Usage: bench/walk_pty.py [--bztrd build/bztrd] [--data data] [--steps 300] [--idle 10]

Figures: key-to-screen time of a walk step (median) and the bytes and write calls of its
frame; the bytes and write calls of the map's redraw after an encounter; processor time while
the hero stands on the map with no key pressed over --idle seconds. The hero steps left and
right on the landing pad; encounters on the way are played out with Überman mode (turned on
by a greeting code at the main menu), and their steps are left out of the step figures.
Uses the pseudo-terminal game of bench/pty_harness.py.
"""
import os
import shutil
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_harness import BEGIN, argument_parser, report, start_game  # noqa: E402


def drain(game, seconds):
    """Reads and drops whatever comes until nothing has come for this long."""
    game.quiet(seconds)
    game.buffer = b""


def frames_of_a_change(game, timeout, until=None):
    """The next frame and the frames that follow it at once, joined, up to the first that holds
    `until`: a screen that a clear is about to wipe is shown first, then the new one."""
    frame = game.frame(timeout)
    if frame is None:
        return None
    while until is None or until not in frame:
        more = game.frame(0.05)
        if more is None:
            break
        frame += more
    return frame


def wait_frame_with(game, text, keys=b" ", tries=40):
    """Frames until one holds the text; keys are typed after each change that does not."""
    for _ in range(tries):
        frame = frames_of_a_change(game, 5.0, text)
        if frame is None:
            break
        if text in frame:
            return frame
        drain(game, 0.2)
        game.type(keys)
    print(f"{text!r} did not appear", file=sys.stderr)
    sys.exit(1)


# The map's redraw: a word of the map where no encounter screen writes.
MAP_WORD = b"HYDROPONICS"


def play_out_encounter(game, first_frame):
    """Answers the encounter's screens until the map is drawn again; returns that frame and
    its write calls."""
    frame = first_frame
    for _ in range(200):
        if MAP_WORD in frame:
            return frame, None
        if b"Yippee!" in frame:
            reply = b" "
        elif b"(?)" in frame:
            reply = b"g\r"
        else:
            reply = b"\r"  # a find's line, a fight's opening
        drain(game, 0.05)
        before = game.writes()
        game.type(reply)
        frame = frames_of_a_change(game, 2.0, MAP_WORD)
        if frame is None:
            break
        if MAP_WORD in frame:
            return frame, game.writes() - before
    print("the map did not come back", file=sys.stderr)
    sys.exit(1)


def main():
    ap = argument_parser(__doc__)
    ap.add_argument("--steps", type=int, default=300)
    args = ap.parse_args()
    game = start_game(args, "bztrd-walk-pty-")

    wait_frame_with(game, b"Exit")
    game.quiet(0.3)
    game.type(b"imhalvorquenstadt\r")  # Überman mode, for the fights on the way
    wait_frame_with(game, b"L337!", b"")
    game.type(b" ")
    wait_frame_with(game, b"Exit", b"")
    game.type(b"1\r")
    wait_frame_with(game, b"Single", b"")
    game.type(b"1\r")
    wait_frame_with(game, b"continue.", b"")
    game.type(b" ")
    wait_frame_with(game, MAP_WORD, b"")
    drain(game, 0.3)

    times, sizes, writes = [], [], []
    redraw_sizes, redraw_writes = [], []
    for i in range(args.steps):
        key = b"4" if i % 2 == 0 else b"6"
        before = game.writes()
        start = time.perf_counter()
        game.type(key)
        frame = game.frame(2.0)
        done = time.perf_counter()
        if frame is None:
            print("a step brought no frame", file=sys.stderr)
            sys.exit(1)
        if b"You" not in frame:
            times.append((done - start) * 1000)
            sizes.append(len(frame))
            # The pass after the step may bring an encounter; its screen follows at once. The
            # write calls are shared out over the frames that came.
            game.quiet(0.03)
            writes.append((game.writes() - before) / (1 + game.buffer.count(BEGIN)))
            if not game.buffer:
                continue
            frame = frames_of_a_change(game, 0.5, MAP_WORD) or b""
        redraw, calls = play_out_encounter(game, frame)
        if calls is not None:
            redraw_sizes.append(len(redraw))
            redraw_writes.append(calls)
        drain(game, 0.2)

    report("walk step, key to screen, median", f"{statistics.median(times):.3f}", "ms", "(<= 5 ms)")
    report("walk step, key to screen, 90th percentile", f"{sorted(times)[int(len(times) * 0.9)]:.3f}", "ms")
    report("walk step, bytes of its frame, median", statistics.median(sizes), "bytes", "(<= 40)")
    report("walk step, bytes of its frame, most", max(sizes), "bytes")
    report("walk step, write calls per frame, most", f"{max(writes):g}", "writes", "(1)")
    report("steps measured / encounters met", f"{len(times)}/{len(redraw_sizes)}", "")
    if redraw_sizes:
        report("map redraw after an encounter, bytes, median", statistics.median(redraw_sizes), "bytes")
        report("map redraw after an encounter, write calls, most", max(redraw_writes), "writes", "(1)")

    drain(game, 0.5)
    share, elapsed = game.idle_share(args.idle)
    report(f"walk with no key over {elapsed:.1f} s", f"{share:.2f}", "% core", "(<= 1%)")

    game.type(b"\x1b")
    game.quiet(1.0)
    _, status = os.waitpid(game.child, 0)
    report("exit status after Escape and the farewell", os.waitstatus_to_exitcode(status), "")
    shutil.rmtree(game.folder, ignore_errors=True)


if __name__ == "__main__":
    main()
