#!/usr/bin/env bash
# Starts vantor on a data directory and, while it runs, a second vantor on the
# same directory: the second must say that one is already running and end,
# and the first must receive its request to come forward and keep running.
set -euo pipefail
bin=$1
tmp=$(mktemp -d)
data=$tmp/data
first=
cleanup() {
  if [ -n "$first" ]; then kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  for f in first.out first.err second.out second.err; do [ -f "$tmp/$f" ] && { echo "--- $f:"; cat "$tmp/$f"; }; done
  exit 1
}

# The files are made by a first start that ends by itself, so the program
# left running below has no message to show.
timeout 120 "$bin" --data-dir "$data" --self-test >"$tmp/setup.out" 2>&1 || fail "setup start: $(cat "$tmp/setup.out")"

"$bin" --data-dir "$data" >"$tmp/first.out" 2>"$tmp/first.err" &
first=$!
# Running once it holds the data directory's lock.
for _ in $(seq 600); do
  flock -n "$data/.vantor.lock" true 2>/dev/null || break
  kill -0 "$first" 2>/dev/null || fail "the first start ended"
  sleep 0.1
done
flock -n "$data/.vantor.lock" true 2>/dev/null && fail "the first start never took the data folder"

# It may take the lock a moment before it listens for a second start; ask
# again until it answers (each second start must end with its message).
answered=
for _ in $(seq 20); do
  status=0
  timeout 60 "$bin" --data-dir "$data" --self-test >"$tmp/second.out" 2>"$tmp/second.err" || status=$?
  [ "$status" = 0 ] || fail "second start: exit status $status"
  expected="message [Vantor]: Vantor is already running with the data folder $data, and its window has been brought to the front. Only one Vantor at a time can work with the same games database."
  [ "$(cat "$tmp/second.out")" = "$expected" ] || fail "second start: unexpected output"
  for _ in $(seq 20); do
    grep -q "brought forward for a second start" "$tmp/first.err" && { answered=1; break; }
    sleep 0.1
  done
  [ -n "$answered" ] && break
done
[ -n "$answered" ] || fail "the first start was never asked to come forward"
kill -0 "$first" 2>/dev/null || fail "the first start ended after the second"
echo "PASS"
