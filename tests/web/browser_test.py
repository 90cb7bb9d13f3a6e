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
import ads_checks  # noqa: E402
import delivery_checks  # noqa: E402
import picture_scene  # noqa: E402
import whole_game_bridge  # noqa: E402
import play_script as play  # noqa: E402
from fixture_site import copy_site, replace_file, with_scene  # noqa: E402
from page_session import DESKTOP, PHONE, DesktopDriver, Page, Server  # noqa: E402

# Pages without advertisements, as the desktop's driver is that they are compared with: their
# strips would move every tap.
NO_ADS = "?ads=primary=none,secondary=none"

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
        # Without advertisements, as the desktop's driver the page is compared with.
        self.page = Page(self.server.url + NO_ADS, PHONE)
        self.desktop_binary = args.desktop
        self.page_play = args.page_play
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


@check("the page shows that it is loading and how far it has come, then loads, letterboxed, and"
       " draws the title like the desktop")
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
        b.wait_for("/^[1-9][0-9]? %$/.test(document.querySelector('#notice .detail').textContent)",
                   20)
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
    tunes = s.page.browser.evaluate(
        "(() => { const shown = performance.getEntriesByName('sea-first-frame')[0].startTime;"
        " return performance.getEntriesByType('resource').filter(r => r.name.includes('/music/'))"
        ".map(r => [r.name.split('/').pop(), r.startTime >= shown]); })()")
    expect(sorted(tunes) == [["ending.mp3", True], ["game.mp3", True]],
           f"the tunes are not fetched once, after the first frame: {tunes}")


# The loudest of this many samples of the page's mix, pulled as its audio node pulls them.
LOUDEST_SAMPLE = ("(() => { const m = window.seaModule, n = 4800, p = m._sea_audio_mix(n) >> 2;"
                  " return Math.max(...m.HEAPF32.subarray(p, p + n).map(Math.abs)); })()")


@check("a new game starts by tapping, with sound from the first touch under the browser's"
       " default autoplay policy, and its conversation is drawn like the desktop's")
def new_game(s):
    b = s.page.browser
    expect(b.evaluate("!window.seaSound && window.seaSoundFrames === 0") and
           b.evaluate(LOUDEST_SAMPLE) == 0, "sound started before the first touch")
    s.both(play.OPENING[1:2])
    b.wait_for("window.seaSound && window.seaSound.state === 'running'", 5)
    pulled = b.evaluate("window.seaSoundFrames")
    b.wait_for(f"window.seaSoundFrames > {pulled} + 4096", 5)
    s.both(play.OPENING[2:])
    expect(b.evaluate("window.seaSoundPeak") > 0.01,
           "the samples handed to the browser's audio output are silent")
    # The game's music joins the mix once the browser has decoded it.
    b.wait_for(f"{LOUDEST_SAMPLE} > 0.01", 20)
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


@check("a save the browser refuses is reported with its key and why (storage full); the game goes"
       " on, and nothing saved before is lost")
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
           "storage full" in saves[0].get("error", "") and
           "QuotaExceededError" in saves[0].get("error", ""), f"the refused save: {saves}")
    warnings = [e["text"] for e in events if e["type"] == "log" and e["level"] == "warning"]
    expect(any("doesHaveMatchOn" in w and "storage full" in w for w in warnings),
           f"no warning names the refused save: {warnings}")
    expect(s.page.must("get Item.doesHaveMatchOn")["value"] is True, "the game did not go on")
    keys = s.page.must("store")["keys"]
    expect(keys == play.KEYS_AFTER_USE, f"the store after a refused save: {keys}")


@check("the page then tells the player that progress is not being saved and why, in a strip clear"
       " of every control")
def save_notice(s):
    s.page.must("advance 0.1")
    notices = [e for e in s.page.must("events")["events"] if e["type"] == "saveNotice"]
    expect(notices and notices[-1]["state"] == "failing", f"no notice of the refused save: {notices}")
    expect("いっぱい" in notices[-1]["text"], f"the notice does not say the storage is full: {notices}")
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


@check("keys play the page as they play the window: Escape closes the sound panel and the menu and"
       " opens it again, Tab moves the focus ring and Enter presses; the settings are kept under"
       " their own storage key")
