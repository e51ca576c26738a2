# The files that pictures and films from the command line are written to: a folder moved and
# replaced while a film is drawn takes no file, not even a temporary one, and the message
# says what happened; SIGKILL while a picture or film is written leaves nothing where the
# file system has unnamed temporary files (the test's folder is on one); the folder
# is flushed once the new name is in it; a standard output open for reading only is told in
# German. No display is needed.
source "$(dirname "$0")/lib.sh"
PROGRAM="$(realpath "$1")"
WORK="$(mktemp -d /tmp/venusbahn-e2e.XXXXXX)"
PID=""
trap e2e_cleanup EXIT

# wait_for_progress LOG: waits until a film started with --progress has drawn at least one
# percent of its frames.
wait_for_progress() {
  local i
  for i in $(seq 1 1200); do
    grep -q "^Fortschritt: [1-9]" "$1" && return 0
    kill -0 "$PID" 2>/dev/null || fail "the program ended before its first percent: $(cat "$1")"
    sleep 0.05
  done
  fail "no progress within 60s: $(cat "$1")"
}

# naming_into DIR: waits until the program has written its file completely and is about to
# give it its name in DIR: it holds a file open there and stands in the naming step, which
# strace holds back for 15 minutes, longer than this waits (with --seccomp-bpf the program
# stops only there).
naming_into() {
  local fd state deadline=$((SECONDS + 300))
  while [ "$SECONDS" -lt "$deadline" ]; do
    state="$(awk '{print $3}' /proc/"$PID"/stat 2>/dev/null)"
    if [ "$state" = t ]; then
      for fd in /proc/"$PID"/fd/*; do
        case "$(readlink "$fd" 2>/dev/null)" in "$1"/*) return 0 ;; esac
      done
    fi
    kill -0 "$TRACER" 2>/dev/null || fail "the program ended before it named its file: $(cat "$WORK/program.log")"
    sleep 0.1
  done
  fail "the program did not reach the naming of its file within 300s: state" \
    "$(awk '{print $3}' /proc/"$PID"/stat 2>/dev/null), files open: $(ls -l /proc/"$PID"/fd 2>/dev/null | awk 'NR > 1 {print $NF}' | tr '\n' ' ')"
}

# A folder moved away and replaced by a new one of the same name while the film is drawn:
# the film would land where the path no longer leads, so it lands nowhere.
mkdir "$WORK/d"
"$PROGRAM" --film "$WORK/d/f.gif" --size 640x360 --info --length 8000 --progress \
  2>"$WORK/program.log" &
PID=$!
wait_for_progress "$WORK/program.log"
mv "$WORK/d" "$WORK/d2"
mkdir "$WORK/d"
wait_for_exit 300
[ "$EXIT_CODE" = 2 ] || fail "exit code $EXIT_CODE after the folder was moved: $(tail -n 2 "$WORK/program.log")"
grep -qF "Der Film \"$WORK/d/f.gif\" konnte nicht im Ordner \"$WORK/d\" gespeichert werden: der Ordner wurde während des Schreibens verschoben." \
  "$WORK/program.log" || fail "the message is: $(tail -n 1 "$WORK/program.log")"
for dir in "$WORK/d" "$WORK/d2"; do
  [ -z "$(ls -A "$dir")" ] || fail "files left in $dir: $(ls -A "$dir" | tr '\n' ' ')"
done
pass "a folder moved while the film is drawn takes no file, and the message says so"

# SIGKILL at the worst moment, when the file is complete but not yet named: the program gets
# no chance to remove anything, and nothing is left.
for task in picture film; do
  args=(--size 400x300)
  [ "$task" = film ] && args=(--size 640x360 --length 100)
  dir="$WORK/kill-$task"
  mkdir "$dir"
  env "$UNTRACED_LEAKS" strace -f --seccomp-bpf -qq -o /dev/null -e trace=linkat,link,renameat2,renameat,rename \
    -e inject=linkat,link,renameat2,renameat,rename:delay_enter=900000000 \
    "$PROGRAM" --"$task" "$dir/x.gif" "${args[@]}" >"$WORK/program.log" 2>&1 &
  TRACER=$!
  PID=""
  for i in $(seq 1 100); do
    PID="$(pgrep -P "$TRACER" | head -n 1)"
    [ -n "$PID" ] && break
    sleep 0.1
  done
  [ -n "$PID" ] || fail "--$task did not start under strace"
  naming_into "$dir"
  kill -KILL "$PID"
  # strace would sit out its delay before it saw the end; the program is gone either way.
  kill -KILL "$TRACER"
  wait "$TRACER" 2>/dev/null
  TRACER=""
  for i in $(seq 1 100); do
    [ -d "/proc/$PID" ] || break
    sleep 0.1
  done
  [ -d "/proc/$PID" ] && fail "--$task still runs after SIGKILL"
  PID=""
  [ -z "$(ls -A "$dir")" ] || fail "SIGKILL during --$task left $(ls -A "$dir" | tr '\n' ' ')"
  pass "SIGKILL during --$task leaves nothing"
done

# The new name is flushed to the disk with its folder: the folder opened for the file is
# synced after the file got its name.
dir="$WORK/sync"
mkdir "$dir"
env "$UNTRACED_LEAKS" strace -f -qq -e trace=openat,linkat,renameat2,fsync -o "$WORK/strace.log" \
  "$PROGRAM" --picture "$dir/p.gif" --size 200x150 || fail "the picture failed under strace"
folder_fd="$(grep -oE "openat\(AT_FDCWD, \"$dir\", [^)]*O_DIRECTORY[^)]*\) = [0-9]+" \
  "$WORK/strace.log" | head -n 1 | sed 's/.* = //')"
[ -n "$folder_fd" ] || fail "the folder was not opened: $(grep openat "$WORK/strace.log" | tail -n 3)"
awk -v fd="$folder_fd" '
  /(linkat|renameat2)\(.*"p\.gif"/ && !/= -1/ { named = NR }
  named && $0 ~ "fsync\\(" fd "\\) += 0" { synced = 1 }
  END { exit !synced }' "$WORK/strace.log" ||
  fail "the folder was not synced after the naming: $(grep -E "linkat|renameat2|fsync" "$WORK/strace.log")"
pass "the folder is synced after the new name is in it"

# A standard output that is open for reading only.
"$PROGRAM" --picture - --size 200x150 1</dev/null 2>"$WORK/program.log"
code=$?
[ "$code" = 2 ] || fail "exit code $code with standard output read-only"
grep -qF "Die Standardausgabe nimmt nichts an: nicht zum Schreiben geöffnet." "$WORK/program.log" ||
  fail "the message is: $(cat "$WORK/program.log")"
pass "a standard output open for reading only is told in German"
