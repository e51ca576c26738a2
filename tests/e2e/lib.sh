# Helpers of the end-to-end tests: a private Xvfb, the real program started in it, keys sent
# with xdotool, the screen read with ImageMagick. Source it, then call e2e_init "$@".
# Every check that fails ends the script with exit code 1 and says what it saw.

set -uo pipefail

# e2e_init PROGRAM ROOT: starts Xvfb (screen $E2E_SCREEN, default 1366x768x24) on a display
# that the server picks itself (so scripts running side by side never share one) and makes a
# scratch folder $WORK; both go when the script ends. The locale is C.UTF-8: German texts.
e2e_init() {
  PROGRAM="$(realpath "$1")"
  ROOT="$(realpath "$2")"
  WORK="$(mktemp -d /tmp/venusbahn-e2e.XXXXXX)"
  PID=""
  # The program speaks German here, whatever language the tester's desktop speaks; a check
  # of another language sets it for the program that it starts.
  unset LANGUAGE LC_ALL LC_MESSAGES
  export LANG=C.UTF-8
  trap e2e_cleanup EXIT
  local screen="${E2E_SCREEN:-1366x768x24}" i number=""
  # Xvfb writes the number of the display it took, once it is ready, to the given file.
  exec {displayfd}>"$WORK/display"
  # -noreset: a server that resets when its last client leaves refuses the next one meanwhile.
  Xvfb -displayfd "$displayfd" -screen 0 "$screen" -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  exec {displayfd}>&-
  for i in $(seq 1 600); do
    number="$(tr -dc 0-9 <"$WORK/display")"
    [ -n "$number" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$number" ] || fail "no Xvfb could be started: $(tail -n 3 "$WORK/xvfb.log")"
  export DISPLAY=":$number"
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
}

# UNTRACED_LEAKS: an environment setting for `env` before strace: the sanitizers' leak check
# cannot run under ptrace and would end the traced program with an error of its own.
UNTRACED_LEAKS="ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

e2e_cleanup() {
  [ -n "${PID:-}" ] && kill -KILL "$PID" 2>/dev/null
  # A tracer that holds the program back would sit out its delay before the wait below ends.
  [ -n "${TRACER:-}" ] && kill -KILL "$TRACER" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  chmod -R u+w "$WORK" 2>/dev/null
  rm -rf "$WORK"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

pass() { echo "PASS: $*"; }

# wait_until SECONDS WHAT COMMAND [ARG...]: runs COMMAND every tenth of a second until it
# succeeds; when it has not within SECONDS, fails with "WHAT". The bound is generous: a
# loaded machine is slow, but a test never waits longer than its condition needs.
wait_until() {
  local limit="$1" what="$2" deadline=$((SECONDS + $1))
  shift 2
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what (not within ${limit}s)"
    sleep 0.1
  done
}

# screen_differs FILE: a new screenshot, in FILE.now.png, differs from FILE.
screen_differs() {
  screenshot "$1.now.png"
  [ "$(compare -metric AE "$1" "$1.now.png" null: 2>&1)" != 0 ]
}

# film_process: presses "f" and waits for the film process, a child of the program; sets
# CHILD.
film_process() {
  keys f
  CHILD=""
  local deadline=$((SECONDS + 60))
  until CHILD="$(pgrep -P "$PID" | head -n 1)" && [ -n "$CHILD" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no film process within 60s after f"
    sleep 0.02
  done
}

# wait_for_file PATH [SECONDS, default 60]: pictures and films appear whole, under their final name.
wait_for_file() {
  local i
  for i in $(seq 1 $((${2:-60} * 10))); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "no file $1 within ${2:-60}s (folder: $(ls -A "$(dirname "$1")" 2>&1 | tr '\n' ' '))"
}

# start_program DIR [ARG...]: runs the program in folder DIR; its output goes to
# $WORK/program.log. Sets PID.
start_program() {
  local dir="$1"
  shift
  (cd "$dir" && exec "$PROGRAM" "$@") >"$WORK/program.log" 2>&1 &
  PID=$!
}

# wait_for_focus NAME [SECONDS]: waits until the window with the keyboard focus is titled
# NAME; sets WID to it.
wait_for_focus() {
  local name="$1" limit="${2:-60}" i
  for i in $(seq 1 $((limit * 10))); do
    WID="$(xdotool getwindowfocus 2>/dev/null)"
    if [ -n "$WID" ] && [ "$(xdotool getwindowname "$WID" 2>/dev/null)" = "$name" ]; then
      return 0
    fi
    if [ -n "${PID:-}" ] && ! kill -0 "$PID" 2>/dev/null; then
      wait "$PID"
      fail "the program ended with exit code $? while waiting for '$name': $(tail -n 5 "$WORK/program.log")"
    fi
    sleep 0.1
  done
  fail "no window titled '$name' got the focus within ${limit}s (focus: '$(xdotool getwindowfocus getwindowname 2>/dev/null)')"
}

# window_exists NAME: true when a mapped window is titled NAME.
window_exists() {
  local w
  for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    return 0
  done
  return 1
}

# keys KEY...: sends key strokes (xdotool names: e, Escape, Right, ctrl+c) to the window
# with the focus, one by one.
keys() {
  xdotool key --delay 60 "$@"
}

# type_text TEXT: types text into the window with the focus.
type_text() {
  xdotool type --delay 60 "$1"
}

# screenshot FILE: the whole screen as a PNG.
screenshot() {
  import -window root "$1" 2>/dev/null || fail "no screenshot"
}

# pixel FILE X Y: the colour of one pixel as RRGGBB (upper-case hex).
pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 -format '%[hex:u.p{0,0}]' info: 2>/dev/null | cut -c1-6
}

# expect_pixel FILE X Y RRGGBB WHAT
expect_pixel() {
  local got
  got="$(pixel "$1" "$2" "$3")"
  [ "$got" = "$4" ] || fail "$5: pixel ($2, $3) is $got, expected $4"
}

# count_colour FILE RRGGBB [GEOMETRY]: how many pixels (of the area WxH+X+Y) have the colour.
# The pixels of the colour become transparent, the alpha plane then counts them.
count_colour() {
  local area=()
  [ -n "${3:-}" ] && area=(-crop "$3" +repage)
  convert "$1" "${area[@]}" -depth 8 -alpha off -transparent "#$2" -alpha extract -negate \
    -precision 15 -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}

# no_sanitizer_report: the program's output holds no report of the sanitizers (in the
# sanitizer build, which checks for leaks as the program ends): no leak, no memory error, no
# undefined behaviour.
no_sanitizer_report() {
  if grep -q -E "ERROR: (LeakSanitizer|AddressSanitizer)|runtime error:" "$WORK/program.log"; then
    fail "the sanitizers report: $(grep -m 4 -E "ERROR|SUMMARY|runtime error|^    #[0-4] " \
      "$WORK/program.log")"
  fi
}

# expect_exit CODE [SECONDS]: waits for the program to end and checks its exit code and that
# no sanitizer reported anything.
expect_exit() {
  local want="$1" code
  wait_for_exit "${2:-60}"
  code="$EXIT_CODE"
  [ "$code" = "$want" ] || fail "exit code $code, expected $want ($(tail -n 5 "$WORK/program.log"))"
}

# wait_for_exit [SECONDS]: waits for the program to end and sets EXIT_CODE; a sanitizer
# report in its output fails the test.
wait_for_exit() {
  local limit="${1:-60}" i
  for i in $(seq 1 $((limit * 10))); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$PID" 2>/dev/null && fail "the program still runs after ${limit}s"
  wait "$PID"
  EXIT_CODE=$?
  PID=""
  no_sanitizer_report
}

# geometry_of WINDOW: "X Y W H" of the window's client area on the screen.
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                           /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# still_screenshot FILE: a screenshot of a picture that stands still (in a pause, after a
# jump, with the help box), taken once two in a row, 0.3 s apart, agree, so that a slow
# build or a busy machine has drawn everything sent before it. Fails when the screen does
# not come to rest within 60 s.
still_screenshot() {
  local deadline=$((SECONDS + 60))
  screenshot "$1"
  while :; do
    sleep 0.3
    screenshot "$1.next.png"
    [ "$(compare -metric AE "$1" "$1.next.png" null: 2>&1)" = 0 ] && break
    [ "$SECONDS" -lt "$deadline" ] || fail "the screen does not stand still (for $1)"
    mv "$1.next.png" "$1"
  done
  rm -f "$1.next.png"
}

# close_request WINDOW: asks the window to close as a window manager does: a WM_PROTOCOLS
# client message carrying WM_DELETE_WINDOW, sent in the X protocol over the display's socket
# (xdotool cannot send it).
close_request() {
  perl -e '
    use strict;
    use Socket;
    my ($display, $window) = @ARGV;
    socket(my $x, PF_UNIX, SOCK_STREAM, 0) or die "socket: $!\n";
    connect($x, pack_sockaddr_un("/tmp/.X11-unix/X$display")) or die "connect: $!\n";
    sub put { my $d = shift; syswrite($x, $d) == length $d or die "write: $!\n" }
    sub get {
      my ($n, $d) = (shift, "");
      while (length $d < $n) { sysread($x, my $b, $n - length $d) or die "read: $!\n"; $d .= $b }
      return $d;
    }
    # Connection set-up, little-endian, protocol 11.0, no authorisation.
    put(pack("a1 x v v v v x2", "l", 11, 0, 0, 0));
    my ($accepted, $words) = unpack("C x5 v", get(8));
    die "the X server refused the connection\n" unless $accepted == 1;
    get(4 * $words);
    sub atom {
      my $name = shift;
      my $padded = $name . "\0" x ((4 - length($name) % 4) % 4);
      put(pack("C C v v x2 a*", 16, 0, 2 + length($padded) / 4, length $name, $padded));
      my ($kind, $atom) = unpack("C x7 V", get(32));
      die "no atom $name\n" unless $kind == 1;
      return $atom;
    }
    my ($protocols, $delete) = (atom("WM_PROTOCOLS"), atom("WM_DELETE_WINDOW"));
    # SendEvent with an empty event mask: to the client that created the window.
    put(pack("C C v V V", 25, 0, 11, $window, 0)
        . pack("C C v V V V V x12", 33, 32, 0, $window, $protocols, $delete, 0));
    put(pack("C x v", 43, 1));  # GetInputFocus: its reply comes once the event is sent
    my ($kind) = unpack("C", get(32));
    die "the X server refused the close request\n" unless $kind == 1;
  ' "${DISPLAY#:}" "$1" || fail "no close request could be sent to window $1"
}

# sun_shows: a screenshot ($WORK/frame.png) holds the Sun's yellow: a frame of the animation
# is on the screen, not the bare window or the title page.
sun_shows() {
  screenshot "$WORK/frame.png"
  [ "$(count_colour "$WORK/frame.png" FCFC48)" -gt 0 ]
}

# wait_for_frame: waits (up to 60 s) until the animation has drawn its first frame.
wait_for_frame() {
  wait_until 60 "no frame of the animation on the screen" sun_shows
}

# expect_motion WHAT: the screen changes ($WORK/before.png, then $WORK/after.png, the first
# screenshot that differs from it) within 60 s: the animation runs.
expect_motion() {
  screenshot "$WORK/before.png"
  wait_until 60 "$1: the screen stands still" screen_differs "$WORK/before.png"
  mv "$WORK/before.png.now.png" "$WORK/after.png"
}

# still_screenshot_except FILE GEOMETRY: as still_screenshot, but the area WxH+X+Y (a dialog
# whose text cursor blinks) may differ between the two screenshots that agree.
still_screenshot_except() {
  local deadline=$((SECONDS + 60)) w h x y
  IFS='x+' read -r w h x y <<<"$2"
  local box=(-fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
  screenshot "$1"
  while :; do
    sleep 0.3
    screenshot "$1.next.png"
    convert "$1" "${box[@]}" "$1.a.png"
    convert "$1.next.png" "${box[@]}" "$1.b.png"
    [ "$(compare -metric AE "$1.a.png" "$1.b.png" null: 2>&1)" = 0 ] && break
    [ "$SECONDS" -lt "$deadline" ] || fail "the screen does not stand still (for $1)"
    mv "$1.next.png" "$1"
  done
  rm -f "$1.next.png" "$1.a.png" "$1.b.png"
}

# wait_for_question [AFTER]: waits (up to 60 s) until the question dialog ("Eingabe", or
# $QUESTION_TITLE in another language) has the keyboard and shows its prompt, one other than the picture AFTER (the prompt of the question
# just answered: the dialog keeps its window from one question to the next), the same in two
# screenshots in a row. Sets WID, DX DY DW DH (the dialog's client area, no window manager so
# no frame) and PROMPT, the file of its prompt's picture (its top 60 rows).
wait_for_question() {
  local after="${1:-}" deadline=$((SECONDS + 60)) shot="$WORK/question.png" previous=""
  PROMPT="$WORK/prompt-$RANDOM$RANDOM.png"
  while :; do
    WID="$(xdotool getwindowfocus 2>/dev/null)"
    if [ -n "$WID" ] && [ "$(xdotool getwindowname "$WID" 2>/dev/null)" = "${QUESTION_TITLE:-Eingabe}" ]; then
      read -r DX DY DW DH <<<"$(geometry_of "$WID")"
      screenshot "$shot"
      convert "$shot" -crop "${DW}x60+$DX+$DY" +repage "$PROMPT"
      # Painted: the prompt's black letters and the proposal on the highlight's blue.
      if [ "$(count_colour "$PROMPT" 000000)" -gt 0 ] &&
        [ "$(count_colour "$shot" 26709E "${DW}x$DH+$DX+$DY")" -gt 0 ] &&
        { [ -z "$after" ] || [ "$(compare -metric AE "$after" "$PROMPT" null: 2>&1)" != 0 ]; } &&
        [ -n "$previous" ] && [ "$(compare -metric AE "$previous" "$PROMPT" null: 2>&1)" = 0 ]; then
        rm -f "$previous"
        return 0
      fi
      [ -n "$previous" ] && rm -f "$previous"
      previous="$PROMPT"
      PROMPT="$WORK/prompt-$RANDOM$RANDOM.png"
    fi
    if [ -n "${PID:-}" ] && ! kill -0 "$PID" 2>/dev/null; then
      wait "$PID"
      fail "the program ended with exit code $? while waiting for a question: $(tail -n 5 "$WORK/program.log")"
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "no new question within 60s (focus: '$(xdotool getwindowfocus getwindowname 2>/dev/null)')"
    sleep 0.1
  done
}

# held_film_process: presses "f" and holds (SIGSTOP) the film process, a child of the
# program, the moment it is there; sets CHILD. A film takes well under a second on a fast
# machine: the search starts as the key is sent and reads /proc with the shell's own
# built-ins, pausing 2 ms between looks on a pipe that never has data, so that no helper
# process slows it down.
held_film_process() {
  local deadline=$((SECONDS + 60)) list typist idle arguments=()
  CHILD=""
  exec {idle}<> <(:)
  xdotool key f &
  typist=$!
  while :; do
    for list in /proc/"$PID"/task/*/children; do
      { read -r CHILD _ <"$list"; } 2>/dev/null
      [ -n "$CHILD" ] && break
    done
    # Held only once it runs the film's command line: between fork and exec it has not yet
    # been told to end with the program.
    if [ -n "$CHILD" ]; then
      mapfile -d '' arguments <"/proc/$CHILD/cmdline" 2>/dev/null
      [[ " ${arguments[*]} " = *" --film "* ]] && break
      CHILD=""
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "no film process within 60s after f"
    read -r -t 0.002 -u "$idle"
  done
  kill -STOP "$CHILD"
  exec {idle}<&-
  wait "$typist"
}
