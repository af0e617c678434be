#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The start-up as it reaches a pseudo-terminal: "Brax Zapov Tardivent:" and the filled loading
bar arrive before the first splash picture; a key for each picture leads to the main menu.

Usage: tests/e2e/start_up_pty.py --bztrd build/bztrd --data data
"""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
from pty_harness import MENU, argument_parser, start_game, text_of  # noqa: E402

HALF_BLOCK = "\u2580".encode()
# Generous for a busy machine.
PATIENCE = 60.0


def fail(why, seen):
    print(f"start_up_e2e: FAILED: {why}\n---- text before the first picture ----\n"
          f"{seen.decode(errors='replace')}\n----", file=sys.stderr)
    sys.exit(1)


def wait_for(game, test):
    """Reads until what came meets the test; False when it has not after PATIENCE seconds."""
    end = time.monotonic() + PATIENCE
    while not test(game.buffer):
        left = end - time.monotonic()
        if left <= 0:
            return False
        game.read(left)
    return True


def main():
    args = argument_parser(__doc__).parse_args()
    game = start_game(args, "bztrd-start-up-")
    try:
        before = b""
        for _ in range(20):
            frame = game.frame(10.0)
            if frame is None:
                fail("no picture came", before)
            if HALF_BLOCK in frame:
                break
            before += text_of(frame)
        title = before.find(b"Brax Zapov Tardivent:")
        bar = before.find(b"Loading: [..........]")
        if title < 0:
            fail("the title line never reached the terminal", before)
        if bar < 0:
            fail("the filled loading bar never reached the terminal", before)
        # One key for each picture, the second once the second picture has come: a key typed
        # ahead of the menu would be the start of the menu's line.
        game.buffer = b""
        game.type(b" ")
        if not wait_for(game, lambda seen: HALF_BLOCK in seen):
            fail("the second picture did not come after a key", before)
        game.type(b" ")
        if not wait_for(game, lambda seen: MENU in text_of(seen)):
            fail("the main menu did not appear after a key for each picture", before)
        game.type(b"5\r")
        game.quiet(1.0)
        _, status = os.waitpid(game.child, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            fail(f"exit status {os.waitstatus_to_exitcode(status)}", before)
        print("start_up_e2e: passed")
    finally:
        shutil.rmtree(game.folder, ignore_errors=True)


if __name__ == "__main__":
    main()
