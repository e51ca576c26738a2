# The layout on a 1366 x 768 screen: "h" at scale 3 shows the whole key list inside the
# screen, "l" hides the help lines at the bottom and brings them back, and the right-click
# menu's letters at scale 3 are at least twice as tall as at scale 1.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# ink_rows FILE: how many rows of the bottom 60 hold black, the help lines' letters.
ink_rows() {
  convert "$1" -gravity south -crop "x60+0+0" +repage -fill white +opaque "#000000" \
    -negate -scale "1x60!" -threshold 0 -format '%[fx:round(mean*h)]' info: 2>/dev/null
}

# box_edges BEFORE AFTER: "LEFT TOP RIGHT BOTTOM BANDS" of the help box in AFTER: the
# bounds of what changed from BEFORE (the box's cells cover the picture), and the bands of
# rows with dark letters between them: its lines, side by side when in two columns; "none"
# when nothing changed.
box_edges() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import sys
from PIL import Image, ImageChops
before = Image.open(sys.argv[1]).convert("RGB")
after = Image.open(sys.argv[2]).convert("RGB")
box = ImageChops.difference(before, after).getbbox()
if box is None:
    print("none")
    sys.exit()
left, top, right, bottom = box[0], box[1], box[2] - 1, box[3] - 1
px = after.convert("L").load()
bands, inside = 0, False
for y in range(top, bottom + 1):
    ink = any(px[x, y] < 100 for x in range(left, right + 1))
    bands += ink and not inside
    inside = ink
print(left, top, right, bottom, bands)
PY
}

# letter_height FILE X Y W H: the median height of the bands of rows with dark pixels in that
# part of the screen: the menu's lines of letters.
letter_height() {
  /usr/bin/python3 - "$@" <<'PY'
import sys
from PIL import Image
x0, y0, w, h = map(int, sys.argv[2:6])
image = Image.open(sys.argv[1]).convert("L").crop((x0, y0, x0 + w, y0 + h))
px = image.load()
# Letters: dark on the menu's light ground. The frame's and separators' lines are left out
# by keeping off the menu's outer 4 pixels.
rows = [any(px[x, y] < 100 for x in range(4, w - 4)) for y in range(4, h - 4)]
bands, run = [], 0
for ink in rows + [False]:
    if ink:
        run += 1
    elif run:
        bands.append(run)
        run = 0
bands.sort()
print(bands[len(bands) // 2] if bands else 0)
PY
}

# menu_letters AT: right-clicks at (AT, AT), waits for the menu (the program's window other
# than the main one) and prints the height of its letters; the menu is closed again.
menu_letters() {
  local at="$1" w MENU="" MX MY MW MH
  xdotool mousemove "$at" "$at" click 3
  menu_open() {
    for w in $(xdotool search --onlyvisible --class venusbahn 2>/dev/null); do
      [ "$w" != "$WID" ] && read -r MX MY MW MH <<<"$(geometry_of "$w")" && MENU="$w"
    done
    [ -n "$MENU" ]
  }
  wait_until 60 "no menu opened at the right click" menu_open
  still_screenshot "$WORK/menu-$at.png"
  letter_height "$WORK/menu-$at.png" "$MX" "$MY" "$MW" "$((MH < 768 - MY ? MH : 768 - MY))"
  keys Escape
  menu_closed() { ! xwininfo -id "$MENU" 2>/dev/null | grep -q IsViewable; }
  wait_until 60 "the menu does not close" menu_closed
}

start_program "$WORK" no-such-file
wait_for_focus venusbahn
wait_for_frame
keys e  # single step: the screen stands still between keys
still_screenshot "$WORK/plain.png"
previous="$WORK/plain.png"
# after KEY SHOT: sends the key, waits for the screen to change and takes SHOT once it
# stands still again.
after() {
  keys "$1"
  wait_until 60 "the screen changes after $1" screen_differs "$previous"
  still_screenshot "$2"
  previous="$2"
}

lines="$(ink_rows "$WORK/plain.png")"
[ "$lines" -gt 0 ] || fail "no help lines at the bottom at the start"
after l "$WORK/quiet.png"
[ "$(ink_rows "$WORK/quiet.png")" = 0 ] || fail "the help lines stay after l"
pass "l hides the help lines"
after l "$WORK/again.png"
[ "$(ink_rows "$WORK/again.png")" -gt 0 ] || fail "the help lines do not come back after a second l"
pass "a second l brings them back"

small="$(menu_letters 100)"
[ "$small" -gt 0 ] || fail "no letters in the menu at scale 1"
after plus "$WORK/scale-1.5.png"
after plus "$WORK/scale-2.png"
after plus "$WORK/scale-3.png"
large="$(menu_letters 60)"
[ "$large" -ge $((2 * small)) ] ||
  fail "the menu's letters are $large pixels tall at scale 3, $small at scale 1"
pass "the menu's letters: $small pixels at scale 1, $large at scale 3"
after h "$WORK/help.png"
read -r left top right bottom bands <<<"$(box_edges "$WORK/scale-3.png" "$WORK/help.png")"
[ "$left" != none ] || fail "no help box at scale 3"
[ "$top" -ge 8 ] && [ "$bottom" -le $((768 - 9)) ] && [ "$left" -ge 8 ] &&
  [ "$right" -le $((1366 - 9)) ] ||
  fail "the help box ($left,$top to $right,$bottom) leaves the screen's margin"
# The key list: 19 keys between a heading and a closing line, each on a band of letters;
# in two columns at least 11 bands.
[ "$bands" -ge 11 ] || fail "the help box shows $bands bands of lines"
pass "h at scale 3: the help box ($left,$top to $right,$bottom) holds $bands bands of lines"
keys ctrl+c
expect_exit 0
