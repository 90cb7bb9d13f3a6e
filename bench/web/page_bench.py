#!/usr/bin/env python3
"""The web page's figures in headless Chromium at a phone's viewport, beside the desktop's: the
time from navigation to the first drawn title frame (first visit, and a later one served by the
service worker), the size of what the page downloads, and one frame's work in the page (the game's
frame in virtual time, and resolving and painting a whole frame on the canvas)."""
import argparse
import gzip
import json
import pathlib
import statistics
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests/web"))
import play_script as play  # noqa: E402
from page_session import PHONE, ROOT, Page, Server  # noqa: E402

DESKTOP_BENCHMARKS = "StartToFirstFrame|FrameResolve/1|OffscreenFrame/1|WindowFrame/1"
FIRST_FRAME = "performance.getEntriesByName('sea-first-frame')[0].startTime"
# Painting measured: each paint is read back (one pixel) so that the browser has rasterised it.
PAINT = """(() => {
  const m = window.seaModule, c = document.getElementById('game');
  const ctx = c.getContext('2d');
  const times = [];
  let primitives = 0;
  for (let k = 0; k < %d; ++k) {
    const t = performance.now();
    primitives = m._sea_repaint(c.width, c.height);
    ctx.getImageData(0, 0, 1, 1);
    times.push(performance.now() - t);
  }
  times.sort((a, b) => a - b);
  return {median: times[times.length >> 1], primitives, width: c.width, height: c.height};
})()"""


# An animation frame of the page that finds nothing changed: the frame's draw data resolved and
# its signature compared, nothing painted (time moves only with the driver here).
UNCHANGED = """(() => {
  const m = window.seaModule, c = document.getElementById('game');
  const t = performance.now();
  for (let k = 0; k < %d; ++k) m._sea_frame(0, c.width, c.height);
  return performance.now() - t;
})()"""


def load_times(url, runs):
    cold, warm = [], []
    for _ in range(runs):
        page = Page(url, PHONE)
        try:
            page.open()
            cold.append(page.browser.evaluate(FIRST_FRAME))
            page.browser.evaluate("navigator.serviceWorker.ready.then(() => true)")
            page.open(reload=True)
            warm.append(page.browser.evaluate(FIRST_FRAME))
        finally:
            page.close()
    return statistics.median(cold), statistics.median(warm)


def download_sizes(site):
    worker = (site / "sw.js").read_text()
    files = json.loads(worker.split("var FILES = ", 1)[1].split(";", 1)[0])
    sizes = {}
    for name in ["sw.js", *[f for f in files if f != "./"]]:
        data = (site / name).read_bytes()
        sizes[name] = (len(data), len(gzip.compress(data, 9)))
    return sizes


def frame_work(url, frames, paints):
    page = Page(url, PHONE)
    try:
        page.open()
        play.play_on_page(page, play.OPENING + play.CONVERSATION + play.walk("GoKinkoTan"))
        timed = page.browser.evaluate(
            f"(() => {{ const t = performance.now(); seaDriver('advance {frames / 60}');"
            f" return performance.now() - t; }})()")
        paint = page.browser.evaluate(PAINT % paints)
        unchanged = page.browser.evaluate(UNCHANGED % frames)
        return timed / frames, paint, unchanged
    finally:
        page.close()


def desktop_figures(binary):
    if not binary.exists():
        return None
    out = subprocess.run([str(binary), f"--benchmark_filter={DESKTOP_BENCHMARKS}",
                          "--benchmark_format=json"], capture_output=True, text=True, check=True)
    return [(b["name"], b["real_time"], b["time_unit"]) for b in json.loads(out.stdout)["benchmarks"]]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", default=str(ROOT / "build-web/site"))
    parser.add_argument("--desktop-bench", default=str(ROOT / "build/sea_bench"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    site = pathlib.Path(args.site)
    server = Server(site)
    try:
        cold, warm = load_times(server.url, args.runs)
        per_frame, paint, unchanged = frame_work(server.url, 600, 60)
    finally:
        server.close()
    print("web page, headless Chromium, phone viewport 390 x 844 at 3 device pixels per CSS pixel")
    print(f"  navigation to the first title frame: {cold:.0f} ms first visit, "
          f"{warm:.0f} ms later visit (service worker), median of {args.runs}")
    sizes = download_sizes(site)
    total = sum(s for s, _ in sizes.values())
    packed = sum(g for _, g in sizes.values())
    print(f"  downloaded: {total / 1024:.0f} KiB as served ({packed / 1024:.0f} KiB gzip-compressed)")
    for name, (size, zipped) in sorted(sizes.items(), key=lambda kv: -kv[1][0]):
        print(f"    {name:28} {size / 1024:8.1f} KiB  ({zipped / 1024:.1f} KiB gzip)")
    print(f"  one game frame (virtual time, a view with the bar): {1000 * per_frame:.1f} us")
    print(f"  one animation frame with nothing to paint (draw data resolved, signature"
          f" compared): {1000 * unchanged / 600:.1f} us")
    print(f"  one frame resolved and painted on the canvas ({paint['width']} x {paint['height']},"
          f" {paint['primitives']} primitives): {paint['median']:.2f} ms, median of 60")
    desktop = desktop_figures(pathlib.Path(args.desktop_bench))
    if desktop:
        print("desktop (build/sea_bench)")
        for name, value, unit in desktop:
            print(f"  {name:40} {value:10.3f} {unit}")


if __name__ == "__main__":
    main()
