# Pictures and films: without a display, --picture and --film write their files, --help and
# --version answer, bad input ends with code 2 and no file, and the animation alone says
# that it needs a display; a standard output that is closed or not read ends with code 2,
# SIGINT, SIGTERM and SIGHUP leave no file and end with 128 + signal, and a folder that
# cannot take the film is told before drawing. In Xvfb, "f" has a film of one synodic
# period drawn by a second process while the animation goes on (even while that process is
# held), stores it as the next numbered file beside the pictures, and the film begins with
# the frame on the screen.
# Ending the program in any way ends its film process, also a held one; the film's notice
# stays while the film is drawn, and a film process silent for longer than the limit
# (30 s, here set lower) is ended and reported.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# headless ARG...: the program in $WORK/headless without any display; sets CODE.
headless() {
  (cd "$WORK/headless" &&
     exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PROGRAM" "$@") \
    >"$WORK/out" 2>"$WORK/err"
  CODE=$?
}

frames_of() { identify "$1" 2>/dev/null | wc -l; }

# --- Without a display --------------------------------------------------------------------
mkdir "$WORK/headless"
version="$(sed -n 's/^project(venusbahn VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")"
headless --version
[ "$CODE" = 0 ] && [ "$(cat "$WORK/out")" = "venusbahn $version" ] ||
  fail "--version: code $CODE, '$(cat "$WORK/out")', expected 'venusbahn $version'"
headless --help
[ "$CODE" = 0 ] && grep -q -- "--film DATEI.gif" "$WORK/out" && grep -q "Bildschirm" "$WORK/out" ||
  fail "--help: code $CODE"
pass "--version says venusbahn $version, --help answers in German"

headless --picture blatt.gif --synodic --shadow --day 300 --size 1600x1200
[ "$CODE" = 0 ] || fail "--picture: code $CODE: $(cat "$WORK/err")"
[ "$(identify -format '%m %w %h' "$WORK/headless/blatt.gif")" = "GIF 1600 1200" ] ||
  fail "blatt.gif is no 1600x1200 GIF"
headless --film folie.gif --synodic --shadow --size 640x360
[ "$CODE" = 0 ] || fail "--film: code $CODE: $(cat "$WORK/err")"
[ "$(head -c 6 "$WORK/headless/folie.gif")" = "GIF89a" ] || fail "folie.gif is no GIF89a"
frames="$(frames_of "$WORK/headless/folie.gif")"
[ "$frames" = 292 ] || fail "folie.gif has $frames frames"
pass "without a display --picture and --film write their files"

# Qt's own options keep working: its platform named on the command line, or the display.
headless -platform offscreen --picture qt.gif
[ "$CODE" = 0 ] || fail "-platform offscreen --picture: code $CODE: $(cat "$WORK/err")"
headless --picture x11.gif -display "$DISPLAY" --size 400x300
[ "$CODE" = 0 ] || fail "--picture -display $DISPLAY: code $CODE: $(cat "$WORK/err")"
[ "$(identify -format '%w %h' "$WORK/headless/x11.gif")" = "400 300" ] ||
  fail "x11.gif is no 400x300 GIF"
rm "$WORK/headless/qt.gif" "$WORK/headless/x11.gif"
pass "Qt's options -platform and -display are taken as Qt takes them"

headless --film schlecht.gif --size 100x100
[ "$CODE" = 2 ] || fail "a size too small: code $CODE"
grep -q "^venusbahn: --size: \"100x100\" geht nicht" "$WORK/err" ||
  fail "message: $(cat "$WORK/err")"
headless --picture blatt.gif
[ "$CODE" = 2 ] || fail "an existing target: code $CODE"
[ "$(ls "$WORK/headless" | tr '\n' ' ')" = "blatt.gif folie.gif " ] ||
  fail "folder: $(ls "$WORK/headless")"
pass "bad input ends with code 2, a German message and no file"

