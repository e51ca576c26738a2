# Where the packaged program stores pictures and films. Started as the desktop entry starts
# it (its Exec line, through PATH, in the home folder, as the desktop's launchers do), "s"
# and "f" store into the pictures folder that user-dirs.dirs names, which the program makes
# if it is missing; started from a terminal (the program's name alone) it stores into the
# current folder. Arguments: PACKAGE_BUILD ROOT VERSION.
source "$(dirname "$0")/../e2e/lib.sh"
deb="$1/venusbahn_${3}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb: scripts/package has not made it"
e2e_init "$deb" "$2"

dpkg-deb -x "$deb" "$WORK/root" || fail "dpkg-deb cannot unpack $deb"
export PATH="$WORK/root/usr/bin:$PATH"
export HOME="$WORK/home"
unset XDG_CONFIG_HOME XDG_PICTURES_DIR
mkdir -p "$HOME/.config" "$WORK/stunde"
printf '%s\n' '# written by xdg-user-dirs-update' 'XDG_DESKTOP_DIR="$HOME/Schreibtisch"' \
  'XDG_PICTURES_DIR="$HOME/Bilder"' >"$HOME/.config/user-dirs.dirs"

desktop="$WORK/root/usr/share/applications/de.venusbahn.Venusbahn.desktop"
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
read -r -a command <<<"$exec_line"
PROGRAM="$(command -v "${command[0]}")"
[ "$PROGRAM" = "$WORK/root/usr/bin/venusbahn" ] ||
  fail "the desktop entry's Exec=$exec_line does not start the packaged program"


# start_and_store_picture DIR ARG...: starts the program in DIR with the arguments, takes the
# answers proposed to the three questions and stores a picture with "s".
start_and_store_picture() {
  local dir="$1" i
  shift
  start_program "$dir" "$@"
  PROMPT=""
  for i in 1 2 3; do
    wait_for_question "$PROMPT"
    keys Return
  done
  wait_for_focus venusbahn
  wait_for_frame
  keys s
}

# --- From the menu: into ~/Bilder, made for the purpose ----------------------------------
start_and_store_picture "$HOME" "${command[@]:1}"
wait_for_file "$HOME/Bilder/venusbahn01.gif"
keys f
wait_for_file "$HOME/Bilder/venusbahn02.gif" 60
[ "$(head -c 6 "$HOME/Bilder/venusbahn02.gif")" = GIF89a ] || fail "venusbahn02.gif is no film"
keys ctrl+c
expect_exit 0
[ "$(cd "$HOME" && find . -name '*.gif' | sort | tr '\n' ' ')" = \
  "./Bilder/venusbahn01.gif ./Bilder/venusbahn02.gif " ] ||
  fail "pictures elsewhere: $(cd "$HOME" && find . -name '*.gif' | tr '\n' ' ')"
pass "started as the desktop entry starts it, s and f store into ~/Bilder, which it made"

# --- From a terminal: into the current folder -----------------------------------------------
start_and_store_picture "$WORK/stunde"
wait_for_file "$WORK/stunde/venusbahn01.gif"
keys ctrl+c
expect_exit 0
[ "$(ls "$HOME/Bilder" | tr '\n' ' ')" = "venusbahn01.gif venusbahn02.gif " ] ||
  fail "~/Bilder holds $(ls "$HOME/Bilder" | tr '\n' ' ')"
pass "started from a terminal, s stores into the current folder"
