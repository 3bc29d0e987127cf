#!/usr/bin/env bash
# Checks the baseline on all of LAPACK (the corpus of /work/shared/corpus,
# made by its extract.sh): written twice it is the same file; against it
# the whole program passes --fail-on=warning; after 20 blank lines at the
# top of 100 files and one new bad call, the run fails and reports that
# call alone.  Works on a scratch copy.
# Usage: lapack-baseline.sh QUIBOLT [LAPACK_DIR]
#   (CORPUS= the tree of extract.sh, VALID_FILES= its valid-files.txt)
set -eu
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
corpus=${CORPUS:-${TMPDIR:-/tmp}/quibolt-corpus}
src=${2:-$corpus/lapack}
list=${VALID_FILES:-/work/shared/corpus/valid-files.txt}
[ -f "$list" ] || { echo "no list of valid files at $list"; exit 2; }
[ -d "$src/SRC" ] || { echo "no LAPACK at $src (see the corpus README)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$src" "$work/lapack"
cd "$work/lapack"
sed -n 's|^lapack/||p' "$list" > ../files
run() { "$bin" --capacity=2 --files-from=../files "$@"; }

run --write-baseline=base.json > /dev/null
run --write-baseline=again.json > /dev/null
cmp base.json again.json
echo "baseline: $(grep -c '"rule"' base.json) findings, the same when written twice"

run --baseline=base.json --fail-on=warning --format=gnu > ../out 2>../err
[ ! -s ../out ] || { echo "findings against the baseline:"; head ../out; exit 1; }
echo "against it: status 0; $(cat ../err)"

awk 'NR % 33 == 1' ../files | head -100 > ../shifted
while read -r f; do
  { printf '\n%.0s' $(seq 20); cat "$f"; } > ../t && mv ../t "$f"
done < ../shifted
sed -i "s/^         CALL XERBLA( 'DGESV ', -INFO )\$/         CALL XERBLA( 'DGESV ', 1.0 )\\n&/" SRC/dgesv.f
status=0
run --baseline=base.json --fail-on=warning --format=gnu > ../out 2>../err || status=$?
findings=$(grep -vc ': note: ' ../out || true)
echo "after shifting $(wc -l < ../shifted) files and one bad call: status $status, $findings finding"
cat ../out
[ "$status" = 2 ] && [ "$findings" = 1 ] && grep -q "^SRC/dgesv.f:.*XERBLA.*position 2 \[arg-type-mismatch\]" ../out
echo "fine"
