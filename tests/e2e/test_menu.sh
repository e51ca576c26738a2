# The mouse in the running animation: a right click opens the menu of every command over the
# picture, and choosing "Schatten ein/aus" draws the grey shadow as "z" does; a left click
# goes on after "p" as a key would, and changes nothing while the animation runs.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

LIGHTGRAY=C4C4C4  # the shadow

# No questions: small Earth, no shadow, sidereal, time forwards.
printf 'n\nn\nn\n+\n' >"$WORK/parameter.txt"
start_program "$WORK" parameter.txt
wait_for_focus venusbahn
wait_for_frame
screenshot "$WORK/start.png"
[ "$(count_colour "$WORK/start.png" "$LIGHTGRAY")" = 0 ] || fail "a shadow before the menu"

# A left click while the animation runs: it goes on, and still without a shadow.
xdotool mousemove 200 200 click 1
expect_motion "after a left click"
[ "$(count_colour "$WORK/after.png" "$LIGHTGRAY")" = 0 ] || fail "a left click drew a shadow"

xdotool mousemove 200 200 click 3
# menu_open: a window of the program's other than the main one stands at the click; sets
# MENU and its geometry MX MY MW MH.
MENU=""
menu_open() {
  local w
  for w in $(xdotool search --onlyvisible --class venusbahn 2>/dev/null); do
    [ "$w" != "$WID" ] && read -r MX MY MW MH <<<"$(geometry_of "$w")" &&
      [ "$MX" -ge 190 ] && [ "$MX" -le 210 ] && [ "$MY" -ge 190 ] && [ "$MY" -le 210 ] &&
      MENU="$w"
  done
  [ -n "$MENU" ]
}
wait_until 60 "no menu opened at the right click" menu_open
# 21 entries, each at least a line of text high.
[ "$MH" -ge $((21 * 14)) ] || fail "the menu is $MH pixels high, too low for every command"
pass "a right click opens the menu (${MW}x$MH at $MX, $MY)"

# "Schatten ein/aus" is the menu's seventh entry.
# shadow_shows: a screenshot with more than 1000 grey pixels.
shadow_shows() {
  screenshot "$WORK/shadow.png"
  [ "$(count_colour "$WORK/shadow.png" "$LIGHTGRAY")" -gt 1000 ]
}
keys Down Down Down Down Down Down Down Return
wait_until 60 "no shadow after choosing \"Schatten\"" shadow_shows
pass "choosing \"Schatten ein/aus\" draws the shadow"

keys p
still_screenshot "$WORK/paused.png"
sleep 0.5  # an observation window: the pause must hold through it
screenshot "$WORK/still.png"
[ "$(compare -metric AE "$WORK/paused.png" "$WORK/still.png" null: 2>&1)" = 0 ] ||
  fail "the picture moves in the pause"
xdotool mousemove 900 600 click 1
expect_motion "after a left click in the pause"
pass "a left click goes on after \"p\""

keys ctrl+c
expect_exit 0
