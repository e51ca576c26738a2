#!/usr/bin/env bash
# The check of the template (template.py) on a small tree of sources: it names a text that
# the sources show and the template lacks (in the C++ code, in the page's script, in the
# page's markup and its aria-labels), and one that the template holds besides, and fails;
# with the template complete, it passes. Usage: template_test.sh PYTHON CHECK
set -uo pipefail
python="$1"
check="$2"
work="$(mktemp -d /tmp/venusbahn-template.XXXXXX)"
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

mkdir -p "$work/src/program" "$work/src/web" "$work/po"
# Code page 1252 escapes, Unicode escapes, a marked table entry and a qualified call.
cat >"$work/src/program/Texts.cpp" <<'EOF'
constexpr std::string_view kEntry = graphics::ToTranslate("Eintrag");
std::string Row(Language language) {
  return Translate(language, "gr\xF6\xDF" "er") + TranslateUtf8(language, "n\u00E4chstes") +
         Translate(language, "neu im Code") + Other("kein Text");
}
EOF
cat >"$work/src/web/venusbahn.html" <<'EOF'
<!doctype html>
<html lang="de">
<head><title>venusbahn</title></head>
<body>
<canvas aria-label="Neue Beschreibung"></canvas>
<p><button type="button">Knopf</button></p>
<script>
function show() { return translate('Meldung: %s').replace('%s', 'x') + 'kein Text'; }
</script>
{{{ SCRIPT }}}
</body>
</html>
EOF
entry() { printf 'msgid "%s"\nmsgstr ""\n\n' "$1"; }
header='msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
'
{
  echo "$header"
  for text in Eintrag größer nächstes Knopf "Meldung: %s" "nicht mehr gezeigt"; do
    entry "$text"
  done
} >"$work/po/venusbahn.pot"

"$python" "$check" "$work" "$work/po/venusbahn.pot" >"$work/out" 2>&1 &&
  fail "an incomplete template passes: $(cat "$work/out")"
for text in "neu im Code" "Neue Beschreibung"; do
  grep -q "lacks the text '$text'" "$work/out" || fail "the text '$text' is not named: $(cat "$work/out")"
done
grep -q "holds the text 'nicht mehr gezeigt'" "$work/out" ||
  fail "the text left over is not named: $(cat "$work/out")"
grep -q "kein Text\|SCRIPT\|venusbahn'" "$work/out" &&
  fail "a string that is no text is named: $(cat "$work/out")"

{
  echo "$header"
  for text in Eintrag größer nächstes Knopf "Meldung: %s" "neu im Code" "Neue Beschreibung"; do
    entry "$text"
  done
} >"$work/po/venusbahn.pot"
"$python" "$check" "$work" "$work/po/venusbahn.pot" >"$work/out" 2>&1 ||
  fail "the complete template fails: $(cat "$work/out")"
[ $status = 0 ] && echo "PASS: the check names what the template lacks and what it holds besides"
exit $status
