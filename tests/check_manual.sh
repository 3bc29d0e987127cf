#!/usr/bin/env bash
# Checks the manual page: the roff linter has nothing to say, no merge left
# its marks, and every option of the classic help screen (debug entries
# included) and of --help is described.   check_manual.sh QUIBOLT PAGE GROFF
set -u
bin=$1 page=$2 groff=$3
fail=0
warnings=$(LC_ALL=C "$groff" -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || { echo "--- roff warnings:"; echo "$warnings"; fail=1; }
# roff takes the marks of an unresolved merge for text without a word.
if grep -nE '^(<<<<<<<|=======$|>>>>>>>)' "$page"; then
  echo "--- merge conflict marks in the page"; fail=1
fi
# Classic switches and settings: "\t-[no]name", "\t-name=str", "\t-name=dd".
classic=$(env -i "$bin" -debug -help | sed -n 's/^\t-\(\[no\]\)\{0,1\}\([a-z0-9]*\).*/\2/p')
[ -n "$classic" ] || { echo "--- no options read from the help screen"; fail=1; }
for name in $classic; do
  # "\-name" not preceded by another "\-" (so --help does not stand for -help)
  grep -Eq "(^|[^-])\\\\-$name([^a-z0-9-]|$)" "$page" \
    || { echo "--- classic option -$name is not in the manual page"; fail=1; }
done
long=$("$bin" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$long" ] || { echo "--- no long options read from --help"; fail=1; }
for name in $long; do
  # every dash of the name written as "\-"
  grep -Fq -- "${name//-/\\-}" "$page" \
    || { echo "--- long option $name is not in the manual page"; fail=1; }
done
exit $fail
