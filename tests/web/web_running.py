"""The browser page's running animation, driven by real key, mouse and touch events in
headless chromium, the page opened from file:// out of a folder that holds nothing else:
- ?synodic&shadow runs at once, the Earth stands still, "n" stands on the event's frame,
  equal to `venusbahn --picture --day T` but for the event's name; "s" downloads a GIF equal
  to the screen; a new window size starts the scene anew at that size, still synodic;
- without parameters the title page comes with the three questions in a dialog, answered
  with keys; Esc there ends the program, and it starts again;
- a tap shows the control bar, whose buttons are large enough and named as the help names
  the commands, and which hides itself; each button gives the frame its key gives;
- "f" draws the film in a worker while the animation goes on, and downloads the film that
  `venusbahn --film` draws of the same arguments; a second "f" meanwhile makes no second film;
- with lang=en, and in a browser whose user prefers English, the page speaks English: the
  questions (answered with y and yes), its dialog, its control bar, its end;
- the page and its worker ask for nothing but the page itself, data: and blob:, and log no
  error.
Usage: web_running.py PROGRAM PAGE"""

import io
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402
from web_pictures import difference, native_picture  # noqa: E402

# A size at which the page's pictures equal the program's (see web_pictures.py).
WIDTH, HEIGHT = 640, 480
# The rows of the frame label's second line, which names the event the animation stands on;
# the program's picture of that day names none.
EVENT_ROWS = (20, 48)

QUESTIONS = ["Soll die Bewegung synodisch dargestellt werden (j/n) ?",
             "Soll der Schatten dargestellt werden (j/n) ?",
             "Soll die Erde gro\u00df dargestellt werden (j/n) ?"]

# Each control of the bar: its label (also its aria-label), the key it stands for (None:
# none), and how its effect shows in single-step mode: "frame" (a frame that a step without
# a command does not give), "step" (it may look like such a step), "single" (single-step
# mode, from the running animation), "notice" (a step, and a notice over the label line that
# changes by itself), "restart" (the animation runs anew from the address's day).
CONTROLS = [
    ("schneller", "ArrowRight", "frame"), ("langsamer", "ArrowLeft", "frame"),
    ("Zeitrichtung", "-", "frame"), ("Einzelschritt", "e", "single"), ("Pause", "p", "step"),
    ("siderisch/synodisch", "r", "frame"), ("Schatten", "z", "frame"),
    ("gro\u00dfe/kleine Erde", "g", "frame"), ("von der Erde", "w", "frame"),
    ("Bahnspur", "b", "step"), ("Info", "i", "frame"), ("n\u00e4chstes Ereignis", "n", "frame"),
    ("voriges Ereignis", "v", "frame"), ("Venus von der Erde", "a", "frame"),
    ("dunkel/hell", "d", "frame"), ("gr\u00f6\u00dfer/kleiner", "+", "frame"),
    ("Bild", "s", "frame"), ("Film", "f", "notice"), ("Hilfe", "h", "frame"),
    ("Neustart", "Escape", "restart"), ("Vollbild", None, None), ("Ende", None, None),
]

# The same in English.
ENGLISH_QUESTIONS = ["Should the motion be shown synodically (y/n)?",
                     "Should the shadow be shown (y/n)?", "Should the Earth be shown large (y/n)?"]
ENGLISH_CONTROLS = [
    "faster", "slower", "time direction", "single step", "pause", "sidereal/synodic", "shadow",
    "large/small Earth", "from the Earth", "trail", "info", "next event", "previous event",
    "Venus from the Earth", "dark/light", "larger/smaller", "picture", "film", "help", "restart",
    "full screen", "quit",
]


