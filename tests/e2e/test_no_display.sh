# Without a display the animation says so in German (in English where the environment or
# --language asks for it) and ends with exit code 1, before the toolkit would abort: no X
# server at DISPLAY or at Qt's -display, none set at all, no Wayland compositor at
# WAYLAND_DISPLAY. A live display is still found, also when a dead
# one is named beside it. A toolkit option that would take one of the program's options as
# its value is refused with exit code 2, and nothing is written.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
# The platform comes from the environment of each case; none is forced from outside.
unset QT_QPA_PLATFORM WAYLAND_SOCKET

# A display number that no X server holds: neither its socket nor its lock file exists.
dead=498
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do dead=$((dead + 1)); done

# run_without ENV-ARGS... -- PROGRAM-ARGS...: runs the program in $WORK with the environment
# changed by env's arguments, to its end (at most 60 s); sets CODE, its output in $WORK/out.log.
run_without() {
  local settings=()
  while [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  (cd "$WORK" && exec timeout -s KILL 60 env "${settings[@]}" "$PROGRAM" "$@") >"$WORK/out.log" 2>&1
  CODE=$?
}

# expect_refused CODE LINE WHAT: the program ended with CODE and its first line of output
# is "venusbahn: LINE", with no word of the toolkit's and no sanitizer report.
expect_refused() {
  [ "$CODE" = "$1" ] || fail "$3: exit code $CODE, expected $1 ($(head -n 5 "$WORK/out.log"))"
  local first
  first="$(head -n 1 "$WORK/out.log")"
  [ "$first" = "venusbahn: $2" ] || fail "$3: the message is '$first', expected 'venusbahn: $2'"
  if grep -q -i -E "qt\.qpa|could not connect|abort|core dumped|ERROR: |runtime error:" "$WORK/out.log"; then
    fail "$3: the output holds more: $(head -n 5 "$WORK/out.log")"
  fi
}

run_without -u WAYLAND_DISPLAY DISPLAY=":$dead" --
expect_refused 1 "Kein Bildschirm gefunden (DISPLAY=:$dead antwortet nicht)." \
  "no X server at DISPLAY"
grep -q -x "Ohne Bildschirm schreibt das Programm Bilder und Filme: venusbahn --help" \
  "$WORK/out.log" || fail "no hint at pictures and films: $(cat "$WORK/out.log")"
pass "no X server at DISPLAY=:$dead: the German line and exit code 1"

run_without -u DISPLAY -u WAYLAND_DISPLAY -- stunde.txt
expect_refused 1 "Kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)." \
  "no display set"
pass "neither DISPLAY nor WAYLAND_DISPLAY set: exit code 1"

run_without -u WAYLAND_DISPLAY DISPLAY=":$dead" QT_QPA_PLATFORM=xcb -- --from-menu
expect_refused 1 "Kein Bildschirm gefunden (DISPLAY=:$dead antwortet nicht)." \
  "QT_QPA_PLATFORM=xcb without an X server"
pass "QT_QPA_PLATFORM=xcb and no X server: exit code 1"

# Qt's own -display names the X server, also when DISPLAY names a live one.
run_without -u WAYLAND_DISPLAY -- -display ":$dead"
expect_refused 1 "Kein Bildschirm gefunden (-display :$dead antwortet nicht)." \
  "-display naming a dead X server"
pass "-display :$dead beside a live DISPLAY: exit code 1"

run_without -u DISPLAY -u WAYLAND_SOCKET WAYLAND_DISPLAY="$WORK/wayland-9" --
expect_refused 1 "Kein Bildschirm gefunden (WAYLAND_DISPLAY=$WORK/wayland-9 antwortet nicht)." \
  "no Wayland compositor"
pass "no compositor at WAYLAND_DISPLAY: exit code 1"

run_without -u WAYLAND_SOCKET DISPLAY=":$dead" WAYLAND_DISPLAY=wayland-9 XDG_RUNTIME_DIR="$WORK" --
expect_refused 1 "Kein Bildschirm gefunden (DISPLAY=:$dead antwortet nicht; WAYLAND_DISPLAY=wayland-9 antwortet nicht)." \
  "neither X nor Wayland answers"
pass "neither display answers: both named, exit code 1"

# In English where the environment or --language says so.
run_without -u WAYLAND_DISPLAY DISPLAY=":$dead" LANG=en_US.UTF-8 --
expect_refused 1 "No display found (DISPLAY=:$dead does not answer)." \
  "no X server at DISPLAY, in English"
grep -q -x "Without a display the program writes pictures and films: venusbahn --help" \
  "$WORK/out.log" || fail "no English hint at pictures and films: $(cat "$WORK/out.log")"
run_without -u DISPLAY -u WAYLAND_DISPLAY -- --language en
expect_refused 1 "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." \
  "no display set, --language en"
pass "without a display the lines are English with LANG=en_US.UTF-8 and with --language en"

# Qt's -platform would take --picture as the name of a platform and start the window.
run_without -- -platform --picture x.gif
expect_refused 2 "-platform: der Wert fehlt (\"--picture\" ist eine Option)." \
  "-platform before --picture"
[ -e "$WORK/x.gif" ] && fail "-platform --picture x.gif wrote x.gif"
pass "-platform --picture x.gif: refused in German, exit code 2, nothing written"

# A live X server is found: beside a dead Wayland socket, and named by -platform xcb.
start_program "$WORK" no-such-file -platform xcb
wait_for_focus venusbahn
kill -TERM "$PID"
wait_for_exit
pass "-platform xcb with a live X server: the window opens"

export WAYLAND_DISPLAY="$WORK/wayland-9"
start_program "$WORK" no-such-file
unset WAYLAND_DISPLAY
wait_for_focus venusbahn
kill -TERM "$PID"
wait_for_exit
pass "a live X server beside a dead Wayland socket: the window opens"
