"""A small client of Chromium's DevTools protocol over --remote-debugging-pipe (standard library
only): starts a headless browser with a fresh profile, opens a page at a phone's or a desktop's
viewport, evaluates script in it, taps and takes screenshots."""
import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

CHROMIUM_NAMES = ("chromium", "chromium-browser", "google-chrome", "chrome")


def find_chromium():
    """The browser: $CHROMIUM, or the first of the usual names on PATH."""
    if os.environ.get("CHROMIUM"):
        return os.environ["CHROMIUM"]
    for name in CHROMIUM_NAMES:
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no Chromium found: install Debian's chromium or set CHROMIUM")


class ProtocolError(RuntimeError):
    pass


class Link:
    """The pipe to the browser, shared by its tabs: what is read but not yet taken, the last
    command's number, and the events that came in meanwhile."""

    def __init__(self, out, inp):
        self.out, self.inp = out, inp
        self.buffer = b""
        self.next_id = 0
        self.events = []


class Browser:
    """One headless Chromium with one page, talked to over a pipe (and more tabs of the same
    profile with new_tab)."""

    def __init__(self, width, height, scale=1.0, mobile=False, touch=False, timeout=60,
                 language="ja"):
        self.timeout = timeout
        self.profile = tempfile.mkdtemp(prefix="sea-web-profile-")
        # The player's preferred language, as a phone set to it tells the page.
        args = [find_chromium(), "--headless=new", "--remote-debugging-pipe",
                f"--accept-lang={language}",
                "--disable-gpu", "--disable-quic", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--mute-audio",
                f"--user-data-dir={self.profile}", "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to start as root otherwise
        to_browser = os.pipe()
        from_browser = os.pipe()
        # The browser reads commands on its fd 3 and writes answers on its fd 4.
        def place_pipes():
            os.dup2(to_browser[0], 3)
            os.dup2(from_browser[1], 4)
        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=place_pipes,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(to_browser[0])
        os.close(from_browser[1])
        self.link = Link(to_browser[1], from_browser[0])
        self.session = None
        self.tabs = []
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"],
                                 flatten=True, session=None)["sessionId"]
        self._attached(width, height, scale, mobile, touch)

    def _attached(self, width, height, scale, mobile, touch):
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.set_viewport(width, height, scale, mobile, touch)

    @property
    def events(self):
        """The events of this tab that came in while waiting for answers."""
        return [e for e in self.link.events if e.get("sessionId") == self.session]

    def new_tab(self):
        """Another tab of the same browser and profile, at this one's viewport."""
        target = self.call("Target.createTarget", url="about:blank", session=None)["targetId"]
        tab = object.__new__(Browser)
        tab.__dict__.update(timeout=self.timeout, link=self.link, process=self.process,
                            profile=self.profile, tabs=[], target=target, session=None)
        tab.session = tab.call("Target.attachToTarget", targetId=target, flatten=True,
                               session=None)["sessionId"]
        tab._attached(self.width, self.height, *self.metrics)
        self.tabs.append(tab)
        return tab

    def close_tab(self):
        """Closes a tab made by new_tab."""
        self.call("Target.closeTarget", targetId=self.target, session=None)

    def set_viewport(self, width, height, scale=1.0, mobile=False, touch=False):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=mobile)
        self.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)
        self.width, self.height = width, height
        self.metrics = (scale, mobile, touch)

    def close(self):
        try:
            self.call("Browser.close", session=None)
        except (ProtocolError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.link.out)
        os.close(self.link.inp)
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _read_message(self, deadline):
        link = self.link
        while b"\0" not in link.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise ProtocolError("the browser did not answer in time")
            ready, _, _ = select.select([link.inp], [], [], left)
            if ready:
                chunk = os.read(link.inp, 1 << 20)
                if not chunk:
                    raise ProtocolError("the browser closed its pipe")
                link.buffer += chunk
        message, link.buffer = link.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session="page", **params):
        """Sends one command (to the page's session unless session=None) and returns its result."""
        link = self.link
        link.next_id += 1
        number = link.next_id
        message = {"id": number, "method": method, "params": params}
        if session == "page" and self.session:
            message["sessionId"] = self.session
        os.write(link.out, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + self.timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get("id") == number:
                if "error" in answer:
                    raise ProtocolError(f"{method}: {answer['error'].get('message')}")
                return answer.get("result", {})
            if "method" in answer:
                link.events.append(answer)

    def wait_event(self, method, timeout=None):
        deadline = time.monotonic() + (timeout or self.timeout)
        events = self.link.events
        while True:
            for k, event in enumerate(events):
                if event["method"] == method and event.get("sessionId") == self.session:
                    return events.pop(k)
            events.append(self._read_message(deadline))

    def evaluate(self, expression):
        """The value of a script expression (promises awaited)."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise ProtocolError(f"script failed: {text}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=None):
        """Waits until a script expression is true."""
        deadline = time.monotonic() + (timeout or self.timeout)
        while not self.evaluate(expression):
            if time.monotonic() > deadline:
                raise ProtocolError(f"timed out waiting for {expression}")
            time.sleep(0.05)

    def forget_events(self):
        self.link.events[:] = [e for e in self.link.events if e.get("sessionId") != self.session]

    def navigate(self, url):
        self.forget_events()
        self.call("Page.navigate", url=url)
        self.wait_event("Page.loadEventFired")

    def reload(self):
        self.forget_events()
        self.call("Page.reload", ignoreCache=False)
        self.wait_event("Page.loadEventFired")

    def tap(self, x, y):
        """A touch at a point of the viewport (CSS pixels)."""
        point = [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def drag(self, start, end, steps=10):
        """A finger put down at one point, moved in steps to another, and lifted."""
        self.call("Input.dispatchTouchEvent", type="touchStart",
                  touchPoints=[{"x": start[0], "y": start[1], "id": 1}])
        for k in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * k / steps
            y = start[1] + (end[1] - start[1]) * k / steps
            self.call("Input.dispatchTouchEvent", type="touchMove",
                      touchPoints=[{"x": x, "y": y, "id": 1}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, kind, code, key):
        """A key going down ("keyDown") or up ("keyUp"), by its code ("KeyH") and key ("h")."""
        self.call("Input.dispatchKeyEvent", type=kind, code=code, key=key,
                  windowsVirtualKeyCode=ord(key.upper()))

    def click(self, x, y):
        """A mouse click at a point of the viewport (CSS pixels)."""
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)

    def screenshot(self, clip=None):
        """A PNG of the viewport, or of a box of it {x, y, width, height} (CSS pixels)."""
        params = {"format": "png"}
        if clip:
            params["clip"] = {**clip, "scale": 1}
        return base64.b64decode(self.call("Page.captureScreenshot", **params)["data"])
