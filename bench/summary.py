#!/usr/bin/env python3
"""The pairs of `make bench` side by side, from the JSON that sea_bench wrote.

Each row is a figure of the game beside its floor from the same run (a window frame beside a
bare SDL frame on the same kind of display, a durable save beside a raw write and fsync in the
same directory), or beside its goal when it has no floor.

Usage: bench/summary.py BENCH_JSON
"""

import json
import sys


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().split("\n")[-1])
    with open(sys.argv[1]) as f:
        runs = json.load(f)["benchmarks"]
    by_name = {}
    for run in runs:
        if run.get("run_type", "iteration") == "iteration" and not run.get("error_occurred"):
            by_name[run["name"]] = run

    def find(prefix):
        return [run for name, run in by_name.items() if name.startswith(prefix)]

    rows = []
    floor = find("WindowFloorFrame")
    floor_ms = floor[0]["median_ms"] if floor else None
    for run in find("WindowFrame/"):
        screen = run.get("label", run["name"])
        rows.append(("window frame, %s (median)" % screen, run["median_ms"], floor_ms, "ms"))
        rows.append(("window frame, %s (p99)" % screen, run["p99_ms"],
                     floor[0]["p99_ms"] if floor else None, "ms"))
    for prefix, label in (("SaveBesideRawFsync", "durable save / raw write+fsync (medians)"),
                          ("SessionSavesBesideRawFsync", "  same, in games of 100 saves")):
        for run in find(prefix):
            rows.append((label, run["save_us"], run["fsync_us"], "us"))
    goals = [("DriverButtons", "driver buttons, busiest play screen", 0.05, 1e-3),
             ("DriverScreenshot", "driver screenshot, busiest play screen", 100, 1)]
    for prefix, label, goal, scale in goals:
        for run in find(prefix):
            unit = run["time_unit"]
            ms = run["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[unit]
            rows.append((label + " (against its goal)", ms, goal, "ms"))
    for run in find("StartToFirstFrame"):
        rows.append(("in-process start to first off-screen frame", run["real_time"], None, "ms"))
    for run in find("WholeGamePlayThrough"):
        rows.append(("whole game played through (%.0f s of game time)" % run.get("game_s", 0),
                     run["real_time"], None, "ms"))

    print("%-58s %10s %10s %8s  %s" % ("in process, side by side", "game", "floor/goal", "ratio",
                                        "unit"))
    for name, game, other, unit in rows:
        ratio = "%7.2fx" % (game / other) if other else "      -"
        other_text = "%10.3f" % other if other is not None else "%10s" % "-"
        print("%-58s %10.3f %s %s  %s" % (name, game, other_text, ratio, unit))


if __name__ == "__main__":
    main()
