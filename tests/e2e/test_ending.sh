# The program ends cleanly whatever ends it from outside: its question dialog or its main
# window destroyed by another client (xdotool windowclose), a window manager's close request
# also while a question is open, SIGHUP (also in the middle of storing pictures, which leaves
# no temporary file); an error box destroyed from outside counts as closed, SIGPIPE is
# ignored, and a lost X server ends it with a German message.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
cp "$ROOT/data/venusbahn.txt" "$WORK/"

# main_window: the id of the program's main window (the dialog is titled Eingabe).
main_window() {
  local w
  w="$(xdotool search --onlyvisible --name '^venusbahn$' 2>/dev/null | head -n 1)"
  [ -n "$w" ] || fail "no main window"
  echo "$w"
}

# first_question: starts the program without an argument and waits for the first question.
first_question() {
  start_program "$WORK"
  wait_for_question
}

# --- Windows destroyed or closed from outside --------------------------------------------
first_question
xdotool windowclose "$WID"
expect_exit 0
pass "the question dialog destroyed from outside ends the program like Abbruch, exit code 0"

first_question
xdotool windowclose "$(main_window)"
expect_exit 0
pass "the main window destroyed while a question is open: exit code 0"

start_program "$WORK" no-such-file
wait_for_focus venusbahn
xdotool windowclose "$WID"
expect_exit 0
pass "the main window destroyed while the animation runs: exit code 0"

start_program "$WORK" no-such-file
wait_for_focus venusbahn
close_request "$WID"
expect_exit 0
first_question
close_request "$(main_window)"
expect_exit 0
pass "a close request for the main window ends the program, also while a question is open"

# An error box (the program's folder was deleted, so no picture can be stored) destroyed
# from outside: the main window has the keys again.
mkdir "$WORK/weg"
start_program "$WORK/weg" no-such-file
wait_for_focus venusbahn
main="$WID"
rmdir "$WORK/weg"
keys s
# two_windows: the error box has come over the main window.
two_windows() {
  [ "$(xdotool search --onlyvisible --name '^venusbahn$' 2>/dev/null | wc -l)" -ge 2 ]
}
wait_until 60 "no error box" two_windows
box="$(xdotool search --onlyvisible --name '^venusbahn$' 2>/dev/null | grep -vx "$main" |
  head -n 1)"
[ -n "$box" ] || fail "no error box"
xdotool windowclose "$box"
wait_for_focus venusbahn
[ "$WID" = "$main" ] || fail "the main window did not get the keys back"
keys ctrl+c
expect_exit 0
pass "an error box destroyed from outside counts as closed; Ctrl+C still ends the program"

# --- Signals --------------------------------------------------------------------------------
# SIGHUP while "s" stores one picture after the other (each takes some milliseconds): the
# signal is handled between two ticks, so no picture is ever left half written.
many_s=()
for i in $(seq 1 80); do many_s+=(s); done
for trial in 1 2 3 4 5 6; do
  folder="$WORK/hup$trial"
  mkdir "$folder"
  start_program "$folder" no-such-file
  wait_for_focus venusbahn
  xdotool key --delay 8 "${many_s[@]}" 2>/dev/null &
  typist=$!
  # Once the first picture is there, the signal comes a little later each trial: somewhere
  # in the stream of pictures being stored.
  wait_for_file "$folder/venusbahn01.gif"
  sleep "0.$((trial - 1))"
  kill -HUP "$PID"
  expect_exit 0
  wait "$typist" 2>/dev/null
  [ -n "$(ls "$folder"/*.gif 2>/dev/null)" ] || fail "trial $trial: no picture stored before SIGHUP"
  leftover="$(ls -A "$folder" | grep -v '^venusbahn[0-9]*\.gif$' | tr '\n' ' ')"
  [ -z "$leftover" ] || fail "trial $trial: SIGHUP left $leftover"
done
pass "SIGHUP while pictures are being stored: exit code 0, no temporary file, six times"

start_program "$WORK" no-such-file
wait_for_focus venusbahn
kill -PIPE "$PID"
# A program that SIGPIPE had ended would draw no more: the screen changes only while it runs.
expect_motion "after SIGPIPE"
[ "$(awk '{print $3}' "/proc/$PID/stat" 2>/dev/null)" != Z ] && kill -0 "$PID" 2>/dev/null ||
  fail "SIGPIPE ended the program"
keys ctrl+c
expect_exit 0
pass "SIGPIPE does not end the program"

# --- The X server goes away -----------------------------------------------------------------
start_program "$WORK" no-such-file
wait_for_focus venusbahn
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null
XVFB_PID=""
wait_for_exit
code="$EXIT_CODE"
[ "$code" != 0 ] || fail "exit code 0 after losing the X server"
grep -q "Die Verbindung zum Bildschirm (X-Server) ist abgebrochen" "$WORK/program.log" ||
  fail "no German message on losing the X server: $(tail -n 3 "$WORK/program.log")"
pass "losing the X server ends the program with exit code $code and a German message"
