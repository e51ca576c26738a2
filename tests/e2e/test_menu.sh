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
sleep 1
screenshot "$WORK/start.png"
[ "$(count_colour "$WORK/start.png" "$LIGHTGRAY")" = 0 ] || fail "a shadow before the menu"

# A left click while the animation runs: it goes on, and still without a shadow.
xdotool mousemove 200 200 click 1
expect_animation_runs "after a left click"
[ "$(count_colour "$WORK/after.png" "$LIGHTGRAY")" = 0 ] || fail "a left click drew a shadow"

xdotool mousemove 200 200 click 3
MENU=""
for i in $(seq 1 50); do
  for w in $(xdotool search --onlyvisible --class venusbahn 2>/dev/null); do
    [ "$w" != "$WID" ] && read -r MX MY MW MH <<<"$(geometry_of "$w")" &&
      [ "$MX" -ge 190 ] && [ "$MX" -le 210 ] && [ "$MY" -ge 190 ] && [ "$MY" -le 210 ] &&
      MENU="$w"
  done
  [ -n "$MENU" ] && break
  sleep 0.1
done
[ -n "$MENU" ] || fail "no menu opened at the right click"
# 21 entries, each at least a line of text high.
[ "$MH" -ge $((21 * 14)) ] || fail "the menu is $MH pixels high, too low for every command"
pass "a right click opens the menu (${MW}x$MH at $MX, $MY)"

# "Schatten ein/aus" is the menu's seventh entry.
keys Down Down Down Down Down Down Down Return
sleep 1
screenshot "$WORK/shadow.png"
[ "$(count_colour "$WORK/shadow.png" "$LIGHTGRAY")" -gt 1000 ] ||
  fail "no shadow after choosing \"Schatten\""
pass "choosing \"Schatten ein/aus\" draws the shadow"

keys p
still_screenshot "$WORK/paused.png"
sleep 0.5
screenshot "$WORK/still.png"
[ "$(compare -metric AE "$WORK/paused.png" "$WORK/still.png" null: 2>&1)" = 0 ] ||
  fail "the picture moves in the pause"
xdotool mousemove 900 600 click 1
expect_animation_runs "after a left click in the pause"
pass "a left click goes on after \"p\""

keys ctrl+c
expect_exit 0
