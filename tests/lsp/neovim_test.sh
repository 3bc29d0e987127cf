#!/usr/bin/env bash
# Neovim (headless) as the editor, set up as the README says: its built-in
# client runs the server on a two-file program.  Skipped (77) when nvim is not installed.
#   neovim_test.sh QUIBOLT
set -u
quibolt=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v nvim >/dev/null; then
  echo "nvim not installed: the test with Neovim is skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
printf '      PROGRAM MAIN\n      CALL S(1)\n      END\n' >"$work/main.f"
printf '      SUBROUTINE S(X)\n      X = 2.0\n      END\n' >"$work/sub.f"
export HOME=$work/home XDG_CONFIG_HOME=$work/home XDG_DATA_HOME=$work/home \
  XDG_STATE_HOME=$work/home XDG_CACHE_HOME=$work/home
# The set-up as the README gives it for Neovim 0.7, with quibolt on PATH.
awk '/^Neovim 0\.7 and later/ { found = 1 } found && /^```lua/ { inside = 1; next }
     inside && /^```/ { exit } inside { print }' "$here/../../README.md" >"$work/init.lua"
if ! grep -q "quibolt" "$work/init.lua"; then
  echo "no Neovim set-up found in the README"
  exit 1
fi
mkdir "$work/bin"
ln -s "$quibolt" "$work/bin/quibolt"
(cd "$work" && PATH=$work/bin:$PATH WORK=$work RESULT=$work/result \
  timeout 60 nvim --headless -n -i NONE -u "$work/init.lua" -c "luafile $here/neovim_test.lua" \
  </dev/null >"$work/nvim.out" 2>&1)
status=$?
result=$(cat "$work/result" 2>/dev/null || echo "no result (nvim status $status)")
if [ "$result" != ok ]; then
  echo "--- Neovim: $result"
  cat "$work/nvim.out"
  exit 1
fi
echo "Neovim: diagnostics and definition across files"
