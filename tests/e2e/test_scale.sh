# The projector scale on the screen: "+" steps it from 1 to 1.5 and 2, and the Sun's disc
# grows from radius 20 to 30 and 40 pixels (its box 2 r + 1 wide and high, measured off
# screenshots); the text grows with it. --picture --scale 2 draws the Sun as large.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

YELLOW=FCFC48

# sun_box FILE: "W H" of the box around the yellow pixels, the Sun's disc (nothing else on the
# screen is yellow without the inset).
sun_box() {
  convert "$1" -fill "#010203" +opaque "#$YELLOW" -fill white -opaque "#$YELLOW" \
    -fill black -opaque "#010203" -trim -format '%w %h' info: 2>/dev/null
}

# expect_sun FILE RADIUS WHAT
expect_sun() {
  local box
  box="$(sun_box "$1")"
  [ "$box" = "$((2 * $2 + 1)) $((2 * $2 + 1))" ] ||
    fail "$3: the Sun's box is '$box', expected a radius of $2 pixels"
  pass "$3: the Sun has a radius of $2 pixels"
}

# ink_rows FILE: how many rows of the bottom 120 hold black, the help lines' letters.
ink_rows() {
  convert "$1" -gravity south -crop "x120+0+0" +repage -fill white +opaque "#000000" \
    -negate -scale "1x120!" -threshold 0 -format '%[fx:round(mean*h)]' info: 2>/dev/null
}

start_program "$WORK" no-such-file
wait_for_frame
# after KEY SHOT: sends the key, waits for the screen to change (each key is a single step)
# and takes SHOT once it stands still again.
after() {
  keys "$1"
  wait_until 60 "the screen stands still after $1" screen_differs "$previous"
  still_screenshot "$2"
  previous="$2"
}
keys e  # single step: the screen stands still between keys
still_screenshot "$WORK/one.png"
previous="$WORK/one.png"
expect_sun "$WORK/one.png" 20 "at the start"
after plus "$WORK/one-and-a-half.png"
expect_sun "$WORK/one-and-a-half.png" 30 "after one +"
after plus "$WORK/two.png"
expect_sun "$WORK/two.png" 40 "after two +"
rows1="$(ink_rows "$WORK/one.png")"
rows2="$(ink_rows "$WORK/two.png")"
[ "$rows2" -ge $((2 * rows1 - 4)) ] ||
  fail "the help lines' letters fill $rows2 rows at scale 2, $rows1 at scale 1"
pass "the help lines' letters fill $rows1 rows at scale 1, $rows2 at scale 2"
after plus "$WORK/three-plus.png"
after plus "$WORK/back.png"
expect_sun "$WORK/back.png" 20 "after three + more, back at scale 1"
keys ctrl+c
expect_exit 0

"$PROGRAM" --picture "$WORK/doppelt.gif" --scale 2 --size 1366x768 ||
  fail "--picture --scale 2 failed"
convert "$WORK/doppelt.gif" "$WORK/doppelt.png"
expect_sun "$WORK/doppelt.png" 40 "--picture --scale 2"