headless
[ "$CODE" = 1 ] && grep -q "Kein Bildschirm" "$WORK/err" ||
  fail "the animation without a display: code $CODE"
pass "the animation alone needs a display and says so"

# --- Standard output closed or broken -----------------------------------------------------
# in_headless COMMAND: runs a bash command in $WORK/headless without a display; sets CODE.
in_headless() {
  (cd "$WORK/headless" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash -c "$1")
  CODE=$?
}
# expect_error CODE MESSAGE WHAT: the run ended with the code, and its stderr ($WORK/err)
# holds the message after the program's name and nothing else but progress lines.
expect_error() {
  [ "$CODE" = "$1" ] || fail "$3: code $CODE, expected $1"
  [ "$(grep -v '^Fortschritt: ' "$WORK/err")" = "venusbahn: $2" ] ||
    fail "$3 says: $(cat "$WORK/err")"
}
# only_the_first_files WHAT: $WORK/headless holds what the first runs wrote, nothing else.
only_the_first_files() {
  [ "$(ls -A "$WORK/headless" | tr '\n' ' ')" = "blatt.gif folie.gif " ] ||
    fail "$1 left: $(ls -A "$WORK/headless" | tr '\n' ' ')"
}
export PROGRAM WORK
mkfifo "$WORK/pipe"
for task in "--picture -" "--film - --length 20"; do
  in_headless '"$PROGRAM" '"$task"' --size 320x240 >&- 2>"$WORK/err"'
  expect_error 2 "Die Standardausgabe nimmt nichts an: sie ist geschlossen." \
    "$task with standard output closed"
  # A pipe whose reader has gone: opened for reading and writing, then only for writing.
  in_headless 'exec 3<>"$WORK/pipe" 4>"$WORK/pipe" 3<&-
           "$PROGRAM" '"$task"' --size 320x240 >&4 2>"$WORK/err"'
  expect_error 2 "Die Standardausgabe nimmt nichts an: der Empfänger liest nicht mehr." \
    "$task into a pipe nobody reads"
done
rm "$WORK/pipe"
# Descriptors 0 to 2 closed: /dev/null takes their places, not the file being written. The
# file is open only for its last moments: strace holds the program as it flushes it (system
# call 74, fsync), and its descriptors are read then.
closed_descriptors() {
  cd "$WORK/headless" || exit 1
  env "$UNTRACED_LEAKS" strace -qq -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=5000000 \
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM sh -c 'exec "$@" <&- >&- 2>&-' sh \
    "$PROGRAM" --film zu.gif --size 1600x1200 --length 400 &
  local tracer=$! program="" deadline=$((SECONDS + 60))
  until program="$(pgrep -P "$tracer")" && [ -n "$program" ] &&
    [ "$(cut -d ' ' -f 1 "/proc/$program/syscall" 2>/dev/null)" = 74 ]; do
    [ "$SECONDS" -lt "$deadline" ] && kill -0 "$tracer" 2>/dev/null || break
    sleep 0.02
  done
  readlink "/proc/$program/fd/0" "/proc/$program/fd/1" "/proc/$program/fd/2" >"$WORK/fds"
  wait "$tracer"
}
(closed_descriptors)
CODE=$?
[ "$CODE" = 0 ] || fail "a film with descriptors 0 to 2 closed: code $CODE"
[ "$(sort -u "$WORK/fds")" = /dev/null ] || fail "descriptors 0 to 2: $(tr '\n' ' ' <"$WORK/fds")"
frames="$(frames_of "$WORK/headless/zu.gif")"
[ "$frames" = 200 ] || fail "zu.gif has $frames frames"
rm "$WORK/headless/zu.gif"
only_the_first_files "closed descriptors"
pass "standard output closed or not read: code 2, a German message; closed descriptors: /dev/null"

