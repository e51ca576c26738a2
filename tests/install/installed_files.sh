# `cmake --install` into an empty prefix puts exactly the files of files.txt in place: the
# program, the title pages from data/, the icons in their sizes, a desktop entry, AppStream
# metadata and the German and English man pages that pass the checkers of the desktop and of
# man, the licence and a Debian changelog. Arguments: BUILD ROOT VERSION.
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
for page in venusbahn.txt venusbahn.en.txt; do
  cmp -s "$ROOT/data/$page" "$PREFIX/share/venusbahn/$page" ||
    fail "share/venusbahn/$page is not data/$page"
done
pass "cmake --install puts every file in place"

# desktop-file-validate fails on errors; warnings are failures here too. Its one hint, that
# the entry stands in two main categories (Education and Science), is what the menus expect.
desktop="$PREFIX/share/applications/$ID.desktop"
desktop-file-validate "$desktop" >"$WORK/desktop.log" 2>&1 ||
  fail "desktop-file-validate: $(cat "$WORK/desktop.log")"
grep -v ': hint: ' "$WORK/desktop.log" >"$WORK/desktop-problems.log" &&
  fail "desktop-file-validate: $(cat "$WORK/desktop-problems.log")"
for line in "Exec=venusbahn --from-menu" "TryExec=venusbahn" "Icon=$ID" \
            "Categories=Education;Science;Astronomy;" "Type=Application"; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry has no line '$line'"
done
for key in GenericName Comment Keywords; do
  grep -q "^$key=[A-Z]" "$desktop" && grep -q "^$key\[de\]=[A-Z]" "$desktop" ||
    fail "the desktop entry lacks $key or $key[de]"
done
pass "the desktop entry is valid, in English and German, and starts venusbahn --from-menu"

metainfo="$PREFIX/share/metainfo/$ID.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$WORK/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$WORK/appstream.log")"
for text in "<id>$ID</id>" "<launchable type=\"desktop-id\">$ID.desktop</launchable>" \
            "<release version=\"$VERSION\"" "<summary xml:lang=\"de\">" "<content_rating" \
            "<metadata_license>CC0-1.0</metadata_license>" \
            "<project_license>GPL-3.0-or-later</project_license>" \
            "<developer id=\"de.venusbahn\">"; do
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

# man renders each page without a warning, also where the locale has no umlauts: the German
# one, and the English one where man looks for it in an English locale. Each describes every
# option that --help names in its language.
check_man_page() {  # check_man_page PAGE LANGUAGE HEADING...
  local page="$1" language="$2" locale heading option
  shift 2
  for locale in C.UTF-8 C; do
    LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" >"$WORK/man.txt" 2>"$WORK/man.log" ||
      fail "man ($locale) $page failed: $(cat "$WORK/man.log")"
    [ -s "$WORK/man.log" ] && fail "man ($locale) warns about $page: $(cat "$WORK/man.log")"
    for heading in "$@"; do
      grep -q "^$heading" "$WORK/man.txt" || fail "man ($locale) shows no section $heading in $page"
    done
    grep -q "venusbahn $VERSION" "$WORK/man.txt" || fail "man ($locale) shows no version $VERSION"
  done
  "$PREFIX/bin/venusbahn" --help --language "$language" >"$WORK/help.txt" 2>&1 ||
    fail "venusbahn --help --language $language failed"
  options="$(grep -o -E '^  (-h, )?--[a-z-]+' "$WORK/help.txt" | sed 's/.*--/--/')"
  [ "$(echo "$options" | wc -l)" -gt 15 ] || fail "--help names no options: $(cat "$WORK/help.txt")"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null |
    sed 's/\x1b\[[0-9;]*m//g' >"$WORK/man.txt"
  for option in $options; do
    grep -q -e "$option\b" "$WORK/man.txt" || fail "$page does not describe $option"
  done
}
check_man_page "$PREFIX/share/man/man1/venusbahn.1.gz" de \
  BEZEICHNUNG OPTIONEN TASTEN DATEIEN EXIT-STATUS UMGEBUNG AUTOR "SIEHE AUCH"
check_man_page "$PREFIX/share/man/en/man1/venusbahn.1.gz" en \
  NAME OPTIONS KEYS FILES "EXIT STATUS" ENVIRONMENT AUTHOR "SEE ALSO"
# The English page is the one that man shows in an English locale, the German one elsewhere
# (man's -L: the locale it looks for pages in, also where the machine lacks that locale).
for case in "en_US.UTF-8 en/man1" "en_GB.UTF-8 en/man1" "de_DE.UTF-8 man1" "C man1"; do
  read -r locale folder <<<"$case"
  found="$(MANPATH="$PREFIX/share/man" man -L "$locale" -w venusbahn 2>&1)"
  [ "$found" = "$PREFIX/share/man/$folder/venusbahn.1.gz" ] ||
    fail "man venusbahn in $locale finds '$found', not the page in $folder"
done
pass "man renders both pages without warnings, each describes every option of its --help," \
  "and an English locale gets the English one"

# The licence as the machine-readable Debian copyright file, and the changelog of the
# release, by the maintainer that the build was given.
cmp -s "$ROOT/packaging/copyright" "$PREFIX/share/doc/venusbahn/copyright" ||
  fail "share/doc/venusbahn/copyright is not packaging/copyright"
zcat "$PREFIX/share/doc/venusbahn/changelog.gz" >"$WORK/changelog" ||
  fail "share/doc/venusbahn/changelog.gz is no gzip file"
entry() { dpkg-parsechangelog -l "$WORK/changelog" -S "$1"; }
[ "$(entry Version)" = "$VERSION" ] || fail "the changelog's version is $(entry Version)"
maintainer="$(sed -n 's/^VENUSBAHN_MAINTAINER:STRING=//p' "$BUILD/CMakeCache.txt")"
[ -n "$maintainer" ] && [ "$(entry Maintainer)" = "$maintainer" ] ||
  fail "the changelog is by '$(entry Maintainer)', the build's maintainer is '$maintainer'"
released="$(sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p' "$metainfo")"
[ "$(date -u -d "$(entry Date)" +%F)" = "$released" ] ||
  fail "the changelog dates the release $(entry Date), the metadata $released"
pass "the copyright file and the changelog of release $VERSION by $maintainer"
