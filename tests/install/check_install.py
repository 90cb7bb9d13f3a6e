#!/usr/bin/env python3
"""Installs the build into a temporary DESTDIR, as `make install DESTDIR=...` does, and checks
what a desktop sees there: the menu entry and store metadata pass their validators, the icons
have their sizes, the manual page renders and lists the README's options, and the installed
program, run from another folder, plays a new game, saves it, and continues it in a second run.
A copy of the program without its data refuses to start with an error naming where it looked."""
import argparse
import importlib.machinery
import importlib.util
import json
import os
import re
import shutil
import struct
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path
from checks import check, finish, run

ROOT = Path(__file__).resolve().parents[2]
APP_ID = "io.github.seaescape.SeaEscape"
ICON_SIZES = (48, 64, 128, 256, 512)
def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", data[16:24])


def drive(program, commands, cwd, env):
    """Runs the driver on the commands; the answers, one per command."""
    done = run([str(program), "--driver"], input="\n".join(commands) + "\n", cwd=cwd, env=env,
               timeout=60)
    answers = [json.loads(line) for line in done.stdout.splitlines()]
    check(done.returncode == 0 and len(answers) == len(commands) and
          all(a.get("ok") for a in answers),
          f"the installed driver answers {', '.join(commands)} without an error",
          f"exit {done.returncode}, {answers}, {done.stderr.strip()}")
    return answers


def readme_options():
    text = (ROOT / "README.md").read_text()
    table = text.split("## Options", 1)[1].split("\n\n", 2)[1]
    return set(re.findall(r"`(--[a-z]+)", "\n".join(l.split("|")[1] for l in table.splitlines())))


def man_options(page):
    options = set()
    lines = page.splitlines()
    for tag, entry in zip(lines, lines[1:]):
        if tag == ".TP" and entry.startswith(".B"):
            options |= set(re.findall(r"\\-\\-([a-z]+)", entry))
    return {"--" + o for o in options}


def help_options(program):
    return set(re.findall(r"^\s+(?:-\w,)?(--[a-z]+)", run([str(program), "--help"]).stdout, re.M))


def check_files(prefix):
    share = prefix / "share"
    desktop = share / "applications/sea-escape.desktop"
    metainfo = share / f"metainfo/{APP_ID}.metainfo.xml"
    for path in (prefix / "bin/sea-escape", share / "sea-escape/scene/sea.json",
                 share / "sea-escape/music/game.mp3", share / "sea-escape/music/ending.mp3", desktop,
                 metainfo, share / "man/man6/sea-escape.6.gz", share / "doc/sea-escape/copyright",
                 share / "icons/hicolor/scalable/apps/sea-escape.svg"):
        check(path.is_file(), f"installed {path.relative_to(prefix)}")
    done = run(["desktop-file-validate", str(desktop)])
    check(done.returncode == 0 and not done.stdout.strip(),
          "desktop-file-validate passes the menu entry", done.stdout.strip())
    done = run(["appstreamcli", "validate", "--no-net", str(metainfo)])
    check(done.returncode == 0, "appstreamcli validate --no-net passes the metainfo",
          done.stdout.strip())
    done = run(["appstreamcli", "validate-tree", "--no-net", str(prefix)])
    check(done.returncode == 0, "appstreamcli validate-tree passes the installed tree",
          done.stdout.strip())
    for size in ICON_SIZES:
        icon = share / f"icons/hicolor/{size}x{size}/apps/sea-escape.png"
        check(icon.is_file() and png_size(icon) == (size, size), f"a {size} px icon")
    ET.parse(share / "icons/hicolor/scalable/apps/sea-escape.svg")
    return metainfo


def check_icons_drawn():
    """The committed icons are what packaging/make-icons draws (the smallest PNG and the SVG;
    the larger PNGs take seconds each)."""
    loader = importlib.machinery.SourceFileLoader("make_icons", str(ROOT / "packaging/make-icons"))
    icons = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(icons)
    committed = ROOT / "packaging/icons"
    check((committed / "sea-escape.svg").read_text() == icons.svg() and
          (committed / "sea-escape-48.png").read_bytes() == icons.png(48, icons.render(48, 4)),
          "the icons are those packaging/make-icons draws")


