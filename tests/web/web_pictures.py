"""The browser page's still pictures: for a table of settings at two viewport sizes, the
screenshot of venusbahn.html?picture&... opened from file:// in headless chromium equals,
pixel for pixel, the GIF that `venusbahn --picture - --size WxH` writes for the same settings,
also at devicePixelRatio 2, where the page takes the scale 2 unless the address gives one.
A bad address, also of the running animation (a broken escape, a name or value it does not
take), gives a German line that names the part, and the way on to the title page. The page
asks for nothing but itself and logs no error.
Usage: web_pictures.py PROGRAM PAGE"""

import io
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402

SIZES = [(640, 480), (800, 600), (1100, 620)]

# The address's parameters after "picture", and the same settings on the command line.
CASES = [
    ("synodic&shadow", ["--synodic", "--shadow"]),
    ("", []),
    ("synodic&shadow&large-earth&info&day=500", ["--synodic", "--shadow", "--large-earth",
                                                 "--info", "--day=500"]),
    ("geocentric&venus-view&info&day=1000.5&step=2", ["--geocentric", "--venus-view", "--info",
                                                     "--day=1000.5", "--step=2"]),
    ("backwards&info&shadow&day=-250%2C5", ["--backwards", "--info", "--shadow",
                                           "--day=-250,5"]),
    ("info&venus-view&day=2922.25&step=0.003", ["--info", "--venus-view", "--day=2922.25",
                                                "--step=0.003"]),
    ("scale=2&shadow&large-earth&info&venus-view", ["--scale=2", "--shadow", "--large-earth",
                                                    "--info", "--venus-view"]),
    ("scale=1%2C5&geocentric&info&day=300", ["--scale=1,5", "--geocentric", "--info",
                                              "--day=300"]),
]


# Bad addresses, and words that the page's line must hold. Every part is read on its own,
# and the line names the address's parameter, never a command-line option.
LONG = "x" * 100000
BAD = [
    ("picture&sonne", ["\u201esonne\u201c", "kennt nur picture, synodic, shadow, large-earth, "
                       "geocentric, info, venus-view, trail, backwards, dark, day=T, step=S "
                       "und scale=F."]),
    ("synodic&step=0", ["step: \"0\"", "gr\u00f6\u00dfer als 0"]),
    ("shadow&step=500", ["step: \"500\"", "102,4"]),
    ("picture&trail", ["trail", "picture"]),
    ("synodic&trail=1", ["trail nimmt keinen Wert"]),
    ("shadow=ja", ["shadow nimmt keinen Wert"]),
    ("day=gestern", ["day: \"gestern\" ist keine Zahl"]),
    ("day", ["day braucht einen Wert: day=T"]),
    ("day=1&synodic&day=2", ["day ist mehr als einmal"]),
    ("day=" + LONG, ["day: \"" + "x" * 40 + "\u2026\" ist keine Zahl"]),
    (LONG + "=1", ["\u201e" + "x" * 40 + "\u2026\u201c", "kennt nur"]),
    # Broken escapes: the part that cannot be read is named.
    ("day=%", ["\u201eday=%\u201c der Adresse ist nicht zu lesen", "Hexadezimalziffern"]),
    ("%", ["\u201e%\u201c der Adresse ist nicht zu lesen"]),
    ("synodic&%ZZ&shadow", ["\u201e%ZZ\u201c der Adresse ist nicht zu lesen"]),
    ("day=%E0%A4%A", ["\u201eday=%E0%A4%A\u201c der Adresse ist nicht zu lesen"]),
    ("picture&day=%C0%AF", ["\u201eday=%C0%AF\u201c", "kein UTF-8"]),
    ("synodic&%ED%A0%80", ["\u201e%ED%A0%80\u201c", "kein UTF-8"]),
]

# At two device pixels per CSS pixel: without scale= the page takes the scale 2, with it the
# one given. The viewport in CSS pixels; the canvas and the program's picture have twice it.
SHARP = [
    ("synodic&shadow&info&venus-view", ["--synodic", "--shadow", "--info", "--venus-view",
                                        "--scale=2"]),
    ("scale=1&info&large-earth&day=400", ["--info", "--large-earth", "--day=400"]),
]


def native_picture(program, settings, width, height):
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    done = subprocess.run([program, "--picture", "-", "--size", "%dx%d" % (width, height)]
                          + settings, env=environment, capture_output=True, check=True)
    return Image.open(io.BytesIO(done.stdout)).convert("RGB")


