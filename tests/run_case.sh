#!/usr/bin/env bash
# Runs one end-to-end case.  A case folder holds:
#   cmd       the command line; "quibolt" stands for the program under test
#   env       optional, lines NAME=VALUE added to an otherwise empty environment
#   stdin     optional, fed to standard input (else /dev/null)
#   stdout    the exact expected standard output (absent: must be empty)
#   stderr    the exact expected standard error (absent: must be empty)
#   status    the expected exit status (absent: 0)
#   expect.NAME  the exact expected contents of a file NAME the run writes
#   setup     optional shell commands run in the work copy before the command
#   fixture   optional, the name of a folder under tests/fixtures whose files
#             are copied in first: input programs that several cases share
#   requires  optional, the programs the case runs besides quibolt, one a
#             line; where one is missing the case is skipped (status 77)
# Every other file is input.  The case runs in a scratch copy of its folder.
set -u
bin=$1 case=$2
if [ -f "$case/requires" ]; then
  while read -r tool; do
    if [ -n "$tool" ] && ! PATH=/usr/bin:/bin command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done < "$case/requires"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -f "$case/fixture" ]; then
  cp -R "$(dirname "$case")/../fixtures/$(tr -d ' \n' < "$case/fixture")"/. "$work"/ || exit 2
fi
cp -R "$case"/. "$work"/
cd "$work" || exit 2
[ -f setup ] && bash setup
envargs=(PATH=/usr/bin:/bin HOME="$work")
# Sanitizer settings of the build under test pass through.
for v in ASAN_OPTIONS UBSAN_OPTIONS; do
  [ -n "${!v:-}" ] && envargs+=("$v=${!v}")
done
if [ -f env ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    [ -n "$line" ] && envargs+=("$line")
  done < env
fi
input=/dev/null
[ -f stdin ] && input=stdin
cmdline=$(cat cmd)
env -i "${envargs[@]}" bash -c "quibolt() { \"$bin\" \"\$@\"; }; $cmdline" \
  < "$input" > actual.stdout 2> actual.stderr
status=$?
fail=0
check() {  # expected-file actual-file label
  local exp=$1 act=$2
  if [ -f "$exp" ]; then
    cmp -s "$exp" "$act" || { echo "--- $3 differs (expected vs actual):"; diff -u "$exp" "$act" | head -60; fail=1; }
  elif [ -s "$act" ]; then
    echo "--- $3 expected empty, got:"; head -40 "$act"; fail=1
  fi
}
check stdout actual.stdout "standard output"
check stderr actual.stderr "standard error"
want=0
[ -f status ] && want=$(tr -d ' \n' < status)
[ "$status" = "$want" ] || { echo "--- exit status $status, expected $want"; fail=1; }
for exp in expect.*; do
  [ -e "$exp" ] || continue
  f=${exp#expect.}
  if [ ! -f "$f" ]; then echo "--- file $f was not written"; fail=1; continue; fi
  cmp -s "$exp" "$f" || { echo "--- file $f differs:"; diff -u "$exp" "$f" | head -60; fail=1; }
done
exit $fail
