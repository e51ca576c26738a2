# Where the title page comes from: the program installed into a prefix, and the program in
# the build tree, each started in an empty folder, show the page from their own
# share/venusbahn/; a title file in the current folder comes first; a prefix without the
# file shows the questions on a clean screen. Arguments: PROGRAM ROOT BUILD.
source "$(dirname "$0")/../e2e/lib.sh"
e2e_init "$1" "$2"
BUILD="$(realpath "$3")"

cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -n 5 "$WORK/install.log")"
cp -a "$WORK/prefix" "$WORK/bare"
rm "$WORK/bare/share/venusbahn/venusbahn.txt"
mkdir "$WORK/empty" "$WORK/reference" "$WORK/own"
cp "$ROOT/data/venusbahn.txt" "$WORK/reference/"
printf 'Eine eigene Titelseite\naus dem aktuellen Ordner\n' >"$WORK/own/venusbahn.txt"

# title_above_question PROGRAM DIR SHOT: starts PROGRAM in DIR, waits for the first
# question and stores the screen above the dialog (the title page's place) in SHOT, and the
# window class of the dialog in CLASS; Esc in the dialog then ends the program.
title_above_question() {
  PROGRAM="$1"
  start_program "$2"
  wait_for_question
  still_screenshot_except "$WORK/screen.png" "${DW}x$DH+$DX+$DY"
  convert "$WORK/screen.png" -crop "1366x$DY+0+0" +repage "$3"
  CLASS="$(xprop -id "$WID" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')"
  keys Escape
  expect_exit 0
}

same_image() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }
black_pixels() { count_colour "$1" 000000; }

title_above_question "$BUILD/bin/venusbahn" "$WORK/reference" "$WORK/reference.png"
[ "$(black_pixels "$WORK/reference.png")" -gt 1000 ] ||
  fail "no title page with data/venusbahn.txt in the current folder"

title_above_question "$WORK/prefix/bin/venusbahn" "$WORK/empty" "$WORK/installed.png"
same_image "$WORK/reference.png" "$WORK/installed.png" ||
  fail "the installed program in an empty folder does not show the installed title page"
pass "the installed program finds its title page in the prefix's share/venusbahn/"
# The desktop matches the program's windows to the menu entry by this class.
grep -qxF "StartupWMClass=$CLASS" "$WORK/prefix/share/applications/de.venusbahn.Venusbahn.desktop" ||
  fail "the desktop entry does not name the window class '$CLASS'"
pass "the desktop entry names the window class of the program, $CLASS"

title_above_question "$BUILD/venusbahn" "$WORK/empty" "$WORK/built.png"
same_image "$WORK/reference.png" "$WORK/built.png" ||
  fail "the program in the build tree, started through build/venusbahn, shows no title page"
pass "the program in the build tree finds the title page of the build tree"

title_above_question "$WORK/prefix/bin/venusbahn" "$WORK/own" "$WORK/own.png"
same_image "$WORK/reference.png" "$WORK/own.png" &&
  fail "the installed title page is shown although the current folder has one"
[ "$(black_pixels "$WORK/own.png")" -gt 100 ] || fail "the current folder's title page is not shown"
pass "a title file in the current folder comes before the installed one"

title_above_question "$WORK/bare/bin/venusbahn" "$WORK/empty" "$WORK/bare.png"
[ "$(black_pixels "$WORK/bare.png")" = 0 ] ||
  fail "a title page although neither folder has a title file"
pass "without a title file in either place the questions come on a clean screen"
