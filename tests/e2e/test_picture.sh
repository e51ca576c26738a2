# The key "s" stores the whole screen as venusbahn01.gif, venusbahn02.gif, ... in the
# program's current folder, pixel for pixel what the screen shows through the palette, and
# never replaces a file: a new lesson continues after the pictures of the last one. Where the
# folder cannot be written (read-only) or fills up, an error message shows, no partial file
# is left, an earlier picture stays as it was, and the animation goes on.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# windows_titled N: exactly N windows titled venusbahn are mapped (2: the error box over the
# main one).
windows_titled() {
  [ "$(xdotool search --onlyvisible --name '^venusbahn$' 2>/dev/null | wc -l)" -eq "$1" ]
}

# start_in_namespace DIR SETUP: starts the program in folder DIR inside a mount namespace of
# its own, after the shell commands SETUP ($1 is DIR there) have changed DIR's mount. A
# probe checks that even this process (root) cannot write a byte there. Sets PID.
start_in_namespace() {
  local dir="$1" setup="$2"
  unshare -m sh -c "set -e; $setup
    cd \"\$1\"
    if printf x 2>/dev/null >probe; then echo 'the folder can be written' >&2; exit 99; fi
    rm -f probe 2>/dev/null || true
    exec \"\$2\" no-such-file" sh "$dir" "$PROGRAM" >"$WORK/program.log" 2>&1 &
  PID=$!
}

size_of_gif() { identify -format '%w %h' "$1" 2>/dev/null; }

# --- A writable folder: two pictures, each the screen as it stands -------------------------
# top FILE OUT, rest FILE OUT: the top line of a screenshot (where the confirmation shows), and
# the screen below it.
top() { convert "$1" -crop "${sw}x40+0+0" +repage "$2"; }
rest() { convert "$1" -crop "${sw}x$((sh - 40))+0+40" +repage "$2"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1; }
# The confirmation shows for two seconds only, shorter than a few checks take on a loaded
# machine: screenshots are taken one after the other from before the key on, and looked at
# afterwards.
# watch_screens DIR: screenshots DIR/1.png, DIR/2.png, ... until DIR/stop exists (or the X
# server has gone with the test).
watch_screens() {
  local i=0
  mkdir -p "$1"
  until [ -e "$1/stop" ] || ! kill -0 "$XVFB_PID" 2>/dev/null; do
    i=$((i + 1))
    import -window root "png:$1/$i.part" 2>/dev/null && mv "$1/$i.part" "$1/$i.png"
  done
}
# confirmation_seen DIR BEFORE: one of the screenshots taken so far shows a top line that
# differs from BEFORE's in more than 100 pixels; it becomes notice.png. Each is looked at once.
SEEN=0
confirmation_seen() {
  top "$2" "$WORK/top-before.png"
  while [ -e "$1/$((SEEN + 1)).png" ]; do
    SEEN=$((SEEN + 1))
    top "$1/$SEEN.png" "$WORK/top-notice.png"
    if [ "$(differing "$WORK/top-before.png" "$WORK/top-notice.png")" -gt 100 ]; then
      cp "$1/$SEEN.png" "$WORK/notice.png"
      return 0
    fi
  done
  return 1
}

mkdir "$WORK/bilder"
start_program "$WORK/bilder" no-such-file
wait_for_focus venusbahn
wait_for_frame
keys e   # single step: the screen stands still until the next key
still_screenshot "$WORK/screen01.png"
read -r sw sh <<<"$(identify -format '%w %h' "$WORK/screen01.png")"
# Each "s" stores the screen as it stands; the confirmation then shows in the top line for
# about two seconds, then the picture again (in single-step mode the picture stands still
# after the step that "s" made), which the next "s" stores.
for n in 01 02; do
  picture="$WORK/bilder/venusbahn$n.gif"
  shots="$WORK/shots$n"
  watch_screens "$shots" &
  watcher=$!
  SEEN=0
  keys s
  wait_for_file "$picture"
  wait_until 60 "no confirmation in the top line after \"s\"" \
    confirmation_seen "$shots" "$WORK/screen$n.png"
  touch "$shots/stop"
  wait "$watcher"
  [ "$(head -c 6 "$picture")" = "GIF87a" ] || fail "venusbahn$n.gif is no GIF87a"
  read -r gw gh <<<"$(size_of_gif "$picture")"
  [ "$gw $gh" = "$sw $sh" ] || fail "venusbahn$n.gif is ${gw}x$gh, the screen ${sw}x$sh"
  differ="$(differing "$WORK/screen$n.png" "$picture")"
  [ "$differ" = "0" ] || fail "venusbahn$n.gif differs from the screen in $differ pixels"
  pass "\"s\" stores venusbahn$n.gif, the whole ${gw}x$gh screen pixel for pixel"

  wait_until 60 "the confirmation does not go" screen_differs "$WORK/notice.png"
  after="$WORK/screen$(printf '%02d' $((10#$n + 1))).png"
  still_screenshot "$after"
  top "$after" "$WORK/top-after.png"
  differ="$(differing "$WORK/top-after.png" "$WORK/top-notice.png")"
  [ "$differ" -gt 100 ] || fail "no confirmation in the top line after \"s\" ($differ pixels)"
  rest "$after" "$WORK/rest-after.png"
  rest "$WORK/notice.png" "$WORK/rest-notice.png"
  differ="$(differing "$WORK/rest-after.png" "$WORK/rest-notice.png")"
  [ "$differ" = "0" ] || fail "the confirmation changed $differ pixels below the top line"
  pass "a confirmation shows in the top line and goes after about two seconds"
