#!/usr/bin/env python3
"""The web page's figures in headless Chromium at a phone's viewport (1170 x 2532 device pixels),
beside the desktop's: the time from navigation to the first drawn title frame on a 4G profile
(first visit, and a later one served by the service worker), the same on a fast network with
the processor as fast as this machine's and slowed 4 and 6 times as a phone's (Chromium's CPU
throttling), with where that time goes (the page's performance marks), the bytes on the wire
for the first visit, the main thread's work while the title stands still, and one frame's work in the page (the
game's frame in virtual time, and resolving and painting a whole frame on the canvas, still and
while a view fades in)."""
import argparse
import json
import pathlib
import statistics
import subprocess
import sys
import time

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


# A phone on 4G: 9 Mbit/s down (and up), 150 ms round trips.
FOUR_G = dict(offline=False, latency=150, downloadThroughput=9_000_000 / 8,
              uploadThroughput=9_000_000 / 8)
# What the first visit fetched, as it arrived (compressed), the page itself included.
WIRE_BYTES = ("performance.getEntriesByType('navigation').concat("
              "performance.getEntriesByType('resource')).reduce((n, e) => n + e.transferSize, 0)")
STILL_SECONDS = 10


# A first visit as a phone makes it: the page's own downloads alone. A service worker that
# registers while the page loads would download the files again outside the network profile
# (and fill the browser's cache for the page), so on the first visit none registers.
NO_WORKER = ("if (navigator.serviceWorker) navigator.serviceWorker.register ="
             " () => new Promise(() => {});")


def load_times(url, runs):
    cold, warm, wire = [], [], []
    for _ in range(runs):
        page = Page(url, PHONE)
        try:
            page.browser.call("Network.enable")
            page.browser.call("Network.emulateNetworkConditions", **FOUR_G)
            page.browser.call("Page.addScriptToEvaluateOnNewDocument", source=NO_WORKER)
            page.open()
            cold.append(page.browser.evaluate(FIRST_FRAME))
            wire.append(page.browser.evaluate(WIRE_BYTES))
        finally:
            page.close()
        page = Page(url, PHONE)
        try:
            page.open()
            page.browser.evaluate("navigator.serviceWorker.ready.then(() => true)")
            page.browser.wait_for("!!navigator.serviceWorker.controller", 10)
            page.browser.call("Network.enable")
            page.browser.call("Network.emulateNetworkConditions", **FOUR_G)
            page.open(reload=True)
            warm.append(page.browser.evaluate(FIRST_FRAME))
        finally:
            page.close()
    return statistics.median(cold), statistics.median(warm), statistics.median(wire)


# The page's marks of its start (web/page.js), and when its three big files had arrived.
START_MARKS = """(() => {
  const at = {};
  for (const m of performance.getEntriesByType('mark'))
    if (m.name.startsWith('sea-')) at[m.name.slice(4)] = m.startTime;
  for (const e of performance.getEntriesByType('resource')) {
    const file = e.name.split('/').pop().split('?')[0];
    if (['sea.js', 'sea.wasm', 'sea.data'].includes(file)) at[file + ' arrived'] = e.responseEnd;
  }
  return at;
})()"""
CPU_RATES = (1, 4, 6)


def throttled_starts(url, runs):
    """For each CPU slow-down, the medians of the start's marks over first visits (in ms from
    navigation), on this machine's loopback network."""
    figures = {}
    for rate in CPU_RATES:
        marks = []
        for _ in range(runs):
            page = Page(url, PHONE)
            try:
                page.browser.call("Emulation.setCPUThrottlingRate", rate=rate)
                page.browser.call("Page.addScriptToEvaluateOnNewDocument", source=NO_WORKER)
                page.open()
                marks.append(page.browser.evaluate(START_MARKS))
            finally:
                page.close()
        figures[rate] = {name: statistics.median(m[name] for m in marks) for name in marks[0]}
    return figures


def main_thread_metrics(browser):
    metrics = browser.call("Performance.getMetrics")["metrics"]
    return {m["name"]: m["value"] for m in metrics}


def still_work(url):
    """The share of a core the page's main thread works while the title stands still."""
    page = Page(url, PHONE)
    try:
        page.open()
        page.browser.call("Performance.enable")
        # The title's entrance over.
        time.sleep(3)
        before = main_thread_metrics(page.browser)
        time.sleep(STILL_SECONDS)
        after = main_thread_metrics(page.browser)
        frames = page.browser.evaluate("window.seaFrames")
        return (after["TaskDuration"] - before["TaskDuration"]) / STILL_SECONDS, frames
    finally:
        page.close()


