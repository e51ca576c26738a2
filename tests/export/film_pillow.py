"""Films read back by a second decoder, Pillow: each frame as Pillow composes it equals the
picture that --picture writes for its day, the loop and the delays read back. Runs the
program without a display. Usage: film_pillow.py PROGRAM"""

import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageSequence


def run(program, folder, arguments):
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    done = subprocess.run([program] + arguments, cwd=folder, env=environment,
                          capture_output=True)
    if done.returncode != 0:
        raise SystemExit("FAIL: %s ended with %d: %s"
                         % (arguments, done.returncode, done.stderr.decode(errors="replace")))


def pixels(image):
    return list(image.convert("RGB").getdata())


# Settings for pictures and films, what only films take, the first day and the days apart.
CASES = [
    (["--synodic", "--shadow", "--large-earth", "--size", "320x240"],
     ["--length", "24", "--step", "2", "--delay", "60"], 12, 300, 2, 6),
    (["--geocentric", "--size", "300x200"],
     ["--length", "20", "--step", "4", "--backwards"], 5, 80, -4, 4),
]


def main():
    program = os.path.abspath(sys.argv[1])
    failures = 0
    for settings, film_only, frames, first, apart, delay in CASES:
        with tempfile.TemporaryDirectory() as folder:
            run(program, folder, ["--film", "film.gif", "--day", str(first)] + settings
                + film_only)
            film = Image.open(os.path.join(folder, "film.gif"))
            if film.info.get("loop") != 0:
                print("FAIL: %s: loop %r, expected 0 (for ever)"
                      % (settings, film.info.get("loop")))
                failures += 1
            count = 0
            for k, frame in enumerate(ImageSequence.Iterator(film)):
                count += 1
                if frame.info.get("duration") != delay * 10:
                    print("FAIL: %s frame %d: duration %r ms, expected %d"
                          % (settings, k, frame.info.get("duration"), delay * 10))
                    failures += 1
                name = "still%d.gif" % k
                run(program, folder, ["--picture", name, "--day", str(first + k * apart)]
                    + settings)
                still = pixels(Image.open(os.path.join(folder, name)))
                shown = pixels(frame)
                if shown != still:
                    differ = sum(a != b for a, b in zip(shown, still))
                    print("FAIL: %s frame %d differs from the picture of day %d in %d pixels"
                          % (settings, k, first + k * apart, differ))
                    failures += 1
            if count != frames:
                print("FAIL: %s: %d frames, expected %d" % (settings, count, frames))
                failures += 1
            else:
                print("PASS: %s: %d frames equal their pictures" % (" ".join(settings), count))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
