# A picture is the same bytes on every machine: the program draws its letters from glyph
# tables of its own and starts no toolkit for --picture, so neither the fonts that a machine
# has, nor the toolkit's platform plugin, nor a display changes a pixel. The picture holds
# every kind of text the program draws: the frame label, both help lines, the information
# rows and the inset's caption.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

settings=(--synodic --shadow --large-earth --info --venus-view --day 300 --size 1366x768)

# fontconfig_with DIR...: a configuration that knows only these font folders (none: no font).
fontconfig_with() {
  local file="$WORK/fonts-$#.conf" dir
  {
    echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
    for dir in "$@"; do echo "<dir>$dir</dir>"; done
    echo "<cachedir>$WORK/fontcache-$#</cachedir></fontconfig>"
  } >"$file"
  echo "$file"
}

picture() {  # picture NAME ENV...: the picture written with these variables set
  env "${@:2}" "$PROGRAM" --picture "$WORK/$1.gif" "${settings[@]}" 2>"$WORK/$1.err" ||
    fail "--picture under $* failed: $(cat "$WORK/$1.err")"
}

picture usual
picture dejavu FONTCONFIG_FILE="$(fontconfig_with /usr/share/fonts/truetype/dejavu)"
picture nofont FONTCONFIG_FILE="$(fontconfig_with)"
picture noplugin QT_QPA_PLATFORM=no-such-plugin
picture nodisplay -u DISPLAY -u WAYLAND_DISPLAY
picture deaddisplay DISPLAY=:4711
for name in dejavu nofont noplugin nodisplay deaddisplay; do
  cmp -s "$WORK/usual.gif" "$WORK/$name.gif" || fail "the picture differs with set-up $name"
done
# Text is there at all: the label's row and the information rows hold black pixels.
convert "$WORK/usual.gif" -crop 400x110+0+0 +repage -fill white +opaque black -format '%[fx:mean<1]' info: |
  grep -q 1 || fail "no text in the picture's top left corner"
pass "the picture is the same bytes with the usual fonts, DejaVu alone, no font, no platform plugin, no display"

# Nothing of a toolkit is opened: no platform plugin, no font configuration, no font file.
# (LeakSanitizer cannot run under a tracer: in the sanitizer build its leak check is off here.)
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  strace -f -e trace=open,openat -o "$WORK/trace" "$PROGRAM" --picture "$WORK/traced.gif" \
  "${settings[@]}" 2>/dev/null || fail "--picture under strace failed"
if grep -E 'fontconfig|fonts\.conf|\.ttf|\.otf|\.pfb|/platforms/|libqxcb|libqoffscreen' "$WORK/trace" |
    grep -v ENOENT >"$WORK/opened"; [ -s "$WORK/opened" ]; then
  fail "--picture opened toolkit or font files: $(head -n 3 "$WORK/opened")"
fi
cmp -s "$WORK/usual.gif" "$WORK/traced.gif" || fail "the traced picture differs"
pass "--picture opens no platform plugin, no font configuration and no font"
