# The program opens a borderless window titled "venusbahn" that covers the screen and has
# the focus; Ctrl+C, SIGTERM, SIGINT and SIGHUP end it with exit code 0.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# A parameter file that does not exist: no questions, the animation starts at once.
start_program "$WORK" no-such-file
wait_for_focus venusbahn
read -r x y w h <<<"$(geometry_of "$WID")"
[ "$x $y $w $h" = "0 0 1366 768" ] || fail "window at $x,$y size ${w}x$h, expected the whole screen"
pass "window titled venusbahn covers the screen and has the focus"
keys ctrl+c
expect_exit 0
pass "Ctrl+C ends with exit code 0"

for signal in TERM INT HUP; do
  start_program "$WORK" no-such-file
  wait_for_focus venusbahn
  kill -"$signal" "$PID"
  expect_exit 0
  pass "SIG$signal ends with exit code 0"
done

# Shift+Ctrl+C is a key like others, not the end of the program.
start_program "$WORK" no-such-file
wait_for_focus venusbahn
# "z" after it shows the shadow once the program has taken both keys, which it takes in turn.
LIGHTGRAY=C4C4C4
shadow_after_key() {
  [ "$(awk '{print $3}' "/proc/$PID/stat" 2>/dev/null)" != Z ] && kill -0 "$PID" 2>/dev/null ||
    fail "Ctrl+Shift+C ended the program"
  screenshot "$WORK/shadow.png"
  [ "$(count_colour "$WORK/shadow.png" "$LIGHTGRAY")" -gt 0 ]
}
keys ctrl+shift+c z
wait_until 60 "no shadow after Ctrl+Shift+C and z" shadow_after_key
keys ctrl+c
expect_exit 0
pass "Ctrl+Shift+C does not end the program"
