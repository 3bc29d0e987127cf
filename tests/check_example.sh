#!/usr/bin/env bash
# Checks around the bundled example program.
#   check_example.sh compiles EXAMPLES_DIR GFORTRAN
#       every source file compiles with -Wall without a word
#   check_example.sh readme README EXPECTED_REPORT
#       the README shows the report, indented as a code block (trailing
#       blanks aside)
set -u
case $1 in
compiles)
  cd "$2" || exit 2
  fail=0
  for f in *.f; do
    out=$("$3" -fsyntax-only -Wall "$f" 2>&1) || fail=1
    [ -z "$out" ] || { printf '%s: %s\n' "$f" "$out"; fail=1; }
  done
  exit $fail ;;
readme)
  strip() { sed 's/[[:blank:]]*$//' "$@"; }
  readme=$(strip "$2")
  shown=$(sed '1{/^$/d}' "$3" | sed 's/^./    &/' | strip)
  if [[ $readme != *"$shown"* ]]; then
    echo "README.md does not show the report of the example as the e2e case expects it:"
    printf '%s\n' "$shown"
    exit 1
  fi ;;
*) echo "usage: $0 compiles|readme ..." >&2; exit 2 ;;
esac
