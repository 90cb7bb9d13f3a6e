"""The page served on this machine and opened in headless Chromium, with what the tests and the
benchmark need: the driver function, taps at a button's place on the canvas, screenshots of the
canvas, and the desktop's driver for the same commands."""
import json
import os
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from devtools import Browser  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
CANVAS_WIDTH, CANVAS_HEIGHT = 1080, 1920
PHONE = dict(width=390, height=844, scale=3, mobile=True, touch=True)
DESKTOP = dict(width=1280, height=800, scale=1, mobile=False, touch=False)


class Server:
    """scripts/serve-web on a free port of 127.0.0.1 (or the port given), with any more of its
    options."""

    def __init__(self, site, port=0, options=()):
        self.site, self.options = site, list(options)
        self.start(port)

    def start(self, port=None):
        """Starts it (again, on the same port unless given one)."""
        port = self.port if port is None else port
        self.process = subprocess.Popen(
            [sys.executable, str(ROOT / "scripts/serve-web"), "--quiet", "--port", str(port),
             "--dir", str(self.site), *self.options], stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if not line.startswith("serve-web: http://"):
            self.process.kill()
            raise RuntimeError(f"the page's server did not start: {line!r}")
        self.url = line.split()[1]
        self.port = int(self.url.split(":")[2].split("/")[0])

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Page:
    """The game's page in one browser (a new one at this viewport, unless given one)."""

    def __init__(self, url, viewport=None, browser=None):
        self.url = url
        self.browser = browser or Browser(**viewport)

    def close(self):
        self.browser.close()

    def open(self, reload=False, timeout=60):
        if reload:
            self.browser.reload()
        else:
            self.browser.navigate(self.url)
        self.browser.wait_for("window.seaReady || !!window.seaFailure", timeout)
        failure = self.browser.evaluate("window.seaFailure || ''")
        if failure:
            raise AssertionError(f"the page did not start: {failure}")

    def drive(self, line):
        return self.browser.evaluate(f"seaDriver({json.dumps(line)})")

    def must(self, line):
        answer = self.drive(line)
        if not answer.get("ok"):
            raise AssertionError(f"page: '{line}' failed: {answer.get('error')}")
        return answer

    def game_box(self):
        """Where the letterboxed 1080 x 1920 canvas sits in the viewport (CSS pixels)."""
        box = self.browser.evaluate(
            "(() => { const r = document.getElementById('game').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        left, top, width, height = box
        scale = min(width / CANVAS_WIDTH, height / CANVAS_HEIGHT)
        return {"x": left + (width - CANVAS_WIDTH * scale) / 2,
                "y": top + (height - CANVAS_HEIGHT * scale) / 2,
                "width": CANVAS_WIDTH * scale, "height": CANVAS_HEIGHT * scale, "scale": scale}

    def button(self, name):
        for b in self.must("buttons")["buttons"]:
            if b["name"] == name:
                return b
        raise AssertionError(f"page: no button '{name}' can be pressed now")

    def viewport_point(self, x, y):
        """Where a canvas point is in the viewport (CSS pixels)."""
        box = self.game_box()
        return box["x"] + x * box["scale"], box["y"] + y * box["scale"]

    def tap(self, name, touch=True):
        """Taps (or clicks) the canvas at the centre of a button, as a player would."""
        b = self.button(name)
        x, y = self.viewport_point(b["x"] + b["w"] / 2, b["y"] + b["h"] / 2)
        (self.browser.tap if touch else self.browser.click)(x, y)

    def screenshot(self):
        """A PNG of the game's canvas as the viewport shows it."""
        return self.browser.screenshot(self.game_box_clip())

    def game_box_clip(self):
        box = self.game_box()
        return {k: box[k] for k in ("x", "y", "width", "height")}

    def compare(self, png_a, png_b, threshold=64, width=540, height=960):
        """How far two PNGs are apart, both scaled to one size in the browser: the mean absolute
        difference per channel (0 to 255) and the share of pixels where a channel differs by
        more than `threshold`."""
        import base64
        a = base64.b64encode(png_a).decode()
        b = base64.b64encode(png_b).decode()
        return self.browser.evaluate(f"""(async () => {{
          const load = src => new Promise((ok, no) => {{
            const i = new Image(); i.onload = () => ok(i); i.onerror = no; i.src = src; }});
          const pixels = img => {{
            const c = document.createElement('canvas');
            c.width = {width}; c.height = {height};
            const x = c.getContext('2d');
            x.imageSmoothingQuality = 'high';
            x.drawImage(img, 0, 0, {width}, {height});
            return x.getImageData(0, 0, {width}, {height}).data;
          }};
          const [ia, ib] = await Promise.all([load('data:image/png;base64,{a}'),
                                              load('data:image/png;base64,{b}')]);
          const pa = pixels(ia), pb = pixels(ib);
          let sum = 0, far = 0;
          for (let i = 0; i < pa.length; i += 4) {{
            let most = 0;
            for (let k = 0; k < 3; ++k) {{
              const d = Math.abs(pa[i + k] - pb[i + k]);
              sum += d;
              if (d > most) most = d;
            }}
            if (most > {threshold}) ++far;
          }}
          const n = {width} * {height};
          return {{mean: sum / (3 * n), far: far / n}};
        }})()""")

    def pixels(self, png, points):
        """The colours (r, g, b) of a PNG of the whole canvas at canvas points (x, y)."""
        import base64
        data = base64.b64encode(png).decode()
        return [tuple(p) for p in self.browser.evaluate(f"""(async () => {{
          const i = new Image();
          await new Promise((ok, no) => {{ i.onload = ok; i.onerror = no;
                                          i.src = 'data:image/png;base64,{data}'; }});
          const c = document.createElement('canvas');
          c.width = i.width; c.height = i.height;
          const x = c.getContext('2d');
          x.drawImage(i, 0, 0);
          const at = (p, side, canvasSide) => Math.floor(p * side / canvasSide);
          return {json.dumps(points)}.map(([px, py]) => Array.from(x.getImageData(
              at(px, i.width, {CANVAS_WIDTH}), at(py, i.height, {CANVAS_HEIGHT}), 1, 1)
              .data.slice(0, 3)));
        }})()""")]


class DesktopDriver:
    """The desktop's `--driver` on a save of its own (and a scene of the test's, and a fill of
    the simulated advertising networks, when given), for off-screen screenshots."""

    def __init__(self, binary, scene=None, ads=None, language="ja"):
        self.folder = tempfile.mkdtemp(prefix="sea-web-desktop-")
        extra = ["--lang", language] + (["--scene", str(scene)] if scene else [])
        extra += ["--ads", ads] if ads else []
        self.process = subprocess.Popen(
            [str(binary), "--driver", "--save", os.path.join(self.folder, "save.db"), *extra],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def must(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        if not answer.get("ok"):
            raise AssertionError(f"desktop: '{line}' failed: {answer.get('error')}")
        return answer

    def screenshot(self):
        path = os.path.join(self.folder, "frame.png")
        self.must(f"screenshot {path}")
        return pathlib.Path(path).read_bytes()

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=10)
        import shutil
        shutil.rmtree(self.folder, ignore_errors=True)
