"""The browser page's still pictures: for a table of settings at two viewport sizes, the
screenshot of venusbahn.html?picture&... opened from file:// in headless chromium equals,
pixel for pixel, the GIF that `venusbahn --picture - --size WxH` writes for the same settings,
in German and, with lang=en or in a browser whose user prefers English, in English
(`--language en`). A bad parameter, also of the running animation, gives a line in the
page's language. The page asks for nothing but itself and logs no error.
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
    # English: the address's lang= is the command line's --language.
    ("lang=en&synodic&shadow&large-earth&info&venus-view&day=500",
     ["--language=en", "--synodic", "--shadow", "--large-earth", "--info", "--venus-view",
      "--day=500"]),
    ("scale=2&info&day=292.2&lang=en", ["--scale=2", "--info", "--day=292.2", "--language=en"]),
]

# A browser whose user prefers English (then French, then German): its pictures are
# English, unless the address names German.
ENGLISH_BROWSER = "en-GB,fr,de"
ENGLISH_CASES = [
    ("info&venus-view&day=300", ["--language=en", "--info", "--venus-view", "--day=300"]),
    ("lang=de&info&venus-view&day=300", ["--info", "--venus-view", "--day=300"]),
]


# Bad parameters, and words that the page's line must hold.
BAD = [
    ("picture&sonne", ["\u201esonne\u201c", "kennt nur"]),
    ("synodic&step=0", ["--step", "gr\u00f6\u00dfer als 0"]),
    ("shadow&step=500", ["--step", "102,4"]),
    ("picture&trail", ["trail", "picture"]),
    ("synodic&trail=1", ["trail nimmt keinen Wert"]),
    ("day=gestern", ["keine Zahl"]),
    ("lang=fr&info", ['--language: "fr" geht nicht', "de und en"]),
    ("lang=en&picture&sonne", ["\u201csonne\u201d", "knows only"]),
    ("lang=en&synodic&step=0", ["--step", "greater than 0"]),
]
ENGLISH_BAD = [
    ("picture&trail", ["trail applies only"]),
    ("day=gestern", ["not a number"]),
    ("lang=fr", ['--language: "fr" is not possible', "de and en"]),
]


def native_picture(program, settings, width, height):
    """The program's picture, in German unless the settings name another language."""
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE",
                                "LC_ALL", "LC_MESSAGES", "LANG")}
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
        runs = [(width, height, "de-DE,de", CASES, BAD) for width, height in SIZES]
        runs.append((SIZES[-1][0], SIZES[-1][1], ENGLISH_BROWSER, ENGLISH_CASES, ENGLISH_BAD))
        for width, height, languages, cases, bad in runs:
            browser = Browser(width, height, languages)
            try:
                for parameters, settings in cases:
                    query = "picture" + ("&" + parameters if parameters else "")
                    browser.command("Page.navigate", url=url + "?" + query)
                    state = browser.wait_for("document.readyState === 'complete' && "
                                             "document.documentElement.dataset.zustand")
                    if state != "bild":
                        failures.append("%s at %dx%d in %s: the page is %r: %s" % (
                            query, width, height, languages, state,
                            browser.evaluate("document.getElementById('meldung').textContent")))
                        continue
                    shown = Image.open(io.BytesIO(browser.screenshot())).convert("RGB")
                    wrong = difference(shown, native_picture(program, settings, width, height))
                    if wrong:
                        failures.append("%s at %dx%d in %s: %s" % (query, width, height,
                                                                   languages, wrong))
                    # The page's own language: its element's lang and its canvas's label.
                    english = "--language=en" in settings
                    lang, label = browser.evaluate(
                        "[document.documentElement.lang, "
                        "document.getElementById('bild').getAttribute('aria-label')]")
                    wanted = ("en", "The orbits of Venus and the Earth around the Sun") \
                        if english else ("de", "Die Bahnen von Venus und Erde um die Sonne")
                    if (lang, label) != wanted:
                        failures.append("%s in %s: the page's language is %r, its label %r"
                                        % (query, languages, lang, label))
                # Bad parameters: a line in the page's language says what is wrong.
                for query, words in bad:
                    browser.command("Page.navigate", url=url + "?" + query)
                    state = browser.wait_for("document.readyState === 'complete' && "
                                             "document.documentElement.dataset.zustand")
                    line = browser.evaluate("document.getElementById('meldung').hidden ? '' : "
                                            "document.getElementById('meldung').textContent")
                    if state != "fehler" or any(word not in line for word in words):
                        failures.append("?%s in %s: the page is %r, its line %r"
                                        % (query, languages, state, line))
                foreign = [r for r in browser.requests()
                           if not r.startswith(url) and not r.startswith("data:")]
                failures += ["a request for %s" % r for r in foreign]
                failures += ["logged: %s" % e for e in browser.errors()]
            finally:
                browser.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    print("%d pictures at %d sizes and %d in an English browser equal the program's"
          % (len(CASES), len(SIZES), len(ENGLISH_CASES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
