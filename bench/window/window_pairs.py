#!/usr/bin/env python3
"""The game's window beside a bare SDL2 window, measured side by side under Xvfb.

Each figure is taken in one run with its pair, launches interleaved (in a shuffled order):
- start-up: from the launch to the first frame presented, with the default renderer and with
  SDL's software renderer on a plain framebuffer (medians of RUNS launches);
- idle: the processor time of all threads on a still view over IDLE seconds, and the most
  memory held (VmHWM) on the title;
- moving: the processor time of all threads per frame presented while something moves (the
  game's opening after "new game"; the bare program moves a box every frame, and, as the floor
  of a frame that changes something above a whole picture, fades a box over a picture kept in a
  texture).

Frames are seen from outside by a preloaded probe (present_probe.cpp) that counts every
SDL_RenderPresent of a renderer that draws into a window (the game's icon, drawn off-screen
before the window shows, is not a frame) and stamps the first. Once per renderer, each program is
launched again with the probe capturing its window from the X server right after that first
frame, to check what the frame showed: the game's title (many colours), the bare window's clear
(one). The game runs with SDL's dummy audio device, so that it
synthesises its sounds as it does for a player with sound.

Usage: bench/window/window_pairs.py [--build build] [--runs 7] [--only startup,idle,moving]
"""

import argparse
import os
import random
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

CANVAS_W, CANVAS_H = 1080, 1920
# SDL's software renderer on a window surface that is not itself drawn through OpenGL.
SOFTWARE = {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"}
# The title's "new game" control, in canvas coordinates (assets/scene/title.json, StaIma).
NEW_GAME = (240 + 300, 1300 + 75)
# The conversation's box, tapped to go on (assets/scene/opening.json, KaiwaO).
CONVERSATION = (540, 1440)


class Display:
    """An Xvfb server of our own on a display number it picks."""

    def __init__(self, log):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=log, stderr=log)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while b"\n" not in number and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.2)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_end)
        if b"\n" not in number:
            self.close()
            sys.exit("window_pairs: Xvfb did not start")
        self.name = ":" + number.decode().strip()

    def run(self, *args):
        return subprocess.run(["timeout", "20", *args], env={**os.environ, "DISPLAY": self.name},
                              capture_output=True, text=True).stdout

    def close(self):
        self.server.terminate()
        self.server.wait()