def keys(s):
    b = s.page.browser
    codes = {"Escape": 27, "Tab": 9, "Enter": 13}

    def key(name):
        for kind in ("keyDown", "keyUp"):
            b.call("Input.dispatchKeyEvent", type=kind, code=name, key=name,
                   windowsVirtualKeyCode=codes[name])

    expect(s.page.must("shown Item.SoundB")["visible"], "the sound panel is not open")
    settings = b.evaluate("JSON.parse(localStorage.getItem('sea-escape-settings') || '{}')")
    expect(float(settings.get("musicVolume", "0")) < -70,
           f"the music volume the drag set is not in the settings' storage key: {settings}")
    expect(b.evaluate("localStorage.getItem('sea-escape:musicVolume')") is None,
           "a setting went among the progress keys")
    key("Escape")
    expect(not s.page.must("shown Item.SoundB")["visible"] and
           s.page.must("shown Item.MenuG")["visible"], "Escape did not close the sound panel")
    key("Escape")
    expect(not s.page.must("shown Item.MenuG")["visible"], "Escape did not close the menu")
    key("Escape")
    expect(s.page.must("shown Item.MenuG")["visible"], "Escape did not open the menu")
    for _ in range(3):
        key("Tab")
    key("Enter")
    expect(s.page.must("shown Item.SoundB")["visible"],
           "Tab three times and Enter did not press the menu's third control, the sound panel")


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
        expect(any(u.split("?")[0].endswith("/" + name) for u in cached),
               f"{name} is not cached: {cached}")
    # Offline for real: the server is gone while the page reloads.
    s.server.close()
    try:
        s.page.open(reload=True)
        expect(s.page.must("store")["keys"] == play.KEYS_AFTER_USE, "offline, the saves are gone")
    finally:
        s.server.start()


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


# Animation frames the page may ask for in two seconds on a still view (60 a second when it
# asks for every one).
MOST_STILL_FRAMES = 20


@check("on a still view the page asks for no animation frames until something changes")
def idle(s):
    b = s.page.browser
    s.page.open(reload=True)
    # The title's entrance over, nothing moves until the player does something.
    time.sleep(2.5)
    before = b.evaluate("window.seaFrames")
    time.sleep(2)
    still = b.evaluate("window.seaFrames") - before
    print(f"  animation frames in 2 s on the still title: {still}")
    expect(still <= MOST_STILL_FRAMES, f"{still} animation frames in 2 s on a still title")
    before = b.evaluate("window.seaFrames")
    b.key("keyDown", "KeyH", "h")
    b.key("keyUp", "KeyH", "h")
    b.wait_for(f"window.seaFrames > {before}", 2)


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


@check("a browser that prefers English gets the game in English, drawn like the desktop's English;"
       " ?lang=ja and the driver's language command choose Japanese")
def english(s):
    page = Page(s.server.url, dict(PHONE, language="en-GB"))
    desktop = DesktopDriver(s.desktop_binary, language="en")
    try:
        page.open()
        faces = page.browser.evaluate(
            "[...document.fonts].filter(f => f.family.includes('Sea Escape Latin'))"
            ".map(f => f.weight + ' ' + f.status).sort()")
        expect(faces == ["400 loaded", "700 loaded"], f"the bundled Latin faces: {faces}")
        steps = play.OPENING
        play.play_on_page(page, steps)
        play.play_on_desktop(desktop, steps)
        expect_close(page, "English conversation", page.screenshot(), desktop.screenshot())
        page.must("call Item.PushButtonHint")
        hint = page.must("text Item.text")["text"]
        expect(hint.startswith("The puzzle on the drawer"), f"the English hint: {hint!r}")
        page.must("language ja")
        hint = page.must("text Item.text")["text"]
        expect(hint.startswith("クマノミ"), f"the hint after 'language ja': {hint!r}")
        page.browser.navigate(s.server.url + "?lang=ja")
        page.browser.wait_for("window.seaReady || !!window.seaFailure", 60)
        lang = page.browser.evaluate("document.documentElement.lang")
        expect(lang == "ja", f"?lang=ja gives the page the language {lang!r}")
    finally:
        page.close()
        desktop.close()


# A name in the scene's files, and one of the same length the game has no operation for.
BOUND_OPERATION = b'"Item.PushButtonGStartS"'
UNKNOWN_OPERATION = b'"Item.PushButtonGStartX"'


LANDSCAPE = dict(width=844, height=390, scale=3, mobile=True, touch=True)


