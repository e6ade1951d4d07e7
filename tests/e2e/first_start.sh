#!/usr/bin/env bash
# Starts vantor on an empty data directory with --self-test (messages printed
# and answered, Exit pressed once the window is revealed) and checks what it
# told the user and the files it left; then starts it again on those files.
set -euo pipefail
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
data=$tmp/data
fail() { echo "FAIL: $*"; echo "--- output:"; cat "$tmp/out"; exit 1; }

run() { timeout 120 "$bin" --data-dir "$data" --self-test >"$tmp/out" 2>"$tmp/err" || fail "exit status $?"; }

# First start: both files are created, the user is told, the window shows no games.
run
expected=$'message [Vantor]: Main ini file missing!\nmessage [Vantor]: Games ini file missing\nrevealed: No Games To Display'
[ "$(cat "$tmp/out")" = "$expected" ] || fail "unexpected messages"
[ "$(ls "$data" | tr '\n' ' ')" = "vantor.ini vtrgames.ini " ] || fail "files left: $(ls "$data")"
[ "$(cat "$data/vtrgames.ini")" = $'[main]\r\nLG no=0\r' ] || fail "games file: $(od -c "$data/vtrgames.ini")"
grep -q $'^\\[Options\\]\r$' "$data/vantor.ini" || fail "no [Options] in vantor.ini"
grep -q $'^Screen=0\r$' "$data/vantor.ini" || fail "no Screen=0 in vantor.ini"

# Second start on the same files: nothing to repair, nothing written on the way out.
sums=$(cd "$data" && sha256sum vantor.ini vtrgames.ini)
run
[ "$(cat "$tmp/out")" = "revealed: No Games To Display" ] || fail "second start"
[ "$(cd "$data" && sha256sum vantor.ini vtrgames.ini)" = "$sums" ] || fail "files changed by a start without repair"

# With a game in the database the window opens on it.
printf '[main]\r\nLG no=1\r\n1=Zelda\r\n[Zelda]\r\nGamename=The Legend of Zelda\r\nGame No=1\r\nFormat=SNES\r\n' \
  >"$data/vtrgames.ini"
run
[ "$(cat "$tmp/out")" = "revealed: The Legend of Zelda" ] || fail "start with one game"
echo "PASS"
