# No address is made up: a build given none has metadata without any, a package without a
# Homepage field and a maintainer in the domain reserved for invalid addresses (.invalid);
# the maintainer, homepage and screenshot given as CMake variables go into the package, its
# changelog and the AppStream metadata, which stay valid. Arguments: BUILD ROOT.
source "$(dirname "$0")/../e2e/lib.sh"
BUILD="$(realpath "$1")"
ROOT="$(realpath "$2")"
ID=de.venusbahn.Venusbahn
WORK="$(mktemp -d /tmp/venusbahn-addresses.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT

# cpack_value BUILD NAME: a variable as the build hands it to CPack.
cpack_value() { sed -n "s/^set($2 \"\\(.*\\)\")$/\\1/p" "$1/CPackConfig.cmake"; }

# --- None given ---------------------------------------------------------------------------
grep -q -E '@example\.invalid>$' <<<"$(cpack_value "$BUILD" CPACK_PACKAGE_CONTACT)" ||
  fail "the maintainer without one given: $(cpack_value "$BUILD" CPACK_PACKAGE_CONTACT)"
[ -z "$(cpack_value "$BUILD" CPACK_PACKAGE_HOMEPAGE_URL)" ] ||
  fail "a homepage without one given: $(cpack_value "$BUILD" CPACK_PACKAGE_HOMEPAGE_URL)"
grep -n -E '://|@' "$BUILD/share/metainfo/$ID.metainfo.xml" >"$WORK/found.txt" &&
  fail "the metadata hold an address without one given: $(cat "$WORK/found.txt")"
pass "without addresses given: no homepage, no address in the metadata, an invalid maintainer"

# --- All given (configuring is enough: the files are made then) ----------------------------
maintainer="Erika Mustermann <erika@schule.example.org>"
homepage="https://schule.example.org/venusbahn/?seite=1&sprache=de"
screenshot="https://schule.example.org/venusbahn.png"
cmake -S "$ROOT" -B "$WORK/build" -DBUILD_TESTING=OFF -DVENUSBAHN_MAINTAINER="$maintainer" \
  -DVENUSBAHN_HOMEPAGE="$homepage" -DVENUSBAHN_SCREENSHOT="$screenshot" >"$WORK/cmake.log" 2>&1 ||
  fail "cmake failed: $(tail -n 5 "$WORK/cmake.log")"
[ "$(cpack_value "$WORK/build" CPACK_PACKAGE_CONTACT)" = "$maintainer" ] ||
  fail "the package's maintainer: $(cpack_value "$WORK/build" CPACK_PACKAGE_CONTACT)"
[ "$(cpack_value "$WORK/build" CPACK_PACKAGE_HOMEPAGE_URL)" = "$homepage" ] ||
  fail "the package's homepage: $(cpack_value "$WORK/build" CPACK_PACKAGE_HOMEPAGE_URL)"
zcat "$WORK/build/share/doc/venusbahn/changelog.gz" >"$WORK/changelog"
[ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Maintainer)" = "$maintainer" ] ||
  fail "the changelog's maintainer: $(dpkg-parsechangelog -l "$WORK/changelog" -S Maintainer)"
metainfo="$WORK/build/share/metainfo/$ID.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$WORK/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$WORK/appstream.log")"
for text in "<url type=\"homepage\">${homepage//&/&amp;}</url>" "<image>$screenshot</image>" \
            "<screenshot type=\"default\">" "<caption xml:lang=\"de\">"; do
  grep -qF "$text" "$metainfo" || fail "the metadata lack '$text': $(cat "$metainfo")"
done
pass "the maintainer, homepage and screenshot given go into the package, changelog and metadata"
