"""The browser page's figures in headless chromium: its size (goal 1.5 MB at most), the time
from opening ?synodic&shadow to its first frame (goal 1 s at most), at 1920 x 1080 the cost
of one step of the running animation in the page, beside the native frame_bench's frame at
the same size in the same run (goal 3 times at most), and of showing a frame (the areas
that changed copied into the canvas), and the animation frames a second that the running
page shows with every overlay at 1920 x 1080 and 3840 x 2160 (one step a frame; the
browser's own frame rate, 60, is the most). Prints figures, asserts nothing.
Usage: web_bench.py PAGE [NATIVE_FRAME_BENCH]"""

import os
import re
import shutil
import subprocess
import statistics
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from devtools import Browser  # noqa: E402


def page_step(browser, url, query):
    """The medians of the core's step (timed in runs of 20, finer than the page's clock) and
    of showing the changes of one step, over 60 animation frames; the page's own loop stands
    meanwhile."""
    browser.command("Page.navigate", url=url + "?" + query)
    browser.wait_for("document.documentElement.dataset.state === 'running'", seconds=60)
    return browser.evaluate("""new Promise(finish => {
        const steps = [], shows = [];
        running = false;
        const once = () => {
          let start = performance.now();
          for (let i = 0; i < 20; ++i) _Step();
          steps.push((performance.now() - start) / 20);
          show();
          _Step();
          start = performance.now();
          show();
          shows.push(performance.now() - start);
          if (steps.length < 60) { requestAnimationFrame(once); return; }
          const median = a => a.sort((x, y) => x - y)[a.length >> 1];
          finish([median(steps), median(shows)]);
        };
        requestAnimationFrame(once);
      })""", wait=True)


# Every overlay and every shape: the shadow, the large Earth, the information, the view of
# Venus and her trail.
EVERYTHING = "synodic&shadow&large-earth&info&venus-view&trail&step=0.1"


def frame_rate(url, width, height, seconds=5):
    """The steps a second that the page shows on its own at this size, each one animation
    frame, over `seconds` after a second of running."""
    browser = Browser(width, height)
    try:
        browser.command("Page.navigate", url=url + "?" + EVERYTHING)
        browser.wait_for("document.documentElement.dataset.state === 'running'", seconds=60)
        browser.frames(60)
        days, milliseconds = browser.evaluate("""new Promise(finish => {
            const day = () => Number(UTF8ToString(_ModelDay()));
            const d0 = day(), t0 = performance.now();
            setTimeout(() => finish([day() - d0, performance.now() - t0]), %d);
          })""" % (seconds * 1000), wait=True)
        return days / 0.1 / milliseconds * 1000
    finally:
        browser.close()


def main():
    page = os.path.abspath(sys.argv[1])
    print("venusbahn.html: %d bytes" % os.path.getsize(page))
    folder = tempfile.mkdtemp(prefix="venusbahn-web-")
    browser = Browser(1920, 1080)
    try:
        shutil.copy(page, folder)
        url = "file://" + urllib.parse.quote(os.path.join(folder, "venusbahn.html"))
        opening = []
        for _ in range(5):
            browser.command("Page.navigate", url=url + "?synodic&shadow")
            # The page's own clock counts from the start of the navigation.
            opening.append(int(browser.wait_for("document.documentElement.dataset.firstFrame",
                                                seconds=60)) / 1000)
        print("opening ?synodic&shadow to its first frame: median %.3f s, max %.3f s (of 5)"
              % (statistics.median(opening), max(opening)))
        # Without the shadow the areas that a step changes are small; with it they hold the
        # shadow's wedge, which reaches to the screen's edge.
        for query in ("synodic&shadow&large-earth", "synodic&large-earth"):
            step, shown = page_step(browser, url, query)
            print("at 1920 x 1080, ?%s: one step in the page median %.3f ms, showing its "
                  "changes %.3f ms" % (query, step, shown))
            if query.startswith("synodic&shadow"):
                shadow_step = step
        if len(sys.argv) > 2:
            native = subprocess.run([sys.argv[2], "600", "1920x1080"], capture_output=True,
                                    text=True, check=True).stdout
            found = re.search(r"1920 x 1080 *: median ([0-9.]+) ms", native)
            if found:
                frame = float(found.group(1))
                print("native frame_bench at 1920 x 1080 (shadow, large Earth): median %.3f ms;"
                      " page step with the shadow / native frame: %.2f"
                      % (frame, shadow_step / frame))
    finally:
        browser.close()
    try:
        for width, height in ((1920, 1080), (3840, 2160)):
            print("at %d x %d with every overlay (?%s): %.1f animation frames a second"
                  % (width, height, EVERYTHING, frame_rate(url, width, height)))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