def difference(shown, wanted):
    if shown.size != wanted.size:
        return "size %s, wanted %s" % (shown.size, wanted.size)
    a, b = shown.tobytes(), wanted.tobytes()
    wrong = [i // 3 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3]]
    if not wrong:
        return None
    x, y = wrong[0] % shown.size[0], wrong[0] // shown.size[0]
    return "%d pixels differ, the first at (%d, %d): %s, wanted %s" % (
        len(wrong), x, y, shown.getpixel((x, y)), wanted.getpixel((x, y)))


def main():
    program = os.path.abspath(sys.argv[1])
    page = os.path.abspath(sys.argv[2])
    failures = []
    # The page alone in its folder: whatever it asked for beside itself would be missing.
    folder = tempfile.mkdtemp(prefix="venusbahn-web-")
    try:
        shutil.copy(page, folder)
        url = "file://" + urllib.parse.quote(os.path.join(folder, "venusbahn.html"))
        for width, height in SIZES:
            browser = Browser(width, height)
            try:
                for parameters, settings in CASES:
                    query = "picture" + ("&" + parameters if parameters else "")
                    browser.command("Page.navigate", url=url + "?" + query)
                    state = browser.wait_for("document.readyState === 'complete' && "
                                             "document.documentElement.dataset.state")
                    if state != "picture":
                        failures.append("%s at %dx%d: the page is %r: %s" % (
                            query, width, height, state,
                            browser.evaluate("document.getElementById('message').textContent")))
                        continue
                    shown = Image.open(io.BytesIO(browser.screenshot())).convert("RGB")
                    wrong = difference(shown, native_picture(program, settings, width, height))
                    if wrong:
                        failures.append("%s at %dx%d: %s" % (query, width, height, wrong))
                # Bad addresses: a German line says what is wrong, and the page offers the
                # start without settings.
                for query, words in BAD:
                    browser.command("Page.navigate", url=url + "?" + query)
                    state = browser.wait_for("document.readyState === 'complete' && "
                                             "document.documentElement.dataset.state")
                    line, offered = browser.evaluate(
                        "[document.getElementById('message').hidden ? '' : "
                        "document.getElementById('message-text').textContent, "
                        "!document.getElementById('without-settings').hidden && "
                        "document.getElementById('without-settings').textContent]")
                    if state != "error" or any(word not in line for word in words) or \
                            "--" in line or len(line) > 300:
                        failures.append("?%s: the page is %r, its line %r" % (
                            query[:60], state, line[:300]))
                    if offered != "ohne Einstellungen starten":
                        failures.append("?%s: the error page offers %r" % (query[:60], offered))
                # The way on: the title page and its first question.
                browser.click(*browser.evaluate(
                    "(() => { const r = document.getElementById('without-settings')"
                    ".getBoundingClientRect();"
                    " return [r.x + r.width / 2, r.y + r.height / 2]; })()"))
                asked = browser.wait_for("document.getElementById('question').open && "
                                         "document.getElementById('message').hidden && "
                                         "document.getElementById('question-text').textContent")
                if not asked.startswith("Soll die Bewegung synodisch"):
                    failures.append("\"ohne Einstellungen starten\" asks %r" % asked)
                foreign = [r for r in browser.requests()
                           if not r.startswith(url) and not r.startswith("data:")]
                failures += ["a request for %s" % r for r in foreign]
                failures += ["logged: %s" % e for e in browser.errors()]
            finally:
                browser.close()
        # At devicePixelRatio 2, the picture at the canvas's device pixels.
        browser = Browser(400, 300)
        try:
            browser.command("Emulation.setDeviceMetricsOverride", width=400, height=300,
                            deviceScaleFactor=2, mobile=False)
            for parameters, settings in SHARP:
                browser.command("Page.navigate", url=url + "?picture&" + parameters)
                state = browser.wait_for("document.readyState === 'complete' && "
                                         "document.documentElement.dataset.state")
                shown = Image.open(io.BytesIO(browser.screenshot())).convert("RGB")
                wrong = state != "picture" and "the page is %r" % state or \
                    difference(shown, native_picture(program, settings, 800, 600))
                if wrong:
                    failures.append("%s at devicePixelRatio 2: %s" % (parameters, wrong))
        finally:
            browser.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    print("%d pictures at %d sizes equal the program's" % (len(CASES), len(SIZES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
