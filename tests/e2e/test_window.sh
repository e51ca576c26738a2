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
keys ctrl+shift+c
sleep 0.5
kill -0 "$PID" 2>/dev/null || fail "Ctrl+Shift+C ended the program"
keys ctrl+c
expect_exit 0
pass "Ctrl+Shift+C does not end the program"
