"""The browser page's figures in headless chromium: its size, the time from opening
?synodic to its first frame, and what showing one frame costs the page at 1920 x 1080 (the
core's pixels copied into the canvas), beside the core's own frame cost from frame_bench.
Prints figures, asserts nothing. Usage: web_bench.py PAGE"""

import os
import shutil
import statistics
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from devtools import Browser  # noqa: E402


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
            start = time.monotonic()
            browser.command("Page.navigate", url=url + "?synodic&shadow")
            browser.wait_for("document.documentElement.dataset.zustand", seconds=60)
            opening.append(time.monotonic() - start)
        print("opening ?synodic&shadow to its first frame: median %.3f s, max %.3f s (of 5)"
              % (statistics.median(opening), max(opening)))
        shown = browser.evaluate("""(() => {
            const times = [];
            for (let i = 0; i < 200; ++i) {
              const start = performance.now();
              zeige();
              times.push(performance.now() - start);
            }
            times.sort((a, b) => a - b);
            return times[100];
          })()""")
        print("showing one frame at 1920 x 1080 (pixels into the canvas): median %.3f ms"
              % shown)
    finally:
        browser.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
