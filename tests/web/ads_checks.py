"""The simulated advertising and review flows on the page, played by touch as on a phone: the
banners beside the game's picture and a full-screen advertisement over them, drawn as the
desktop's screenshots draw them; the rewarded video that unlocks the hint when its countdown
ends; the secondary network's video when the primary has nothing; the interstitials (after the
answer, on every third close of the menu, on the return from the background); the rating dialog
after the ending; and a wrong fill in the page's address. Each check opens the page afresh with
the fill it needs (`index.html?ads=...`) on an empty store; seaDriver commands move game time
and look at the game."""
import json
import pathlib
import sys
from dataclasses import dataclass

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import play_script as play  # noqa: E402
from page_session import DESKTOP, PHONE, DesktopDriver, Page  # noqa: E402

CANVAS_WIDTH, CANVAS_HEIGHT, STRIP = 1080, 1920, 160
BANNER_GROUND = (0xff, 0xf3, 0xc4)
PANEL_GROUND = (0x14, 0x21, 0x3d)
# The countdown's box while it runs, and once it is over.
COUNTING, COUNTED = (0x3d, 0x5a, 0x80), (0x2a, 0x9d, 0x8f)
DIALOG_GROUND = (0xff, 0xff, 0xff)
# On the screen (the panel covers the strips too), and on the canvas (the dialog lies over it).
CLOSE_CONTROL = (900, 100)
STAR_CENTRES = [(224 + 158 * k, 970) for k in range(5)]
TOLERANCE = 8
# As close as the page's other pictures must be to the desktop's (see browser_test.py).
MAX_MEAN_DIFFERENCE = 3.0
MAX_FAR_PIXELS = 0.015

CHECKS = []


def check(name):
    def wrap(test):
        CHECKS.append((name, test))
        return test
    return wrap


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


@dataclass
class Layout:
    """Where the screen (the canvas with a strip above and below it while banners are up) sits
    on the page's canvas element, in the element's output pixels, and how they map to the
    viewport's CSS pixels."""
    scale: float
    left: float
    top: float
    height: float
    canvas_top: float
    css_left: float
    css_top: float
    css_per_pixel: float

    def output(self, x, y):
        """The output pixel of a screen point."""
        return self.left + x * self.scale, self.top + y * self.scale

    def viewport(self, x, y):
        """The viewport point of a screen point."""
        ox, oy = self.output(x, y)
        return self.css_left + ox * self.css_per_pixel, self.css_top + oy * self.css_per_pixel


