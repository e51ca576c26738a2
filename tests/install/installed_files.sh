# `cmake --install` into an empty prefix puts exactly the files of files.txt in place: the
# program, the title page from data/, the icons in their sizes, and a desktop entry,
# AppStream metadata and a man page that pass the checkers of the desktop and of man.
# Arguments: BUILD ROOT VERSION.
source "$(dirname "$0")/../e2e/lib.sh"
BUILD="$(realpath "$1")"
ROOT="$(realpath "$2")"
VERSION="$3"
ID=de.venusbahn.Venusbahn
WORK="$(mktemp -d /tmp/venusbahn-install.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
PREFIX="$WORK/prefix"

cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -n 5 "$WORK/install.log")"
(cd "$PREFIX" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$WORK/installed.txt"
diff "$ROOT/tests/install/files.txt" "$WORK/installed.txt" >"$WORK/diff.txt" ||
  fail "the installed files differ from the list (< missing, > extra): $(cat "$WORK/diff.txt")"
[ -x "$PREFIX/bin/venusbahn" ] || fail "bin/venusbahn is not executable"
cmp -s "$ROOT/data/venusbahn.txt" "$PREFIX/share/venusbahn/venusbahn.txt" ||
  fail "share/venusbahn/venusbahn.txt is not data/venusbahn.txt"
pass "cmake --install puts every file in place"

# desktop-file-validate fails on errors; warnings are failures here too. Its one hint, that
# the entry stands in two main categories (Education and Science), is what the menus expect.
desktop="$PREFIX/share/applications/$ID.desktop"
desktop-file-validate "$desktop" >"$WORK/desktop.log" 2>&1 ||
  fail "desktop-file-validate: $(cat "$WORK/desktop.log")"
grep -v ': hint: ' "$WORK/desktop.log" >"$WORK/desktop-problems.log" &&
  fail "desktop-file-validate: $(cat "$WORK/desktop-problems.log")"
for line in "Exec=venusbahn" "Icon=$ID" "Categories=Education;Science;Astronomy;" "Type=Application"; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry has no line '$line'"
done
pass "the desktop entry is valid and starts venusbahn with the icon $ID"

metainfo="$PREFIX/share/metainfo/$ID.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$WORK/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$WORK/appstream.log")"
for text in "<id>$ID</id>" "<launchable type=\"desktop-id\">$ID.desktop</launchable>" \
            "<release version=\"$VERSION\"" "<summary xml:lang=\"de\">" "<content_rating" \
            "<screenshot type=\"default\">"; do
  grep -qF "$text" "$metainfo" || fail "the AppStream metadata lack '$text'"
done
pass "the AppStream metadata are valid and name the desktop entry and release $VERSION"

# Each PNG has the size of its folder, and the Sun is drawn in its middle in the animation's
# yellow: the SVG was rendered, not an empty picture written.
for size in 48 64 128 256; do
  png="$PREFIX/share/icons/hicolor/${size}x${size}/apps/$ID.png"
  got="$(identify -format '%m %wx%h' "$png" 2>&1)"
  [ "$got" = "PNG ${size}x$size" ] || fail "$png is '$got', expected a PNG of ${size}x$size"
  expect_pixel "$png" $((size / 2)) $((size / 2)) FCFC48 "the middle of the ${size}x$size icon"
done
grep -q '<svg' "$PREFIX/share/icons/hicolor/scalable/apps/$ID.svg" || fail "the scalable icon is no SVG"
pass "the icons are rendered in 48, 64, 128 and 256 pixels beside the SVG"

# man renders the page without a warning, also where the locale has no umlauts.
man_page="$PREFIX/share/man/man1/venusbahn.1"
for locale in C.UTF-8 C; do
  LC_ALL=$locale MANWIDTH=80 man --warnings -l "$man_page" >"$WORK/man.txt" 2>"$WORK/man.log" ||
    fail "man ($locale) failed: $(cat "$WORK/man.log")"
  [ -s "$WORK/man.log" ] && fail "man ($locale) warns: $(cat "$WORK/man.log")"
  for heading in BEZEICHNUNG OPTIONEN TASTEN DATEIEN EXIT-STATUS; do
    grep -q "^$heading" "$WORK/man.txt" || fail "man ($locale) shows no section $heading"
  done
  grep -q "venusbahn $VERSION" "$WORK/man.txt" || fail "man ($locale) shows no version $VERSION"
done
pass "man renders the page without warnings"
