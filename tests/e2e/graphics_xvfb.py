#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The splash pictures in real terminals with graphics, on a private X server: xterm with sixel
(-ti vt340) and kitty (its graphics protocol). Each picture on the screen is compared pixel for
pixel with the exact picture (tools/render_picture), scaled by the whole multiple that fits the
game's 80 x 30 cells and centred on colour 0; after the pictures the main menu is characters
again, with nothing of the image left.

Usage: tests/e2e/graphics_xvfb.py --bztrd build/bztrd --data data
Skips (status 77) when Xvfb, xdotool or ImageMagick's import is missing; a terminal that is
not installed is left out, and so is kitty when it cannot run on this X server (it needs
OpenGL 3.3).
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

# Generous for a busy machine: a terminal starting, a game drawing, a screenshot.
PATIENCE = 90.0
# Sixel colour registers hold percentages, so a component may be off by up to 255/200.
SIXEL_TOLERANCE = 2


def have(program):
    return shutil.which(program) is not None


def skip(why):
    print(f"graphics_xvfb: skipped, {why}")
    sys.exit(77)


def fail(why):
    print(f"graphics_xvfb: FAILED: {why}", file=sys.stderr)
    sys.exit(1)


class XServer:
    def __init__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        end = time.monotonic() + PATIENCE
        while not number.endswith(b"\n") and time.monotonic() < end:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip():
            fail("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip())

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def raw_rgb(args, env=None):
    """ImageMagick's pixels as bytes of red, green, blue."""
    return subprocess.run(["convert"] + args + ["-depth", "8", "rgb:-"], env=env, check=True,
                          capture_output=True).stdout


class Shot:
    def __init__(self, data, width, height):
        self.data, self.width, self.height = data, width, height

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return self.data[i:i + 3]


def screenshot(env, x, y, width, height):
    data = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                           "-depth", "8", "rgb:-"], env=env, capture_output=True).stdout
    return Shot(data, width, height) if len(data) == 3 * width * height else None


