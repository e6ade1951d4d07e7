#!/usr/bin/env bash
# Starts Vantor under Xvfb once with its designed look and once with each
# shipped skin, and saves a screenshot of each main window in DIR
# (default build/skin-screenshots). Needs xvfb and ImageMagick's "import".
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in xvfb-run import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (Debian packages: xvfb, imagemagick)" >&2; exit 1; }
done
out=$(realpath -m "${1:-build/skin-screenshots}")
[ -x build/bin/vantor ] || scripts/build.sh
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/shoot.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
bin=$1 out=$2 work=$3
shoot() {
  local name=$1 skin=$2 data="$work/$1"
  mkdir -p "$data"
  printf '[main]\r\nLG no=1\r\n1=Sample Game\r\n[Sample Game]\r\nGamename=Sample Game\r\nGame No=1\r\nFormat=SNES\r\nFilename=/roms/sample.smc\r\nPicT=Empty\r\nPicU=Empty\r\nMusic=Empty\r\nGamedesc=A game to show the skin with.\r\nMap=Empty\r\nWalkthrough=Empty\r\n' > "$data/vtrgames.ini"
  printf '[Options]\r\nSkin=%s\r\nStartup=snd\\startup.wav\r\nScreen=0\r\nROMS Dir=Empty\r\nPictures Dir=Empty\r\nMusic Dir=Empty\r\nEmDir=Empty\r\n' "$skin" > "$data/vantor.ini"
  "$bin/vantor" --data-dir "$data" >"$work/$name.log" 2>&1 &
  local pid=$!
  sleep 6
  import -window root "$out/$name.png"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
shoot designed Empty
for vtr in "$bin"/skins/*.vtr; do shoot "$(basename "$vtr" .vtr)" "$vtr"; done
INNER
chmod +x "$work/shoot.sh"
xvfb-run -a -s "-screen 0 800x600x24" "$work/shoot.sh" "$(realpath build/bin)" "$out" "$work"
ls "$out"
