"""The browser page's running animation, driven by real key, mouse and touch events in
headless chromium, the page opened from file:// out of a folder that holds nothing else:
- ?synodic&shadow runs at once, its first frame drawn before the load event, the Earth
  stands still, "n" stands on the event's frame,
  equal to `venusbahn --picture --day T` but for the event's name; "s" downloads a GIF equal
  to the screen; a new window size shows the same day and settings at that size at once;
  it keeps a pause and Venus's trail, drawn at the new size; under a question the title
  page comes anew;
- a tap or a left click goes on after a jump and after "p", makes one step in single-step
  mode, and changes nothing else;
- Ctrl with any key stays the browser's;
- the live region tells the rows after a jump and at most once a second; the toggles have
  aria-pressed; the canvas has a label; the key Ende ends;
- "weiter" goes on from the still picture into the animation with its settings;
- without parameters the title page comes with the three questions in a dialog, answered
  with keys or the buttons Ja and Nein, the dialog beside the title page's text; Esc there
  ends the program, and it starts again;
- a tap shows the control bar, whose buttons are large enough and named as the help names
  the commands, and which hides itself; each button gives the frame its key gives;
- "f" draws the film in a worker while the animation goes on, and downloads the film that
  `venusbahn --film` draws of the same arguments; a second "f" meanwhile makes no second film;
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
    ("Legende", "l", "frame"), ("Bild", "s", "frame"), ("Film", "f", "notice"), ("Hilfe", "h", "frame"),
    ("Neustart", "Escape", "restart"), ("Vollbild", None, None), ("Ende", None, None),
]

class Page:
    def __init__(self, browser, url):
        self.browser = browser
        self.url = url

    def open(self, query):
        self.browser.command("Page.navigate", url=self.url + ("?" + query if query else ""))
        return self.browser.wait_for("document.readyState === 'complete' && "
                                     "document.documentElement.dataset.state")

    def state(self):
        return self.browser.evaluate("document.documentElement.dataset.state")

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
            "(() => { const r = document.querySelector('#controlBar button[aria-label=\"%s\"]')"
            ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()"
            % label)

    def press(self, label):
        """Moves the mouse onto the bar, which shows it, and clicks the button."""
        self.browser.command("Input.dispatchMouseEvent", type="mouseMoved", x=5, y=5)
        self.browser.wait_for("!document.getElementById('controlBar').hidden")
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
    if state != "running":
        failures.append("?synodic&shadow: the page is %r" % state)
        return
    drawn, loaded = page.browser.evaluate(
        "[Number(document.documentElement.dataset.firstFrame), "
        "performance.getEntriesByType('navigation')[0].loadEventStart]")
    if not drawn <= loaded:
        failures.append("the first frame at %g ms, the load event at %g ms" % (drawn, loaded))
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

    # A new window size: the scene at that size at once, standing where it stood (the
    # single steps wait for a key), the same day and settings as the program draws them.
    day = page.stands()
    page.browser.command("Emulation.setDeviceMetricsOverride", width=720, height=540,
                         deviceScaleFactor=1, mobile=False)
    try:
        page.browser.wait_for("canvas.width === 720 && canvas.height === 540")
        kept = page.stands()
        shown = page.shot()
        wanted = native_picture(program, ["--synodic", "--shadow", "--day", day], 720, 540)
        wrong = difference(shown, wanted)
        if kept != day or wrong:
            failures.append("a new size on day %s: day %s, %s" % (day, kept, wrong))
        page.browser.key("e")
        page.browser.frames(20)
        if page.day() == day or not earth_pixels(page.shot()):
            failures.append("at a new size the scene does not run on")
    finally:
        page.browser.command("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                             deviceScaleFactor=1, mobile=False)


def check_areas(page, failures):
    """Each step's changed areas, as the page copies them from the module's memory: within
    the canvas, no two overlapping (no pixel is copied twice), and every pixel that the step
    changed in one of them; with every overlay, the shadow's wedge and the trail."""
    state = page.open("synodic&shadow&large-earth&info&venus-view&trail&step=0.5")
    if state != "running":
        failures.append("areas: the page is %r" % state)
        return
    problems = page.browser.evaluate("""(() => {
        running = false;  // the page's own loop stands; the steps are made here
        const width = canvas.width, height = canvas.height, found = [];
        const pixel = () => new Uint32Array(HEAPU8.buffer, _ShownImage(), width * height);
        let before = pixel().slice();
        for (let step = 0; step < 30 && found.length === 0; ++step) {
          _Step();
          const now = pixel();
          const first = _ShownAreas() >> 2, n = _ShownAreaCount();
          const areas = Array.from({ length: n }, (_, i) =>
              Array.from(HEAP32.subarray(first + 4 * i, first + 4 * i + 4)));
          const covered = new Uint8Array(width * height);
          for (const [x, y, b, h] of areas) {
            if (x < 0 || y < 0 || b <= 0 || h <= 0 || x + b > width || y + h > height) {
              found.push('step ' + step + ': the area ' + [x, y, b, h] +
                            ' is not within the canvas');
              continue;
            }
            for (let r = y; r < y + h; ++r) {
              for (let c = x; c < x + b; ++c) {
                if (covered[r * width + c]++ === 1) {
                  found.push('step ' + step + ': pixel ' + [c, r] + ' in two areas');
                  r = y + h;
                  break;
                }
              }
            }
          }
          for (let i = 0; i < width * height && found.length === 0; ++i) {
            if (now[i] !== before[i] && !covered[i]) {
              found.push('step ' + step + ': pixel ' + [i % width, (i / width) | 0] +
                            ' changed outside the areas');
            }
          }
          before = now.slice();
        }
        return found.slice(0, 5);
      })()""")
    failures += ["areas: " + p for p in problems]