class Page:
    def __init__(self, browser, url):
        self.browser = browser
        self.url = url

    def open(self, query):
        self.browser.command("Page.navigate", url=self.url + ("?" + query if query else ""))
        return self.browser.wait_for("document.readyState === 'complete' && "
                                     "document.documentElement.dataset.zustand")

    def state(self):
        return self.browser.evaluate("document.documentElement.dataset.zustand")

    def shot(self):
        return Image.open(io.BytesIO(self.browser.screenshot())).convert("RGB")

    def day(self):
        return self.browser.evaluate("UTF8ToString(_ModelDay())")

    def stands(self):
        """Waits until the model time stays the same over a few frames; returns it."""
        deadline = time.monotonic() + 30
        last = None
        while time.monotonic() < deadline:
            self.browser.frames(3)
            day = self.day()
            if day == last:
                return day
            last = day
        raise RuntimeError("the animation does not stand")

    def button(self, label):
        """The centre of the control bar's button with this aria-label."""
        return self.browser.evaluate(
            "(() => { const r = document.querySelector('#leiste button[aria-label=\"%s\"]')"
            ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()"
            % label)

    def press(self, label):
        """Moves the mouse onto the bar, which shows it, and clicks the button."""
        self.browser.command("Input.dispatchMouseEvent", type="mouseMoved", x=5, y=5)
        self.browser.wait_for("!document.getElementById('leiste').hidden")
        self.browser.click(*self.button(label))


def wait_for_file(folder, name, seconds=120):
    path = os.path.join(folder, name)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        # Chromium writes into a temporary name and renames the finished file.
        if os.path.exists(path):
            return path
        time.sleep(0.05)
    raise RuntimeError("no download %s in %s: %s" % (name, folder, os.listdir(folder)))


def earth_pixels(image):
    """Where the Earth's light blue is."""
    data = image.tobytes()
    return {i // 3 for i in range(0, len(data), 3)
            if data[i] == 0 and data[i + 1] == 0 and data[i + 2] >= 250}


def without_event(image):
    masked = image.copy()
    masked.paste((255, 255, 255), (0, EVENT_ROWS[0], image.size[0], EVENT_ROWS[1]))
    return masked


def event_rows(image):
    return image.crop((0, EVENT_ROWS[0], image.size[0], EVENT_ROWS[1])).tobytes()


def below_label(image):
    return image.crop((0, EVENT_ROWS[1], image.size[0], image.size[1]))


