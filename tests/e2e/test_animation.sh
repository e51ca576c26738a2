# The running animation on a 1366 x 768 screen, read from screenshots: the Sun's yellow disc
# in the middle, the Earth and Venus on their orbits; "r" fixes the Earth on the right of
# the Sun, "z" shows the grey shadow, "g" the large Earth with its red marker, "p" freezes
# the picture until the next key (which is no command), Esc starts again at half a year.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# Palette colours as the screen shows them.
YELLOW=FCFC48 LIGHTBLUE=0000FC BLACK=000000 LIGHTGRAY=C4C4C4 LIGHTRED=FC2828
# The world window of a 1366 x 768 client area: the Sun at (682, 384), 767 / 2.2 pixels to
# one world unit, so the Earth's orbit has a radius of 348.6 pixels and Venus's of 251.0.
SUN_X=682 SUN_Y=384

# mask FILE RRGGBB TOP BOTTOM FORMAT: the rows TOP to BOTTOM with the pixels of that colour
# white and all others black (also for black itself), described by FORMAT.
mask() {
  convert "$1" -crop "1366x$(($4 - $3 + 1))+0+$3" +repage -fill "#010203" +opaque "#$2" \
    -fill white -opaque "#$2" -fill black -opaque "#010203" "${@:6}" -format "$5" info: 2>/dev/null
}

# count FILE RRGGBB [TOP BOTTOM]: how many pixels of these rows have the colour.
count() { mask "$1" "$2" "${3:-0}" "${4:-767}" '%[fx:round(mean*w*h)]'; }

# centre FILE RRGGBB [TOP BOTTOM]: "X Y W H" of the box around the pixels of that colour
# between the rows TOP and BOTTOM (the texts lie outside rows 40 to 700); empty if none.
centre() {
  local top="${3:-0}" bottom="${4:-767}" box
  [ "$(count "$1" "$2" "$top" "$bottom")" -gt 0 ] || return 0
  box="$(mask "$1" "$2" "$top" "$bottom" '%w %h %X %Y' -trim)"
  read -r w h x y <<<"$box"
  echo "$((x + w / 2)) $((y + top + h / 2)) $w $h"
}

# distance X1 Y1 X2 Y2: rounded to a pixel.
distance() {
  awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" 'BEGIN { printf "%d", sqrt((a-c)^2 + (b-d)^2) + 0.5 }'
}

# near WHAT X Y X0 Y0 PIXELS: the point lies within PIXELS of (X0, Y0).
near() {
  local d
  d="$(distance "$2" "$3" "$4" "$5")"
  [ "$d" -le "$6" ] || fail "$1 at ($2, $3), $d pixels from ($4, $5)"
}

# on_orbit WHAT X Y RADIUS: the point lies on the circle about the Sun, within 2 pixels.
on_orbit() {
  local d
  d="$(distance "$2" "$3" "$SUN_X" "$SUN_Y")"
  [ $((d - $4)) -le 2 ] && [ $(($4 - d)) -le 2 ] ||
    fail "$1 at ($2, $3), $d pixels from the Sun, expected $4"
}

shot() { screenshot "$WORK/$1.png"; echo "$WORK/$1.png"; }

# Each check of a frame after a key waits for a frame that shows the key's effect: the key
# is taken at the next tick, which a loaded machine may run late.

# whole W H: the box "X Y W H" on standard input is W x H pixels: a body drawn whole, not
# half painted over in a screenshot taken while a frame is drawn, nor under the help lines.
whole() {
  local box
  read -r box
  [ "$(echo "$box" | cut -d ' ' -f 3-4)" = "$1 $2" ]
}

# drawn: a whole first frame is on the screen (the Sun, the Earth and Venus); sets s.
drawn() {
  s="$(shot first)"
  [ "$(pixel "$s" "$SUN_X" "$SUN_Y")" = "$YELLOW" ] && centre "$s" "$LIGHTBLUE" | whole 11 11 &&
    centre "$s" "$BLACK" 40 700 | whole 11 11
}

# A parameter file that does not exist: no questions; sidereal, no shadow, small Earth.
start_program "$WORK" no-such-file
wait_for_focus venusbahn
wait_until 60 "no Sun, Earth and Venus on the screen" drawn

expect_pixel "$s" "$SUN_X" "$SUN_Y" "$YELLOW" "the Sun's centre"
for d in "15 0" "-15 0" "0 15" "0 -15"; do
  read -r dx dy <<<"$d"
  expect_pixel "$s" $((SUN_X + dx)) $((SUN_Y + dy)) "$YELLOW" "the Sun's disc"
done
expect_pixel "$s" $((SUN_X + 24)) "$SUN_Y" FFFFFF "beside the Sun"
read -r ex ey ew eh <<<"$(centre "$s" "$LIGHTBLUE")"
[ -n "${ex:-}" ] || fail "no Earth on the screen"
[ "$ew $eh" = "11 11" ] || fail "the small Earth is ${ew}x$eh pixels, expected 11x11"
on_orbit "the Earth" "$ex" "$ey" 349
read -r vx vy vw vh <<<"$(centre "$s" "$BLACK" 40 700)"
[ -n "${vx:-}" ] || fail "no Venus on the screen"
[ "$vw $vh" = "11 11" ] || fail "Venus is ${vw}x$vh pixels, expected 11x11 (and nothing else black)"
on_orbit "Venus" "$vx" "$vy" 251
[ "$(count "$s" "$LIGHTGRAY")" = 0 ] || fail "a shadow without z"
pass "the Sun in the middle, the Earth and Venus on their orbits"