class Probed:
    """A windowed program started with the present probe preloaded."""

    def __init__(self, argv, display, probe, scratch, env=None, exit_at_first=False,
                 capture=None):
        self.record = os.path.join(scratch, "present-%d" % time.monotonic_ns())
        environment = {**os.environ, **(env or {}), "DISPLAY": display.name,
                       "LD_PRELOAD": probe, "SEA_PRESENT_PROBE": self.record}
        environment.pop("SEA_PRESENT_PROBE_EXIT", None)
        environment.pop("SEA_PRESENT_PROBE_CAPTURE", None)
        if exit_at_first:
            environment["SEA_PRESENT_PROBE_EXIT"] = "1"
        if capture:
            environment["SEA_PRESENT_PROBE_CAPTURE"] = capture
        self.log = open(self.record + ".log", "w")
        self.launched = time.monotonic_ns()
        self.process = subprocess.Popen(argv, env=environment, stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=self.log)

    def frames(self):
        """The monotonic time of the first present (0: none yet) and how many there were."""
        try:
            with open(self.record, "rb") as f:
                data = f.read(16)
        except FileNotFoundError:
            return 0, 0
        return struct.unpack("<qq", data) if len(data) == 16 else (0, 0)

    def wait_first_frame(self, patience=30):
        deadline = time.monotonic() + patience
        while time.monotonic() < deadline:
            first, _ = self.frames()
            if first:
                return first
            if self.process.poll() is not None and not self.frames()[0]:
                break
            time.sleep(0.002)
        self.stop()
        with open(self.record + ".log") as f:
            sys.exit("window_pairs: no frame from %s:\n%s" % (self.process.args[0], f.read()))

    def cpu_ns(self):
        """Processor time of every thread so far, in nanoseconds."""
        total = 0
        task_dir = "/proc/%d/task" % self.process.pid
        for task in os.listdir(task_dir):
            try:
                with open(os.path.join(task_dir, task, "schedstat")) as f:
                    total += int(f.read().split()[0])
            except (FileNotFoundError, ProcessLookupError):
                pass
        return total

    def peak_mb(self):
        with open("/proc/%d/status" % self.process.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
        return float("nan")

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def startup(args, display, scratch, game_argv, bare_argv, env_game):
    rows = []
    for renderer, extra in (("default renderer", {}), ("software framebuffer", SOFTWARE)):
        programs = (("game", game_argv, {**env_game, **extra}), ("bare", bare_argv, extra),
                    ("fade", bare_argv + ["--fade"], extra))
        times = {who: [] for who, _, _ in programs}
        # A launch right after another program's runs slower: each round takes them in a
        # shuffled order, so that no program is always the one that follows.
        order = random.Random(7)
        for k in range(args.runs + 1):  # the first round warms the caches and is left out
            for who, argv, env in order.sample(programs, len(programs)):
                p = Probed(argv, display, args.probe, scratch, env, exit_at_first=True)
                first = p.wait_first_frame()
                p.process.wait()
                p.stop()
                if k > 0:
                    times[who].append((first - p.launched) / 1e6)
        median = {who: statistics.median(t) for who, t in times.items()}
        rows.append(("first frame, " + renderer, median["game"], median["bare"], "ms"))
        # A renderer that draws pictures compiles its drawing code at the first one drawn,
        # which a window that is only cleared never does.
        rows.append(("  same, bare drawing a picture first", median["game"], median["fade"], "ms"))
        colours = {who: first_frame_colours(args, display, scratch, argv, env)
                   for who, argv, env in programs[:2]}
        rows.append(("  colours on screen at that frame (X server)", colours["game"],
                     colours["bare"], "colours"))
    return rows


def first_frame_colours(args, display, scratch, argv, env):
    """How many colours the X server shows in the program's window right after its first
    frame: 0 when nothing could be captured."""
    shot = os.path.join(scratch, "first-frame-%d.xwd" % time.monotonic_ns())
    p = Probed(argv, display, args.probe, scratch, env, exit_at_first=True, capture=shot)
    p.wait_first_frame()
    p.process.wait()
    p.stop()
    try:
        with open(shot, "rb") as f:
            return len(xwd_colours(f.read()))
    except (FileNotFoundError, ValueError):
        return 0


def xwd_colours(data):
    """The distinct pixel values of a 24- or 32-bit XWD image (what xwd writes)."""
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits, line, ncolours = header[11], header[12], header[19]
    if bits != 32:
        raise ValueError("xwd image of %d bits per pixel" % bits)
    start = header_size + 12 * ncolours
    pixels = set()
    for y in range(height):
        row = data[start + y * line:start + y * line + 4 * width]
        pixels.update(struct.unpack("<%dI" % width, row))
    return pixels


def window_place(display, title):
    for _ in range(100):
        ids = display.run("xdotool", "search", "--onlyvisible", "--name", title).split()
        if ids:
            shell = display.run("xdotool", "getwindowgeometry", "--shell", ids[0])
            place = dict(line.split("=", 1) for line in shell.split() if "=" in line)
            if int(place.get("WIDTH", 0)) > 0:
                return {k: int(place[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")}
        time.sleep(0.1)
    return None


def idle(args, display, scratch, game_argv, bare_argv, env_game):
    rows = []
    for label, argv, env in (("muted", game_argv + ["--mute"], {}), ("with sound", game_argv, env_game)):
        cpu = {}
        peaks = {}
        for who, command, extra in (("game", argv, env), ("bare", bare_argv, {})):
            p = Probed(command, display, args.probe, scratch, extra)
            p.wait_first_frame()
            time.sleep(2)  # the title's pictures come after 1 s; then the view is still
            before = p.cpu_ns()
            time.sleep(args.idle)
            cpu[who] = (p.cpu_ns() - before) / (args.idle * 1e9) * 100
            peaks[who] = p.peak_mb()
            p.stop()
        rows.append(("idle CPU on the title, " + label, cpu["game"], cpu["bare"], "% of a core"))
        rows.append(("peak memory on the title, " + label, peaks["game"], peaks["bare"], "MB"))
        # The renderer compiles its drawing code at the first thing drawn: a bare program that
        # draws a picture holds that too.
        rows.append(("  same, bare fading a box over a kept picture", peaks["game"],
                     bare_peak(args, display, scratch, bare_argv + ["--fade"]), "MB"))
    return rows


def bare_peak(args, display, scratch, argv):
    p = Probed(argv, display, args.probe, scratch)
    p.wait_first_frame()
    time.sleep(2)
    peak = p.peak_mb()
    p.stop()
    return peak


def click_canvas(display, place, point):
    scale = min(place["WIDTH"] / CANVAS_W, place["HEIGHT"] / CANVAS_H)
    x = place["X"] + (place["WIDTH"] - CANVAS_W * scale) / 2 + point[0] * scale
    y = place["Y"] + (place["HEIGHT"] - CANVAS_H * scale) / 2 + point[1] * scale
    display.run("xdotool", "mousemove", "--sync", str(int(x)), str(int(y)), "click", "1")


def moving(args, display, scratch, game_argv, bare_argv, env_game):
    """The opening after its conversation: covers come and go, pictures fade in, for 9 s."""
    seconds = 9.5
    game = Probed(game_argv, display, args.probe, scratch, env_game)
    game.wait_first_frame()
    place = window_place(display, "Sea Escape")
    if not place:
        game.stop()
        sys.exit("window_pairs: the game's window was not found")
    time.sleep(2)
    click_canvas(display, place, NEW_GAME)
    time.sleep(6)  # the white cover, the harbour, then the conversation
    for _ in range(3):
        click_canvas(display, place, CONVERSATION)
        time.sleep(0.3)
    cpu0, frames0 = game.cpu_ns(), game.frames()[1]
    click_canvas(display, place, CONVERSATION)
    time.sleep(seconds)
    game_cpu, game_frames = game.cpu_ns() - cpu0, game.frames()[1] - frames0
    game.stop()

    per = lambda cpu, frames: cpu / max(frames, 1) / 1e6
    bare = {mode: bare_moving(args, display, scratch, bare_argv + [mode], seconds)
            for mode in ("--move", "--fade")}
    return [("frames drawn, opening (game) / moving box (bare)", game_frames, bare["--move"][1],
             "frames"),
            ("CPU per drawn frame while moving", per(game_cpu, game_frames),
             per(*bare["--move"]), "ms"),
            ("  same, bare fading a box over a kept picture", per(game_cpu, game_frames),
             per(*bare["--fade"]), "ms")]


def bare_moving(args, display, scratch, argv, seconds):
    """The processor time and frames of the bare program drawing every frame for SECONDS."""
    bare = Probed(argv, display, args.probe, scratch)
    bare.wait_first_frame()
    time.sleep(1)
    cpu0, frames0 = bare.cpu_ns(), bare.frames()[1]
    time.sleep(seconds)
    cpu, frames = bare.cpu_ns() - cpu0, bare.frames()[1] - frames0
    bare.stop()
    return cpu, frames


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(here, "..", "..", "build"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--idle", type=float, default=5, help="seconds of idle measured")
    parser.add_argument("--only", default="startup,idle,moving")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    args.probe = os.path.join(build, "libsea_present_probe.so")
    for needed in ("sea-escape", "sea_bare_window", "libsea_present_probe.so"):
        if not os.path.exists(os.path.join(build, needed)):
            sys.exit("window_pairs: %s is not built in %s" % (needed, build))
    if not shutil.which("Xvfb") or not shutil.which("xdotool"):
        sys.exit("window_pairs: needs Xvfb and xdotool (scripts/install-deps)")

    scratch = tempfile.mkdtemp(prefix="sea-window-pairs-")
    with open(os.path.join(scratch, "xvfb.log"), "w") as log:
        display = Display(log)
        try:
            game_argv = [os.path.join(build, "sea-escape"), "--save", os.path.join(scratch, "save.db")]
            bare_argv = [os.path.join(build, "sea_bare_window")]
            env_game = {"SDL_AUDIODRIVER": "dummy"}
            rows = []
            for part in args.only.split(","):
                rows += {"startup": startup, "idle": idle, "moving": moving}[part](
                    args, display, scratch, game_argv, bare_argv, env_game)
        finally:
            display.close()
    shutil.rmtree(scratch, ignore_errors=True)

    print("%-52s %10s %10s %8s  %s" % ("window, side by side", "game", "bare SDL", "ratio", "unit"))
    for name, game, bare, unit in rows:
        ratio = "%7.2fx" % (game / bare) if bare and unit != "colours" else "      -"
        print("%-52s %10.2f %10.2f %s  %s" % (name, game, bare, ratio, unit))


if __name__ == "__main__":
    main()