def trail_pixels(image):
    """How many pixels have the trail's magenta."""
    data = image.tobytes()
    return sum(1 for i in range(0, len(data), 3)
               if data[i] == data[i + 2] >= 100 and data[i + 1] == 0)


def check_resize(page, failures):
    """A new size keeps the model time, the pause and Venus's trail, drawn at the new size;
    under a question the title page comes anew."""
    page.open("backwards&trail&step=1.6&day=300")
    page.browser.frames(40)
    page.browser.key("p")
    day = page.stands()
    before = trail_pixels(page.shot())
    page.browser.command("Emulation.setDeviceMetricsOverride", width=960, height=720,
                         deviceScaleFactor=1, mobile=False)
    try:
        page.browser.wait_for("canvas.width === 960 && canvas.height === 720")
        kept = page.stands()
        after = trail_pixels(page.shot())
        # 1.5 times the size: the trail 1.5 times as long, give or take its ends and joins.
        if kept != day or not 1.2 * before < after < 1.8 * before:
            failures.append("paused on day %s with a trail of %d pixels, at 1.5 times the "
                            "size: day %s, a trail of %d pixels" % (day, before, kept, after))
        page.browser.key("x")
        page.browser.frames(20)
        if float(page.day()) >= float(day) or trail_pixels(page.shot()) <= after:
            failures.append("after the pause at the new size the trail does not grow "
                            "backwards in time")
        # A window smaller than the program takes leaves the canvas as it is, running.
        page.browser.command("Emulation.setDeviceMetricsOverride", width=150, height=100,
                             deviceScaleFactor=1, mobile=False)
        page.browser.wait_for("innerWidth === 150")
        page.browser.frames(20)
        small = page.browser.evaluate("[canvas.width, canvas.height, "
                                      "document.documentElement.dataset.state]")
        if small != [960, 720, "running"]:
            failures.append("in a window of 150x100 the canvas is %r" % small)
        page.browser.command("Emulation.setDeviceMetricsOverride", width=960, height=720,
                             deviceScaleFactor=1, mobile=False)
        page.open("")
        page.browser.wait_for("document.getElementById('question').open")
        answer(page, "j")
        page.browser.wait_for("document.getElementById('question-text').textContent"
                              ".startsWith('Soll der Schatten')")
        page.browser.command("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                             deviceScaleFactor=1, mobile=False)
        page.browser.wait_for("canvas.width === %d" % WIDTH)
        asked = page.browser.wait_for(
            "document.getElementById('question').open && "
            "document.getElementById('question-text').textContent.startsWith('Soll die Bewegung')"
            " && document.getElementById('answer').value")
        if asked != "j" or len(set(page.browser.evaluate(
                "Array.from(context.getImageData(0, 0, 200, 100).data)"))) < 2:
            failures.append("at a new size under a question: proposed %r, or no title page"
                            % asked)
    finally:
        page.browser.command("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                             deviceScaleFactor=1, mobile=False)


def tap_picture(page, how):
    """A tap or a left click in the picture's middle, the control bar hidden first (the
    mouse's way there shows it)."""
    x, y = WIDTH // 2, HEIGHT // 2
    if how == "click":
        page.browser.command("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    page.browser.evaluate("document.getElementById('controlBar').hidden = true")
    if how == "tap":
        page.browser.tap(x, y)
        return
    for kind in ("mousePressed", "mouseReleased"):
        page.browser.command("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                             clickCount=1)


def check_taps(page, failures):
    """A tap or a left click goes on after a jump and after "p", as the desktop's left
    click; in single-step mode it makes one step; while the animation runs it changes
    nothing."""
    for how in ("tap", "click"):
        page.open("synodic&shadow&day=300")
        for key in ("n", "p"):
            page.browser.key(key)
            day = page.stands()
            tap_picture(page, how)
            page.browser.wait_for("UTF8ToString(_ModelDay()) !== '%s'" % day)
        page.browser.key("e")
        day = float(page.stands())
        for count in (1, 2):
            tap_picture(page, how)
            page.browser.wait_for("UTF8ToString(_ModelDay()) !== '%r'" % day)
            now = float(page.stands())
            if abs(now - day - 0.1) > 1e-9:
                failures.append("a %s in single-step mode: from day %r to %r, not one step"
                                % (how, day, now))
            day = now
    # Running: the settings stay (the bar it shows is hidden, and Esc makes the scene anew
    # from the same day in both).
    page.open("synodic&shadow&info&day=300")
    page.browser.key("e")
    page.stands()
    tap_picture(page, "tap")
    tap_picture(page, "click")
    page.browser.key("n")
    page.stands()
    page.browser.evaluate("document.getElementById('controlBar').hidden = true")
    page.browser.frames(2)
    tapped = page.shot()
    page.open("synodic&shadow&info&day=300")
    page.browser.key("e")
    page.stands()
    page.browser.key("n")
    page.stands()
    wrong = difference(tapped, page.shot())
    if wrong:
        failures.append("taps in the running animation changed it: %s" % wrong)


def check_ctrl(page, downloads, failures):
    """Ctrl with any key is the browser's: the page prevents none of them and hands none to
    the program (Ctrl+S stores nothing, Ctrl+E and Ctrl+P do not stop the animation)."""
    page.open("synodic&shadow")
    page.browser.evaluate("window.prevented = []; window.addEventListener('keydown', e => "
                          "window.prevented.push(e.defaultPrevented))")

    def ctrl(key, code, number):
        common = dict(key=key, code=code, windowsVirtualKeyCode=number,
                      nativeVirtualKeyCode=number, modifiers=2)
        page.browser.command("Input.dispatchKeyEvent", type="rawKeyDown", **common)
        page.browser.command("Input.dispatchKeyEvent", type="keyUp", **common)

    for key, code, number in (("s", "KeyS", 83), ("p", "KeyP", 80), ("e", "KeyE", 69),
                              ("l", "KeyL", 76), ("0", "Digit0", 48),
                              ("+", "BracketRight", 187), ("-", "Minus", 189)):
        ctrl(key, code, number)
    prevented = page.browser.wait_for("window.prevented.length === 7 && window.prevented")
    if any(prevented):
        failures.append("Ctrl keys prevented: %r" % prevented)
    day = page.day()
    page.browser.frames(10)
    if page.day() == day or page.state() != "running":
        failures.append("after Ctrl keys the animation stands")
    page.browser.key("s")
    wait_for_file(downloads, "venusbahn01.gif")
    page.browser.frames(5)
    if os.listdir(downloads) != ["venusbahn01.gif"]:
        failures.append("Ctrl+S stored a picture: %r" % os.listdir(downloads))
    # Ctrl+R reloads the page: a new document, without the mark of this one.
    page.browser.evaluate("window.mark = true")
    ctrl("r", "KeyR", 82)
    page.browser.wait_for("window.mark === undefined && "
                          "document.documentElement.dataset.state === 'running'")


def check_speech(page, failures):
    """The rows' text in the live region, at once after a jump and then at most once a
    second; the toggles' aria-pressed; the canvas's label; the key Ende."""
    page.open("synodic&shadow&day=300")
    page.browser.key("n")
    text = page.browser.wait_for(
        "document.getElementById('rows').textContent.includes('Elongation') && "
        "Array.from(document.querySelectorAll('#rows p')).map(p => p.textContent)")
    if text not in (["synodisch", "gr\u00f6\u00dfte \u00f6stliche Elongation"],
                    ["synodisch", "gr\u00f6\u00dfte westliche Elongation"]):
        failures.append("the live region after \"n\": %r" % text)
    label = page.browser.evaluate("canvas.getAttribute('role') + ': ' + "
                                  "canvas.getAttribute('aria-label')")
    if not label.startswith("img: Die Bahnen von Venus und Erde") or "synodisch" not in label:
        failures.append("the canvas is %r" % label)
    # With the information every frame has a new day: the region changes at most once a
    # second.
    page.browser.key("i")
    page.browser.wait_for("document.getElementById('rows').textContent.includes('Tag ')")
    # The times of its next four changes (bounded by a minute in case it stands still).
    times = page.browser.evaluate("""new Promise(finish => {
        const times = [];
        const observer = new MutationObserver(() => {
          times.push(performance.now());
          if (times.length === 4) { observer.disconnect(); finish(times); }
        });
        observer.observe(document.getElementById('rows'), { childList: true });
        setTimeout(() => { observer.disconnect(); finish(times); }, 60000);
      })""", wait=True)
    gaps = [later - earlier for earlier, later in zip(times, times[1:])]
    if len(times) < 4 or min(gaps) < 900:
        failures.append("the live region changed at %r ms" % times)
    page.browser.command("Input.dispatchMouseEvent", type="mouseMoved", x=5, y=5)
    pressed = page.browser.wait_for(
        "!document.getElementById('controlBar').hidden && Array.from(document.querySelectorAll("
        "'#controlBar button[aria-pressed=\"true\"]')).map(b => b.dataset.key).join('')")
    if pressed != "zi":
        failures.append("with the shadow and the information, pressed: %r" % pressed)
    page.browser.key("z")
    page.browser.wait_for("document.querySelector('#controlBar button[data-key=\"z\"]')"
                          ".getAttribute('aria-pressed') === 'false'")
    toggles = page.browser.evaluate("document.querySelectorAll('#controlBar button[aria-pressed]')"
                                    ".length")
    if toggles != 10:
        failures.append("%d buttons have aria-pressed" % toggles)
    keys = page.browser.evaluate("document.getElementById('end')"
                                 ".getAttribute('aria-keyshortcuts')")
    page.browser.command("Input.dispatchKeyEvent", type="rawKeyDown", key="End", code="End",
                         windowsVirtualKeyCode=35, nativeVirtualKeyCode=35)
    page.browser.command("Input.dispatchKeyEvent", type="keyUp", key="End", code="End",
                         windowsVirtualKeyCode=35, nativeVirtualKeyCode=35)
    if keys != "End" or page.browser.wait_for("document.documentElement.dataset.state") \
            != "ended":
        failures.append("the key Ende (%r): the page is %r" % (keys, page.state()))


def check_ways_on(page, failures):
    """The still picture goes on into the animation with its settings: "weiter" under it,
    shown by the mouse or a key."""
    for show in ("mouse", "key"):
        page.open("picture&synodic&shadow&info&day=500")
        if show == "mouse":
            page.browser.command("Input.dispatchMouseEvent", type="mouseMoved", x=5, y=5)
            page.browser.wait_for("!document.getElementById('pictureBar').hidden")
            page.browser.click(*page.browser.evaluate(
                "(() => { const r = document.getElementById('continue').getBoundingClientRect();"
                " return [r.x + r.width / 2, r.y + r.height / 2]; })()"))
        else:
            page.browser.key("x")
            page.browser.wait_for("document.activeElement.id === 'continue'")
            page.browser.key("Enter")
        page.browser.wait_for("document.documentElement.dataset.state === 'running'")
        page.browser.key("e")
        day = float(page.stands())
        rows = page.browser.wait_for("document.getElementById('rows').textContent")
        if not 500 < day < 510 or "synodisch" not in rows or "Tag 50" not in rows:
            failures.append("\"weiter\" by %s: day %g, rows %r" % (show, day, rows))


def answer(page, typed):
    for character in typed:
        page.browser.key(character)
    page.browser.key("Enter")


def check_questions(page, program, failures):
    asked = []
    state = page.open("")
    for question, typed in zip(QUESTIONS, ["j", "ja", "n"]):
        state = page.browser.wait_for(
            "document.documentElement.dataset.state === 'question' && "
            "document.getElementById('question').open && "
            "document.getElementById('question-text').textContent", seconds=30)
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
    page.browser.wait_for("document.documentElement.dataset.state === 'running' && "
                          "!document.getElementById('question').open")
    # The answers' settings: synodic with the shadow, the small Earth.
    page.browser.key("e")
    day = page.stands()
    wrong = difference(page.shot(), native_picture(program, ["--synodic", "--shadow", "--day",
                                                             day], WIDTH, HEIGHT))
    if wrong:
        failures.append("after the answers j, ja, n at day %s: %s" % (day, wrong))

    # The buttons answer as the keys do: Ja, Nein, and the proposal taken with OK.
    page.open("")
    for button in ("yes", "no"):
        page.browser.wait_for("document.getElementById('question').open")
        page.browser.click(*page.browser.evaluate(
            "(() => { const r = document.getElementById('%s').getBoundingClientRect(); "
            "return [r.x + r.width / 2, r.y + r.height / 2]; })()" % button))
        page.browser.wait_for("!document.getElementById('question').open || "
                              "!document.getElementById('question-text').textContent"
                              ".startsWith('Soll die Bewegung')")
    page.browser.wait_for("document.getElementById('question-text').textContent"
                          ".startsWith('Soll die Erde')")
    answer(page, "j")
    page.browser.wait_for("document.documentElement.dataset.state === 'running' && "
                          "!document.getElementById('question').open")
    page.browser.key("e")
    day = page.stands()
    wrong = difference(page.shot(), native_picture(program, ["--synodic", "--large-earth",
                                                             "--day", day], WIDTH, HEIGHT))
    if wrong:
        failures.append("after Ja, Nein, j at day %s: %s" % (day, wrong))

    # Where there is room, the dialog hides none of the title page's text: the canvas under
    # it is background only.
    for width, height in ((1280, 800), (1920, 1080), (1100, 620)):
        page.browser.command("Emulation.setDeviceMetricsOverride", width=width, height=height,
                             deviceScaleFactor=1, mobile=False)
        try:
            page.open("")
            page.browser.wait_for("document.getElementById('question').open && canvas.width === %d"
                                  % width)
            box, under, ink = page.browser.evaluate(
                "(() => { const r = document.getElementById('question').getBoundingClientRect();"
                " const d = context.getImageData(r.x, r.y, r.width, r.height).data;"
                " const all = context.getImageData(0, 0, canvas.width, canvas.height).data;"
                " let under = 0, ink = 0;"
                " for (let i = 0; i < d.length; i += 4) under += d[i] + d[i + 1] + d[i + 2] < 765;"
                " for (let i = 0; i < all.length; i += 4) ink += all[i] + all[i + 1] + all[i + 2] < 765;"
                " return [[r.x, r.y, r.right, r.bottom], under, ink]; })()")
            inside = box[0] >= 0 and box[1] >= 0 and box[2] <= width and box[3] <= height
            if under or not inside or ink < 1000:
                failures.append("at %dx%d the dialog at %r covers %d pixels of the title "
                                "page's %d" % (width, height, box, under, ink))
        finally:
            page.browser.command("Emulation.setDeviceMetricsOverride", width=WIDTH,
                                 height=HEIGHT, deviceScaleFactor=1, mobile=False)

    # Esc at a question ends the program; it starts again with the title page.
    page.open("")
    page.browser.wait_for("document.getElementById('question').open")
    page.browser.key("Escape")
    ended = page.browser.wait_for(
        "document.documentElement.dataset.state === 'ended' && "
        "!document.getElementById('endScreen').hidden && "
        "document.getElementById('endScreen').textContent")
    if "venusbahn ist beendet" not in ended:
        failures.append("Esc at the question: the page says %r" % ended)
    page.browser.click(*page.browser.evaluate(
        "(() => { const r = document.getElementById('restart').getBoundingClientRect(); "
        "return [r.x + r.width / 2, r.y + r.height / 2]; })()"))
    again = page.browser.wait_for("document.getElementById('question').open && "
                                  "document.getElementById('question-text').textContent")
    if again != QUESTIONS[0]:
        failures.append("started again, the page asks %r" % again)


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
    page.browser.evaluate("document.getElementById('controlBar').hidden = true")
    page.browser.frames(1)
    return page.shot()


def check_controls(page, failures):
    # The information lines show the step and the direction.
    query = "synodic&shadow&large-earth&info&day=300"
    page.open(query)
    page.browser.tap(WIDTH // 2, HEIGHT // 2)
    page.browser.wait_for("!document.getElementById('controlBar').hidden")
    buttons = page.browser.evaluate(
        "Array.from(document.querySelectorAll('#controlBar button')).map(b => { "
        "const r = b.getBoundingClientRect(); "
        "return [b.textContent, b.getAttribute('aria-label'), r.width, r.height]; })")
    labels = [control[0] for control in CONTROLS]
    if [b[1] for b in buttons] != labels or [b[0] for b in buttons] != labels:
        failures.append("the control bar's buttons are %r" % [b[:2] for b in buttons])
    failures += ["the button %r is %gx%g CSS px" % (b[1], b[2], b[3]) for b in buttons
                 if b[2] < 48 or b[3] < 48]
    if page.state() != "running" or page.browser.evaluate("document.getElementById('question')"
                                                         ".open"):
        failures.append("the tap did more than show the bar: the page is %r" % page.state())
    page.browser.wait_for("document.getElementById('controlBar').hidden", seconds=15)

    plain = after(page, query, lambda: page.browser.key("x"))
    for label, key, effect in CONTROLS:
        if effect == "restart":
            for act in (lambda: page.press(label), lambda: page.browser.key(key)):
                page.open(query)
                page.browser.key("n")
                far = float(page.stands())
                act()
                page.browser.wait_for("document.documentElement.dataset.state === 'running'")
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
    if page.browser.wait_for("document.documentElement.dataset.state") != "ended":
        failures.append("\"Ende\": the page is %r" % page.state())


def check_film(page, program, downloads, failures):
    page.open("synodic&shadow&day=100")
    # The arguments the page hands its worker, kept for the program's film of them.
    page.browser.evaluate("(() => { const start = startFilm; startFilm = a => { "
                          "window.filmArguments = a; start(a); }; })()")
    page.browser.key("f")
    page.browser.frames(2)
    page.browser.key("f")
    arguments = page.browser.wait_for("window.filmArguments").split("\n")[:-1]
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
                            ("areas", lambda d: check_areas(page, failures)),
                            ("resize", lambda d: check_resize(page, failures)),
                            ("taps", lambda d: check_taps(page, failures)),
                            ("ctrl", lambda d: check_ctrl(page, d, failures)),
                            ("speech", lambda d: check_speech(page, failures)),
                            ("ways on", lambda d: check_ways_on(page, failures)),
                            ("questions", lambda d: check_questions(page, program, failures)),
                            ("controls", lambda d: check_controls(page, failures)),
                            ("film", lambda d: check_film(page, program, d, failures))]:
            downloads = os.path.join(scratch, name)
            os.mkdir(downloads)
            browser.download_to(downloads)
            try:
                check(downloads)
            except RuntimeError as error:
                failures.append("%s: %s" % (name, error))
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