# earth_moved: the whole Earth stands 3 pixels or more from (ex, ey); sets ex2, ey2.
earth_moved() {
  local w2 h2
  s="$(shot moving)"
  read -r ex2 ey2 w2 h2 <<<"$(centre "$s" "$LIGHTBLUE")"
  [ "${w2:-} ${h2:-}" = "11 11" ] && [ "$(distance "$ex" "$ey" "$ex2" "$ey2")" -ge 3 ]
}
wait_until 60 "the Earth stands still at ($ex, $ey)" earth_moved
on_orbit "the Earth" "$ex2" "$ey2" 349
pass "the Earth moves on its orbit"

# The synodic frame: the Earth stands right of the Sun at world (1, 0); Venus moves on.
# earth_at X Y NAME: the Earth's box is centred within a pixel of (X, Y); sets s, ex, ey, ew,
# eh from the screenshot NAME.
earth_at() {
  s="$(shot "$3")"
  read -r ex ey ew eh <<<"$(centre "$s" "$LIGHTBLUE")"
  [ -n "${ex:-}" ] && [ "$(distance "$ex" "$ey" "$1" "$2")" -le 1 ]
}
keys r
wait_until 60 "the Earth is not fixed at (1031, $SUN_Y) after r" earth_at 1031 "$SUN_Y" synodic1
read -r vx vy _ <<<"$(centre "$s" "$BLACK" 40 700)"
# venus_moved: a later frame, in which the Earth stands where it stood and Venus has moved.
venus_moved() {
  s="$(shot synodic2)"
  read -r ex2 ey2 _ <<<"$(centre "$s" "$LIGHTBLUE")"
  [ "$ex2 $ey2" = "$ex $ey" ] ||
    fail "the Earth moved from ($ex, $ey) to ($ex2, $ey2) in the synodic frame"
  read -r vx2 vy2 _ <<<"$(centre "$s" "$BLACK" 40 700)"
  [ "$vx2 $vy2" != "$vx $vy" ]
}
wait_until 60 "Venus stands still in the synodic frame" venus_moved
pass "r fixes the Earth's position"

# shadow_shows: the frame has more than 2000 grey pixels; sets grey.
shadow_shows() {
  s="$(shot shadow)"
  grey="$(count "$s" "$LIGHTGRAY")"
  [ "$grey" -gt 2000 ]
}
keys z
wait_until 60 "no shadow after z" shadow_shows
black="$(count "$s" "$BLACK" 40 700)"
[ "$black" -gt 200 ] || fail "no black shadow edges ($black black pixels outside the texts)"
pass "z shows the grey shadow with its edges"

# earth_size W H NAME: the Earth's box on the screenshot NAME is W x H; sets s, ex, ey, ew, eh.
earth_size() {
  s="$(shot "$3")"
  read -r ex ey ew eh <<<"$(centre "$s" "$LIGHTBLUE")"
  [ "${ew:-} ${eh:-}" = "$1 $2" ]
}
keys g
wait_until 60 "the large Earth is not 51x51 pixels after g" earth_size 51 51 large
near "the large Earth" "$ex" "$ey" 1031 "$SUN_Y" 1
expect_pixel "$s" 1031 "$SUN_Y" "$LIGHTRED" "the dot at the Earth's centre"
read -r mx my mw mh <<<"$(centre "$s" "$LIGHTRED")"
[ $((mw > 20 || mh > 20)) = 1 ] || fail "no red marker on the Earth's rim (red box ${mw}x$mh)"
pass "g shows the large Earth with its red marker"

keys p
a="$WORK/paused1.png"
still_screenshot "$a"
# Standing still once is what the pause shows; it must go on standing for a while.
sleep 1
b="$(shot paused2)"
diff="$(compare -metric AE "$a" "$b" null: 2>&1)"
[ "$diff" = 0 ] || fail "the picture changed during the pause ($diff pixels)"
pass "p freezes the picture"
keys r  # ends the pause and is no command: the frame stays synodic
wait_until 60 "the picture is still frozen after a key" screen_differs "$b"
s="$(shot resumed)"
read -r ex ey _ <<<"$(centre "$s" "$LIGHTBLUE")"
near "the Earth after the pause" "$ex" "$ey" 1031 "$SUN_Y" 1
pass "the next key ends the pause and is not taken as a command"

# no_shadow: the frame has no grey pixel.
no_shadow() {
  s="$(shot shadow_off)"
  [ "$(count "$s" "$LIGHTGRAY")" = 0 ]
}
keys z
wait_until 60 "the last shadow stays on screen after z" no_shadow
pass "z removes the shadow in the next frame"

# Restart: the flags stay as the keys left them (a parameter file was named), the time is
# half a year again. Back to the sidereal frame and paused at once, the Earth stands left of
# the Sun and Venus above it, as at 182.625 days, give or take the steps of a few ticks.
keys Escape r p
s="$WORK/restarted.png"
still_screenshot "$s"
[ "$(count "$s" "$LIGHTGRAY")" = 0 ] || fail "the old shadow is still there after the restart"
read -r ex ey ew eh <<<"$(centre "$s" "$LIGHTBLUE")"
[ "$ew $eh" = "51 51" ] ||
  fail "the Earth is ${ew}x$eh pixels after the restart, expected the large 51x51"
near "the Earth after the restart" "$ex" "$ey" 333 "$SUN_Y" 15
read -r vx vy _ <<<"$(centre "$s" "$BLACK" 40 700)"
near "Venus after the restart" "$vx" "$vy" 586 152 15
pass "Esc starts again at 182.625 days"

keys ctrl+c
expect_exit 0
pass "Ctrl+C ends the animation"