@check("a phone held sideways shows the upright game at full height and a prompt to turn it")
def landscape(s):
    b = s.page.browser
    b.set_viewport(**LANDSCAPE)
    try:
        s.page.open(reload=True)
        box = s.page.game_box()
        expect(abs(box["height"] - LANDSCAPE["height"]) < 0.5,
               f"sideways the game is not at full height: {box}")
        prompt = b.evaluate("""(() => {
          const e = document.getElementById('turn'), r = e.getBoundingClientRect();
          return {shown: getComputedStyle(e).display !== 'none', text: e.innerText,
                  right: r.right, width: r.width,
                  size: parseFloat(getComputedStyle(e).fontSize)}; })()""")
        expect(prompt["shown"] and "縦向き" in prompt["text"] and prompt["size"] >= 14 and
               prompt["right"] <= box["x"] + 0.5 and prompt["width"] >= 100,
               f"the prompt to turn the phone: {prompt}, the game at {box}")
    finally:
        b.set_viewport(**PHONE)
    s.page.open(reload=True)
    expect(not b.evaluate("getComputedStyle(document.getElementById('turn')).display !== 'none'"),
           "held upright, the page still asks to turn the phone")


def message_of_site(s, change):
    """What the page says when a copy of the site, changed by `change`, fails to start."""
    with tempfile.TemporaryDirectory(prefix="sea-web-broken-") as folder:
        site = copy_site(s.site, pathlib.Path(folder) / "site")
        change(site)
        server = Server(site)
        try:
            b = s.page.browser
            b.navigate(server.url)
            b.wait_for("!!window.seaFailure", 30)
            return b.evaluate("document.getElementById('notice').innerText")
        finally:
            server.close()


def without_scene(site):
    for name in ("sea.data", "sea.data.gz", "sea.data.br"):
        (site / name).unlink()


def scene_cut_short(site):
    replace_file(site, "sea.data", (site / "sea.data").read_bytes()[:1000])


def scene_with_unknown_operation(site):
    data = (site / "sea.data").read_bytes()
    expect(BOUND_OPERATION in data, "the scene no longer binds the new game's operation")
    replace_file(site, "sea.data", data.replace(BOUND_OPERATION, UNKNOWN_OPERATION, 1))


# A change to the site, and what the page must then say.
BROKEN_SITES = [
    ("sea.data missing", without_scene, ("sea.data", "404")),
    ("sea.data cut short", scene_cut_short, ("sea.data is damaged", "1000 bytes")),
    ("an operation unknown", scene_with_unknown_operation,
     ("title.json", "StaIma", "PushButtonGStartX")),
]


@check("a page whose scene is missing, damaged or broken says what is wrong and where, not a"
       " blank page")
def broken_scene(s):
    for what, change, said in BROKEN_SITES:
        shown = message_of_site(s, change)
        for words in said:
            expect(words in shown, f"{what}: the page's message does not say {words!r}: {shown!r}")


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
            page = Page(server.url + NO_ADS, browser=b)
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


results += ads_checks.CHECKS
# What the site folder holds beside the compressed copies.
SITE_FILES = sorted(["ending.mp3", "fonts", "game.mp3", "icon-192.png", "icon-512.png", "icon.svg",
                     "index.html", "latin-bold.woff2", "latin-regular.woff2", "licences.txt",
                     "manifest.webmanifest", "music", "page.js",
                     "sea.data", "sea.js", "sea.wasm", "sw.js", "text-bold.woff2",
                     "text-regular.woff2"])


@check("the server sends the build's brotli or gzip copies by Accept-Encoding, validates by a"
       " content hash, lists no folder, answers every malformed request with an HTTP error, and"
       " closes idle connections")
def delivery(s):
    site = s.site
    built = sorted(p.name for p in site.rglob("*") if p.suffix not in (".gz", ".br"))
    expect(built == SITE_FILES, f"the site folder holds more or less than the site: {built}")
    for encoding, decode in delivery_checks.CODINGS:
        delivery_checks.expect_sent(s.server.url, site, "sea.wasm", encoding, decode)
    # A first visit (its own origin: no service worker yet) gets the compressed copies.
    fresh = Server(site)
    try:
        b = s.page.browser
        Page(fresh.url + NO_ADS, browser=b).open()
        entries = b.evaluate(
            "performance.getEntriesByType('resource').filter(e => /sea\\.(wasm|data)/.test(e.name))"
            ".map(e => [e.name, e.encodedBodySize, e.decodedBodySize])")
    finally:
        b.navigate("about:blank")
        fresh.close()
    expect(len(entries) == 2 and all(0 < sent < 0.5 * size for _, sent, size in entries),
           f"the page did not receive sea.wasm and sea.data compressed: {entries}")
    for request, status in delivery_checks.MALFORMED:
        got = delivery_checks.status_of(s.server.port, request)
        expect(got == status, f"{request!r} answered {got}, not {status}")
    expect(delivery_checks.status_of(s.server.port, b"GET /index.html HTTP/1.0\r\n\r\n") == 200,
           "the server stopped answering after malformed requests")
    with tempfile.TemporaryDirectory(prefix="sea-web-etag-") as folder:
        copy = copy_site(site, pathlib.Path(folder) / "site")
        server = Server(copy, options=["--idle-seconds", "1"])
        try:
            delivery_checks.expect_content_validation(server.url, copy)
            delivery_checks.expect_idle_closed(server.port, within=5)
        finally:
            server.close()


