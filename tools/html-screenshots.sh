#!/usr/bin/env bash
# Takes screenshots of the HTML report of the bundled example program, for
# people to look at: the summary page and the page of main.f, drawn by
# headless Chromium (Debian's chromium package).
#
#   tools/html-screenshots.sh [--quibolt BIN] [OUTDIR]
#
# Writes OUTDIR/index.png and OUTDIR/main-f.png (OUTDIR defaults to
# build/screenshots) and leaves the site itself in OUTDIR/site.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$here/build/quibolt
if [ "${1-}" = --quibolt ]; then
  bin=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
  shift 2
fi
out=${1:-$here/build/screenshots}
browser=$(command -v chromium || command -v chromium-browser || command -v google-chrome || true)
[ -n "$browser" ] || { echo "html-screenshots.sh: chromium is not installed (apt install chromium)" >&2; exit 1; }
[ -x "$bin" ] || { echo "html-screenshots.sh: no $bin: build first (tools/build.sh)" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here"/examples/main.f "$here"/examples/stats.f "$here"/examples/stats.inc "$work"/
rm -rf "$out/site"
(cd "$work" && "$bin" --html="$out/site" main.f stats.f > /dev/null)
page=$(sed -n 's|.*<a href="\(file-[0-9]*\.html\)">main\.f</a>.*|\1|p' "$out/site/index.html" | head -1)
shoot() {  # page picture
  "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1280,1600 \
    --screenshot="$2" "file://$out/site/$1" > /dev/null 2>&1
  [ -s "$2" ] || { echo "html-screenshots.sh: no picture of $1" >&2; exit 1; }
  echo "$2"
}
shoot index.html "$out/index.png"
shoot "$page" "$out/main-f.png"