class AdsPage:
    """The page with a fill from its address, tapped where the screen's layout puts things."""

    def __init__(self, session, fill, viewport=PHONE):
        self.browser = session.page.browser
        self.browser.set_viewport(**viewport)
        self.touch = viewport["touch"]
        query = f"?ads={fill}" if fill is not None else ""
        self.page = Page(session.server.url + query, browser=self.browser)
        self.page.open()
        self.browser.evaluate("localStorage.clear()")
        self.page.open(reload=True)

    def must(self, line):
        return self.page.must(line)

    def screen(self):
        return self.must("ads")["screen"]

    def layout(self):
        screen = self.screen()
        banners, kept = screen["banners"], screen["bannerStrips"]
        top = STRIP if banners["top"] or kept else 0
        height = CANVAS_HEIGHT + top + (STRIP if banners["bottom"] or kept else 0)
        w, h, css_left, css_top, css_width = self.browser.evaluate(
            "(() => { const c = document.getElementById('game'), r = c.getBoundingClientRect();"
            " return [c.width, c.height, r.left, r.top, r.width]; })()")
        scale = min(w / CANVAS_WIDTH, h / height)
        return Layout(scale, (w - CANVAS_WIDTH * scale) / 2, (h - height * scale) / 2, height,
                      top, css_left, css_top, css_width / w)

    def tap_screen(self, x, y):
        vx, vy = self.layout().viewport(x, y)
        (self.browser.tap if self.touch else self.browser.click)(vx, vy)

    def tap_canvas(self, x, y):
        self.tap_screen(x, y + self.layout().canvas_top)

    def tap(self, name):
        b = self.page.button(name)
        self.tap_canvas(b["x"] + b["w"] / 2, b["y"] + b["h"] / 2)

    def play(self, steps):
        for kind, arg in steps:
            if kind == "advance":
                self.must(f"advance {arg}")
            else:
                self.tap(arg)

    def screenshot(self):
        """A PNG of the whole screen (the canvas and its strips) as the viewport shows it."""
        self.painted()
        layout = self.layout()
        left, top = layout.viewport(0, 0)
        right, bottom = layout.viewport(CANVAS_WIDTH, layout.height)
        return self.browser.screenshot({"x": left, "y": top, "width": right - left,
                                        "height": bottom - top})

    def painted(self):
        self.browser.evaluate(
            "new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")

    def colours(self, points):
        """The colours painted now at screen points."""
        self.painted()
        layout = self.layout()
        spots = [[round(v) for v in layout.output(x, y)] for x, y in points]
        return [tuple(c) for c in self.browser.evaluate(
            "(() => { const x = document.getElementById('game').getContext('2d');"
            f" return {json.dumps(spots)}.map(([px, py]) =>"
            " Array.from(x.getImageData(px, py, 1, 1).data.slice(0, 3))); })()")]

    def events(self, kind):
        return [e for e in self.must("events")["events"] if e["type"] == kind]

    def to_play(self):
        """A new game through its opening to the first view, where the banners go up."""
        self.must("events")
        self.play(play.OPENING + play.CONVERSATION + [("advance", 1.1)])


def near(colour, want):
    return all(abs(a - b) <= TOLERANCE for a, b in zip(colour, want))


def expect_colours(page, where, spots):
    got = page.colours([(x, y) for _, x, y, _ in spots])
    wrong = [f"{what} at ({x}, {y}) is {have}, not {'not ' if negate else ''}{want}"
             for (what, x, y, (want, negate)), have in zip(spots, got)
             if near(have, want) == negate]
    expect(not wrong, f"{where}: " + "; ".join(wrong))


def is_(colour):
    return colour, False


def is_not(colour):
    return colour, True


@check("banners take strips of their own above and below the game, whose picture shrinks"
       " between them: the menu control at the top still takes a tap (phone and desktop)")
def banners(s):
    for viewport in (PHONE, DESKTOP):
        # No fill in the address: everything is available, as in a window.
        page = AdsPage(s, None, viewport)
        page.to_play()
        screen = page.screen()
        expect(screen["banners"] == {"top": 1, "bottom": 1}, f"the banners: {screen}")
        layout = page.layout()
        bottom = layout.canvas_top + CANVAS_HEIGHT
        expect_colours(page, f"banners at {viewport['width']}x{viewport['height']}", [
            ("the top strip", 700, STRIP / 2, is_(BANNER_GROUND)),
            ("the bottom strip", 700, bottom + STRIP / 2, is_(BANNER_GROUND)),
            ("the game just below the top strip", 700, STRIP + 4, is_not(BANNER_GROUND)),
            ("the game just above the bottom strip", 700, bottom - 4, is_not(BANNER_GROUND))])
        width, height = page.browser.evaluate(
            "[document.getElementById('game').width, document.getElementById('game').height]")
        whole = min(width / CANVAS_WIDTH, height / CANVAS_HEIGHT)
        print(f"  {viewport['width']}x{viewport['height']}: {layout.scale:.3f} output pixels to a"
              f" canvas pixel with banners, {whole:.3f} without")
        if viewport is DESKTOP:
            expect(layout.scale < whole - 0.01, "the picture did not shrink for the banners")
        page.tap("MenuButton")
        expect(page.must("shown Item.MenuG")["visible"], "the tap on the menu control missed it")
        page.tap("MenuClose")


@check("the page draws the banners and a full-screen advertisement over them as the desktop's"
       " screenshots of the same moments show them")
