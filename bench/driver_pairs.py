#!/usr/bin/env python3
"""Driver commands timed from outside, for one build beside another (or alone).

Each binary is driven to the busiest play screen (the bar full, a close-up open), then `buttons`
and `screenshot` are timed over the pipe, answer included, and the process's peak memory is
read once the screenshots are done. Runs of the two binaries alternate.

Usage: bench/driver_pairs.py BINARY [OTHER_BINARY] [--buttons N] [--screenshots N]
"""

import argparse
import json
import os
import statistics
import subprocess
import tempfile
import time

BAR_ITEMS = ["Tape", "Maki", "Nipa", "Match", "Nabe", "Yakan", "Hasi"]


class Driver:
    def __init__(self, binary, scratch):
        self.process = subprocess.Popen(
            [binary, "--driver", "--save", os.path.join(scratch, "save-%d.db" % time.monotonic_ns())],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def run(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        return json.loads(self.process.stdout.readline())

    def press_calling(self, call):
        for button in self.run("buttons")["buttons"]:
            if call in button["calls"]:
                return self.run("press " + button["name"])["ok"]
        return False

    def to_busy_play(self):
        self.run("advance 1.1")
        self.press_calling("Item.PushButtonGStartS")
        self.run("advance 5.5")
        for step in ("KaiwaT", "KaiwaTh", "KaiwaF", "KaiwaWhite"):
            self.press_calling("Item.PushButton" + step)
        self.run("advance 10")
        for item in BAR_ITEMS:
            self.run("call Item.PushButton%sGet" % item)
        self.run("advance 0.5")
        self.run("call Item.PushButton%sDis" % BAR_ITEMS[-1])
        self.run("advance 0.5")

    def peak_mb(self):
        with open("/proc/%d/status" % self.process.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
        return float("nan")

    def close(self):
        self.run("quit")
        self.process.wait()


def measure(binary, scratch, buttons, screenshots):
    d = Driver(binary, scratch)
    d.to_busy_play()
    times = []
    for _ in range(buttons):
        start = time.perf_counter()
        d.run("buttons")
        times.append((time.perf_counter() - start) * 1000)
    shots = []
    path = os.path.join(scratch, "shot.png")
    d.run("screenshot " + path)  # the fonts are found and opened once
    for _ in range(screenshots):
        start = time.perf_counter()
        d.run("screenshot " + path)
        shots.append((time.perf_counter() - start) * 1000)
    peak = d.peak_mb()
    d.close()
    return statistics.median(times), statistics.median(shots), peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--buttons", type=int, default=2000)
    parser.add_argument("--screenshots", type=int, default=15)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    scratch = tempfile.mkdtemp(prefix="sea-driver-pairs-")
    results = {b: [] for b in args.binaries}
    for _ in range(args.rounds):
        for binary in args.binaries:
            results[binary].append(measure(binary, scratch, args.buttons, args.screenshots))
    print("%-44s %12s %14s %10s" % ("driver, busiest play screen (medians)", "buttons ms",
                                     "screenshot ms", "peak MB"))
    for binary in args.binaries:
        rows = results[binary]
        print("%-44s %12.3f %14.1f %10.1f" % (
            binary[-44:], statistics.median(r[0] for r in rows),
            statistics.median(r[1] for r in rows), max(r[2] for r in rows)))
    subprocess.run(["rm", "-rf", scratch])


if __name__ == "__main__":
    main()
