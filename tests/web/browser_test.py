#!/usr/bin/env python3
"""The web page in headless Chromium at a phone's viewport (390 x 844, three device pixels to a
CSS pixel, touch): a new game played by tapping the canvas where the driver function says the
buttons are, the first items picked up and one used, the browser's store checked, the page
reloaded and the game continued, the canvas compared with the desktop's off-screen screenshots
of the same states, the page played again offline, the messages of a browser that lacks
WebAssembly or storage, and a scene of PNG pictures drawn through the browser's decoder."""
import argparse
import pathlib
import sys
import tempfile
import time
import traceback

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import picture_scene  # noqa: E402
import play_script as play  # noqa: E402
from fixture_site import copy_site, with_scene  # noqa: E402
from page_session import DESKTOP, PHONE, DesktopDriver, Page, Server  # noqa: E402

# How close the page's canvas must be to the desktop's screenshot of the same state, both
# scaled to 540 x 960: the mean absolute difference per channel, and the share of pixels where a
# channel differs by more than 64 of 255. Measured: about 1.0 and 0.3%, from anti-aliasing, the
# browser's own text rasteriser and the emoji's scaling; a different screen is far outside.
MAX_MEAN_DIFFERENCE = 3.0
MAX_FAR_PIXELS = 0.015

results = []


def check(name):
    def wrap(test):
        results.append((name, test))
        return test
    return wrap


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def expect_close(page, name, page_png, desktop_png):
    d = page.compare(page_png, desktop_png)
    print(f"  {name}: mean difference {d['mean']:.2f}, pixels far apart {100 * d['far']:.2f}%")
    expect(d["mean"] <= MAX_MEAN_DIFFERENCE and d["far"] <= MAX_FAR_PIXELS,
           f"{name}: the page's canvas is not the desktop's picture (mean {d['mean']:.2f} > "
           f"{MAX_MEAN_DIFFERENCE} or far {d['far']:.4f} > {MAX_FAR_PIXELS})")
    return d


class Session:
    def __init__(self, args):
        self.site = pathlib.Path(args.site)
        self.server = Server(args.site)
        self.page = Page(self.server.url, PHONE)
        self.desktop_binary = args.desktop
        self.desktop = DesktopDriver(args.desktop)
        self.shots = {}

    def close(self):
        self.page.close()
        self.desktop.close()
        self.server.close()

    def both(self, steps):
        play.play_on_page(self.page, steps)
        play.play_on_desktop(self.desktop, steps)

    def shoot(self, name):
        self.shots[name] = (self.page.screenshot(), self.desktop.screenshot())
        return self.shots[name]


def throttle(browser, bytes_per_second):
    browser.call("Network.emulateNetworkConditions", offline=False, latency=0,
                 downloadThroughput=bytes_per_second, uploadThroughput=-1)


@check("the page shows that it is loading, then loads, letterboxed, and draws the title like the"
       " desktop")
def title(s):
    b = s.page.browser
    b.call("Network.enable")
    throttle(b, 200_000)
    b.call("Page.navigate", url=s.server.url)
    try:
        b.wait_for("location.protocol === 'http:' && !!document.getElementById('notice')")
        loading = b.evaluate("!window.seaReady && !document.getElementById('notice').hidden &&"
                             " document.getElementById('notice').innerText")
        expect(loading and "読み込み中" in loading, f"while loading the page shows {loading!r}")
    finally:
        throttle(b, -1)
    s.page.open()
    expect(s.page.browser.evaluate("document.getElementById('notice').hidden"),
           "the loading indicator is still up after the first frame")
    scroll = s.page.browser.evaluate(
        "[document.documentElement.scrollWidth, document.documentElement.scrollHeight]")
    expect(scroll == [PHONE["width"], PHONE["height"]], f"the page scrolls: {scroll}")
    box = s.page.game_box()
    expect(abs(box["width"] - PHONE["width"]) < 0.5 and box["y"] > 0,
           f"the canvas is not letterboxed across the phone's width: {box}")
    faces = s.page.browser.evaluate(
        "[...document.fonts].filter(f => f.family.includes('Sea Escape Text'))"
        ".map(f => f.weight + ' ' + f.status).sort()")
    expect(faces == ["400 loaded", "700 loaded"], f"the bundled faces: {faces}")
    s.both([("advance", 1.1)])
    expect(s.page.must("shown Item.Title")["visible"], "no title")
    expect_close(s.page, "title", *s.shoot("title"))


