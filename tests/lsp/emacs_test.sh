#!/usr/bin/env bash
# Emacs (batch) with Eglot as the editor, set up as the README says: its
# client runs the server on a two-file program.  Skipped (77) when Emacs or
# Eglot is not installed.
#   emacs_test.sh QUIBOLT
set -u
quibolt=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v emacs >/dev/null; then
  echo "emacs not installed: the test with Eglot is skipped"
  exit 77
fi
if ! emacs --batch --eval "(require 'eglot)" >/dev/null 2>&1; then
  echo "Eglot not installed: the test with Eglot is skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/bin" "$work/program"
printf '      PROGRAM MAIN\n      CALL S(1)\n      END\n' >"$work/program/main.f"
printf '      SUBROUTINE S(X)\n      X = 2.0\n      END\n' >"$work/program/sub.f"
# Eglot's workspace is the project: a Git repository here.
git -C "$work/program" init -q
awk '/^Emacs with Eglot/ { found = 1 } found && /^```elisp/ { inside = 1; next }
     inside && /^```/ { exit } inside { print }' "$here/../../README.md" >"$work/init.el"
if ! grep -q "quibolt" "$work/init.el"; then
  echo "no Emacs set-up found in the README"
  exit 1
fi
ln -s "$quibolt" "$work/bin/quibolt"
(cd "$work/program" && HOME=$work/home PATH=$work/bin:$PATH INIT=$work/init.el \
  RESULT=$work/result timeout 60 emacs --batch -l "$here/emacs_test.el" \
  </dev/null >"$work/emacs.out" 2>&1)
status=$?
result=$(cat "$work/result" 2>/dev/null || echo "no result (emacs status $status)")
if [ "$result" != ok ]; then
  echo "--- Emacs: $result"
  cat "$work/emacs.out"
  exit 1
fi
echo "Emacs with Eglot: diagnostics and definition across files"