done
files="$(ls -A "$WORK/bilder" | tr '\n' ' ')"
[ "$files" = "venusbahn01.gif venusbahn02.gif " ] || fail "folder holds: $files"
pass "a second \"s\" stores venusbahn02.gif; no other file in the folder"
keys ctrl+c
expect_exit 0

# --- A second lesson in the same folder: the pictures of the first one stay ----------------
mkdir "$WORK/stunde2"
for n in 01 02 03 04 05 06; do
  echo "Bild $n der ersten Stunde" >"$WORK/stunde2/venusbahn$n.gif"
done
start_program "$WORK/stunde2" no-such-file
wait_for_focus venusbahn
keys s
wait_for_file "$WORK/stunde2/venusbahn07.gif"
for n in 01 02 03 04 05 06; do
  [ "$(cat "$WORK/stunde2/venusbahn$n.gif")" = "Bild $n der ersten Stunde" ] ||
    fail "venusbahn$n.gif of the first lesson changed"
done
[ "$(head -c 6 "$WORK/stunde2/venusbahn07.gif")" = "GIF87a" ] || fail "venusbahn07.gif is no GIF87a"
files="$(ls -A "$WORK/stunde2" | wc -l)"
[ "$files" = "7" ] || fail "the folder holds $files files: $(ls -A "$WORK/stunde2" | tr '\n' ' ')"
pass "with venusbahn01 to 06 there, \"s\" stores venusbahn07.gif and leaves them unchanged"
keys ctrl+c
expect_exit 0

# --- Folders that cannot take the picture ----------------------------------------------------
# A read-only folder (root may write into any folder whatever its permissions, but not into a
# read-only mount), and a full disk, where the save fails half way. Each holds an earlier
# picture of the name the next picture takes, which stays as it was.
# NAME@SETUP@FILES@WHAT: the folder, the commands that make it in the program's namespace
# ($1 is the folder), what it holds afterwards, and what the row shows.
failing=(
  'nur-lesen@echo "ein frueheres Bild" >"$1/venusbahn01.gif"
     mount --bind "$1" "$1"; mount -o remount,bind,ro "$1" "$1"@venusbahn01.gif @a read-only folder'
  'voll@mount -t tmpfs -o size=64k tmpfs "$1"
     echo "ein frueheres Bild" >"$1/venusbahn01.gif"
     dd if=/dev/zero of="$1/fuellung" bs=4k 2>/dev/null || true@fuellung venusbahn01.gif @a full disk'
)
for row in "${failing[@]}"; do
  IFS='@' read -r -d '' name setup expected what <<<"$row"
  what="${what%$'\n'}"
  mkdir "$WORK/$name"
  start_in_namespace "$WORK/$name" "$setup"
  wait_for_focus venusbahn
  main_window="$WID"
  folder="/proc/$PID/cwd"   # the program's view of its folder inside its namespace
  keys s
  wait_until 60 "$what: no error message appeared" windows_titled 2
  pass "\"s\" in $what shows an error message"
  expect_motion "$what: behind the error message"
  [ "$(cat "$folder/venusbahn01.gif")" = "ein frueheres Bild" ] ||
    fail "$what: the earlier picture changed"
  files="$(ls -A "$folder" | tr '\n' ' ')"
  [ "$files" = "$expected" ] || fail "$what: the folder holds: $files"
  pass "$what: no partial file appears, the earlier picture stays, the animation goes on"
  keys Return   # closes the message; the main window takes the keys again
  wait_until 60 "$what: the error message did not close" windows_titled 1
  wait_for_focus venusbahn
  [ "$WID" = "$main_window" ] || fail "$what: the main window did not get the keys back"
  expect_motion "$what: after the error message"
  keys ctrl+c
  expect_exit 0
  pass "$what: Ctrl+C still ends the program with exit code 0"
done
