#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz/) and runs each one for a bounded
# time on seeds made from the inputs of the end-to-end cases:
#   fuzz_checker         the whole checker on a source file, under the option
#                        set chosen by the first byte (tests/fuzz/fuzz_checker.cpp)
#   fuzz_project_reader  the project file reader and the checks after it
# Fails on any crash, sanitizer report, input slower than 10 s or run past
# the memory limit; the input that did it is kept in build-fuzz/artifacts/.
# Usage: tools/fuzz.sh [seconds per target, default 60]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
root=$PWD
build=$root/build-fuzz
CXX=${CXX:-clang++} cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUIBOLT_FUZZ=ON -DQUIBOLT_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target fuzz_checker fuzz_project_reader

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=$build/artifacts
mkdir -p "$artifacts" "$work/checker" "$work/reader" "$work/tmp"

# Source seeds: every input file of a case, once under each option set.
n=0
while IFS= read -r -d '' f; do
  for set in 0 1 2 3 4 5 6 8 9 10 11; do
    { printf "\\$(printf %03o $set)"; cat "$f"; } > "$work/checker/seed$n-$set"
  done
  n=$((n + 1))
done < <(find tests/e2e tests/fixtures -type f ! -name cmd ! -name stdout ! -name stderr \
           ! -name status ! -name env ! -name setup ! -name fixture ! -name 'expect.*' \
           ! -name '*.prj' -print0)
# Project file seeds: the project files of the cases, given and expected.
n=0
while IFS= read -r -d '' f; do
  cp "$f" "$work/reader/seed$n"
  n=$((n + 1))
done < <(find tests/e2e -type f -name '*.prj' -print0)

failed=0
for target in fuzz_checker fuzz_project_reader; do
  corpus=$work/reader
  dict=$root/tests/fuzz/project.dict
  if [ "$target" = fuzz_checker ]; then
    corpus=$work/checker dict=$root/tests/fuzz/fortran.dict
  fi
  log=$work/$target.log
  echo "== $target: $seconds s"
  status=0
  # The inputs run in a scratch directory of their own under TMPDIR; the
  # paths given to libFuzzer must be absolute.
  TMPDIR=$work/tmp "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
    -dict="$dict" -artifact_prefix="$artifacts/$target-" "$corpus" >"$log" 2>&1 || status=$?
  grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$log" || true
  if [ "$status" != 0 ] || grep -qE 'ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error:|quibolt fuzz:' "$log"; then
    echo "-- $target FAILED (status $status); input kept in $artifacts:"
    grep -vE '^#[0-9]+' "$log" | tail -60
    failed=1
  fi
done
exit $failed
