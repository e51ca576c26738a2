"""The browser page's figures in headless chromium: its size (goal 1.5 MB at most), the time
from opening ?synodic to its first frame (goal 1 s at most), and at 1920 x 1080 the cost of
one step of the running animation in the page, beside the native frame_bench's frame at the
same size in the same run (goal 3 times at most), and of showing a frame (the areas that
changed copied into the canvas). Prints figures, asserts nothing.
Usage: web_bench.py PAGE [NATIVE_FRAME_BENCH]"""

import os
import re
import shutil
import subprocess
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
        # The steps of the running animation as the page's frames drive them, each timed
        # alone: the core's step, then the changed areas shown.
        browser.command("Page.navigate", url=url + "?synodic&shadow&large-earth")
        browser.wait_for("document.documentElement.dataset.zustand === 'laeuft'", seconds=60)
        step, shown = browser.evaluate("""new Promise(fertig => {
            const schritte = [], zeigen = [];
            laeuft = false;  // the page's own loop stands; this one times the same calls
            const einmal = () => {
              let start = performance.now();
              _Step();
              schritte.push(performance.now() - start);
              start = performance.now();
              zeige();
              zeigen.push(performance.now() - start);
              if (schritte.length < 600) { requestAnimationFrame(einmal); return; }
              const median = a => a.sort((x, y) => x - y)[a.length >> 1];
              fertig([median(schritte), median(zeigen)]);
            };
            requestAnimationFrame(einmal);
          })""", wait=True)
        print("at 1920 x 1080, synodic, shadow, large Earth: one step in the page median %.3f ms,"
              " showing its changes %.3f ms (of 600)" % (step, shown))
        if len(sys.argv) > 2:
            native = subprocess.run([sys.argv[2], "600", "1920x1080"], capture_output=True,
                                    text=True, check=True).stdout
            found = re.search(r"1920 x 1080 *: median ([0-9.]+) ms", native)
            if found:
                frame = float(found.group(1))
                print("native frame_bench at 1920 x 1080 (shadow, large Earth): median %.3f ms;"
                      " page step / native frame: %.2f" % (frame, step / frame))
    finally:
        browser.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
