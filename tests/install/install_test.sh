#!/usr/bin/env bash
# The install tree: program, its files, desktop entry and icon in the usual
# places, and the installed program starts and finds its files.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$prefix" "$data"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
for f in bin/vantor share/applications/vantor.desktop share/icons/hicolor/256x256/apps/vantor.png \
         share/icons/hicolor/scalable/apps/vantor.svg share/vantor/data share/vantor/snd share/vantor/skins; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
grep -q '^Exec=vantor$' "$prefix/share/applications/vantor.desktop" || fail "desktop entry without Exec"
grep -q '^Icon=vantor$' "$prefix/share/applications/vantor.desktop" || fail "desktop entry without Icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/vantor.desktop"; fi

"$prefix/bin/vantor" --version | grep -q '0.31' || fail "--version"
resources=$("$prefix/bin/vantor" --resource-dir)
[ "$resources" = "$(cd "$prefix/share/vantor" && pwd -P)" ] || fail "resource dir is '$resources'"

# Start the installed program on a data directory with both files present
# (no repair notices), let it run, and stop it.
printf '[Options]\r\nScreen=0\r\n' > "$data/vantor.ini"
printf '[main]\r\nLG no=0\r\n' > "$data/vtrgames.ini"
"$prefix/bin/vantor" --data-dir "$data" & pid=$!
sleep 4
kill -0 "$pid" 2>/dev/null || fail "the installed program stopped on its own"
kill "$pid"; wait "$pid" 2>/dev/null || true
echo "1 passed, 0 failed"
