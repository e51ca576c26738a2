# Started without an argument the program shows its title page and asks three questions in
# the dialog "Eingabe"; the answers set the frame, the shadow and the Earth's size, Esc asks
# again with the last answers proposed, Abbruch and Esc in the dialog end it with exit code
# 0. In English the dialog is "Input" over the English title page and takes y and yes.
# Started with a parameter file it asks nothing and runs with the file's settings.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

LIGHTBLUE=0000FC  # the Earth
LIGHTGRAY=C4C4C4  # the shadow
cp "$ROOT/data/venusbahn.txt" "$WORK/"

# next_question: waits until the dialog has the keyboard and shows the next question (not
# the one answered last, ASKED, while the program asks in a row); sets WID and the dialog's
# client geometry DX DY DW DH (no window manager, so no frame).
ASKED=""
next_question() {
  wait_for_question "$ASKED"
  ASKED="$PROMPT"
}

# edit_field SHOT OUT: the dialog's edit field, 150 x 21 pixels, centred in the dialog's
# outer width (client width + 8) at row 65. The proposal is selected, white on the
# highlight; the text cursor after it blinks and is the only black there: it is left out.
edit_field() {
  convert "$1" -crop "150x21+$((DX + (DW + 8 - 150) / 2))+$((DY + 65))" +repage \
    -fill white -opaque black "$2"
}

same_image() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }

# answer TEXT...: types each text with Enter into the next question.
answer() {
  local a
  for a in "$@"; do
    next_question
    [ -n "$a" ] && type_text "$a"
    keys Return
  done
}

# earth_place SHOT: the top left corner of the Earth's box.
earth_place() {
  convert "$1" -fill black +opaque "#$LIGHTBLUE" -fill white -opaque "#$LIGHTBLUE" \
    -format '%@' info: | sed 's/.*+\([0-9-]*\)+\([0-9-]*\)$/\1 \2/'
}

# earth_moved: the Earth's box in a new screenshot b.png stands more than 3 pixels from
# where it stood in a.png.
earth_moved() {
  screenshot "$WORK/b.png"
  local ax ay bx by
  read -r ax ay <<<"$(earth_place "$WORK/a.png")"
  read -r bx by <<<"$(earth_place "$WORK/b.png")"
  [ $(((ax - bx) * (ax - bx) + (ay - by) * (ay - by))) -gt 9 ]
}

# expect_scene SYNODIC SHADOW LARGE WHAT: the running animation shows these settings.
expect_scene() {
  wait_for_focus venusbahn
  ASKED=""  # the questions are over: the next one asked is the first again
  wait_for_frame
  screenshot "$WORK/a.png"
  if [ "$1" = n ]; then
    wait_until 60 "$4: the Earth stands still, expected it to move on" earth_moved
  else
    sleep 1  # an observation window: the Earth must stand still through it
    screenshot "$WORK/b.png"
  fi
  local earth shadow
  earth="$(count_colour "$WORK/b.png" "$LIGHTBLUE")"
  shadow="$(count_colour "$WORK/b.png" "$LIGHTGRAY")"
  if [ "$3" = j ]; then
    [ "$earth" -gt 1000 ] || fail "$4: the Earth covers $earth pixels, expected the large Earth"
  else
    [ "$earth" -gt 0 ] && [ "$earth" -lt 300 ] || fail "$4: the Earth covers $earth pixels, expected the small Earth"
  fi
  if [ "$2" = j ]; then
    [ "$shadow" -gt 20 ] || fail "$4: no shadow ($shadow grey pixels)"
  else
    [ "$shadow" = 0 ] || fail "$4: a shadow of $shadow grey pixels"
  fi
  # In the synodic frame the Earth stands still; in the sidereal one it moves on (tens of
  # pixels a second). The marker on the large Earth's rim may take a pixel off its edge.
  local still=n ax ay bx by
  read -r ax ay <<<"$(earth_place "$WORK/a.png")"
  read -r bx by <<<"$(earth_place "$WORK/b.png")"
  [ $(((ax - bx) * (ax - bx) + (ay - by) * (ay - by))) -le 9 ] && still=j
  [ "$still" = "$1" ] || fail "$4: Earth standing still is '$still' ($ax,$ay then $bx,$by), expected '$1'"
}

