# On a 4K screen (3840 x 2160), where a film takes seconds to draw: ending the program while
# "f" draws ends the film process with it.
E2E_SCREEN=3840x2160x24
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# --- A film being drawn when the program ends ----------------------------------------------
# The film takes more than a second here; the program ends a moment after "f", and its film
# process is gone half a second later.
for way in ctrl+c KILL; do
  mkdir "$WORK/ende-$way"
  start_program "$WORK/ende-$way" no-such-file
  wait_for_focus venusbahn
  keys f
  child=""
  for i in $(seq 1 200); do
    child="$(pgrep -P "$PID" | head -n 1)"
    [ -n "$child" ] && break
    sleep 0.02
  done
  [ -n "$child" ] || fail "no film process after f"
  sleep 0.2
  if [ "$way" = ctrl+c ]; then
    keys ctrl+c
    expect_exit 0
  else
    kill -KILL "$PID"
    expect_exit 137
  fi
  for i in $(seq 1 10); do
    state="$(awk '{print $3}' "/proc/$child/stat" 2>/dev/null)"
    [ -z "$state" ] || [ "$state" = Z ] && break
    sleep 0.05
  done
  [ -z "$state" ] || [ "$state" = Z ] ||
    { kill -KILL "$child"; fail "$way: the film process still runs after the program ended"; }
  [ -z "$(ls -A "$WORK/ende-$way")" ] || fail "$way left: $(ls -A "$WORK/ende-$way")"
done
pass "Ctrl+C and SIGKILL while a 4K film is drawn: the film process ends with the program"