def page_build(browser):
    return browser.evaluate("document.querySelector('script[data-build]').dataset.build")


@check("a returning visitor plays a new build on the first load after it is served, with no"
       " file of the old build, even when the new service worker has the old one's time")
def update(s):
    b = s.page.browser
    with tempfile.TemporaryDirectory(prefix="sea-web-update-") as folder:
        site = copy_site(s.site, pathlib.Path(folder) / "site")
        server = Server(site)
        try:
            page = Page(server.url + NO_ADS, browser=b)
            page.open()
            b.evaluate("navigator.serviceWorker.ready.then(() => true)")
            b.wait_for("!!navigator.serviceWorker.controller", 10)
            old = page_build(b)
            new = delivery_checks.rebuild(site, old)
            page.open(reload=True)
            expect(page_build(b) == new, f"the first load after the new build ran {page_build(b)}")
            names = b.evaluate("performance.getEntriesByType('resource').map(e => e.name)"
                               ".filter(n => n.includes('?v='))")
            stale = [n for n in names if not n.endswith("?v=" + new)]
            expect(names and not stale, f"the new build's page loaded files of another: {stale}")
            b.wait_for(f"caches.keys().then(k => k.length === 1 && k[0] === 'sea-escape-{new}')",
                       20)
        finally:
            b.navigate("about:blank")
            server.close()


def fill_storage(browser):
    """Fills the page's storage to the byte with a filler value (kept under 'filler')."""
    return browser.evaluate("""(() => {
      let low = 0, high = 64 << 20;
      const fits = n => { try { localStorage.setItem('filler', 'x'.repeat(n)); return true; }
                          catch (e) { return false; } };
      while (low < high) { const mid = (low + high + 1) >> 1; if (fits(mid)) low = mid; else high = mid - 1; }
      fits(low);
      for (let k = 0; ; ++k) { try { localStorage.setItem('f' + k, ''); } catch (e) { break; } }
      try { localStorage.setItem('g', 'x'); return 'room left'; } catch (e) { return e.name; }
    })()""")


def saves_of(events):
    return [(e["key"], e.get("error", "")) for e in events if e["type"] == "save"]


def stored(browser, *keys):
    return browser.evaluate(f"{list(keys)}.map(k => localStorage.getItem('sea-escape:' + k))")


@check("with the store full to the byte the game reports each refused save and writes it with the"
       " next save once there is room; a full store starts and continues from what it holds; a"
       " damaged stored value is warned about once and set aside, the rest kept")
