# The Debian package, built with CPack into a folder of this test: Debian's file name, the
# files of files.txt under /usr, and control fields with the version, the section, the
# maintainer, the Qt 6 libraries as dependencies and the description in English and German.
# Arguments: BUILD ROOT VERSION.
source "$(dirname "$0")/../e2e/lib.sh"
BUILD="$(realpath "$1")"
ROOT="$(realpath "$2")"
VERSION="$3"
WORK="$(mktemp -d /tmp/venusbahn-package.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 10 "$WORK/cpack.log")"
deb="$WORK/venusbahn_${VERSION}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack wrote: $(ls "$WORK")"
pass "cpack -G DEB writes $(basename "$deb")"

dpkg-deb -c "$deb" >"$WORK/contents.txt" || fail "dpkg-deb -c cannot list the package"
awk '$1 !~ /^d/ {print $6}' "$WORK/contents.txt" | sed 's|^\./usr/||' | LC_ALL=C sort >"$WORK/files.txt"
diff "$ROOT/tests/install/files.txt" "$WORK/files.txt" >"$WORK/diff.txt" ||
  fail "the package's files differ from the list (< missing, > extra): $(cat "$WORK/diff.txt")"
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/venusbahn$' "$WORK/contents.txt" ||
  fail "/usr/bin/venusbahn is not an executable owned by root: $(grep bin/venusbahn "$WORK/contents.txt")"
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/bin/venusbahn >"$WORK/venusbahn"
file "$WORK/venusbahn" | grep -q ', stripped' || fail "the packaged program is not stripped"
pass "dpkg-deb -c lists every file under /usr"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = venusbahn ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "Version: $(field Version), expected $VERSION"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
depends="$(field Depends)"
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $depends," =~ ,\ $library(\ \(\>=\ 6\.[^\)]*\))?, ]] ||
    fail "Depends does not name $library (version 6): $depends"
done
pass "dpkg-deb -f shows the Qt 6 libraries as dependencies: $depends"

field Description >"$WORK/description.txt"
grep -qx 'animated orbit of Venus around the Sun for astronomy lessons' "$WORK/description.txt" ||
  fail "Description's first line: $(head -n 1 "$WORK/description.txt")"
grep -q 'A full-screen animation for astronomy lessons' "$WORK/description.txt" ||
  fail "Description has no English text"
grep -q 'Animation für den Astronomieunterricht' "$WORK/description.txt" ||
  fail "Description has no German text"
awk 'NR > 1 && (length($0) >= 80 || $0 !~ /^ /) {exit 1}' "$WORK/description.txt" ||
  fail "Description's long lines are not indented lines below 80 characters"
pass "the description is in English and German"
