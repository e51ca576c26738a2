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

# Where the bodies may be: below the texts at the top (the label and the event's row, which
# the layout keeps free, end above row 60, the scene 8 pixels below them) and above the help
# lines, left of the inset and its caption.
SCENE="1030x640+0+60"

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

# settles NAME CHECK [ARG...]: waits (up to 60 s) for a picture that stands still and passes
# CHECK FILE ARG... A try is made in a subshell, whose fail ends only that try: the keys sent
# before may not all have been taken, a stop on the way may come first. At the end the check
# runs for good, on the last picture.
settles() {
  local file="$WORK/$1.png" deadline=$((SECONDS + 60))
  shift
  while still_screenshot "$file"; ! ("$1" "$file" "${@:2}") >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.2
  done
  "$1" "$file" "${@:2}"
}

# expect_event FILE EVENT WHAT [PHASE SIDE]: the picture stands at EVENT (east, west: the
# greatest elongations; inferior, superior: the conjunctions); with PHASE, the view from the
# Earth shows that share of Venus's disc lit, on SIDE ("-": either).
expect_event() {
  case "$2" in
    east | west) expect_elongation "$1" "$2" "$3" ;;
    *) "expect_$2" "$1" "$3" ;;
  esac
  if [ -n "${4:-}" ]; then
    local side="$5"
    [ "$side" = - ] && side=""
    expect_phase "$1" "$4" "$side" "the view at the $3"
  fi
}

# jumps TABLE: for each row "KEYS|SHOT|EVENT|WHAT|PHASE SIDE", sends the keys and checks the
# picture that stands still after them.
jumps() {
  local row keys_ shot event what phase side
  for row in "$@"; do
    IFS='|' read -r keys_ shot event what phase <<<"$row"
    read -r phase side <<<"$phase"
    read -r -a keys_ <<<"$keys_"
    keys "${keys_[@]}"
    settles "$shot" expect_event "$event" "$what" "$phase" "$side"
  done
}

start_program "$WORK" no-such-file
wait_for_focus venusbahn
wait_for_frame

# From the start, with the view from the Earth ("a") on. Facing south, east is on the left:
# the Sun, west of Venus at the eastern elongation, lights its right half.
jumps "a n|east|east|greatest eastern elongation, sidereal|0.5 right"
sleep 0.5  # an observation window: the picture must stand still through it
b="$(shot east-later)"
[ "$(compare -metric AE "$WORK/east.png" "$b" null: 2>&1)" = 0 ] ||
  fail "the animation moved on after the jump"
pass "the animation stands still after the jump"

# KEYS|SHOT|EVENT|WHAT|PHASE SIDE. In the synodic frame: x ends the stop, r switches, v goes
# back to the conjunction just passed.
jumps \
  "n|inferior|inferior|inferior conjunction, sidereal|0 -" \
  "n|west|west|greatest western elongation, sidereal|0.5 left" \
  "v|back|inferior|v back to the inferior conjunction, sidereal|" \
  "x r v|synodic-inferior|inferior|inferior conjunction, synodic|" \
  "v|synodic-east|east|greatest eastern elongation, synodic|" \
  "n n|synodic-west|west|greatest western elongation, synodic|"

# Information lines and the help box: after they go, the screen is the frame without them.
info_shows() {
  s="$(shot info)"
  [ "$(count_colour "$s" "$BLACK" "700x120+0+20")" -gt 1500 ]
}
keys x a i
wait_until 60 "no information lines under the label" info_shows
help_over_sun() {
  [ "$(count_colour "$1" "$YELLOW" "$SCENE")" -lt 100 ] || fail "the help box does not cover the Sun"
}
keys h
settles help help_over_sun
pass "h shows the help box over the Sun"
clean() {
  [ "$(count_colour "$1" "$BLACK" "700x130+0+22")" = 0 ] ||
    fail "black left in the rows of the information after i went off"
  [ "$(count_colour "$1" "$DARKGRAY" "1366x768+0+0")" = 0 ] || fail "the inset left grey behind"
  read -r sx sy <<<"$(box "$1" "$YELLOW" "$SCENE")"
  [ -n "${sx:-}" ] || fail "no Sun after the help box closed"
}
keys x i p
settles clean clean
pass "the information lines, the inset and the help box leave nothing behind"

# With time running backwards "n" goes to the event that the information names, the
# superior conjunction at day 0; "-" then turns time at once, so "n" goes forwards to the
# greatest eastern elongation at day 220.9.
jumps \
  "x Escape minus n|backwards|superior|n backwards from the start: superior conjunction|" \
  "minus n|forwards|east|- after the jump turned time: greatest eastern elongation|"

keys ctrl+c
expect_exit 0
pass "Ctrl+C ends the animation"