# The loudest of this many samples of the page's mix, pulled as its audio node pulls them.
LOUDEST_SAMPLE = ("(() => { const m = window.seaModule, n = 4800, p = m._sea_audio_mix(n) >> 2;"
                  " return Math.max(...m.HEAPF32.subarray(p, p + n).map(Math.abs)); })()")


@check("a new game starts by tapping, with sound from the first touch, and its conversation is"
       " drawn like the desktop's")
def new_game(s):
    b = s.page.browser
    expect(b.evaluate("!window.seaSound") and b.evaluate(LOUDEST_SAMPLE) == 0,
           "sound started before the first touch")
    s.both(play.OPENING[1:])
    expect(b.evaluate("window.seaSound && window.seaSound.state") == "running",
           "the first touch did not start the page's sound")
    expect(b.evaluate(LOUDEST_SAMPLE) > 0.01, "the title's music is not in the page's mix")
    expect(s.page.must("shown Item.KaiwaO")["visible"], "the tap on the new game did not start it")
    expect_close(s.page, "conversation", *s.shoot("conversation"))
    s.both(play.CONVERSATION)
    expect(s.page.must("shown Item.AdBanner")["visible"], "the opening did not end in a view")
    keys = s.page.must("store")["keys"]
    expect(keys == {"doesHaveSaisyo": True}, f"the new game's store: {keys}")


@check("the first items are picked up and one is used, by taps; the store holds them")
def first_items(s):
    s.both(play.FIRST_ITEMS)
    expect(s.page.must("shown Item.MatchI")["visible"], "the match is not in the bar")
    s.both(play.USE_FIREWOOD)
    expect(s.page.must("shown Item.MakiOn")["visible"], "the firewood is not in the stove")
    keys = s.page.must("store")["keys"]
    expect(keys == play.KEYS_AFTER_USE, f"the browser's store: {keys}")
    expect(s.page.browser.evaluate("localStorage.getItem('sea-escape:doesHaveMakiOn')") == "1",
           "the use is not in the browser's storage")
    expect_close(s.page, "stove with the bar", *s.shoot("stove"))


@check("a save the browser refuses is logged with its key; the game goes on, and nothing saved"
       " before is lost")
def refused_save(s):
    b = s.page.browser
    s.page.must("events")
    b.evaluate("window.keptSetItem = Storage.prototype.setItem;"
               "Storage.prototype.setItem = () => {"
               " throw new DOMException('the storage is full', 'QuotaExceededError'); }")
    try:
        play.play_on_page(s.page, [("tap", "MatchI"), ("tap", "MakiOn")])
    finally:
        b.evaluate("Storage.prototype.setItem = window.keptSetItem")
    events = s.page.must("events")["events"]
    saves = [e for e in events if e["type"] == "save"]
    expect(len(saves) == 1 and saves[0]["key"] == "doesHaveMatchOn" and
           "QuotaExceededError" in saves[0].get("error", ""), f"the refused save: {saves}")
    warnings = [e["text"] for e in events if e["type"] == "log" and e["level"] == "warning"]
    expect(any("doesHaveMatchOn" in w and "QuotaExceededError" in w for w in warnings),
           f"no warning names the refused save: {warnings}")
    expect(s.page.must("get Item.doesHaveMatchOn")["value"] is True, "the game did not go on")
    keys = s.page.must("store")["keys"]
    expect(keys == play.KEYS_AFTER_USE, f"the store after a refused save: {keys}")


@check("the page then tells the player that progress is not being saved, in a strip clear of"
       " every control")
