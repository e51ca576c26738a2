# The dark background on the screen: "d" turns the whole window black with the bodies in
# their colours and the Sun's brown rim, "s" stores exactly what the window shows, and a
# second "d" brings the white background back.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

BLACK=000000 WHITE=FFFFFF BROWN=A07800 LIGHTGRAY=C4C4C4 DARKGRAY=686868

# No questions: large Earth, shadow, sidereal, time forwards.
printf 'n\nj\nj\n+\n' >"$WORK/parameter.txt"
start_program "$WORK" parameter.txt
wait_for_focus venusbahn
wait_for_frame
all=$((1366 * 768))
# share_of RRGGBB: more than 9 in 10 of the screen's pixels have the colour.
share_of() {
  screenshot "$WORK/share.png"
  [ "$(count_colour "$WORK/share.png" "$1")" -gt $((all * 9 / 10)) ]
}
keys e d  # single step: the screen stands still after the step of "d"
wait_until 60 "the screen does not turn black after \"d\"" share_of "$BLACK"
still_screenshot "$WORK/dark.png"
black="$(count_colour "$WORK/dark.png" "$BLACK")"
white="$(count_colour "$WORK/dark.png" "$WHITE")"
[ "$black" -gt $((all * 9 / 10)) ] || fail "only $black of $all pixels are black"
[ "$white" -lt $((all / 100)) ] || fail "$white white pixels: more than the texts"
for colour in $BROWN $LIGHTGRAY $DARKGRAY; do
  [ "$(count_colour "$WORK/dark.png" "$colour")" -gt 0 ] || fail "no pixel of $colour"
done
pass "\"d\": a black screen with the Sun's rim, the grey Venus and the dark shadow"

keys s
wait_for_file "$WORK/venusbahn01.gif"
differ="$(compare -metric AE "$WORK/dark.png" "$WORK/venusbahn01.gif" null: 2>&1)"
[ "$differ" = "0" ] || fail "venusbahn01.gif differs from the dark screen in $differ pixels"
pass "\"s\" stores the dark screen pixel for pixel"

keys d
wait_until 60 "the second \"d\" left the background dark" share_of "$WHITE"
still_screenshot "$WORK/light.png"
[ "$(count_colour "$WORK/light.png" "$WHITE")" -gt $((all * 9 / 10)) ] ||
  fail "the second \"d\" left the background dark"
[ "$(count_colour "$WORK/light.png" "$BROWN")" = 0 ] || fail "the Sun's rim stays on white"
pass "a second \"d\" brings the white background back"

keys ctrl+c
expect_exit 0