def full_store(s):
    b = s.page.browser
    server = Server(s.site)
    try:
        page = Page(server.url + NO_ADS, browser=b)
        page.open()
        play.play_on_desktop(page, play.OPENING + play.CONVERSATION + play.FIRST_ITEMS)
        full = fill_storage(b)
        expect(full == "QuotaExceededError", f"the store did not fill: {full}")
        page.must("events")
        play.play_on_desktop(page, play.USE_FIREWOOD)
        refused = saves_of(page.must("events")["events"])
        expect(len(refused) == 1 and refused[0][0] == "doesHaveMakiOn" and
               "storage full" in refused[0][1], f"the refused save on a full store: {refused}")
        expect(page.must("get Item.doesHaveMakiOn")["value"] is True, "the game did not go on")
        b.evaluate("localStorage.removeItem('filler')")
        play.play_on_desktop(page, [("tap", "MatchI"), ("tap", "MakiOn")])
        saved = saves_of(page.must("events")["events"])
        expect(saved == [("doesHaveMatchOn", "")] and
               stored(b, "doesHaveMakiOn", "doesHaveMatchOn") == ["1", "1"],
               f"with room again: saves {saved}, stored "
               f"{stored(b, 'doesHaveMakiOn', 'doesHaveMatchOn')}")
        held = page.must("store")["keys"]
        expect(fill_storage(b) == "QuotaExceededError", "the store did not fill again")
        page.open(reload=True)
        expect(page.must("store")["keys"] == held, "a full store lost what it held")
        play.play_on_desktop(page, CONTINUE)
        expect(page.must("get Item.doesHaveMatchOn")["value"] is True,
               "the game on a full store did not continue from what it holds")
        b.evaluate("localStorage.removeItem('filler');"
                   "localStorage.setItem('sea-escape:doesHaveKey', 'yes?')")
        page.open(reload=True)
        warnings = [e["text"] for e in page.must("events")["events"]
                    if e["type"] == "log" and e["level"] == "warning"]
        damaged = [w for w in warnings if "doesHaveKey" in w]
        expect(len(damaged) == 1 and "sea-escape-damaged:doesHaveKey" in damaged[0],
               f"the warnings about a damaged value: {warnings}")
        aside = b.evaluate("[localStorage.getItem('sea-escape:doesHaveKey'),"
                           " localStorage.getItem('sea-escape-damaged:doesHaveKey')]")
        expect(aside == [None, "yes?"], f"the damaged value was not set aside: {aside}")
        expect(page.must("store")["keys"] == held, "the damaged value cost other keys")
    finally:
        b.navigate("about:blank")
        server.close()


@check("a second tab takes the game over: the first says the game is open in another tab and saves"
       " nothing more, so no two tabs mix their games")
def two_tabs(s):
    b = s.page.browser
    server = Server(s.site)
    second = None
    try:
        first = Page(server.url + NO_ADS, browser=b)
        first.open()
        play.play_on_desktop(first, play.OPENING + play.CONVERSATION)
        second = Page(server.url + NO_ADS, browser=b.new_tab())
        second.open()
        b.wait_for("window.seaElsewhere === true", 5)
        expect(b.evaluate("!document.getElementById('elsewhere').hidden"),
               "the first tab does not say that the game is open in another tab")
        expect(not second.browser.evaluate("!!window.seaElsewhere"), "the second tab gave up")
        # The second tab starts a new game over the first's; the first goes on playing.
        play.play_on_desktop(second, [("advance", 1.1), ("tap", "StaIma"), ("tap", "SaisyoYes"),
                                      ("advance", 5.0)] + play.CONVERSATION)
        first.must("events")
        play.play_on_desktop(first, play.walk("GoKinkoTan", "GoHoQ") +
                             play.solve("HoQ", [2, 4, 7]) + play.pick_up("Maki"))
        refused = saves_of(first.must("events")["events"])
        expect(refused and all("open in another tab" in error for _, error in refused),
               f"the first tab's saves after the takeover: {refused}")
        expect(second.must("store")["keys"] == {"doesHaveSaisyo": True},
               f"the games mixed: {second.must('store')['keys']}")
        # The first tab, brought to the front and reloaded, takes the game back.
        b.call("Page.bringToFront")
        first.open(reload=True)
        second.browser.wait_for("window.seaElsewhere === true", 5)
        expect(first.must("store")["keys"] == {"doesHaveSaisyo": True}, "the store changed hands")
    finally:
        if second:
            second.browser.close_tab()
        b.navigate("about:blank")
        server.close()


@check("the whole game, forty stages by pressing buttons, each stage's keys checked, played on the"
       " page through seaDriver, with real reloads of the page and continues, to the ending")
def whole_game(s):
    b = s.page.browser
    server = Server(s.site)
    try:
        page = Page(server.url + NO_ADS, browser=b)
        page.open()
        reloads = whole_game_bridge.play(page, s.page_play)
        expect(reloads >= 2, f"the play-through reloaded the page {reloads} times")
    finally:
        b.navigate("about:blank")
        server.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the built page (build-web/site)")
    parser.add_argument("--desktop", required=True, help="the desktop's sea-escape")
    parser.add_argument("--page-play", required=True,
                        help="the whole game's play-through for the page (sea_page_play)")
    parser.add_argument("--only", default="",
                        help="run only the checks whose function names contain this (and those"
                             " they need come first: name them too, separated by commas)")
    args = parser.parse_args()
    started = time.monotonic()
    session = Session(args)
    passed = failed = skipped = 0
    try:
        wanted = [w for w in args.only.split(",") if w]
        for name, test in results:
            if wanted and not any(w in test.__name__ for w in wanted):
                continue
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
