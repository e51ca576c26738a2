#!/usr/bin/python3
"""The template holds every text that the program shows, and no other: its msgids against the
texts of the sources, as gettext's xgettext finds them.

    template.py SOURCE-FOLDER TEMPLATE

The texts of the sources are
  - in the C++ sources under src/, the German text of every call of Translate and
    TranslateUtf8 (the second argument) and of ToTranslate (src/system/Language.h); the
    sources write their texts in code page 1252 escapes ("\\xE4") or as Unicode ("\\u00E4");
  - in the browser page src/web/venusbahn.html, the German text of every call of translate
    in its scripts, and its markup's own texts, which the page translates as it starts:
    every text between its body's tags (outside the scripts) and every aria-label there.
Says which texts the template lacks and which it holds besides, and exits with 1 then.
"""
import html.parser
import pathlib
import subprocess
import sys
import tempfile

CPP_KEYWORDS = ["Translate:2", "TranslateUtf8:2", "ToTranslate:1"]
PAGE_KEYWORDS = ["translate:1"]


def unescape(text):
    """A PO string's contents as the text it means."""
    out, i = [], 0
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text) and text[i + 1] in escapes:
            out.append(escapes[text[i + 1]])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def msgids(po_text):
    """The msgids of a PO file or template (UTF-8), the header's empty one and obsolete
    entries ("#~") left out."""
    ids, current = set(), None
    for line in po_text.splitlines() + [""]:
        line = line.strip()
        if line.startswith('msgid "'):
            current = unescape(line[len('msgid "'):-1])
        elif line.startswith('"') and current is not None:
            current += unescape(line[1:-1])
        else:
            if current:
                ids.add(current)
            current = None
    return ids


def xgettext(language, encoding, keywords, files):
    """The msgids that xgettext finds in the files."""
    if not files:
        return set()
    # "--keyword=" alone: none of xgettext's own keywords (gettext, _, ...).
    command = ["xgettext", "--output=-", "--language=" + language, "--from-code=" + encoding,
               "--keyword="] + ["--keyword=" + keyword for keyword in keywords] + files
    result = subprocess.run(command, capture_output=True, text=True, encoding="utf-8")
    if result.returncode != 0:
        sys.exit("xgettext failed: " + result.stderr)
    return msgids(result.stdout)


class Page(html.parser.HTMLParser):
    """The page's scripts, and the texts of its body's markup as the page's script
    translates them: every text that is not blank and every aria-label."""

    def __init__(self):
        super().__init__()
        self.scripts, self.texts = [], set()
        self.in_body = self.in_script = False

    def handle_starttag(self, tag, attrs):
        if tag == "body":
            self.in_body = True
        if tag == "script":
            self.in_script = True
            self.scripts.append("")
        for name, value in attrs:
            if self.in_body and name == "aria-label" and value:
                self.texts.add(value)

    def handle_endtag(self, tag):
        if tag == "script":
            self.in_script = False

    def handle_data(self, data):
        if self.in_script:
            self.scripts[-1] += data
        # The build puts the program's script where the page's shell names it.
        elif self.in_body and data.strip() and data.strip() != "{{{ SCRIPT }}}":
            self.texts.add(data)


def main():
    source, template = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    cpp = sorted(str(p) for p in (source / "src").rglob("*") if p.suffix in (".cpp", ".h"))
    shown = xgettext("C++", "CP1252", CPP_KEYWORDS, cpp)
    page_file = source / "src" / "web" / "venusbahn.html"
    if page_file.exists():
        page = Page()
        page.feed(page_file.read_text(encoding="utf-8"))
        shown |= page.texts
        with tempfile.TemporaryDirectory() as folder:
            script = pathlib.Path(folder) / "venusbahn.js"
            script.write_text("\n".join(page.scripts), encoding="utf-8")
            shown |= xgettext("JavaScript", "UTF-8", PAGE_KEYWORDS, [str(script)])
    held = msgids(template.read_text(encoding="utf-8"))
    missing, left_over = sorted(shown - held), sorted(held - shown)
    for text in missing:
        print(f"{template}: lacks the text {text!r}, which the program shows")
    for text in left_over:
        print(f"{template}: holds the text {text!r}, which the program does not show")
    print(f"{len(shown)} texts in the sources, {len(held)} in the template")
    sys.exit(1 if missing or left_over else 0)


if __name__ == "__main__":
    main()