# --- Signals while a picture or film is drawn or written -----------------------------------
# start_headless ARG...: starts the program in $WORK/headless without a display, its stderr to
# $WORK/err; sets PROCESS.
start_headless() {
  (cd "$WORK/headless" && exec env -u DISPLAY "$@" 2>"$WORK/err") &
  PROCESS=$!
}
# wait_for_progress: waits until the program has written a progress line: it is drawing.
progress_written() { grep -q "^Fortschritt: " "$WORK/err" 2>/dev/null; }
wait_for_progress() { wait_until 60 "no progress from the film" progress_written; }
# file_begun PROCESS: the file being written is there, under a temporary name or, where the
# file system makes unnamed files, as a descriptor of the process into the folder.
file_begun() {
  ls "$WORK/headless"/lang.gif.*.tmp >/dev/null 2>&1 ||
    ls -l "/proc/$1/fd" 2>/dev/null | grep -q -- "-> $WORK/headless/"
}
# Each signal leaves no file, says why the program ends, and ends it with 128 + its number:
# while the frames are drawn, and (the disk's flush held up by strace) when every byte is
# written but the file has no name yet.
for signal in INT TERM HUP; do
  for phase in drawing writing; do
    rm -f "$WORK/err"
    if [ "$phase" = drawing ]; then
      start_headless "$PROGRAM" --film lang.gif --size 1600x1200 --length 4000 --progress
      program=$PROCESS
      wait_for_progress
    else
      start_headless env "$UNTRACED_LEAKS" strace -qq -o /dev/null -e trace=fsync \
        -e inject=fsync:delay_enter=2000000 \
        "$PROGRAM" --picture lang.gif --size 1600x1200
      program=""
      # Held on entering fsync (system call 74): every byte is written.
      deadline=$((SECONDS + 60))
      until program="$(pgrep -P "$PROCESS")" && [ -n "$program" ] &&
        [ "$(cut -d ' ' -f 1 "/proc/$program/syscall")" = 74 ]; do
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.02
      done 2>/dev/null
      [ "$(cut -d ' ' -f 1 "/proc/$program/syscall" 2>/dev/null)" = 74 ] ||
        fail "SIG$signal while writing: the program never flushed its file"
    fi
    file_begun "$program" || fail "SIG$signal while $phase: no file yet"
    kill -"$signal" "$program"
    wait "$PROCESS"
    CODE=$?
    expect_error $((128 + $(kill -l "$signal"))) "Abgebrochen durch das Signal SIG$signal." \
      "SIG$signal while $phase"
    only_the_first_files "SIG$signal while $phase"
  done
done
pass "SIGINT, SIGTERM, SIGHUP while drawing or writing: no file left, a German line, 128 + signal"

# --- A folder that cannot take the film ----------------------------------------------------
# Told before the first frame is drawn: no progress at all.
headless --film /sys/venusbahn-film.gif --length 4000 --size 1600x1200 --progress
[ -z "$(grep '^Fortschritt: ' "$WORK/err")" ] || fail "a film into /sys was drawn"
expect_error 2 'Der Film "/sys/venusbahn-film.gif" konnte nicht im Ordner "/sys" gespeichert '`
  `'werden: keine Berechtigung.' "a film into /sys"
# A folder that goes while the film is drawn: the failure at the end, and nothing left.
mkdir "$WORK/headless/gone"
gone="$(cd "$WORK/headless/gone" && pwd -P)"
start_headless "$PROGRAM" --film gone/film.gif --size 800x600 --length 1000 --progress
wait_for_progress
rm -r "$WORK/headless/gone"
wait "$PROCESS"
CODE=$?
expect_error 2 "Der Film \"gone/film.gif\" konnte nicht im Ordner \"$gone\" gespeichert "`
  `"werden: der Ordner ist nicht vorhanden." "a film whose folder went"
only_the_first_files "a film whose folder went"
pass "a folder that cannot take the film is told before drawing; one that goes, at the end"

