#!/usr/bin/env python3
"""Builds the Debian package from the build folder (as `make deb` does) and checks it: its
dependencies come from the libraries the program links and resolve on this system, its files
are where Debian looks for them and owned by root, lintian reports no error or warning, and it
installs into an empty test root, where its program starts a game, and is removed leaving
nothing behind."""
import argparse
import glob
import os
import sys
import tempfile
from pathlib import Path
from checks import check, finish, run

ROOT = Path(__file__).resolve().parents[2]
# The packages of the libraries the program links, found by dpkg-shlibdeps, and of the fonts.
DEPENDS = ("libc6", "libstdc++6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsqlite3-0", "libpng16-16",
           "libfontconfig1", "fonts-noto-cjk", "fonts-noto-color-emoji")
FILES = ("./usr/games/sea-escape", "./usr/share/sea-escape/scene/sea.json",
         "./usr/share/sea-escape/locale/en.po",
         "./usr/share/applications/sea-escape.desktop",
         "./usr/share/metainfo/io.github.seaescape.SeaEscape.metainfo.xml",
         "./usr/share/icons/hicolor/512x512/apps/sea-escape.png",
         "./usr/share/icons/hicolor/scalable/apps/sea-escape.svg",
         "./usr/share/man/man6/sea-escape.6.gz", "./usr/share/doc/sea-escape/copyright",
         "./usr/share/doc/sea-escape/changelog.gz")
def build_package(build):
    for old in glob.glob(f"{build}/package/*.deb"):
        os.remove(old)
    done = run(["cpack", "-G", "DEB"], cwd=build)
    debs = glob.glob(f"{build}/package/*.deb")
    check(done.returncode == 0 and len(debs) == 1, "cpack -G DEB makes one package",
          done.stdout + done.stderr)
    return debs[0] if len(debs) == 1 else None


def check_control(deb):
    depends = run(["dpkg-deb", "-f", deb, "Depends"]).stdout
    names = {d.split()[0] for d in depends.replace("|", ",").split(",") if d.strip()}
    check(set(DEPENDS) <= names, "Depends names the linked libraries and the fonts",
          f"missing {sorted(set(DEPENDS) - names)} in {depends.strip()}")
    check(run(["dpkg-deb", "-f", deb, "Section"]).stdout.strip() == "games", "Section: games")
    done = run(["apt-get", "install", "--simulate", "-qq", deb])
    check(done.returncode == 0, "apt-get resolves its dependencies here", done.stderr.strip())


def check_contents(deb):
    listing = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
    paths = {line.split()[-1] for line in listing}
    for f in FILES:
        check(f in paths, f"the package holds {f}")
    check(all(line.split()[1] == "root/root" for line in listing), "every file is root's")
    check(not any(p.startswith("./usr/bin") or p.startswith("./usr/local") for p in paths),
          "nothing in /usr/bin or /usr/local: the program is in /usr/games")


def check_lintian(deb):
    done = run(["lintian", "--fail-on", "error,warning", deb])
    check(done.returncode == 0, "lintian reports no error or warning", done.stdout.strip())


def check_install_and_remove(deb, work):
    root = work / "root"
    (root / "var/lib/dpkg/info").mkdir(parents=True)
    (root / "var/lib/dpkg/updates").mkdir()
    (root / "var/lib/dpkg/status").touch()
    # The test root has no other package: the dependencies are this system's.
    done = run(["dpkg", f"--root={root}", "--force-depends", "-i", deb])
    if not check(done.returncode == 0, "dpkg -i into a test root", done.stderr.strip()):
        return
    program = root / "usr/games/sea-escape"
    done = run([str(program), "--driver", "--save", str(work / "save.db")],
               input="advance 1.1\npress StaIma\nstore\nquit\n", cwd=work, timeout=60)
    check(done.returncode == 0 and '"doesHaveSaisyo":true' in done.stdout,
          "the packaged program starts a new game from its installed scene", done.stderr.strip())
    done = run(["dpkg", f"--root={root}", "-r", "sea-escape"])
    check(done.returncode == 0, "dpkg -r removes it", done.stderr.strip())
    left = [str(p.relative_to(root)) for p in root.rglob("*")
            if not str(p.relative_to(root)).startswith("var")]
    check(not left, "nothing is left after removal", left)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default=str(ROOT / "build"))
    args = parser.parse_args()
    deb = build_package(str(Path(args.build).resolve()))
    if deb:
        check_control(deb)
        check_contents(deb)
        check_lintian(deb)
        with tempfile.TemporaryDirectory(prefix="sea-package-") as tmp:
            check_install_and_remove(deb, Path(tmp))
    return finish("check-package")


if __name__ == "__main__":
    sys.exit(main())