def check_manual(prefix, program):
    page = prefix / "share/man/man6/sea-escape.6.gz"
    env = dict(os.environ, MANWIDTH="80")
    env.pop("MAN_KEEP_FORMATTING", None)
    done = run(["man", "--warnings", "-l", str(page)], env=env)
    check(done.returncode == 0 and "OPTIONS" in done.stdout and not done.stderr.strip(),
          "man -l renders the manual page without warnings", done.stderr.strip())
    source = (ROOT / "packaging/sea-escape.6").read_text()
    readme, man, cli = readme_options(), man_options(source), help_options(program)
    check(len(readme) > 5 and readme == man == cli,
          "the README, the manual page and --help list the same options",
          f"README {sorted(readme)}, manual {sorted(man)}, --help {sorted(cli)}")
    return source


def check_versions(program, metainfo, manual):
    version = run([str(program), "--version"]).stdout.split()[-1]
    release = ET.parse(metainfo).find("releases/release").get("version")
    changelog = (ROOT / "packaging/changelog").read_text().split("(", 1)[1].split(")", 1)[0]
    man = re.search(r'"sea-escape ([^"]+)"', manual.splitlines()[0]).group(1)
    check(version == release == changelog == man,
          "one version in the program, the metainfo, the changelog and the manual",
          f"{version}, {release}, {changelog}, {man}")


def check_play(prefix, work):
    program = prefix / "bin/sea-escape"
    elsewhere = work / "elsewhere"
    elsewhere.mkdir()
    env = dict(os.environ, XDG_DATA_HOME=str(work / "data"), HOME=str(work / "home"))
    drive(program, ["advance 1.1", "press StaIma", "advance 5.1", "call Item.PushButtonTapeGet",
                    "quit"], elsewhere, env)
    save = work / "data/sea-escape/save.db"
    check(save.is_file(), "the new game is saved at $XDG_DATA_HOME/sea-escape/save.db")
    answers = drive(program, ["advance 1.1", "press ConIma", "advance 4.1",
                              "get Item.doesHaveTape", "store", "quit"], elsewhere, env)
    if len(answers) == 6:
        check(answers[3].get("value") is True and
              answers[4].get("keys", {}).get("doesHaveSaisyo") is True,
              "a second run continues the saved game with its item", answers[3:5])


def check_missing_scene(prefix, work):
    lone = work / "lone/bin"
    lone.mkdir(parents=True)
    shutil.copy2(prefix / "bin/sea-escape", lone)
    done = run([str(lone / "sea-escape"), "--driver"], input="quit\n", cwd=work, timeout=30)
    tried = str(work / "lone/share/sea-escape/scene/sea.json")
    check(done.returncode == 2 and tried in done.stderr and str(ROOT) not in done.stderr,
          "a program without its data names where it looked, and not the source tree",
          f"exit {done.returncode}: {done.stderr.strip()}")
    scene = prefix / "share/sea-escape/scene/sea.json"
    done = run([str(lone / "sea-escape"), "--driver", "--scene", str(scene),
                "--save", str(work / "lone.db")], input="advance 1.1\nquit\n", cwd=work, timeout=30)
    check(done.returncode == 0, "--scene starts it all the same", done.stderr.strip())


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default=str(ROOT / "build"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="sea-install-") as tmp:
        work = Path(tmp)
        destdir = work / "dest"
        done = run(["cmake", "--install", args.build, "--prefix", "/usr"],
                   env=dict(os.environ, DESTDIR=str(destdir)))
        if not check(done.returncode == 0, "cmake --install into a DESTDIR", done.stderr):
            return 1
        prefix = destdir / "usr"
        metainfo = check_files(prefix)
        check_icons_drawn()
        manual = check_manual(prefix, prefix / "bin/sea-escape")
        check_versions(prefix / "bin/sea-escape", metainfo, manual)
        check_play(prefix, work)
        check_missing_scene(prefix, work)
    return finish("check-install")


if __name__ == "__main__":
    sys.exit(main())
