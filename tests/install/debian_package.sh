# The Debian package that scripts/package made (package.build): lintian reports no error and
# no warning; the program is hardened (BIND_NOW, fortified C library calls, a stack
# protector, PIE) and stripped; the files of files.txt under /usr, with the man pages and the
# changelog compressed as Debian wants them and the copyright file; control fields with the
# version, the section, the build's maintainer, no homepage unless one was given, the Qt 6
# libraries as dependencies and the description in English and German.
# Arguments: PACKAGE_BUILD ROOT VERSION.
source "$(dirname "$0")/../e2e/lib.sh"
BUILD="$(realpath "$1")"
ROOT="$(realpath "$2")"
VERSION="$3"
WORK="$(mktemp -d /tmp/venusbahn-package.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
deb="$BUILD/venusbahn_${VERSION}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb: scripts/package has not made it"

# Infos are listed in the test's output for whoever reads it; they do not fail the test.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" \
  >"$WORK/lintian.log" 2>&1 ||
  fail "lintian reports errors or warnings: $(grep -E '^[EW]: ' "$WORK/lintian.log" ||
                                               tail -n 5 "$WORK/lintian.log")"
pass "lintian: no error, no warning ($(grep -c '^I: ' "$WORK/lintian.log") infos)"
grep '^I: ' "$WORK/lintian.log" | sed 's/^/  /'

dpkg-deb -x "$deb" "$WORK/root"
program="$WORK/root/usr/bin/venusbahn"
module="$WORK/root/usr/lib/venusbahn/module/venusbahn-fenster.so"
for elf in "$program" "$module"; do
  what="${elf#$WORK/root}"
  readelf -d "$elf" >"$WORK/dynamic.txt" || fail "readelf cannot read $what"
  grep -q -E '\(FLAGS\) +BIND_NOW|\(FLAGS_1\) +Flags: .*\bNOW\b' "$WORK/dynamic.txt" ||
    fail "$what is not bound at start (no BIND_NOW): $(grep FLAGS "$WORK/dynamic.txt")"
  readelf -l -W "$elf" | grep -q GNU_RELRO || fail "$what has no read-only relocations"
  readelf -h "$elf" | grep -q 'Type: *DYN' || fail "$what is not position-independent"
  readelf --dyn-syms -W "$elf" | awk '{print $8}' | sed 's/@.*//' >"$WORK/symbols.txt"
  grep -q -x __stack_chk_fail "$WORK/symbols.txt" || fail "$what has no stack protector"
  file -L "$elf" | grep -q ', stripped' || fail "$what is not stripped"
done
readelf --dyn-syms -W "$program" | awk '{print $8}' | sed 's/@.*//' >"$WORK/symbols.txt"
fortified="$(grep -E '^__[a-z0-9_]+_chk$' "$WORK/symbols.txt" | grep -v -x __stack_chk_fail)"
[ -n "$fortified" ] || fail "the program calls no fortified function (_FORTIFY_SOURCE)"
pass "the program and its window module are stripped, bound at start, PIE, with a stack protector; fortified" \
     "calls: $(echo $fortified)"

dpkg-deb -c "$deb" >"$WORK/contents.txt" || fail "dpkg-deb -c cannot list the package"
awk '$1 !~ /^d/ {print $6}' "$WORK/contents.txt" | sed 's|^\./usr/||' | LC_ALL=C sort >"$WORK/files.txt"
diff "$ROOT/tests/install/files.txt" "$WORK/files.txt" >"$WORK/diff.txt" ||
  fail "the package's files differ from the list (< missing, > extra): $(cat "$WORK/diff.txt")"
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/venusbahn$' "$WORK/contents.txt" ||
  fail "/usr/bin/venusbahn is not an executable owned by root: $(grep bin/venusbahn "$WORK/contents.txt")"
for file in doc/venusbahn/copyright doc/venusbahn/changelog.gz man/man1/venusbahn.1.gz \
    man/en/man1/venusbahn.1.gz; do
  grep -q "^-rw-r--r-- root/root .* \./usr/share/$file$" "$WORK/contents.txt" ||
    fail "/usr/share/$file is not a file for all to read: $(grep "$file" "$WORK/contents.txt")"
done
cmp -s "$ROOT/packaging/copyright" "$WORK/root/usr/share/doc/venusbahn/copyright" ||
  fail "the package's copyright file is not packaging/copyright"
# gzip -9n: the header (RFC 1952) names no file (flag bit 3 of byte 3), has no time (bytes 4
# to 7) and says "slowest, best compression" (byte 8 is 2).
for file in doc/venusbahn/changelog.gz man/man1/venusbahn.1.gz man/en/man1/venusbahn.1.gz; do
  header="$(od -A n -t u1 -N 9 "$WORK/root/usr/share/$file" | tr -s ' ' | sed 's/^ //')"
  read -r id1 id2 method flags t1 t2 t3 t4 extra <<<"$header"
  [ "$id1 $id2 $method" = "31 139 8" ] || fail "/usr/share/$file is no gzip file: $header"
  [ $((flags & 8)) = 0 ] && [ "$t1$t2$t3$t4" = 0000 ] && [ "$extra" = 2 ] ||
    fail "/usr/share/$file is not compressed with gzip -9n (header $header)"
done
pass "dpkg-deb -c lists every file under /usr, the copyright file, and the man pages and the" \
     "changelog made with gzip -9n"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = venusbahn ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "Version: $(field Version), expected $VERSION"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
maintainer="$(sed -n 's/^VENUSBAHN_MAINTAINER:STRING=//p' "$BUILD/CMakeCache.txt")"
[ "$(field Maintainer)" = "$maintainer" ] ||
  fail "Maintainer: $(field Maintainer), the build's is '$maintainer'"
homepage="$(sed -n 's/^VENUSBAHN_HOMEPAGE:STRING=//p' "$BUILD/CMakeCache.txt")"
[ "$(field Homepage)" = "$homepage" ] ||
  fail "Homepage: '$(field Homepage)', the build's is '$homepage'"
depends="$(field Depends)"
for library in libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $depends," =~ ,\ $library(\ \(\>=\ 6\.[^\)]*\))?, ]] ||
    fail "Depends does not name $library (version 6): $depends"
done
pass "dpkg-deb -f shows the maintainer '$maintainer' and the Qt 6 libraries as" \
     "dependencies: $depends"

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