def download_sizes(site):
    """Each file the service worker keeps: its size, and that of the copy a browser that takes
    brotli is sent (the file itself when the build wrote none)."""
    worker = (site / "sw.js").read_text()
    files = json.loads(worker.split("var FILES = ", 1)[1].split(";", 1)[0])
    sizes = {}
    for name in ["sw.js", *[f.split("?")[0] for f in files if not f.endswith("/")]]:
        path = site / name
        packed = path.with_name(path.name + ".br")
        sizes[name] = (path.stat().st_size, (packed if packed.exists() else path).stat().st_size)
    return sizes


# Frames of a view fading in after a walk, each run and painted as the page's loop does: the
# frame's time moved on by 1/60 s (by the driver) and the whole frame resolved and painted.
MOVING = """(() => {
  const m = window.seaModule, c = document.getElementById('game');
  const ctx = c.getContext('2d');
  seaDriver('press GoHoQ');
  const times = [];
  for (let k = 0; k < %d; ++k) {
    const t = performance.now();
    seaDriver('advance 0.0166');
    m._sea_repaint(c.width, c.height);
    ctx.getImageData(0, 0, 1, 1);
    times.push(performance.now() - t);
  }
  times.sort((a, b) => a - b);
  return {median: times[times.length >> 1], worst: times[times.length - 1]};
})()"""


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
        moving = page.browser.evaluate(MOVING % 30)
        return timed / frames, paint, unchanged, moving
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
        cold, warm, wire = load_times(server.url, args.runs)
        starts = throttled_starts(server.url, args.runs)
        still, still_frames = still_work(server.url)
        per_frame, paint, unchanged, moving = frame_work(server.url, 600, 60)
    finally:
        server.close()
    print("web page, headless Chromium, phone viewport 390 x 844 at 3 device pixels per CSS pixel")
    print(f"  navigation to the first title frame, 4G (9 Mbit/s, 150 ms round trips): {cold:.0f} ms"
          f" first visit, {warm:.0f} ms later visit (service worker), median of {args.runs}")
    for rate, marks in starts.items():
        slowed = "the processor as fast as this machine's" if rate == 1 else f"the processor {rate}x slower"
        print(f"  navigation to the first title frame, fast network, {slowed}:"
              f" {marks['first-frame']:.0f} ms (median of {args.runs})")
        print("    " + ", ".join(f"{name} {at:.0f}" for name, at in sorted(marks.items(), key=lambda kv: kv[1])))
    print(f"  bytes on the wire for the first visit: {wire / 1024:.0f} KiB")
    print(f"  main thread on the still title: {100 * still:.2f} % of a core"
          f" ({still_frames} animation frames in all, {STILL_SECONDS} s measured)")
    sizes = download_sizes(site)
    total = sum(s for s, _ in sizes.values())
    packed = sum(g for _, g in sizes.values())
    print(f"  the files kept offline: {total / 1024:.0f} KiB ({packed / 1024:.0f} KiB as sent with"
          " brotli)")
    for name, (size, zipped) in sorted(sizes.items(), key=lambda kv: -kv[1][0]):
        print(f"    {name:28} {size / 1024:8.1f} KiB  ({zipped / 1024:.1f} KiB sent)")
    print(f"  one game frame (virtual time, a view with the bar): {1000 * per_frame:.1f} us")
    print(f"  one animation frame with nothing to paint (draw data resolved, signature"
          f" compared): {1000 * unchanged / 600:.1f} us")
    print(f"  one frame resolved and painted on the canvas ({paint['width']} x {paint['height']},"
          f" {paint['primitives']} primitives): {paint['median']:.2f} ms, median of 60")
    print(f"  one frame while a view fades in, run and painted: {moving['median']:.2f} ms median,"
          f" {moving['worst']:.2f} ms worst of 30")
    desktop = desktop_figures(pathlib.Path(args.desktop_bench))
    if desktop:
        print("desktop (build/sea_bench)")
        for name, value, unit in desktop:
            print(f"  {name:40} {value:10.3f} {unit}")


if __name__ == "__main__":
    main()