def save_notice(s):
    s.page.must("advance 0.1")
    notices = [e for e in s.page.must("events")["events"] if e["type"] == "saveNotice"]
    expect(notices and notices[-1]["state"] == "failing", f"no notice of the refused save: {notices}")
    # Its mark, red while saves fail, at the left end of the strip below the inventory bar.
    mark = s.page.pixels(s.page.screenshot(), [(72, 1868)])[0]
    expect(all(abs(a - b) <= 40 for a, b in zip(mark, (219, 61, 51))), f"no red mark: {mark}")
    for b in s.page.must("buttons")["buttons"]:
        expect(b["y"] + b["h"] <= 1836, f"the notice's strip covers {b['name']}")


@check("the comparison tells a different screen apart")
def negative_control(s):
    page_png, _ = s.shots["stove"]
    _, desktop_title = s.shots["title"]
    d = s.page.compare(page_png, desktop_title)
    print(f"  stove against the title: mean {d['mean']:.2f}, far {100 * d['far']:.2f}%")
    expect(d["mean"] > 4 * MAX_MEAN_DIFFERENCE and d["far"] > 4 * MAX_FAR_PIXELS,
           f"two different screens compare as close: {d}")


# From the title to the view a continued game opens on, its white cover gone.
CONTINUE = [("advance", 1.1), ("tap", "ConIma"), ("advance", 6.0)]


@check("after a reload the saved game continues where it was left")
def reload_and_continue(s):
    s.page.open(reload=True)
    expect(s.page.must("store")["keys"] == play.KEYS_AFTER_USE, "the reload lost saves")
    play.play_on_page(s.page, CONTINUE)
    expect(not s.page.must("shown Item.Title")["visible"], "continue did not leave the title")
    expect(s.page.must("get Item.doesHaveMakiOn")["value"] is True, "the use was not restored")
    expect(s.page.must("shown Item.MatchI")["visible"], "the match is not back in the bar")
    expect(not s.page.must("shown Item.MakiI")["visible"], "the used firewood is back in the bar")
    s.desktop.must("restart")
    play.play_on_desktop(s.desktop, CONTINUE)
    expect_close(s.page, "continued game", s.page.screenshot(), s.desktop.screenshot())


@check("the music volume follows a finger dragged along its slider")
def slider(s):
    play.play_on_page(s.page, [("tap", "MenuButton"), ("tap", "MenuSound"), ("advance", 0.5)])
    s.page.must("events")
    b = s.page.button("MusicVolume")
    y = b["y"] + b["h"] / 2
    s.page.browser.drag(s.page.viewport_point(b["x"] + b["w"] - 4, y),
                        s.page.viewport_point(b["x"] + 4, y))
    volumes = [e["value"] for e in s.page.must("events")["events"]
               if e["type"] == "mixer" and e["parameter"] == "BGMVol"]
    expect(len(volumes) >= 5 and volumes == sorted(volumes, reverse=True) and volumes[0] > -10
           and volumes[-1] < -70, f"the volumes the drag set: {volumes}")


# Commands the page answers with an error, and what the error must say.
REFUSED = [
    ("quit", "does not quit"),
    ("screenshot frame.png", "canvas"),
    ("fly away", "unknown command 'fly'"),
    ("advance -1", "advance takes a number of seconds"),
    ("press NoSuchButton", "no object named 'NoSuchButton'"),
]


@check("the driver function refuses what the page cannot do, and wrong commands, and goes on")
def refused_commands(s):
    for line, said in REFUSED:
        answer = s.page.drive(line)
        expect(answer.get("ok") is False and said in answer.get("error", ""),
               f"'{line}' answered {answer}")
    expect(s.page.must("wall")["wall"] is not None, "the driver stopped answering")


@check("the page can be installed, and its service worker keeps it, which then starts offline")
def offline(s):
    b = s.page.browser
    b.evaluate("navigator.serviceWorker.ready.then(() => true)")
    errors = b.call("Page.getInstallabilityErrors")["installabilityErrors"]
    expect(not errors, f"the browser would not install the page: {errors}")
    cached = b.evaluate("caches.keys().then(k => Promise.all(k.map(n => caches.open(n)"
                        ".then(c => c.keys())))).then(l => l.flat().map(r => r.url))")
    for name in ("sea.wasm", "sea.data", "fonts/text-regular.woff2", "index.html"):
        expect(any(u.endswith("/" + name) for u in cached), f"{name} is not cached: {cached}")
    b.call("Network.enable")
    b.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
           uploadThroughput=-1)
    try:
        s.page.open(reload=True)
        expect(s.page.must("store")["keys"] == play.KEYS_AFTER_USE, "offline, the saves are gone")
    finally:
        b.call("Network.emulateNetworkConditions", offline=False, latency=0,
               downloadThroughput=-1, uploadThroughput=-1)


