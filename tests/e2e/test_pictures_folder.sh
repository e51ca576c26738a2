# Started from the desktop's menu with a pictures folder whose name code page 1252 cannot
# write (~/Фото): the folder is made under its real name and "s" stores the picture there,
# not in a folder named "????".
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

export HOME="$WORK/home"
export XDG_CONFIG_HOME="$WORK/config"  # no user-dirs.dirs: the variable names the folder
export XDG_PICTURES_DIR="$HOME/Фото"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"

# No questions: small Earth, no shadow, sidereal, time forwards.
printf 'n\nn\nn\n+\n' >"$WORK/parameter.txt"
start_program "$WORK" parameter.txt --from-menu
wait_for_focus venusbahn
[ -d "$XDG_PICTURES_DIR" ] || fail "the pictures folder was not made: $(ls -A "$HOME")"
pass "the pictures folder is made under its real name"

keys s
wait_for_file "$XDG_PICTURES_DIR/venusbahn01.gif" 30
[ "$(head -c 6 "$XDG_PICTURES_DIR/venusbahn01.gif")" = GIF87a ] ||
  fail "venusbahn01.gif is no GIF87a file"
[ "$(ls -A "$HOME")" = "Фото" ] || fail "the home folder holds $(ls -A "$HOME" | tr '\n' ' ')"
[ "$(ls -A "$XDG_PICTURES_DIR")" = venusbahn01.gif ] ||
  fail "the pictures folder holds $(ls -A "$XDG_PICTURES_DIR" | tr '\n' ' ')"
[ ! -e "$WORK/venusbahn01.gif" ] || fail "the picture went into the current folder"
pass "\"s\" stores the picture in $XDG_PICTURES_DIR"

keys ctrl+c
expect_exit 0
grep -q "Fehler\|konnte nicht" "$WORK/program.log" && fail "the program reports: $(cat "$WORK/program.log")"
pass "the program ends without a message"
