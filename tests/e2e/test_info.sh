# The configuration events on a 1366 x 768 screen, measured off screenshots: "n" from the
# start stands still at the greatest eastern elongation (the angle at Venus between the Sun
# and the Earth a right angle, Venus east of the Sun as seen from the Earth), the next "n"
# at the inferior conjunction (Venus on the line from the Sun to the Earth), the next at the
# greatest western elongation; "v" goes back; so in both frames. The view from the Earth
# ("a") shows Venus half lit on the Sun's side at the elongations and dark inside a thin
# outline at the inferior conjunction. The information lines ("i") and the help box ("h")
# come and go without a trace. Backwards, "n" goes backwards; "-" after a jump turns time.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

YELLOW=FCFC48 LIGHTBLUE=0000FC BLACK=000000 DARKGRAY=686868

# Where the bodies may be: below the texts at the top (the label and the event's name end at
# row 45) and above the help lines (which start at row 724), left of the inset and its
# caption.
SCENE="1030x678+0+46"

# box FILE RRGGBB GEOMETRY: "X Y" of the centre of the box around the pixels of that colour
# within the area WxH+X+Y (in screen pixels, halves kept); empty if there are none.
box() {
  local w h x y
  read -r w h x y <<<"$(convert "$1" -crop "$3" +repage -fill "#010203" +opaque "#$2" \
    -fill white -opaque "#$2" -fill black -opaque "#010203" -trim \
    -format '%w %h %X %Y' info: 2>/dev/null)"
  [ -n "${w:-}" ] && [ "$w" -gt 1 ] || return 0
  local ox oy
  IFS='+x' read -r _ _ ox oy <<<"$3"
  awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v ox="$ox" -v oy="$oy" \
    'BEGIN { printf "%.1f %.1f", ox + x + (w - 1) / 2, oy + y + (h - 1) / 2 }'
}

# bodies FILE: sets SX SY (the Sun), EX EY (the Earth), VX VY (Venus).
bodies() {
  read -r SX SY <<<"$(box "$1" "$YELLOW" "$SCENE")"
  read -r EX EY <<<"$(box "$1" "$LIGHTBLUE" "$SCENE")"
  read -r VX VY <<<"$(box "$1" "$BLACK" "$SCENE")"
  [ -n "${SX:-}" ] && [ -n "${EX:-}" ] && [ -n "${VX:-}" ] ||
    fail "not all bodies found in $1: Sun '${SX:-}', Earth '${EX:-}', Venus '${VX:-}'"
}

# geometry: "ANGLE SIDE OFFSET ALONG" from the bodies: the angle at Venus between the Sun
# and the Earth in degrees; the side of the Sun on which Venus stands as seen from the
# Earth (east: anticlockwise from the Sun, with the rows turned upwards); Venus's distance
# in pixels from the line Sun-Earth, and where it stands along it (0 the Sun, 1 the Earth).
geometry() {
  awk -v sx="$SX" -v sy="$SY" -v ex="$EX" -v ey="$EY" -v vx="$VX" -v vy="$VY" 'BEGIN {
    ax = sx - vx; ay = sy - vy; bx = ex - vx; by = ey - vy
    angle = atan2(ax * by - ay * bx, ax * bx + ay * by) * 180 / 3.14159265358979
    if (angle < 0) angle = -angle
    cross = -(sx - ex) * (vy - ey) + (sy - ey) * (vx - ex)
    lx = ex - sx; ly = ey - sy; l = sqrt(lx * lx + ly * ly)
    offset = ((vx - sx) * ly - (vy - sy) * lx) / l
    along = ((vx - sx) * lx + (vy - sy) * ly) / (l * l)
    if (offset < 0) offset = -offset
    printf "%.2f %s %.2f %.3f", angle, (cross > 0 ? "east" : "west"), offset, along
  }'
}

shot() { screenshot "$WORK/$1.png"; echo "$WORK/$1.png"; }

# still NAME: a screenshot of a picture that stands still, as a file in $WORK.
still() {
  still_screenshot "$WORK/$1.png"
  echo "$WORK/$1.png"
}

# expect_elongation FILE SIDE WHAT
expect_elongation() {
  local angle side offset along
  bodies "$1"
  read -r angle side offset along <<<"$(geometry)"
  awk -v a="$angle" 'BEGIN { exit !(a >= 89 && a <= 91) }' ||
    fail "$3: the angle at Venus is $angle degrees (Sun $SX $SY, Earth $EX $EY, Venus $VX $VY)"
  [ "$side" = "$2" ] || fail "$3: Venus stands $side of the Sun, expected $2"
  pass "$3: the angle at Venus is $angle degrees, Venus $side of the Sun"
}

# expect_inferior FILE WHAT
expect_inferior() {
  local angle side offset along
  bodies "$1"
  read -r angle side offset along <<<"$(geometry)"
  awk -v o="$offset" -v t="$along" 'BEGIN { exit !(o <= 1.5 && t > 0.65 && t < 0.79) }' ||
    fail "$2: Venus $offset pixels off the line Sun-Earth, at $along of the way" \
      "(Sun $SX $SY, Earth $EX $EY, Venus $VX $VY)"
  pass "$2: Venus on the line from the Sun to the Earth ($offset pixels off, at $along of it)"
}

# expect_superior FILE WHAT
expect_superior() {
  local angle side offset along
  bodies "$1"
  read -r angle side offset along <<<"$(geometry)"
  awk -v o="$offset" -v t="$along" 'BEGIN { exit !(o <= 1.5 && t < -0.65 && t > -0.79) }' ||
    fail "$2: Venus $offset pixels off the line Sun-Earth, at $along of the way" \
      "(Sun $SX $SY, Earth $EX $EY, Venus $VX $VY)"
  pass "$2: Venus behind the Sun ($offset pixels off the line, at $along of it)"
}

