# The title page explains the frames, the shadow and the large Earth: with the question
# dialog open over it, every line of the page stays readable, on a 1366x768 and a 1920x1080
# screen. The dialog is moved aside, and the area it covered, with a margin, must have shown
# no text.
if [ -z "${E2E_SCREEN:-}" ]; then
  for screen in 1366x768x24 1920x1080x24; do
    E2E_SCREEN="$screen" bash "$0" "$@" || exit 1
  done
  exit 0
fi
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

BLACK=000000
cp "$ROOT/data/venusbahn.txt" "$WORK/"
read -r SW SH _ <<<"$(echo "$E2E_SCREEN" | tr 'x' ' ')"

start_program "$WORK"
wait_for_question
still_screenshot_except "$WORK/with-dialog.png" "${DW}x$DH+$DX+$DY"
lines="$(count_colour "$WORK/with-dialog.png" "$BLACK" "${SW}x$((DY))+0+0")"
[ "$lines" -gt 5000 ] || fail "hardly any title text above the dialog ($lines black pixels)"

# moved_away: the dialog stands in the corner, and its former place no longer shows it.
convert "$WORK/with-dialog.png" -crop "${DW}x$DH+$DX+$DY" +repage "$WORK/dialog.png"
moved_away() {
  [ "$(geometry_of "$WID")" = "$((SW - DW - 1)) $((SH - DH - 1)) $DW $DH" ] || return 1
  screenshot "$WORK/moving.png"
  convert "$WORK/moving.png" -crop "${DW}x$DH+$DX+$DY" +repage "$WORK/place.png"
  [ "$(compare -metric AE "$WORK/dialog.png" "$WORK/place.png" null: 2>&1)" != 0 ]
}
xdotool windowmove "$WID" $((SW - DW - 1)) $((SH - DH - 1))
wait_until 60 "the dialog did not move into the corner" moved_away
still_screenshot_except "$WORK/moved.png" "${DW}x$DH+$((SW - DW - 1))+$((SH - DH - 1))"
# A line whose cell only touches the dialog is hard to read too: 6 pixels around count.
covered="$(count_colour "$WORK/moved.png" "$BLACK" "$((DW + 12))x$((DH + 12))+$((DX - 6))+$((DY - 6))")"
[ "$covered" = 0 ] || fail "the dialog covered $covered pixels of the title page's text"
corner="$(count_colour "$WORK/with-dialog.png" "$BLACK" "$((DW + 2))x$((DH + 2))+$((SW - DW - 2))+$((SH - DH - 2))")"
[ "$corner" = 0 ] || fail "the check's own corner holds text ($corner pixels)"
pass "$E2E_SCREEN: the question dialog covers no line of the title page"

keys Escape
expect_exit 0