# --- "f" in the running animation ---------------------------------------------------------
mkdir "$WORK/bilder"
start_program "$WORK/bilder" no-such-file
wait_for_focus venusbahn
wait_for_frame
keys e   # single step: the screen stands still until the next key
still_screenshot "$WORK/before-f.png"
# The film process, a child of the program, is held as soon as it is there.
held_film_process
keys e   # single step off: the animation runs again
expect_motion "while the film is being drawn"
[ ! -e "$WORK/bilder/venusbahn01.gif" ] || fail "the film is there before its process ended"
kill -CONT "$CHILD"
wait_for_file "$WORK/bilder/venusbahn01.gif" 300
pass "f draws the film in a second process while the animation goes on"

film="$WORK/bilder/venusbahn01.gif"
[ "$(head -c 6 "$film")" = "GIF89a" ] || fail "the film is no GIF89a"
[ "$(frames_of "$film")" = 292 ] || fail "the film has $(frames_of "$film") frames, expected 292"
read -r fw fh <<<"$(identify -format '%W %H\n' "$film" | head -n 1)"
read -r sw sh <<<"$(identify -format '%w %h' "$WORK/before-f.png")"
[ "$fw $fh" = "$sw $sh" ] || fail "the film is ${fw}x$fh, the screen ${sw}x$sh"
convert "$film[0]" "$WORK/first.png"
differ="$(compare -metric AE "$WORK/before-f.png" "$WORK/first.png" null: 2>&1)"
[ "$differ" = "0" ] || fail "the film's first frame differs from the screen in $differ pixels"
pass "the film: 292 frames of the screen's size, beginning with the frame on the screen"

keys s
wait_for_file "$WORK/bilder/venusbahn02.gif"
[ "$(ls "$WORK/bilder" | tr '\n' ' ')" = "venusbahn01.gif venusbahn02.gif " ] ||
  fail "folder after f and s: $(ls "$WORK/bilder" | tr '\n' ' ')"
pass "a picture after the film takes the next number"
keys ctrl+c
expect_exit 0

# --- Ending the program ends its film process -----------------------------------------------
# expect_gone PROCESS SECONDS WHAT: the process has ended (a zombie counts) within the time.
expect_gone() {
  local i
  for i in $(seq 1 $(($2 * 20))); do
    [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = "" ] && return 0
    [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ] && return 0
    sleep 0.05
  done
  local left="$(ps -o pid=,stat=,args= -p "$1")"
  kill -KILL "$1" 2>/dev/null
  fail "$3: the film process still runs after $2 s: $left"
}

# Every way the program can end, with the film process held (SIGSTOP: it would stay for
# ever) as soon as it is there. SIGKILL gives the program no chance to end it: the system
# does, as the process was told to end with its parent.
for way in ctrl+c INT TERM HUP close destroy KILL; do
  mkdir "$WORK/end-$way"
  start_program "$WORK/end-$way" no-such-file
  wait_for_focus venusbahn
  held_film_process
  case "$way" in
    ctrl+c) keys ctrl+c ;;
    close) close_request "$WID" ;;
    destroy) xdotool windowclose "$WID" ;;
    *) kill -"$way" "$PID" ;;
  esac
  if [ "$way" = KILL ]; then expect_exit 137; else expect_exit 0; fi
  expect_gone "$CHILD" 60 "$way"
  [ -z "$(ls -A "$WORK/end-$way")" ] || fail "$way left: $(ls -A "$WORK/end-$way")"
done
pass "Ctrl+C, SIGINT, SIGTERM, SIGHUP, closing the window, SIGKILL: the held film process ends"

