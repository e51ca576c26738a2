"""The browser page in the other engines, Firefox ESR or WebKit (the engine of many schools'
tablets), driven over WebDriver (webdriver.py), opened from file:// out of a folder that
holds nothing else:
- a few of the still pictures equal `venusbahn --picture` of the same settings at the
  viewport's size, pixel for pixel;
- the running page draws its first frame before the load event; "n" stands on the event's
  frame, equal to the program's picture of that day but for the event's name; in single-step
  mode a tap makes one step; "s" downloads a GIF equal to the screen; Ctrl keys stay the
  browser's; a broken escape in the address gets its German line.
Usage: web_engines.py PROGRAM PAGE firefox|webkit"""

import io
import os
import shutil
import sys
import tempfile
import urllib.parse

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from web_pictures import CASES, difference, native_picture  # noqa: E402
from web_running import EVENT_ROWS, without_event  # noqa: E402
from webdriver import Firefox, WebKit, wait_until  # noqa: E402

ENGINES = {"firefox": Firefox, "webkit": WebKit}
WIDTH, HEIGHT = 800, 600


def finished_gif(folder, name):
    """Waits until the download `name` is whole: Firefox makes the file empty at once and
    fills it from a .part file beside it."""
    path = os.path.join(folder, name)

    def whole():
        if any(entry.endswith(".part") for entry in os.listdir(folder)):
            return None
        try:
            with open(path, "rb") as gif:
                data = gif.read()
        except OSError:
            return None
        return path if data.startswith(b"GIF8") and data.endswith(b";") else None
    return wait_until(whole, 120, "the download " + name)


class Page:
    def __init__(self, driver, url):
        self.driver = driver
        self.url = url

    def open(self, query):
        self.driver.navigate(self.url + "?" + query)
        return self.driver.wait_for("document.readyState === 'complete' && "
                                    "document.documentElement.dataset.state")

    def shot(self):
        return Image.open(io.BytesIO(self.driver.screenshot())).convert("RGB")

    def size(self):
        return tuple(self.driver.run("return [canvas.width, canvas.height]"))

    def day(self):
        return self.driver.run("return UTF8ToString(_ModelDay())")

    def frames(self, count):
        self.driver.run("return new Promise(r => { let n = %d; const f = () => --n > 0 ? "
                        "requestAnimationFrame(f) : r(true); requestAnimationFrame(f); })"
                        % count)

    def stands(self):
        """Waits until the model time stays the same over a few frames; returns it."""
        last = None
        for _ in range(100):
            self.frames(3)
            day = self.day()
            if day == last:
                return day
            last = day
        raise RuntimeError("the animation does not stand")


def check_pictures(page, program, failures):
    for parameters, settings in CASES[::2]:
        query = "picture" + ("&" + parameters if parameters else "")
        state = page.open(query)
        width, height = page.size()
        if state != "picture":
            failures.append("?%s: the page is %r" % (query, state))
            continue
        wrong = difference(page.shot().crop((0, 0, width, height)),
                           native_picture(program, settings, width, height))
        if wrong:
            failures.append("?%s at %dx%d: %s" % (query, width, height, wrong))


def check_running(page, program, downloads, failures):
    state = page.open("synodic&shadow&day=300")
    if state != "running":
        failures.append("?synodic&shadow&day=300: the page is %r" % state)
        return
    first, loaded = page.driver.run(
        "return [Number(document.documentElement.dataset.firstFrame), "
        "performance.getEntriesByType('navigation')[0].loadEventStart]")
    if not first <= loaded:
        failures.append("the first frame at %g ms, the load event at %g ms" % (first, loaded))
    width, height = page.size()
    page.driver.keys("n")
    day = page.stands()
    shown = page.shot().crop((0, 0, width, height))
    wanted = native_picture(program, ["--synodic", "--shadow", "--day", day], width, height)
    wrong = difference(without_event(shown), without_event(wanted))
    if wrong:
        failures.append("\"n\" stands on day %s: %s" % (day, wrong))
    if shown.crop((0, EVENT_ROWS[0], width, EVENT_ROWS[1])).tobytes() == \
            wanted.crop((0, EVENT_ROWS[0], width, EVENT_ROWS[1])).tobytes():
        failures.append("\"n\" stands on day %s: the label names no event" % day)

    page.driver.keys("e")
    before = float(page.stands())
    page.driver.run("document.getElementById('controlBar').hidden = true")
    page.driver.press(width // 2, height // 2, "touch")
    page.driver.wait_for("UTF8ToString(_ModelDay()) !== '%r'" % before)
    after = float(page.stands())
    if abs(after - before - 0.1) > 1e-9:
        failures.append("a tap in single-step mode: from day %r to %r" % (before, after))

    page.driver.run("document.getElementById('controlBar').hidden = true")
    page.frames(2)
    screen = page.shot().crop((0, 0, width, height))
    page.driver.keys("s")
    path = finished_gif(downloads, "venusbahn01.gif")
    with Image.open(path) as gif:
        wrong = difference(gif.convert("RGB"), screen)
    if wrong:
        failures.append("\"s\": the GIF is not the screen: %s" % wrong)

    # Ctrl keys are the browser's: the page prevents none.
    page.driver.run("window.prevented = []; window.addEventListener('keydown', e => "
                    "window.prevented.push(e.defaultPrevented))")
    page.driver.call("actions", {"actions": [{"type": "key", "id": "ctrl", "actions": [
        {"type": "keyDown", "value": "\ue009"}, {"type": "keyDown", "value": "p"},
        {"type": "keyUp", "value": "p"}, {"type": "keyDown", "value": "e"},
        {"type": "keyUp", "value": "e"}, {"type": "keyUp", "value": "\ue009"}]}]})
    page.driver.call("release", {})
    prevented = page.driver.wait_for("window.prevented.length >= 3 && window.prevented")
    if any(prevented):
        failures.append("Ctrl keys prevented: %r" % prevented)


def check_bad_address(page, failures):
    state = page.open("day=%E0%A4%A")
    line = page.driver.run("return document.getElementById('message-text').textContent")
    if state != "error" or "\u201eday=%E0%A4%A\u201c der Adresse ist nicht zu lesen" not in line:
        failures.append("?day=%%E0%%A4%%A: the page is %r, its line %r" % (state, line))


def main():
    program = os.path.abspath(sys.argv[1])
    page_file = os.path.abspath(sys.argv[2])
    engine = sys.argv[3]
    failures = []
    folder = tempfile.mkdtemp(prefix="venusbahn-web-")
    downloads = tempfile.mkdtemp(prefix="venusbahn-downloads-")
    driver = None
    try:
        shutil.copy(page_file, folder)
        url = "file://" + urllib.parse.quote(os.path.join(folder, "venusbahn.html"))
        driver = ENGINES[engine](WIDTH, HEIGHT, downloads)
        page = Page(driver, url)
        for name, check in [("pictures", lambda: check_pictures(page, program, failures)),
                            ("running", lambda: check_running(page, program, downloads,
                                                              failures)),
                            ("bad address", lambda: check_bad_address(page, failures))]:
            try:
                check()
            except RuntimeError as error:
                failures.append("%s: %s" % (name, error))
    finally:
        if driver is not None:
            driver.close()
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(downloads, ignore_errors=True)
    for failure in failures:
        print("FAIL: %s: %s" % (engine, failure))
    if failures:
        return 1
    print("%s: %d pictures equal the program's; the running page does what it does in "
          "chromium" % (engine, len(CASES[::2])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