# What a browser may lack, how to take it away before the page's script runs, and what the page
# must then say.
MISSING = [
    ("WebAssembly", "delete window.WebAssembly;", "WebAssembly"),
    ("storage", "Object.defineProperty(window, 'localStorage', {get() {"
                " throw new DOMException('storage is off', 'SecurityError'); }});",
     "SecurityError"),
]


@check("a browser without WebAssembly or storage gets a message, not a blank page")
def missing_parts(s):
    b = s.page.browser
    for what, script, said in MISSING:
        added = b.call("Page.addScriptToEvaluateOnNewDocument", source=script)["identifier"]
        try:
            b.reload()
            b.wait_for("!!window.seaFailure", 30)
            failure = b.evaluate("window.seaFailure")
            shown = b.evaluate("!document.getElementById('notice').hidden && "
                               "document.getElementById('notice').innerText")
            expect(said in failure and shown and said in shown,
                   f"without {what} the page says {failure!r} and shows {shown!r}")
        finally:
            b.call("Page.removeScriptToEvaluateOnNewDocument", identifier=added)


def frame_after(page, steps):
    """A screenshot once the page has drawn a frame after the steps."""
    for step in steps:
        step()
    page.browser.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
    return page.screenshot()


@check("a desktop's viewport letterboxes the canvas across its height, takes clicks, and"
       " outlines the hotspots while H is held")
def desktop_viewport(s):
    s.page.browser.set_viewport(**DESKTOP)
    s.page.open(reload=True)
    box = s.page.game_box()
    expect(abs(box["height"] - DESKTOP["height"]) < 0.5 and box["x"] > 0,
           f"the canvas is not letterboxed across the desktop's height: {box}")
    play.play_on_page(s.page, [("advance", 1.1)])
    s.page.tap("StaIma", touch=False)
    # A saved game is there: a new game asks first.
    expect(s.page.must("shown Item.Saisyo")["visible"], "the click on the new game did nothing")
    b = s.page.browser
    plain = frame_after(s.page, [])
    marked = frame_after(s.page, [lambda: b.key("keyDown", "KeyH", "h")])
    released = frame_after(s.page, [lambda: b.key("keyUp", "KeyH", "h")])
    held, after = s.page.compare(plain, marked), s.page.compare(plain, released)
    print(f"  hotspots held: far {100 * held['far']:.2f}%; released: mean {after['mean']:.3f}")
    expect(held["far"] > 0.002 and after["mean"] < 0.01,
           f"H held changes {held}, released leaves {after} of the picture")


# A name in the scene's files, and one of the same length the game has no operation for.
BOUND_OPERATION = b'"Item.PushButtonGStartS"'
UNKNOWN_OPERATION = b'"Item.PushButtonGStartX"'


@check("a page whose scene is broken says what is wrong and where, not a blank page")
def broken_scene(s):
    with tempfile.TemporaryDirectory(prefix="sea-web-broken-") as folder:
        site = copy_site(s.site, pathlib.Path(folder) / "site")
        data = (site / "sea.data").read_bytes()
        expect(BOUND_OPERATION in data, "the scene no longer binds the new game's operation")
        (site / "sea.data").write_bytes(data.replace(BOUND_OPERATION, UNKNOWN_OPERATION, 1))
        server = Server(site)
        try:
            b = s.page.browser
            b.navigate(server.url)
            b.wait_for("!!window.seaFailure", 30)
            shown = b.evaluate("document.getElementById('notice').innerText")
        finally:
            server.close()
    for said in ("title.json", "StaIma", "PushButtonGStartX"):
        expect(said in shown, f"the page's message does not say {said!r}: {shown!r}")