def window_titled(env, title):
    """The id of the window with this title once it exists, or None."""
    found = subprocess.run(["xdotool", "search", "--name", f"^{title}$"], env=env,
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def window_geometry(env, window):
    """The window's place and size now (x, y, width, height), or None when it cannot be read."""
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=env,
                         capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in out.split())
    if not all(key in values for key in ("X", "Y", "WIDTH", "HEIGHT")):
        return None
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def exact_picture(render_picture, picture, folder):
    """The exact picture as the VGA shows it (mode 13h doubled to 640 x 400), and the colour
    of its palette's entry 0, which is all around it."""
    prefix = os.path.join(folder, os.path.basename(picture))
    subprocess.run([render_picture, picture, prefix], check=True)
    width, height = (int(v) for v in subprocess.run(
        ["identify", "-format", "%w %h", prefix + ".png"], capture_output=True, text=True,
        check=True).stdout.split())
    shot = Shot(raw_rgb([prefix + ".png"]), width, height)
    # The palette's first entry (blue, green, red) at 6 bits, widened as the VGA's DAC is.
    with open(picture, "rb") as f:
        blue, green, red = f.read(58)[54:57]
    shot.ground = bytes(((c >> 2) * 255 + 31) // 63 for c in (red, green, blue))
    return shot


def mismatch(shot, picture, area_width, area_height, tolerance, checked_height=None):
    """Where the screenshot differs from the picture scaled into the game's cells: None when
    it shows it. The picture (640 x 480, or mode 13h's 640 x 400 at twice its pixels) goes in
    whole multiples of the VGA's pixels, centred, with colour 0 (the top left pixel's colour)
    around it. Only the rows above checked_height are compared, when it is given."""
    pixel = 1 if picture.width == 640 and picture.height == 480 else 2
    native_w, native_h = picture.width // pixel, picture.height // pixel
    # Mode 13h's pixels are 1.2 times as tall as wide on a monitor: rows round(k * 1.2).
    best = None
    k = 1
    while True:
        rows = k if pixel == 1 else (12 * k + 5) // 10
        if k * native_w > area_width or rows * native_h > area_height:
            break
        best = (k, rows)
        k += 1
    if best is None:
        return f"the area {area_width}x{area_height} is smaller than the picture"
    kx, ky = best
    left = (area_width - kx * native_w) // 2
    top = (area_height - ky * native_h) // 2
    ground = picture.ground
    for y in range(0, checked_height or area_height, 2):
        for x in range(0, area_width, 2):
            sx, sy = (x - left) // kx, (y - top) // ky
            inside = x >= left and y >= top and sx < native_w and sy < native_h
            want = picture.at(sx * pixel, sy * pixel) if inside else ground
            got = shot.at(x, y)
            if any(abs(a - b) > tolerance for a, b in zip(want, got)):
                return f"pixel {x},{y}: {tuple(got)} where the picture has {tuple(want)}"
    return None


def game_cells(env, window, rows):
    """Where the game's 80 x 30 cells are on the screen now: in the middle of the terminal's.
    None while the window is smaller than cells of 4 x 8 pixels: a terminal's window is made
    at 1 x 1 pixel, or one cell, and takes its size after, and it may be resized at any time,
    so the size is read anew each time."""
    geometry = window_geometry(env, window)
    if geometry is None:
        return None
    x, y, width, height = geometry
    cell_w, cell_h = width // 80, height // rows
    if cell_w < 4 or cell_h < 8:
        return None
    return x, y + (rows - 30) // 2 * cell_h, 80 * cell_w, 30 * cell_h


# A terminal may keep a pixel or two of its own around its first cell.
MARGINS = [(dx, dy) for dy in range(3) for dx in range(3)]


def wait_for_picture(env, window, rows, picture, tolerance, what, image_rows):
    end = time.monotonic() + PATIENCE
    why = "no screenshot"
    while time.monotonic() < end:
        cells = game_cells(env, window, rows)
        if cells is None:
            why = "the window did not take its size"
            time.sleep(0.5)
            continue
        x, y, area_w, area_h = cells
        checked = area_h * image_rows // 30
        for dx, dy in MARGINS:
            shot = screenshot(env, x + dx, y + dy, area_w, area_h)
            if shot is None:
                continue
            problem = mismatch(shot, picture, area_w, area_h, tolerance, checked)
            if problem is None:
                return (dx, dy)
            if (dx, dy) == (0, 0):
                why = problem
        time.sleep(0.5)
    fail(f"{what} was not shown exactly: {why}")


def wait_for_text_screen(env, window, rows, margin, last_picture, what):
    """The screen after the pictures: steady, with nothing of the picture left, and with
    characters in its top rows on a plain ground below."""
    end = time.monotonic() + PATIENCE
    previous = None
    why = "no screenshot"
    while time.monotonic() < end:
        cells = game_cells(env, window, rows)
        shot = None
        if cells is not None:
            x, y, area_w, area_h = cells
            cell_h = area_h // 30
            shot = screenshot(env, x + margin[0], y + margin[1], area_w, area_h)
        if shot is not None and previous is not None and shot.data == previous.data:
            colours = set()
            for yy in range(0, 8 * cell_h, 2):
                for xx in range(0, area_w // 2, 2):
                    colours.add(bytes(shot.at(xx, yy)))
            below = {bytes(shot.at(xx, yy)) for yy in range(12 * cell_h, area_h, 3)
                     for xx in range(0, area_w, 3)}
            if mismatch(shot, last_picture, area_w, area_h, SIXEL_TOLERANCE) is None:
                why = "the picture stayed"
            elif len(colours) < 2:
                why = "no characters in the menu's rows"
            elif len(below) != 1:
                why = f"{len(below)} colours below the menu, where the screen is blank"
            else:
                return
        previous = shot
        time.sleep(0.5)
    fail(f"{what}: {why}")


def press(env, window, keys):
    """Types into the window as a player does: xterm ignores keys sent to it by other programs
    unless they come through the X server's own test extension, to the window with the focus."""
    subprocess.run(["xdotool", "windowfocus", window], env=env, stderr=subprocess.DEVNULL)
    subprocess.run(["xdotool"] + keys, env=env)


def play(env, name, argv, title, rows, tolerance, pictures, folder, image_rows=30):
    """The pictures compared in the top image_rows of the game's cells: in a terminal of 30 rows
    a sixel image stops a row short of the last, which is the terminal's own colour 0 (only
    the nearest it has)."""
    game = tempfile.mkdtemp(prefix="bztrd-graphics-", dir=folder)
    shutil.copytree(args.data, game, dirs_exist_ok=True)
    log = open(os.path.join(folder, name + ".log"), "w")
    terminal = subprocess.Popen(argv, cwd=game, env=env, stdout=log, stderr=log)
    try:
        end = time.monotonic() + PATIENCE
        window = None
        while window is None and time.monotonic() < end:
            if terminal.poll() is not None:
                return f"{name} ended at once (status {terminal.returncode})"
            window = window_titled(env, title)
            time.sleep(0.2)
        if window is None:
            fail(f"{name}'s window did not appear")
        margin = (0, 0)
        for i, picture in enumerate(pictures):
            margin = wait_for_picture(env, window, rows, picture, tolerance,
                                      f"{name}: splash picture {i + 1}", image_rows)
            press(env, window, ["key", "space"])
        wait_for_text_screen(env, window, rows, margin, pictures[-1], f"{name}: the main menu")
        press(env, window, ["type", "5\r"])
        try:
            terminal.wait(PATIENCE)
        except subprocess.TimeoutExpired:
            fail(f"{name}: the game did not end")
        print(f"graphics_xvfb: {name}: both splash pictures exact, the menu in characters")
        return None
    finally:
        if terminal.poll() is None:
            terminal.kill()
            terminal.wait()
        log.close()


def kitty_runs(env):
    """Whether kitty can open a window on this X server."""
    try:
        done = subprocess.run(["kitty", "--title", "bztrd-probe", "sh", "-c", "exit 0"], env=env,
                              capture_output=True, timeout=PATIENCE)
    except subprocess.TimeoutExpired:
        return False
    return done.returncode == 0


def main():
    global args
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bztrd", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--render-picture", default=None)
    args = ap.parse_args()
    bztrd = os.path.abspath(args.bztrd)
    render_picture = args.render_picture or os.path.join(os.path.dirname(bztrd), "tools",
                                                          "render_picture")
    for program in ("Xvfb", "xdotool", "import", "convert", "identify"):
        if not have(program):
            skip(f"{program} is not installed")
    if not os.access(render_picture, os.X_OK):
        skip(f"{render_picture} is not built (it needs libpng)")
    if not have("xterm") and not have("kitty"):
        skip("neither xterm nor kitty is installed")
    folder = tempfile.mkdtemp(prefix="bztrd-graphics-")
    server = XServer()
    try:
        pictures = [exact_picture(render_picture, os.path.join(args.data, name), folder)
                    for name in ("qvr.bmp", "bztrd.bmp")]
        env = dict(server.env, TERM="xterm-256color")
        env.pop("COLORTERM", None)
        played = 0
        if have("xterm"):
            # Cells of 10 x 20 from a font every Debian has; the registers of a terminal that is
            # not held to the VT340's 16, for mode 13h.
            # A row more than the game's 30: sixels never reach into a terminal's last row.
            argv = ["xterm", "-ti", "vt340", "-b", "0", "-geometry", "80x31+0+0", "-fa",
                    "DejaVu Sans Mono", "-fs", "12", "-xrm", "XTerm*numColorRegisters: 1024",
                    "-title", "bztrd-xterm", "-e", bztrd]
            why = play(env, "xterm", argv, "bztrd-xterm", 31, SIXEL_TOLERANCE, pictures, folder)
            if why:
                fail(why)
            played += 1
            # Exactly the game's 30 rows: sixel images still, a row short of the last.
            argv[argv.index("80x31+0+0")] = "80x30+0+0"
            argv[argv.index("bztrd-xterm")] = "bztrd-xterm-30"
            why = play(env, "xterm 30 rows", argv, "bztrd-xterm-30", 30, SIXEL_TOLERANCE,
                       pictures, folder, image_rows=29)
            if why:
                fail(why)
            played += 1
        else:
            print("graphics_xvfb: xterm is not installed, left out")
        if have("kitty") and kitty_runs(server.env):
            kitty_env = dict(server.env)
            argv = ["kitty", "-o", "window_padding_width=0", "-o", "initial_window_width=80c",
                    "-o", "initial_window_height=30c", "-o", "remember_window_size=no", "-o",
                    "cursor_blink_interval=0", "--title", "bztrd-kitty", bztrd]
            why = play(kitty_env, "kitty", argv, "bztrd-kitty", 30, 0, pictures, folder)
            if why:
                fail(why)
            played += 1
        else:
            print("graphics_xvfb: kitty is not installed or cannot run on Xvfb here, left out")
        print(f"graphics_xvfb: passed ({played} terminals)")
    finally:
        server.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
