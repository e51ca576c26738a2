# Pictures and films: without a display, --picture and --film write their files, --help and
# --version answer, bad input ends with code 2 and no file, and the animation alone says
# that it needs a display. In Xvfb, "f" has a film of one synodic period drawn by a second
# process while the animation goes on (even while that process is held), stores it as the
# next numbered file beside the pictures, and the film begins with the frame on the screen.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# headless ARG...: the program in $WORK/ohne without any display; sets CODE.
headless() {
  (cd "$WORK/ohne" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PROGRAM" "$@") \
    >"$WORK/out" 2>"$WORK/err"
  CODE=$?
}

frames_of() { identify "$1" 2>/dev/null | wc -l; }

# --- Without a display --------------------------------------------------------------------
mkdir "$WORK/ohne"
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
[ "$(identify -format '%m %w %h' "$WORK/ohne/blatt.gif")" = "GIF 1600 1200" ] ||
  fail "blatt.gif is no 1600x1200 GIF"
headless --film folie.gif --synodic --shadow --size 640x360
[ "$CODE" = 0 ] || fail "--film: code $CODE: $(cat "$WORK/err")"
[ "$(head -c 6 "$WORK/ohne/folie.gif")" = "GIF89a" ] || fail "folie.gif is no GIF89a"
frames="$(frames_of "$WORK/ohne/folie.gif")"
[ "$frames" = 292 ] || fail "folie.gif has $frames frames"
pass "without a display --picture and --film write their files"

# Qt's own options keep working: its platform named on the command line, or the display.
headless -platform offscreen --picture qt.gif
[ "$CODE" = 0 ] || fail "-platform offscreen --picture: code $CODE: $(cat "$WORK/err")"
headless --picture x11.gif -display "$DISPLAY" --size 400x300
[ "$CODE" = 0 ] || fail "--picture -display $DISPLAY: code $CODE: $(cat "$WORK/err")"
[ "$(identify -format '%w %h' "$WORK/ohne/x11.gif")" = "400 300" ] ||
  fail "x11.gif is no 400x300 GIF"
rm "$WORK/ohne/qt.gif" "$WORK/ohne/x11.gif"
pass "Qt's options -platform and -display are taken as Qt takes them"

headless --film schlecht.gif --size 100x100
[ "$CODE" = 2 ] || fail "a size too small: code $CODE"
grep -q "^venusbahn: --size: \"100x100\" geht nicht" "$WORK/err" ||
  fail "message: $(cat "$WORK/err")"
headless --picture blatt.gif
[ "$CODE" = 2 ] || fail "an existing target: code $CODE"
[ "$(ls "$WORK/ohne" | tr '\n' ' ')" = "blatt.gif folie.gif " ] || fail "folder: $(ls "$WORK/ohne")"
pass "bad input ends with code 2, a German message and no file"

headless
[ "$CODE" = 1 ] && grep -q "Kein Bildschirm" "$WORK/err" ||
  fail "the animation without a display: code $CODE"
pass "the animation alone needs a display and says so"

# --- "f" in the running animation ---------------------------------------------------------
mkdir "$WORK/bilder"
start_program "$WORK/bilder" no-such-file
wait_for_focus venusbahn
sleep 0.5
keys e   # single step: the screen stands still until the next key
sleep 0.5
screenshot "$WORK/before-f.png"
keys f
# The film process, a child of the program, is held as soon as it is there.
child=""
for i in $(seq 1 100); do
  child="$(pgrep -P "$PID" | head -n 1)"
  [ -n "$child" ] && break
  sleep 0.02
done
[ -n "$child" ] || fail "no film process after f"
kill -STOP "$child"
keys e   # single step off: the animation runs again
expect_animation_runs "while the film is being drawn"
[ ! -e "$WORK/bilder/venusbahn01.gif" ] || fail "the film is there before its process ended"
kill -CONT "$child"
for i in $(seq 1 100); do
  [ -e "$WORK/bilder/venusbahn01.gif" ] && break
  sleep 0.1
done
[ -e "$WORK/bilder/venusbahn01.gif" ] || fail "no venusbahn01.gif after f"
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
for i in $(seq 1 50); do
  [ -e "$WORK/bilder/venusbahn02.gif" ] && break
  sleep 0.1
done
[ "$(ls "$WORK/bilder" | tr '\n' ' ')" = "venusbahn01.gif venusbahn02.gif " ] ||
  fail "folder after f and s: $(ls "$WORK/bilder" | tr '\n' ' ')"
pass "a picture after the film takes the next number"
keys ctrl+c
expect_exit 0
