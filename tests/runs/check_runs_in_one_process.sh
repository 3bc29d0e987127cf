#!/usr/bin/env bash
# Runs sequences of different runs twice: each run a process of its own
# (the program), then all in one process with reset_run between them
# (runs_in_one_process).  Standard output, standard error, status and the
# files the runs write must be the same byte for byte: nothing of one run
# may reach the next, also after a run ended by a fatal condition or inside
# an include file.
# Usage: check_runs_in_one_process.sh QUIBOLT RUNNER TESTS_DIR
set -eu
quibolt=$(readlink -f "$1") runner=$(readlink -f "$2") tests=$(readlink -f "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir src
cp "$tests"/fixtures/findings_program/* src/
cp "$tests"/fixtures/recursion_program/main.f src/rmain.f
cp "$tests"/fixtures/recursion_program/tree.f src/
cp "$tests"/e2e/parse_include/a.f src/inc.f
cp "$tests"/e2e/parse_include/defs.inc src/
cp "$tests"/e2e/capacity_full_names_option/t.f src/small.f
cp "$tests"/e2e/legacy_skipped/*.f src/
cp "$tests"/e2e/prj_read_errors/cut.prj "$tests"/e2e/prj_read_errors/good.prj src/
# An include file the token list space runs out in.
{
  printf '      SUBROUTINE DEEP\n      INCLUDE '"'"'big.inc'"'"'\n      END\n'
} > src/deep.f
for i in $(seq 1 40); do printf '      CALL S(A%d, B%d, C%d, D%d)\n' $i $i $i $i; done > src/big.inc

# One sequence a line, its runs separated by " -- ".
sequences=(
  "-list -symtab -calltree main.f solve.f -- --check=all --json=f.json rmain.f tree.f"
  "--std=legacy --check=all -f77 -portability inc.f -- -f77 -portability inc.f"
  "--capacity=tokens=3 -noverbose small.f -- -noverbose small.f"
  "--capacity=tokens=20 --format=gnu deep.f -- -list deep.f inc.f"
  "-noverbose -library cut.prj -- -calltree good.prj -- -project main.f solve.f -- -calltree main.prj solve.prj"
  "--format=sarif --check=all main.f -- --line-markers -sixchar -usage=3 tree.f -- main.f"
  "--sarif=s.sarif --write-baseline=b.json --check=all main.f solve.f -- --baseline=b.json --statistics main.f solve.f"
  "-output=list.txt -list main.f -- -hashtable -global -debug -tokens tree.f"
  "--std=legacy --format=gnu skip.f -- --std=legacy --format=gnu skip.f -- --std=legacy calls.f skip.f"
)

run_apart() {  # PREFIX RUNS...
  local prefix=$1 n=1; shift
  local args=()
  for a in "$@" --; do
    if [ "$a" = -- ]; then
      "$quibolt" "${args[@]}" </dev/null >"$prefix.$n.stdout" 2>"$prefix.$n.stderr" && s=0 || s=$?
      echo "$s" >"$prefix.$n.status"
      n=$((n + 1)) args=()
    else
      args+=("$a")
    fi
  done
}

failed=0
for seq in "${sequences[@]}"; do
  read -r -a words <<<"$seq"
  for way in apart together; do
    rm -rf run "$way" && cp -r src run && mkdir "$way"
    if [ $way = apart ]; then
      (cd run && run_apart "$work/$way/out" "${words[@]}")
    else
      (cd run && "$runner" "$work/$way/out" "${words[@]}")
    fi
    mv run "$way/files"
  done
  if ! diff -r apart together >diff.txt; then
    echo "-- runs differ in one process: $seq"
    head -40 diff.txt
    failed=1
  fi
  rm -rf apart together
done
exit $failed
