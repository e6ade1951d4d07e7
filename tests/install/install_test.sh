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
for f in bin/vantor share/applications/vantor.desktop share/metainfo/org.vantor.vantor.metainfo.xml share/icons/hicolor/256x256/apps/vantor.png \
         share/icons/hicolor/scalable/apps/vantor.svg share/vantor/data share/vantor/snd share/vantor/skins \
         share/vantor/help/index.html; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
grep -q '^Exec=vantor$' "$prefix/share/applications/vantor.desktop" || fail "desktop entry without Exec"
grep -q '^Icon=vantor$' "$prefix/share/applications/vantor.desktop" || fail "desktop entry without Icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/vantor.desktop"; fi

"$prefix/bin/vantor" --version | grep -q '0.31' || fail "--version"

# --help and --version print and end before any window system is needed:
# they work with no display at all, even with the X11 platform asked for.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/vantor")
out=$("${nodisplay[@]}" --version) || fail "--version without a display"
grep -q '0.31' <<<"$out" || fail "--version without a display printed '$out'"
out=$("${nodisplay[@]}" --help) || fail "--help without a display"
grep -q -- '--data-dir' <<<"$out" || fail "--help without a display printed '$out'"
"${nodisplay[@]}" --resource-dir >/dev/null || fail "--resource-dir without a display"

# The user guide is a complete page with the sections a new user needs.
guide="$prefix/share/vantor/help/index.html"
for section in first-start emulators games keys skins files backup repair one-program; do
  grep -q "id=\"$section\"" "$guide" || fail "the user guide has no section '$section'"
done
grep -q '</html>' "$guide" || fail "the user guide is cut short"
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
