#!/usr/bin/env python3
"""Screenshots of the page in headless Chromium, at a phone's viewport and at a desktop's, for a
person to look at: the title, the opening conversation, a view with the bar, an item's close-up,
the menu and a hint. Each is the whole viewport, bars included."""
import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import play_script as play  # noqa: E402
from page_session import DESKTOP, PHONE, Page, Server  # noqa: E402

# Each shot: its name and the steps that lead to it from the one before.
SHOTS = [
    ("title", [("advance", 1.1)]),
    ("conversation", play.OPENING[1:]),
    ("view-with-bar", play.CONVERSATION + play.walk("GoKinkoTan")),
    ("close-up", play.walk("GoHoQ") + play.solve("HoQ", [2, 4, 7]) + [("tap", "MakiGet")]),
    ("menu", [("tap", "MakiDisClose"), ("tap", "MenuButton"), ("advance", 0.5)]),
    ("hint", [("tap", "MenuHint"), ("tap", "HintWatch"), ("advance", 0.5)]),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", default="build-web/site")
    parser.add_argument("--out", default="out/web-screenshots")
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    server = Server(args.site)
    try:
        for label, viewport in (("phone", PHONE), ("desktop", DESKTOP)):
            # Without advertisements: the taps are placed on a canvas that fills the page.
            page = Page(server.url + "?ads=primary=none,secondary=none", viewport)
            try:
                page.open()
                for name, steps in SHOTS:
                    play.play_on_page(page, steps, touch=viewport["touch"])
                    path = out / f"{label}-{name}.png"
                    path.write_bytes(page.browser.screenshot())
                    print(path)
            finally:
                page.close()
    finally:
        server.close()


if __name__ == "__main__":
    main()