def same_as_desktop(s):
    fill = "primary=loaded,secondary=none"
    page = AdsPage(s, fill)
    desktop = DesktopDriver(s.desktop_binary, ads=fill)
    try:
        steps = [play.OPENING + play.CONVERSATION + [("advance", 1.1)],
                 [("tap", "MenuButton"), ("tap", "MenuHint"), ("tap", "HintWatch"),
                  ("advance", 2.5)]]
        page.must("events")
        for name, moment in zip(("banners", "rewarded video"), steps):
            page.play(moment)
            play.play_on_desktop(desktop, moment)
            shot, desktop_shot = page.screenshot(), desktop.screenshot()
            d = page.page.compare(shot, desktop_shot, width=540, height=540 * 2240 // 1080)
            print(f"  {name}: mean difference {d['mean']:.2f}, pixels far apart"
                  f" {100 * d['far']:.2f}%")
            expect(d["mean"] <= MAX_MEAN_DIFFERENCE and d["far"] <= MAX_FAR_PIXELS,
                   f"{name}: the page's screen is not the desktop's screenshot: {d}")
    finally:
        desktop.close()


@check("the rewarded video covers the screen, counts down, and unlocks the hint when its"
       " countdown ends; its close control takes it down")
def rewarded_video(s):
    page = AdsPage(s, "primary=loaded,secondary=none")
    page.to_play()
    page.play([("tap", "MenuButton"), ("tap", "MenuHint")])
    expect(page.must("shown Item.HintA")["visible"], "the hint is not offered for a video")
    page.tap("HintWatch")
    page.must("advance 2")
    screen = page.screen()
    expect(screen["panel"] == "rewarded" and 2.9 <= screen["secondsLeft"] <= 3.0,
           f"two seconds into the video: {screen}")
    mid = page.layout().height / 2
    expect_colours(page, "the video counting down", [
        ("the top strip", 5, 10, is_(PANEL_GROUND)),
        ("the bottom strip", 5, page.layout().height - 10, is_(PANEL_GROUND)),
        ("the countdown", 180, mid + 300, is_(COUNTING))])
    expect(page.must("get Item.i")["value"] == 0, "the hint unlocked before the countdown ended")
    page.must("advance 3.1")
    expect(page.must("get Item.i")["value"] == 1 and page.must("shown Item.Hint")["visible"],
           "the countdown ended without unlocking the hint")
    calls = [e["call"] for e in page.events("ad")]
    expect("rewarded.onEarnedReward" in calls, f"no reward was reported: {calls}")
    expect_colours(page, "the video watched", [("the countdown", 180, mid + 300, is_(COUNTED))])
    page.tap_screen(*CLOSE_CONTROL)
    page.must("advance 0.1")
    expect(page.screen()["panel"] is None, "the close control did not take the video down")
    calls = [e["call"] for e in page.events("ad")]
    expect("rewarded.onClosed" in calls, f"the close did not reach the game: {calls}")
    expect(page.must("shown Item.Hint")["visible"], "the hint went with the video")


@check("with nothing from the primary network, the secondary network's video shows and the hint"
       " opens at once; no banner takes room")
def secondary_fallback(s):
    page = AdsPage(s, "primary=none,secondary=ready")
    page.to_play()
    expect(page.screen()["banners"] == {"top": 0, "bottom": 0}, "a banner without a fill")
    expect(page.layout().canvas_top == 0, "the canvas does not fill the screen")
    page.play([("tap", "MenuButton"), ("tap", "MenuHint"), ("tap", "HintWatch"),
               ("advance", 0.1)])
    expect(page.screen()["panel"] == "video", f"no video: {page.screen()}")
    expect(page.must("get Item.i")["value"] == 1 and page.must("shown Item.Hint")["visible"],
           "the hint did not open with the secondary network's video")
    expect_colours(page, "the video", [("the panel", 5, 10, is_(PANEL_GROUND))])
    page.tap_screen(*CLOSE_CONTROL)
    page.must("advance 0.1")
    finished = [e.get("detail") for e in page.events("ad") if e["call"] == "onFinish"]
    expect(finished == ["video skipped"], f"the video's end: {finished}")
    expect(page.screen()["panel"] is None, "the close control did not take the video down")


def close_panel(page, kind):
    screen = page.screen()
    expect(screen["panel"] == kind, f"no {kind} advertisement: {screen}")
    page.tap_screen(*CLOSE_CONTROL)
    page.must("advance 1.1")
    expect(page.screen()["panel"] is None, f"the {kind} advertisement stayed up")


def set_hidden(page, hidden):
    """The page going into the background (another tab, the phone's home button) or back."""
    script = ("Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});"
              "Object.defineProperty(document, 'visibilityState', {configurable: true,"
              " get: () => 'hidden'});") if hidden else (
              "delete document.hidden; delete document.visibilityState;")
    page.browser.evaluate(script + "document.dispatchEvent(new Event('visibilitychange'))")


@check("an interstitial shows after the answer, on every third close of the menu, and when the"
       " page comes back from the background")
def interstitials(s):
    page = AdsPage(s, "primary=loaded,secondary=none")
    page.to_play()
    page.play([("tap", "MenuButton"), ("tap", "MenuAnswer"), ("tap", "AnswerClose"),
               ("advance", 0.1)])
    close_panel(page, "interstitial")
    # The answer closed leaves the menu open.
    shown = []
    for k in range(3):
        page.play(([("tap", "MenuButton")] if k else []) + [("tap", "MenuClose"), ("advance", 0.1)])
        shown.append(page.screen()["panel"])
    expect(shown == [None, None, "interstitial"], f"after three closes of the menu: {shown}")
    close_panel(page, "interstitial")
    set_hidden(page, True)
    page.must("advance 0.5")
    expect(page.screen()["panel"] is None, "an interstitial while in the background")
    set_hidden(page, False)
    page.must("advance 0.1")
    close_panel(page, "interstitial")


@check("after the ending the rating dialog asks for stars, and a tap on one answers it")
def rating_dialog(s):
    page = AdsPage(s, "primary=loaded,review=ok")
    # A saved game holding the battery: continued, the battery goes straight into the clock.
    page.browser.evaluate("localStorage.setItem('sea-escape:doesHaveSaisyo', '1');"
                          "localStorage.setItem('sea-escape:doesHaveDen', '1')")
    page.page.open(reload=True)
    page.play([("advance", 1.1), ("tap", "ConIma"), ("advance", 6.0)])
    page.must("events")
    for line in ("call Item.PushButtonDenS", "call Item.PushButtonDenOn", "advance 42"):
        page.must(line)
    expect(page.must("shown Item.ReviewG")["visible"], "the ending did not reach the review")
    screen = page.screen()
    expect(screen["ratingDialog"], f"no rating dialog after the ending: {screen}")
    top = page.layout().canvas_top
    expect_colours(page, "the dialog", [("its card", 540, top + 700, is_(DIALOG_GROUND))])
    page.tap_canvas(*STAR_CENTRES[3])
    page.must("advance 0.1")
    expect(not page.screen()["ratingDialog"], "the tap on a star left the dialog up")
    review = [(e["call"], e.get("stars")) for e in page.events("review")]
    expect(("dialog.answered", 4) in review and ("launch.done", None) in review,
           f"the review flow: {review}")


@check("a wrong fill in the page's address is refused with a message naming it")
def wrong_fill(s):
    b = s.page.browser
    b.navigate(s.server.url + "?ads=primary=maybe")
    b.wait_for("!!window.seaFailure", 30)
    failure = b.evaluate("window.seaFailure")
    shown = b.evaluate("document.getElementById('notice').innerText")
    for said in ("'primary=maybe'", "primary=loaded|none|showfail"):
        expect(said in failure and said in shown, f"the page says {failure!r}, shows {shown!r}")
