#!/usr/bin/env bash
# The one-program lock and the socket through which a second start brings
# the first forward, with real programs:
#  - the socket lies in $XDG_RUNTIME_DIR, open to its user alone;
#  - a second start through another path to the folder (a symbolic link,
#    another TMPDIR) reaches the first, and says the window came forward;
#  - a second start says so only when the first answered (not while the
#    first is stopped);
#  - the second start leaves the first's socket in place when it ends;
#  - a stranger writing endlessly to the socket is cut off at once, and the
#    first goes on answering.
set -euo pipefail
bin=$1
flood=$2
tmp=$(mktemp -d)
data=$tmp/data
first=
cleanup() {
  if [ -n "$first" ]; then
    kill -CONT "$first" 2>/dev/null || true
    kill "$first" 2>/dev/null || true
    wait "$first" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  for f in first.out first.err second.out second.err; do [ -f "$tmp/$f" ] && { echo "--- $f:"; cat "$tmp/$f"; }; done
  exit 1
}
mkdir -m 700 "$tmp/run" "$tmp/t1" "$tmp/t2"
export XDG_RUNTIME_DIR=$tmp/run
message="Only one Vantor at a time can work with the same games database."

timeout 120 "$bin" --data-dir "$data" --self-test >"$tmp/setup.out" 2>&1 || fail "setup start: $(cat "$tmp/setup.out")"
TMPDIR=$tmp/t1 "$bin" --data-dir "$data" >"$tmp/first.out" 2>"$tmp/first.err" &
first=$!
sock=
for _ in $(seq 600); do
  sock=$(find "$tmp/run" -maxdepth 1 -name 'vantor-*' -type s | head -n 1)
  [ -n "$sock" ] && break
  kill -0 "$first" 2>/dev/null || fail "the first start ended"
  sleep 0.1
done
[ -n "$sock" ] || fail "no socket in \$XDG_RUNTIME_DIR"
mode=$(stat -c %a "$sock")
[ $((8#$mode & 8#077)) = 0 ] || fail "the socket is open to others: mode $mode"

# Through a symbolic link and another TMPDIR: the same folder, the same program.
ln -s "$data" "$tmp/link"
second() {  # the second start's output
  local status=0
  TMPDIR=$tmp/t2 timeout 60 "$bin" --data-dir "$1" --self-test >"$tmp/second.out" 2>"$tmp/second.err" || status=$?
  [ "$status" = 0 ] || fail "second start: exit status $status"
  cat "$tmp/second.out"
}
out=$(second "$tmp/link")
[ "$out" = "message [Vantor]: Vantor is already running with the data folder $tmp/link, and its window has been brought to the front. $message" ] ||
  fail "second start through a link: $out"
grep -q "brought forward for a second start" "$tmp/first.err" || fail "the first start was not asked to come forward"
[ -S "$sock" ] || fail "the second start removed the first's socket"

# A first start that cannot answer: the second does not claim it came forward.
kill -STOP "$first"
out=$(second "$data")
kill -CONT "$first"
[ "$out" = "message [Vantor]: Vantor is already running with the data folder $data. $message" ] ||
  fail "second start while the first was stopped: $out"
[ -S "$sock" ] || fail "the second start removed the first's socket"

# A stranger's endless line is cut off; the first still answers afterwards.
"$flood" "$sock" 64 >"$tmp/flood.out" || fail "the flood was taken whole: $(cat "$tmp/flood.out")"
kill -0 "$first" 2>/dev/null || fail "the first start ended after the flood"
out=$(second "$data")
[ "$out" = "message [Vantor]: Vantor is already running with the data folder $data, and its window has been brought to the front. $message" ] ||
  fail "second start after the flood: $out"
# A lock file that cannot be opened (here a symbolic link): the start says
# why and ends, rather than run as if nobody else could be using the folder.
mkdir "$tmp/odd"
ln -s /dev/null "$tmp/odd/.vantor.lock"
status=0
timeout 60 "$bin" --data-dir "$tmp/odd" --self-test >"$tmp/odd.out" 2>&1 || status=$?
[ "$status" = 1 ] || fail "a start with a lock file it cannot open: exit status $status: $(cat "$tmp/odd.out")"
grep -q "^message \[Vantor\]: Vantor cannot lock the data folder $tmp/odd ($tmp/odd/.vantor.lock: " "$tmp/odd.out" ||
  fail "no reason given: $(cat "$tmp/odd.out")"
grep -q "^revealed" "$tmp/odd.out" && fail "the window opened"
echo "PASS ($(cat "$tmp/flood.out") by the stranger before it was cut off)"