# The inset: the black square in the top-right corner; the disc's colours within it.
INSET="240x240+1120+0"
# expect_phase FILE LIT SIDE WHAT: the disc lies within a thin dark-grey outline, whose
# width W gives the disc inside it, about pi (W / 2 - 1)^2 pixels; the share of Yellow in
# that is LIT (within 0.05), the rest black, and, when SIDE is given, most of the Yellow lies
# on that side of the disc's middle.
expect_phase() {
  local yellow gray width share cx lx
  yellow="$(count_colour "$1" "$YELLOW" "$INSET")"
  gray="$(count_colour "$1" "$DARKGRAY" "$INSET")"
  width="$(convert "$1" -crop "$INSET" +repage -fill "#010203" +opaque "#$DARKGRAY" \
    -fill white -opaque "#$DARKGRAY" -fill black -opaque "#010203" -trim -format '%w' info: \
    2>/dev/null)"
  [ "${width:-0}" -gt 10 ] || fail "$4: no outline of a disc in the inset ($gray grey pixels)"
  awk -v g="$gray" -v w="$width" 'BEGIN { exit !(g <= 2 * 3.1416 * w) }' ||
    fail "$4: $gray grey pixels for a disc $width pixels wide: no thin outline"
  share="$(awk -v y="$yellow" -v w="$width" \
    'BEGIN { printf "%.3f", y / (3.1416 * (w / 2 - 1) ^ 2) }')"
  awk -v s="$share" -v want="$2" 'BEGIN { exit !(s >= want - 0.05 && s <= want + 0.05) }' ||
    fail "$4: the lit part is $share of the disc, expected $2"
  if [ -n "$3" ]; then
    read -r cx _ <<<"$(box "$1" "$DARKGRAY" "$INSET")"
    read -r lx _ <<<"$(box "$1" "$YELLOW" "$INSET")"
    if [ "$3" = right ]; then
      awk -v l="$lx" -v d="$cx" 'BEGIN { exit !(l > d) }' ||
        fail "$4: the lit part is not on the right"
    else
      awk -v l="$lx" -v d="$cx" 'BEGIN { exit !(l < d) }' ||
        fail "$4: the lit part is not on the left"
    fi
  fi
  pass "$4: the lit part is $share of the disc${3:+ on the $3}, inside a thin outline"
}

start_program "$WORK" no-such-file
wait_for_focus venusbahn
sleep 1

keys a
sleep 0.3
keys n
s="$(still east)"
expect_elongation "$s" east "greatest eastern elongation, sidereal"
# Facing south, east is on the left: the Sun, west of Venus, lights its right half.
expect_phase "$s" 0.5 right "the view at the eastern elongation"
sleep 0.5
b="$(shot east-later)"
[ "$(compare -metric AE "$s" "$b" null: 2>&1)" = 0 ] || fail "the animation moved on after the jump"
pass "the animation stands still after the jump"

keys n
s="$(still inferior)"
expect_inferior "$s" "inferior conjunction, sidereal"
expect_phase "$s" 0 "" "the view at the inferior conjunction"
keys n
s="$(still west)"
expect_elongation "$s" west "greatest western elongation, sidereal"
expect_phase "$s" 0.5 left "the view at the western elongation"
keys v
expect_inferior "$(still back)" "v back to the inferior conjunction, sidereal"

# The synodic frame: x ends the stop, r switches, v goes back to the conjunction just passed.
keys x
sleep 0.3
keys r
sleep 0.3
keys v
expect_inferior "$(still synodic-inferior)" "inferior conjunction, synodic"
keys v
expect_elongation "$(still synodic-east)" east "greatest eastern elongation, synodic"
keys n n
expect_elongation "$(still synodic-west)" west "greatest western elongation, synodic"

# Information lines and the help box: after they go, the screen is the frame without them.
keys x
sleep 0.3
keys a i
sleep 0.5
s="$(shot info)"
[ "$(count_colour "$s" "$BLACK" "700x120+0+20")" -gt 1500 ] ||
  fail "no information lines under the label"
keys h
s="$(still help)"
[ "$(count_colour "$s" "$YELLOW" "$SCENE")" -lt 100 ] || fail "the help box does not cover the Sun"
pass "h shows the help box over the Sun"
keys x i p
s="$(still clean)"
[ "$(count_colour "$s" "$BLACK" "700x130+0+22")" = 0 ] ||
  fail "black left in the rows of the information after i went off"
[ "$(count_colour "$s" "$DARKGRAY" "1366x768+0+0")" = 0 ] || fail "the inset left grey behind"
read -r sx sy <<<"$(box "$s" "$YELLOW" "$SCENE")"
[ -n "${sx:-}" ] || fail "no Sun after the help box closed"
pass "the information lines, the inset and the help box leave nothing behind"

# With time running backwards "n" goes to the event that the information names, the
# superior conjunction at day 0; "-" then turns time at once, so "n" goes forwards to the
# greatest eastern elongation at day 220.9.
keys x
sleep 0.3
keys Escape
sleep 0.3
keys minus
sleep 0.3
keys n
expect_superior "$(still backwards)" "n backwards from the start: superior conjunction"
keys minus n
expect_elongation "$(still forwards)" east \
  "- after the jump turned time: greatest eastern elongation"

keys ctrl+c
expect_exit 0
pass "Ctrl+C ends the animation"
