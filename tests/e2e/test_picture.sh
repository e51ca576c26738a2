# The key "s" stores the whole screen as venusbahn01.gif, venusbahn02.gif, ... in the
# program's current folder, pixel for pixel what the screen shows through the palette, and
# never replaces a file: a new lesson continues after the pictures of the last one. Where the
# folder cannot be written (read-only) or fills up, an error message shows, no partial file
# is left, an earlier picture stays as it was, and the animation goes on.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"


# wait_for_message_box: a second window titled venusbahn (the error box over the main one).
wait_for_message_box() {
  local i
  for i in $(seq 1 100); do
    [ "$(xdotool search --onlyvisible --name '^venusbahn$' 2>/dev/null | wc -l)" -ge 2 ] && return 0
    sleep 0.1
  done
  fail "no error message appeared"
}

# wait_for_message_box_gone: the main window is the only one left.
wait_for_message_box_gone() {
  local i
  for i in $(seq 1 50); do
    [ "$(xdotool search --onlyvisible --name '^venusbahn$' 2>/dev/null | wc -l)" -eq 1 ] && return 0
    sleep 0.1
  done
  fail "the error message did not close"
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
mkdir "$WORK/bilder"
start_program "$WORK/bilder" no-such-file
wait_for_focus venusbahn
sleep 1
keys e   # single step: the screen stands still until the next key
sleep 0.5
screenshot "$WORK/screen1.png"
keys s
wait_for_file "$WORK/bilder/venusbahn01.gif"
sleep 0.3
[ "$(head -c 6 "$WORK/bilder/venusbahn01.gif")" = "GIF87a" ] || fail "venusbahn01.gif is no GIF87a"
read -r gw gh <<<"$(size_of_gif "$WORK/bilder/venusbahn01.gif")"
read -r sw sh <<<"$(identify -format '%w %h' "$WORK/screen1.png")"
[ "$gw $gh" = "$sw $sh" ] || fail "venusbahn01.gif is ${gw}x$gh, the screen ${sw}x$sh"
differ="$(compare -metric AE "$WORK/screen1.png" "$WORK/bilder/venusbahn01.gif" null: 2>&1)"
[ "$differ" = "0" ] || fail "venusbahn01.gif differs from the screen in $differ pixels"
pass "\"s\" stores venusbahn01.gif, the whole ${gw}x$gh screen pixel for pixel"

# The confirmation shows in the top line for about two seconds, then the picture again (in
# single-step mode the picture stands still after the step that "s" made).
screenshot "$WORK/notice.png"
sleep 2.5
screenshot "$WORK/screen2.png"
convert "$WORK/screen2.png" -crop "${sw}x40+0+0" +repage "$WORK/top1.png"
convert "$WORK/notice.png" -crop "${sw}x40+0+0" +repage "$WORK/top2.png"
differ="$(compare -metric AE "$WORK/top1.png" "$WORK/top2.png" null: 2>&1)"
[ "$differ" -gt 100 ] || fail "no confirmation in the top line after \"s\" ($differ pixels)"
convert "$WORK/screen2.png" -crop "${sw}x$((sh - 40))+0+40" +repage "$WORK/rest1.png"
convert "$WORK/notice.png" -crop "${sw}x$((sh - 40))+0+40" +repage "$WORK/rest2.png"
differ="$(compare -metric AE "$WORK/rest1.png" "$WORK/rest2.png" null: 2>&1)"
[ "$differ" = "0" ] || fail "the confirmation changed $differ pixels below the top line"
pass "a confirmation shows in the top line and goes after about two seconds"

keys s
wait_for_file "$WORK/bilder/venusbahn02.gif"
sleep 0.3
differ="$(compare -metric AE "$WORK/screen2.png" "$WORK/bilder/venusbahn02.gif" null: 2>&1)"
[ "$differ" = "0" ] || fail "venusbahn02.gif differs from the screen in $differ pixels"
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
sleep 0.3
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

# --- A read-only folder: root may write into any folder whatever its permissions, but not
# into a read-only mount ---------------------------------------------------------------------
mkdir "$WORK/nur-lesen"
echo "ein frueheres Bild" >"$WORK/nur-lesen/venusbahn01.gif"
start_in_namespace "$WORK/nur-lesen" 'mount --bind "$1" "$1"; mount -o remount,bind,ro "$1" "$1"'
wait_for_focus venusbahn
main_window="$WID"
keys s
wait_for_message_box
pass "\"s\" in a read-only folder shows an error message"
expect_animation_runs "behind the error message"
[ "$(cat "$WORK/nur-lesen/venusbahn01.gif")" = "ein frueheres Bild" ] ||
  fail "the earlier picture changed"
files="$(ls -A "$WORK/nur-lesen" | tr '\n' ' ')"
[ "$files" = "venusbahn01.gif " ] || fail "read-only folder holds: $files"
pass "no file appears, the earlier picture stays, the animation goes on"
keys Return   # closes the message; the main window takes the keys again
wait_for_message_box_gone
wait_for_focus venusbahn
[ "$WID" = "$main_window" ] || fail "the main window did not get the keys back"
expect_animation_runs "after the error message"
keys ctrl+c
expect_exit 0
pass "Ctrl+C still ends the program with exit code 0"

# --- A full disk: the save fails half way; the earlier picture of that name stays -----------
mkdir "$WORK/voll"
start_in_namespace "$WORK/voll" 'mount -t tmpfs -o size=64k tmpfs "$1"
  echo "ein frueheres Bild" >"$1/venusbahn01.gif"
  dd if=/dev/zero of="$1/fuellung" bs=4k 2>/dev/null || true'
wait_for_focus venusbahn
folder="/proc/$PID/cwd"   # the program's view of its folder inside its namespace
keys s
wait_for_message_box
[ "$(cat "$folder/venusbahn01.gif")" = "ein frueheres Bild" ] || fail "the earlier picture changed"
files="$(ls -A "$folder" | tr '\n' ' ')"
[ "$files" = "fuellung venusbahn01.gif " ] || fail "full folder holds: $files"
pass "on a full disk \"s\" shows an error, leaves no partial file and the earlier picture intact"
keys Return
wait_for_message_box_gone
wait_for_focus venusbahn
keys ctrl+c
expect_exit 0
