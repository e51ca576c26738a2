# scripts/package builds the Debian package in the folder it is given and prints its path,
# Debian's file name in that folder, as the only line on standard output; the other tests of
# the package read it from there. Arguments: ROOT PACKAGE_BUILD VERSION.
source "$(dirname "$0")/../e2e/lib.sh"
ROOT="$(realpath "$1")"
BUILD="$(realpath -m "$2")"
VERSION="$3"
deb="$BUILD/venusbahn_${VERSION}_$(dpkg --print-architecture).deb"
rm -f "$deb"
out="$(mktemp /tmp/venusbahn-package.XXXXXX)"
trap 'rm -f "$out"' EXIT

"$ROOT/scripts/package" "$BUILD" >"$out" || fail "scripts/package failed"
[ "$(cat "$out")" = "$deb" ] || fail "scripts/package printed '$(cat "$out")', expected '$deb'"
[ -f "$deb" ] || fail "no $deb"
pass "scripts/package builds $(basename "$deb") and prints its path"