def check_running(page, program, downloads, failures):
    state = page.open("synodic&shadow")
    if state != "laeuft":
        failures.append("?synodic&shadow: the page is %r" % state)
        return
    first = page.shot()
    page.browser.frames(20)
    later = page.shot()
    earth = earth_pixels(first)
    if first.tobytes() == later.tobytes():
        failures.append("?synodic&shadow: 20 frames on the picture is the same")
    if not earth or earth != earth_pixels(later):
        failures.append("?synodic&shadow: the Earth moved (%d, then %d pixels)"
                        % (len(earth), len(earth_pixels(later))))

    page.browser.key("n")
    day = page.stands()
    shown = page.shot()
    wanted = native_picture(program, ["--synodic", "--shadow", "--day", day], WIDTH, HEIGHT)
    wrong = difference(without_event(shown), without_event(wanted))
    if wrong:
        failures.append("\"n\" stands on day %s: %s" % (day, wrong))
    if event_rows(shown) == event_rows(wanted):
        failures.append("\"n\" stands on day %s: the label names no event" % day)

    # Single steps: the screen stands while "s" stores it.
    page.browser.key("e")
    page.stands()
    screen = page.shot()
    page.browser.key("s")
    path = wait_for_file(downloads, "venusbahn01.gif")
    with Image.open(path) as gif:
        wrong = difference(gif.convert("RGB"), screen)
    if wrong:
        failures.append("\"s\": the GIF is not the screen: %s" % wrong)

    # A new window size: the scene anew at that size, running, still synodic.
    page.browser.command("Emulation.setDeviceMetricsOverride", width=720, height=540,
                         deviceScaleFactor=1, mobile=False)
    try:
        page.browser.wait_for("bild.width === 720 && bild.height === 540")
        page.browser.frames(5)
        first = page.shot()
        page.browser.frames(20)
        later = page.shot()
        if first.size != (720, 540) or first.tobytes() == later.tobytes() or \
                not earth_pixels(first) or earth_pixels(first) != earth_pixels(later):
            failures.append("at a new size the scene does not run anew with the Earth still")
    finally:
        page.browser.command("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                             deviceScaleFactor=1, mobile=False)


def answer(page, typed):
    for character in typed:
        page.browser.key(character)
    page.browser.key("Enter")


def check_questions(page, program, failures):
    asked = []
    state = page.open("")
    for question, typed in zip(QUESTIONS, ["j", "ja", "n"]):
        state = page.browser.wait_for(
            "document.documentElement.dataset.zustand === 'frage' && "
            "document.getElementById('frage').open && "
            "document.getElementById('frage-text').textContent", seconds=30)
        asked.append(state)
        if state == question:
            # The title page stands under the question.
            title = page.shot()
            if len(set(title.getdata())) < 2:
                failures.append("under the question %r the screen is empty" % question)
        answer(page, typed)
    if asked != QUESTIONS:
        failures.append("the questions were %r" % asked)
        return
    page.browser.wait_for("document.documentElement.dataset.zustand === 'laeuft' && "
                          "!document.getElementById('frage').open")
    # The answers' settings: synodic with the shadow, the small Earth.
    page.browser.key("e")
    day = page.stands()
    wrong = difference(page.shot(), native_picture(program, ["--synodic", "--shadow", "--day",
                                                             day], WIDTH, HEIGHT))
    if wrong:
        failures.append("after the answers j, ja, n at day %s: %s" % (day, wrong))

    # Esc at a question ends the program; it starts again with the title page.
    page.open("")
    page.browser.wait_for("document.getElementById('frage').open")
    page.browser.key("Escape")
    ended = page.browser.wait_for(
        "document.documentElement.dataset.zustand === 'beendet' && "
        "!document.getElementById('ende').hidden && "
        "document.getElementById('ende').textContent")
    if "venusbahn ist beendet" not in ended:
        failures.append("Esc at the question: the page says %r" % ended)
    page.browser.click(*page.browser.evaluate(
        "(() => { const r = document.getElementById('nochmal').getBoundingClientRect(); "
        "return [r.x + r.width / 2, r.y + r.height / 2]; })()"))
    again = page.browser.wait_for("document.getElementById('frage').open && "
                                  "document.getElementById('frage-text').textContent")
    if again != QUESTIONS[0]:
        failures.append("started again, the page asks %r" % again)


def check_english(page, program, failures):
    """The page in English: its language, the questions and their dialog, answered with y and
    yes, the control bar, and the end."""
    asked = []
    page.open("lang=en")
    if page.browser.evaluate("document.documentElement.lang") != "en":
        failures.append("lang=en: the page's lang is %r"
                        % page.browser.evaluate("document.documentElement.lang"))
    for question, typed in zip(ENGLISH_QUESTIONS, ["y", "yes", "n"]):
        asked.append(page.browser.wait_for(
            "document.documentElement.dataset.zustand === 'frage' && "
            "document.getElementById('frage').open && "
            "document.getElementById('frage-text').textContent", seconds=30))
        if len(asked) == 1:
            buttons = page.browser.evaluate(
                "Array.from(document.querySelectorAll('#frage button')).map(b => b.textContent)")
            if buttons != ["OK", "Cancel"]:
                failures.append("lang=en: the dialog's buttons are %r" % buttons)
        answer(page, typed)
    if asked != ENGLISH_QUESTIONS:
        failures.append("lang=en: the questions were %r" % asked)
        return
    page.browser.wait_for("document.documentElement.dataset.zustand === 'laeuft' && "
                          "!document.getElementById('frage').open")
    page.browser.key("e")
    day = page.stands()
    wrong = difference(page.shot(), native_picture(
        program, ["--language=en", "--synodic", "--shadow", "--day", day], WIDTH, HEIGHT))
    if wrong:
        failures.append("lang=en, after the answers y, yes, n at day %s: %s" % (day, wrong))
    page.browser.tap(WIDTH // 2, HEIGHT // 2)
    page.browser.wait_for("!document.getElementById('leiste').hidden")
    labels = page.browser.evaluate(
        "Array.from(document.querySelectorAll('#leiste button')).map(b => "
        "[b.textContent, b.getAttribute('aria-label')])")
    if labels != [[label, label] for label in ENGLISH_CONTROLS]:
        failures.append("lang=en: the control bar's buttons are %r" % labels)
    bar = page.browser.evaluate("document.getElementById('leiste').getAttribute('aria-label')")
    if bar != "Commands":
        failures.append("lang=en: the control bar is labelled %r" % bar)
    page.press("quit")
    ended = page.browser.wait_for(
        "document.documentElement.dataset.zustand === 'beendet' && "
        "document.getElementById('ende').textContent")
    if "venusbahn has ended" not in ended or "Start again" not in ended:
        failures.append("lang=en: the end says %r" % ended)


def check_english_browser(program, url, failures):
    """A browser whose user prefers English: the page speaks English without lang=, and
    German with lang=de."""
    browser = Browser(WIDTH, HEIGHT, "en-US,en")
    try:
        page = Page(browser, url)
        for query, question in [("", ENGLISH_QUESTIONS[0]), ("lang=de", QUESTIONS[0])]:
            page.open(query)
            asked = browser.wait_for("document.getElementById('frage').open && "
                                     "document.getElementById('frage-text').textContent",
                                     seconds=30)
            if asked != question:
                failures.append("in an English browser, ?%s asks %r" % (query, asked))
        # The view of Venus: its caption is English (the rows would name the single steps).
        page.open("synodic&venus-view&day=300")
        page.browser.key("e")
        day = page.stands()
        wrong = difference(page.shot(), native_picture(
            program, ["--language=en", "--synodic", "--venus-view", "--day", day], WIDTH,
            HEIGHT))
        if wrong:
            failures.append("in an English browser at day %s: %s" % (day, wrong))
        failures += ["English browser: logged: %s" % e for e in browser.errors()]
    finally:
        browser.close()


def after(page, query, act):
    """The screen after one act in single-step mode, from a fresh start of `query`, the
    control bar hidden. "n" first: the animation stands on the next event whatever frame
    it had reached, and "e" steps on from there."""
    page.open(query)
    page.browser.key("n")
    page.stands()
    page.browser.key("e")
    page.stands()
    act()
    page.browser.frames(3)
    page.stands()
    page.browser.evaluate("document.getElementById('leiste').hidden = true")
    page.browser.frames(1)
    return page.shot()


def check_controls(page, failures):
    # The information lines show the step and the direction.
    query = "synodic&shadow&large-earth&info&day=300"
    page.open(query)
    page.browser.tap(WIDTH // 2, HEIGHT // 2)
    page.browser.wait_for("!document.getElementById('leiste').hidden")
    buttons = page.browser.evaluate(
        "Array.from(document.querySelectorAll('#leiste button')).map(b => { "
        "const r = b.getBoundingClientRect(); "
        "return [b.textContent, b.getAttribute('aria-label'), r.width, r.height]; })")
    labels = [control[0] for control in CONTROLS]
    if [b[1] for b in buttons] != labels or [b[0] for b in buttons] != labels:
        failures.append("the control bar's buttons are %r" % [b[:2] for b in buttons])
    failures += ["the button %r is %gx%g CSS px" % (b[1], b[2], b[3]) for b in buttons
                 if b[2] < 48 or b[3] < 48]
    if page.state() != "laeuft" or page.browser.evaluate("document.getElementById('frage')"
                                                         ".open"):
        failures.append("the tap did more than show the bar: the page is %r" % page.state())
    page.browser.wait_for("document.getElementById('leiste').hidden", seconds=15)

    plain = after(page, query, lambda: page.browser.key("x"))
    for label, key, effect in CONTROLS:
        if effect == "restart":
            for act in (lambda: page.press(label), lambda: page.browser.key(key)):
                page.open(query)
                page.browser.key("n")
                far = float(page.stands())
                act()
                page.browser.wait_for("document.documentElement.dataset.zustand === 'laeuft'")
                page.browser.frames(2)
                day = float(page.day())
                if not (far > 310 and 300 < day < 310):
                    failures.append("%r on day %g: the day is %g, not just after 300"
                                    % (label, far, day))
            continue
        if effect == "single":
            # Single steps begin at whatever frame the animation has reached: the button, as
            # the key, makes it stand, and run again.
            for act in (lambda: page.press(label), lambda: page.browser.key(key)):
                page.open(query)
                act()
                page.stands()
                act()
                first = page.day()
                page.browser.frames(5)
                if page.day() == first:
                    failures.append("%r twice: the animation stands" % label)
            continue
        if effect is None:
            continue
        by_button = after(page, query, lambda: page.press(label))
        by_key = after(page, query, lambda: page.browser.key(key))
        if effect == "notice":
            by_button, by_key, plain_part = map(below_label, (by_button, by_key, plain))
        else:
            plain_part = plain
        wrong = difference(by_button, by_key)
        if wrong:
            failures.append("the button %r is not the key %r: %s" % (label, key, wrong))
        if effect == "frame" and by_key.tobytes() == plain_part.tobytes():
            failures.append("the button %r and its key %r change nothing" % (label, key))

    page.open(query)
    page.press("Vollbild")
    if not page.browser.wait_for("document.fullscreenElement !== null"):
        failures.append("\"Vollbild\" shows no full screen")
    page.press("Ende")
    if page.browser.wait_for("document.documentElement.dataset.zustand") != "beendet":
        failures.append("\"Ende\": the page is %r" % page.state())


def check_film(page, program, downloads, failures):
    page.open("synodic&shadow&day=100")
    # The arguments the page hands its worker, kept for the program's film of them.
    page.browser.evaluate("(() => { const start = starteFilm; starteFilm = a => { "
                          "window.filmArgumente = a; start(a); }; })()")
    page.browser.key("f")
    page.browser.frames(2)
    page.browser.key("f")
    arguments = page.browser.wait_for("window.filmArgumente").split("\n")[:-1]
    days = {page.day()}
    path = None
    deadline = time.monotonic() + 240
    while path is None and time.monotonic() < deadline:
        page.browser.frames(5)
        days.add(page.day())
        if os.path.exists(os.path.join(downloads, "venusbahn01.gif")):
            path = os.path.join(downloads, "venusbahn01.gif")
    if path is None:
        failures.append("\"f\": no film downloaded")
        return
    if len(days) < 3:
        failures.append("\"f\": the animation stood while the film was drawn")
    with open(path, "rb") as film:
        shown = film.read()
    wanted = subprocess.run([program] + arguments, capture_output=True, check=True).stdout
    if shown != wanted:
        failures.append("\"f\": the film (%d bytes) is not the program's of %s (%d bytes)"
                        % (len(shown), " ".join(arguments), len(wanted)))
    page.browser.frames(30)
    if sorted(os.listdir(downloads)) != ["venusbahn01.gif"]:
        failures.append("\"f\" twice: the downloads are %r" % os.listdir(downloads))


def main():
    program = os.path.abspath(sys.argv[1])
    page_file = os.path.abspath(sys.argv[2])
    failures = []
    folder = tempfile.mkdtemp(prefix="venusbahn-web-")
    scratch = tempfile.mkdtemp(prefix="venusbahn-downloads-")
    browser = None
    try:
        shutil.copy(page_file, folder)
        url = "file://" + urllib.parse.quote(os.path.join(folder, "venusbahn.html"))
        browser = Browser(WIDTH, HEIGHT)
        page = Page(browser, url)
        for name, check in [("running", lambda d: check_running(page, program, d, failures)),
                            ("questions", lambda d: check_questions(page, program, failures)),
                            ("controls", lambda d: check_controls(page, failures)),
                            ("english", lambda d: check_english(page, program, failures)),
                            ("film", lambda d: check_film(page, program, d, failures))]:
            downloads = os.path.join(scratch, name)
            os.mkdir(downloads)
            browser.download_to(downloads)
            try:
                check(downloads)
            except RuntimeError as error:
                failures.append("%s: %s" % (name, error))
        try:
            check_english_browser(program, url, failures)
        except RuntimeError as error:
            failures.append("English browser: %s" % error)
        browser.poll_events()
        foreign = [r for r in browser.requests() if not r.startswith(url)
                   and not r.startswith("data:") and not r.startswith("blob:")]
        failures += ["a request for %s" % r for r in foreign]
        failures += ["logged: %s" % e for e in browser.errors()]
    finally:
        if browser is not None:
            browser.close()
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(scratch, ignore_errors=True)
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    print("the running page, its questions, its %d controls and its film do what the "
          "program does" % len(CONTROLS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
