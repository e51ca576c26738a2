# The window module, damaged in several ways in a copy of the program's tree: the program
# says in German that the window cannot be loaded and ends with exit code 1, never with
# SIGBUS; the intact copy opens the window. A signal while the module loads ends the
# program with its German line and 128 + the signal's number.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

MODULE="$(dirname "$PROGRAM")/../lib/venusbahn/module/venusbahn-fenster.so"
[ -f "$MODULE" ] || fail "no window module at $MODULE"
TREE="$WORK/tree"
mkdir -p "$TREE/bin" "$TREE/lib/venusbahn/module"
cp "$PROGRAM" "$TREE/bin/venusbahn"
COPY="$TREE/lib/venusbahn/module/venusbahn-fenster.so"
printf 'n\nn\nn\n+\n' >"$WORK/parameter.txt"

# damage KIND: the module's copy, damaged so.
damage() {
  python3 - "$MODULE" "$COPY" "$1" <<'PY' || fail "the module could not be damaged ($1)"
import struct, sys
source, out, kind = sys.argv[1:]
data = bytearray(open(source, "rb").read())
assert data[:4] == b"\x7fELF" and data[4] == 2, "a 64-bit ELF file"
phoff, = struct.unpack_from("<Q", data, 0x20)
phentsize, phnum = struct.unpack_from("<HH", data, 0x36)
loads = [phoff + i * phentsize for i in range(phnum)
         if struct.unpack_from("<I", data, phoff + i * phentsize)[0] == 1]  # PT_LOAD
def load_end(at):
    offset, = struct.unpack_from("<Q", data, at + 0x08)
    size, = struct.unpack_from("<Q", data, at + 0x20)
    return offset + size
if kind == "first-5000-bytes":
    data = data[:5000]
elif kind == "without-its-last-byte":
    data = data[:-1]
elif kind == "cut-inside-the-last-segment":
    data = data[:max(load_end(at) for at in loads) - 1]
elif kind == "a-segment-larger-than-any-file":
    struct.pack_into("<Q", data, loads[0] + 0x20, 2**64 - 16)
elif kind == "program-headers-beyond-the-end":
    struct.pack_into("<Q", data, 0x20, len(data) - 8)
elif kind == "empty":
    data = b""
elif kind == "no-elf-file":
    data = bytearray(len(data))
elif kind != "intact":
    raise SystemExit("unknown damage " + kind)
open(out, "wb").write(data)
PY
}

# kind                              what the message says after the German line
cases=(
  "first-5000-bytes                 beschädigt"
  "without-its-last-byte            beschädigt"
  "cut-inside-the-last-segment      beschädigt"
  "a-segment-larger-than-any-file   beschädigt"
  "program-headers-beyond-the-end   beschädigt"
  "empty                            ."
  "no-elf-file                      ."
)
for c in "${cases[@]}"; do
  read -r kind says <<<"$c"
  damage "$kind"
  (cd "$WORK" && exec timeout 60 "$TREE/bin/venusbahn" parameter.txt) >"$WORK/program.log" 2>&1
  code=$?
  [ "$code" = 1 ] || fail "$kind: exit code $code ($(tail -n 2 "$WORK/program.log"))"
  grep -q "^venusbahn: Das Fenster kann nicht geladen werden: .*$says" "$WORK/program.log" ||
    fail "$kind: the message is: $(cat "$WORK/program.log")"
  no_sanitizer_report
  pass "a module $kind: the German line and exit code 1"
done

# The intact copy is loaded: the window opens.
damage intact
start_program "$WORK" parameter.txt
wait_for_focus venusbahn 30
keys ctrl+c
expect_exit 0
pass "the intact copy opens the window"

# SIGTERM while the program opens its window module, before the window's own handlers: the
# program's German line and 143. strace delivers the signal as the module is opened (under
# the name the program gives it, from its folder, or its plain one).
(cd "$WORK" && exec timeout -s KILL 60 strace -f -qq -o /dev/null \
  -P "$TREE/bin/../lib/venusbahn/module/venusbahn-fenster.so" -P "$COPY" -e trace=openat \
  -e inject=openat:signal=SIGTERM:when=1 "$TREE/bin/venusbahn" parameter.txt) \
  >"$WORK/program.log" 2>&1
code=$?
[ "$code" = 137 ] && fail "strace's signal never came: the module was not opened under its names"
[ "$code" = 143 ] || fail "exit code $code after SIGTERM while loading ($(cat "$WORK/program.log"))"
grep -qx "venusbahn: Abgebrochen durch das Signal SIGTERM." "$WORK/program.log" ||
  fail "no German line after SIGTERM while loading: $(cat "$WORK/program.log")"
pass "SIGTERM while the window module loads: the German line and exit code 143"
