# On a 4K screen (3840 x 2160), where a film takes seconds to draw: ending the program while
# "f" draws ends the film process with it, and Venus's trail that covers much of the
# screen goes with "b" (or "r", "w") at once, not after seconds of repainting it run by run.
E2E_SCREEN=3840x2160x24
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# --- A film being drawn when the program ends ----------------------------------------------
# The film takes more than a second here; the program ends a moment after "f". Its film
# process is then held at once: one that was not ended with the program stays held, and the
# wait for it to go fails, whatever time the film would have taken.
for way in ctrl+c KILL; do
  mkdir "$WORK/ende-$way"
  start_program "$WORK/ende-$way" no-such-file
  wait_for_focus venusbahn
  film_process
  # The film process draws when the program ends: it has become the program with --film.
  film_running() { tr '\0' ' ' <"/proc/$CHILD/cmdline" 2>/dev/null | grep -q -- --film; }
  wait_until 60 "the film process does not draw the film" film_running
  if [ "$way" = ctrl+c ]; then
    keys ctrl+c
    expect_exit 0
  else
    kill -KILL "$PID"
    expect_exit 137
  fi
  kill -STOP "$CHILD" 2>/dev/null
  deadline=$((SECONDS + 60))
  while :; do
    state="$(awk '{print $3}' "/proc/$CHILD/stat" 2>/dev/null)"
    [ -z "$state" ] || [ "$state" = Z ] || [ "$SECONDS" -ge "$deadline" ] && break
    sleep 0.05
  done
  [ -z "$state" ] || [ "$state" = Z ] ||
    { kill -KILL "$CHILD"; fail "$way: the film process still runs after the program ended"; }
  [ -z "$(ls -A "$WORK/ende-$way")" ] || fail "$way left: $(ls -A "$WORK/ende-$way")"
done
pass "Ctrl+C and SIGKILL while a 4K film is drawn: the film process ends with the program"

# --- A long trail goes at once ---------------------------------------------------------------
# The largest step for half a minute: chords across Venus's orbit cover much of the screen.
# Then single steps, so that the picture stands still: "b" goes off and "s" stores the
# picture, which shows no trail; the time until the picture is there, less the time of a
# picture alone, is printed as what "b" took.
MAGENTA=A000A0
mkdir "$WORK/spur"
start_program "$WORK/spur" no-such-file
wait_for_focus venusbahn
keys b
for i in $(seq 1 10); do keys Right; done
# long_trail: the trail covers more than 500000 pixels (a look every few seconds: counting at
# 4K takes a while).
long_trail() {
  sleep 3
  screenshot "$WORK/growing.png"
  [ "$(count_colour "$WORK/growing.png" "$MAGENTA")" -gt 500000 ]
}
wait_until 600 "the trail does not grow to 500000 pixels" long_trail
keys e
still_screenshot "$WORK/trail.png"
trail="$(count_colour "$WORK/trail.png" "$MAGENTA")"
[ "$trail" -gt 500000 ] || fail "the trail covers only $trail pixels"

# stored_after KEY... FILE: sends the keys and waits for the file; sets MS to the
# milliseconds it took.
stored_after() {
  local file="${*: -1}" start i
  start="$(date +%s%N)"
  keys "${@:1:$#-1}"
  local deadline=$((SECONDS + 60))
  until [ -e "$file" ] || [ "$SECONDS" -ge "$deadline" ]; do
    sleep 0.01
  done
  [ -e "$file" ] || fail "no $(basename "$file") after $*"
  MS=$((($(date +%s%N) - start) / 1000000))
}
stored_after b s "$WORK/spur/venusbahn01.gif"
withB=$MS
stored_after s "$WORK/spur/venusbahn02.gif"
alone=$MS
# A figure, not a check: the benchmarks hold the goals for time.
echo "b off with $trail trail pixels at 4K, then a picture: $withB ms; a picture alone: $alone ms"
[ "$(count_colour "$WORK/spur/venusbahn01.gif" "$MAGENTA")" = 0 ] ||
  fail "the picture after b shows a trail"
trail_gone() {
  screenshot "$WORK/going.png"
  [ "$(count_colour "$WORK/going.png" "$MAGENTA")" = 0 ]
}
wait_until 60 "the screen after b shows a trail" trail_gone
still_screenshot "$WORK/clean.png"
[ "$(count_colour "$WORK/clean.png" "$MAGENTA")" = 0 ] || fail "the screen after b shows a trail"
pass "b off with $trail trail pixels at 4K: $((withB - alone)) ms more than a picture; screen clean"
keys ctrl+c
expect_exit 0