# --- The film's notice, and a film process that is stuck ------------------------------------
# The notice stays while the film is drawn, also longer than a notice's two seconds (here the
# process is held for spells shorter than the limit of silence and let go on for a moment
# between them, which it reports); a process that reports nothing for the limit is ended and
# the failure shown, and "f" works again. The limit is set to LIMIT seconds for this program.
LIMIT=6 HOLD=3
NOTICE_AREA="700x$((2 * 8 + 4))+0+0"
notice_shows() {
  convert "$1" -crop "$NOTICE_AREA" +repage "$1.top.png"
  [ "$(compare -metric AE "$WORK/plain.top.png" "$1.top.png" null: 2>&1)" -gt 100 ]
}
# now_ms: the time in milliseconds.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
mkdir "$WORK/lang"
export VENUSBAHN_FILM_SILENCE_SECONDS=$LIMIT
start_program "$WORK/lang" no-such-file
unset VENUSBAHN_FILM_SILENCE_SECONDS
wait_for_focus venusbahn
wait_for_frame
keys e   # single step: the picture stands still
still_screenshot "$WORK/plain.png"
convert "$WORK/plain.png" -crop "$NOTICE_AREA" +repage "$WORK/plain.top.png"
started=$(now_ms)
held_film_process
# Held until more than two limits have passed since "f": each spell is part of the scene, not
# a wait for the program.
# read_wchar: sets WCHAR to the bytes the film process has written so far (its progress:
# nothing else before the film's end); read without a helper process, so that it is let go on
# for no more than a frame or two each time: the whole film takes about a second.
read_wchar() {
  local key value
  WCHAR=""
  { while read -r key value; do [ "$key" = wchar: ] && WCHAR="$value"; done <"/proc/$CHILD/io"; } \
    2>/dev/null
}
held=0
while [ $(($(now_ms) - started)) -le $((2 * LIMIT * 1000)) ]; do
  sleep "$HOLD"
  held=$((held + HOLD))
  read_wchar
  written="$WCHAR"
  [ -n "$written" ] || fail "the film process ended while it was held"
  # Its last report comes after this moment: the silence that ends it begins later.
  let_go=$(now_ms)
  deadline=$((SECONDS + 60))
  kill -CONT "$CHILD"
  until read_wchar; [ "$WCHAR" != "$written" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the film process wrote nothing when let go on"
    sleep 0.01
  done
  kill -STOP "$CHILD" 2>/dev/null
  [ -n "$WCHAR" ] || fail "the film process ended when let go on: the film was drawn in between"
done
screenshot "$WORK/held.png"
notice_shows "$WORK/held.png" || fail "no notice $((($(now_ms) - started) / 1000)) s after f"
pass "the notice of the film still shows after $((($(now_ms) - started) / 1000)) s while it is drawn"
expect_gone "$CHILD" 60 "a film process that reports nothing"
ended=$(($(now_ms) - started))
silent=$(($(now_ms) - let_go))
# The program's timer is a coarse one, which may fire up to 5 % early.
[ "$silent" -ge $((LIMIT * 950)) ] && [ "$ended" -ge $((held * 1000 + LIMIT * 950)) ] ||
  fail "the film process was ended $ended ms after f and $silent ms after its last report," \
    "before $LIMIT s of silence"
# the_box: a second window titled venusbahn, the error box; sets box.
the_box() {
  box="$(xdotool search --onlyvisible --name '^venusbahn$' 2>/dev/null | grep -vx "$WID" |
    head -n 1)"
  [ -n "$box" ]
}
wait_until 60 "no error box after the film process was ended" the_box
# notice_gone: a screenshot (ended.png) without the film's notice.
notice_gone() {
  screenshot "$WORK/ended.png"
  ! notice_shows "$WORK/ended.png"
}
wait_until 60 "the notice still shows after the film failed" notice_gone
xdotool windowclose "$box"
wait_for_focus venusbahn
keys f
wait_for_file "$WORK/lang/venusbahn01.gif" 300
[ "$(frames_of "$WORK/lang/venusbahn01.gif")" = 292 ] || fail "no film after f once more"
pass "a film process silent for $LIMIT s is ended ($ended ms after f, held $held s) and reported; f stores a film again"
keys ctrl+c
expect_exit 0