# Holds every decode the page asks for until the test lets them go, and counts those settled.
HOLD_DECODES = """window.seaDecodes = {held: [], settled: 0};
const decode = window.createImageBitmap.bind(window);
window.createImageBitmap = (...args) => new Promise(resolve => window.seaDecodes.held.push(() => {
  const done = () => { ++window.seaDecodes.settled; };
  const decoding = decode(...args);
  decoding.then(done, done);
  resolve(decoding);
}));"""
# Colours may differ this much per channel from the expected ones (rounding, and the desktop's
# and the browser's scaling differ at the quarters' edges, away from the spots looked at).
PIXEL_TOLERANCE = 6


def expect_spots(page, where, png, spots):
    got = page.pixels(png, [(x, y) for _, x, y, _ in spots])
    wrong = [f"{what} at ({x}, {y}): {have}, not {want}"
             for (what, x, y, want), have in zip(spots, got)
             if any(abs(a - b) > PIXEL_TOLERANCE for a, b in zip(have, want))]
    expect(not wrong, f"{where}: " + "; ".join(wrong))


def picture_warnings(browser):
    return [e["params"]["args"][0].get("value", "") for e in browser.events
            if e["method"] == "Runtime.consoleAPICalled" and e["params"]["type"] == "warning"
            and "the image" in str(e["params"]["args"][0].get("value", ""))]


@check("PNG pictures are drawn as soon as the browser has decoded them, stretched, tinted,"
       " faded and clipped like the desktop's; one that does not decode draws nothing and is"
       " named in one warning")
def pictures(s):
    before, after = picture_scene.spots()
    b = s.page.browser
    b.set_viewport(**PHONE)
    with tempfile.TemporaryDirectory(prefix="sea-web-pictures-") as folder:
        scene = pathlib.Path(folder) / "scene"
        scene.mkdir()
        picture_scene.write(scene)
        site = copy_site(s.site, pathlib.Path(folder) / "site")
        with_scene(site, scene)
        server = Server(site)
        desktop = DesktopDriver(s.desktop_binary, scene / "sea.json")
        added = b.call("Page.addScriptToEvaluateOnNewDocument", source=HOLD_DECODES)["identifier"]
        try:
            page = Page(server.url, browser=b)
            page.open()
            expect(b.evaluate("window.seaDecodes.held.length") == 2,
                   "the first frame did not hand both pictures to the browser's decoder")
            expect_spots(page, "before decoding", page.screenshot(), before)
            b.evaluate("window.seaDecodes.held.forEach(decode => decode())")
            b.wait_for("window.seaDecodes.settled === 2", 10)
            # The view is still: only the decoded pictures can make the page paint again.
            b.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
            shown, desktop_shown = page.screenshot(), desktop.screenshot()
            expect_spots(page, "decoded", shown, after)
            expect_spots(page, "the desktop", desktop_shown, after)
            expect_close(page, "pictures", shown, desktop_shown)
            b.evaluate("(() => { const c = document.getElementById('game');"
                       " for (let k = 0; k < 3; ++k) window.seaModule._sea_repaint(c.width,"
                       " c.height); })()")
            warnings = picture_warnings(b)
            expect(len(warnings) == 1 and picture_scene.UNDECODABLE in warnings[0],
                   f"the page's warnings about pictures: {warnings}")
        finally:
            b.call("Page.removeScriptToEvaluateOnNewDocument", identifier=added)
            desktop.close()
            server.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the built page (build-web)")
    parser.add_argument("--desktop", required=True, help="the desktop's sea-escape")
    args = parser.parse_args()
    started = time.monotonic()
    session = Session(args)
    passed = failed = skipped = 0
    try:
        for name, test in results:
            if failed:
                print(f"[ SKIPPED ] {name} (an earlier step failed)")
                skipped += 1
                continue
            try:
                test(session)
                passed += 1
                print(f"[ PASSED  ] {name}")
            except Exception:
                failed += 1
                print(f"[ FAILED  ] {name}")
                traceback.print_exc(file=sys.stdout)
    finally:
        session.close()
    print(f"the browser test took {time.monotonic() - started:.1f} s")
    print(f"web: {passed} passed, {failed} failed, {skipped} skipped")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