# --- The title page, the questions, Esc with the last answers proposed ---------------------
start_program "$WORK"
ASKED=""
next_question
expected_x=$(((1366 - (DW + 8)) / 2))
[ "$DX $DY $DH" = "$expected_x 300 167" ] ||
  fail "dialog at $DX,$DY, ${DW}x$DH; expected at $expected_x,300, 167 high, centred"
screenshot "$WORK/q1.png"
heading="$(count_colour "$WORK/q1.png" 000000 600x50+383+0)"
[ "$heading" -gt 100 ] || fail "no title heading behind the first question ($heading black pixels)"
pass "the dialog Eingabe has the keyboard, centred over the title page"
edit_field "$WORK/q1.png" "$WORK/proposal-n.png"

type_text j
keys Return
answer j j
expect_scene j j j "answers j, j, j"
pass "j and Enter three times: synodic frame, shadow, large Earth"

keys Escape
next_question
screenshot "$WORK/r1.png"
edit_field "$WORK/r1.png" "$WORK/restart-1.png"
same_image "$WORK/proposal-n.png" "$WORK/restart-1.png" && fail "Esc proposes n, not the last answer j"
type_text n
keys Return
next_question
screenshot "$WORK/r2.png"
edit_field "$WORK/r2.png" "$WORK/restart-2.png"
same_image "$WORK/restart-1.png" "$WORK/restart-2.png" || fail "the second question does not propose j"
keys Return
answer ""
expect_scene n j j "after Esc, answers n, Enter, Enter"

keys Escape
next_question
screenshot "$WORK/s1.png"
edit_field "$WORK/s1.png" "$WORK/second-restart-1.png"
same_image "$WORK/proposal-n.png" "$WORK/second-restart-1.png" ||
  fail "after answering n the next restart does not propose n"
pass "Esc asks again, each question proposing the last answer"
keys Return
answer "" ""
expect_scene n j j "after Esc, Enter three times"
keys ctrl+c
expect_exit 0

# --- In English: the dialog "Input" over the English title page; y and yes are the yes --------
cp "$ROOT/data/venusbahn.en.txt" "$WORK/"
export LANG=en_US.UTF-8
start_program "$WORK"
export LANG=C.UTF-8
QUESTION_TITLE=Input
ASKED=""
next_question
screenshot "$WORK/english.png"
heading="$(count_colour "$WORK/english.png" 000000 600x50+383+0)"
[ "$heading" -gt 100 ] || fail "no English title heading behind the first question"
convert "$WORK/q1.png" -crop 600x50+383+0 +repage "$WORK/heading-de.png"
convert "$WORK/english.png" -crop 600x50+383+0 +repage "$WORK/heading-en.png"
same_image "$WORK/heading-de.png" "$WORK/heading-en.png" && fail "the English run shows the German title page"
type_text y
keys Return
answer yes n
expect_scene j j n "English answers y, yes, n"
pass "in English the dialog Input asks over the English title page, and y and yes are the yes"
keys ctrl+c
expect_exit 0
QUESTION_TITLE=Eingabe

# --- Abbruch and Esc in the dialog end the program ------------------------------------------
start_program "$WORK"
ASKED=""
next_question
ok_left=$(((DW + 8 - 81 - 89) / 3))
xdotool mousemove $((DX + 2 * ok_left + 81 + 44)) $((DY + 108 + 14)) click 1
expect_exit 0
pass "Abbruch ends the program with exit code 0"

start_program "$WORK"
ASKED=""
answer j
next_question
keys Escape
expect_exit 0
pass "Esc in the dialog ends the program with exit code 0"

# --- A parameter file: no title page, no question ------------------------------------------
printf 'j\nj\nj\n+\n' >"$WORK/parameter.txt"
start_program "$WORK" "$WORK/parameter.txt"
wait_for_focus venusbahn
wait_for_frame
window_exists Eingabe && fail "a question with a parameter file"
expect_scene j j j "parameter file j, j, j"
pass "a parameter file starts the animation at once with its settings"
keys ctrl+c
expect_exit 0
