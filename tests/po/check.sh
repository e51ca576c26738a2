#!/usr/bin/env bash
# The translations as gettext's own tools read them: the template and every PO file pass
# msgfmt's checks (the placeholders of c-format texts included), every PO file holds exactly
# the template's msgids, and translates each of them: no msgstr empty, none fuzzy.
# Usage: check.sh PO-FOLDER
set -uo pipefail
po="$1"
template="$po/venusbahn.pot"
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

# A template's header keeps its fields unset, which --check would count against it.
msgfmt --check-format --check-domain -o /dev/null "$template" || fail "$template: msgfmt"
shopt -s nullglob
files=("$po"/*.po)
((${#files[@]})) || fail "no PO file in $po"
for file in "${files[@]}"; do
  msgfmt --check -o /dev/null "$file" || fail "$file: msgfmt --check"
  msgcmp --use-untranslated "$file" "$template" || fail "$file lacks msgids of the template"
  msgcmp --use-untranslated "$template" "$file" || fail "$file has msgids that the template lacks"
  untranslated="$(msgattrib --untranslated --no-obsolete "$file")"
  [ -z "$untranslated" ] || fail "$file leaves msgstrs empty:"$'\n'"$untranslated"
  fuzzy="$(msgattrib --only-fuzzy --no-obsolete "$file")"
  [ -z "$fuzzy" ] || fail "$file has fuzzy msgstrs:"$'\n'"$fuzzy"
done
exit $status
