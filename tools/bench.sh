#!/usr/bin/env bash
# Measures how long Quibolt takes to check a program, against the time
# `wc -l` takes to count the lines of the same files.  A benchmark, not a
# test: run it on a quiet machine and read the medians.
#
#   tools/bench.sh [options] [DIR [FILE...]]
#       Checks FILE... (relative to DIR; by default every *.f, *.for and *.F
#       file below DIR) in one process from inside DIR, alternating with
#       `wc -l` on the same files, and prints the median CPU and elapsed
#       times of both and their ratio.  Without DIR it generates a program
#       of --lines lines (default 100000) and checks that.
#   tools/bench.sh --scale [options]
#       Generates programs of 10 thousand, 100 thousand and 1 million lines
#       and prints the median time per line of each (the start-up time of a
#       run taken off): it stays flat when no part of the work grows with
#       the size of the program.
#   tools/bench.sh --generate N OUTDIR
#       Only writes the generated program of N lines into OUTDIR.
#   tools/bench.sh --lsp [--edits N] [options] [DIR]
#       The language server on the workspace DIR (default: a generated
#       program of --lines lines): the time from a change of one file to
#       its fresh diagnostics, against a command-line run over the same
#       files (medians of --runs each); then the server's memory over N
#       more changes (default 1000).  Needs python3.
#
# Options:
#   --quibolt BIN   the binary to measure (default build/quibolt)
#   --runs N        measured runs of each command (default 7; median taken)
#   --lines N       size of the generated program (default 100000)
#   --opts "..."    switches passed to Quibolt (default none)
#
# The generated program has realistic statements (declarations, PARAMETER,
# COMMON, DO loops, block IF, assignments, calls, I/O with FORMAT) and 30%
# comment lines; about 700 lines per module (a subroutine and a function),
# twenty modules per file, each calling a dozen of the others with matching
# argument lists, so that the symbol tables fill as in a real library.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$here/build/quibolt
runs=7
lines=100000
opts=
mode=tree
edits=1000
while [ $# -gt 0 ]; do
  case $1 in
    --quibolt) bin=$(cd "$(dirname "$2")" && pwd)/$(basename "$2"); shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --lines) lines=$2; shift 2 ;;
    --opts) opts=$2; shift 2 ;;
    --scale) mode=scale; shift ;;
    --generate) mode=generate; gen_lines=$2; gen_dir=$3; shift 3 ;;
    --lsp) mode=lsp; shift ;;
    --edits) edits=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set -eu/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    --) shift; break ;;
    -*) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done

# Writes a program of about $1 lines into directory $2 as files p0001.f ...
generate() {
  mkdir -p "$2"
  rm -f "$2"/p*.f
  awk -v total="$1" -v dir="$2" '
    function out(s) { print s > file; written++ }
    function comment(k) {
      if (k % 3 == 0) out("*     " texts[k % ntexts])
      else if (k % 3 == 1) out("C     " texts[k % ntexts])
      else out("*")
    }
    function name(i) { return sprintf("SB%04d", i) }
    function fname(i) { return sprintf("FN%04d", i) }
    function callee(i, k) { c = (i * 7 + k * 13) % nmod; return c == i ? (c + 1) % nmod : c }
    # One block of 34 lines: loops, a block IF, a call, I/O, comments.
    function block(i, b,    l, c) {
      l = b * 10 + 10
      comment(b); comment(b + 1); comment(b + 2); comment(b + 3); comment(b + 4)
      out(sprintf("      DO %d J = 1, N", l + 5))
      out("         TEMP = ZERO")
      out(sprintf("         DO %d I = 1, M", l))
      out("            TEMP = TEMP + A( I, J )*X( I )")
      out(sprintf(" %4d       CONTINUE", l))
      out("         Y( J ) = Y( J ) + ALPHA*TEMP")
      out(sprintf(" %4d    CONTINUE", l + 5))
      comment(b + 5); comment(b + 6)
      out("      IF( ABS( Y( 1 ) ).GT.ONE .AND. N.GT.1 ) THEN")
      out("         S = SQRT( Y( 1 )**2 + Y( 2 )**2 )")
      out("         W( 1 ) = MAX( S, W( 1 ) )")
      out("      ELSE IF( INFO.EQ.0 ) THEN")
      out("         S = ONE / ( ONE + DBLE( N ) )")
      out("         IW = IW + 1")
      out("      ELSE")
      out("         S = ZERO")
      out("      END IF")
      c = callee(i, b)
      out(sprintf("      CALL %s( N, M, A, LDA, X, Y,", name(c)))
      out("     $            ALPHA, INFO )")
      out(sprintf("      T = %s( S, N ) + T", fname(c)))
      out("      K = MOD( K + N, 17 )")
      out("      IF( K.EQ.3 )")
      out(sprintf("     $   WRITE( *, FMT = %d ) K, S", 9000 + b))
      out(sprintf(" %4d FORMAT( 1X, %cK =%c, I5, %c S =%c, D12.4 )", 9000 + b, 39, 39, 39, 39))
      comment(b + 7); comment(b + 8)
    }
    function module(i,    b, c, seen) {
      for (c = 0; c < 20; c++) comment(i + c)
      out(sprintf("      SUBROUTINE %s( N, M, A, LDA, X, Y, ALPHA, INFO )", name(i)))
      comment(i + 3)
      out("      INTEGER            N, M, LDA, INFO")
      out("      DOUBLE PRECISION   ALPHA")
      out("      DOUBLE PRECISION   A( LDA, * ), X( * ), Y( * )")
      out("      DOUBLE PRECISION   ZERO, ONE")
      out("      PARAMETER          ( ZERO = 0.0D+0, ONE = 1.0D+0 )")
      out("      INTEGER            I, J, K, IW")
      out("      DOUBLE PRECISION   S, T, TEMP, W( 64 )")
      out(sprintf("      COMMON /CB%02d/ W, IW", i % 20))
      split("", seen)
      for (b = 0; b < nblocks; b++) {
        c = callee(i, b)
        if (c in seen) continue
        seen[c] = 1
        out(sprintf("      EXTERNAL           %s", name(c)))
        out(sprintf("      DOUBLE PRECISION   %s", fname(c)))
      }
      out("      INTRINSIC          ABS, DBLE, MAX, MOD, SQRT")
      comment(i + 4)
      out("      INFO = 0")
      out("      K = 0")
      out("      T = ZERO")
      out("      IF( N.LT.0 ) THEN")
      out("         INFO = -1")
      out("      ELSE IF( LDA.LT.MAX( 1, M ) ) THEN")
      out("         INFO = -4")
      out("      END IF")
      out("      IF( INFO.NE.0 )")
      out("     $   RETURN")
      for (b = 0; b < nblocks; b++) block(i, b)
      out("      X( 1 ) = T")
      out("      RETURN")
      out("      END")
      comment(i + 5)
      out(sprintf("      DOUBLE PRECISION FUNCTION %s( S, N )", fname(i)))
      out("      DOUBLE PRECISION   S")
      out("      INTEGER            N")
      comment(i + 6)
      out(sprintf("      %s = S*DBLE( N ) + 1.5D0", fname(i)))
      out("      RETURN")
      out("      END")
    }
    BEGIN {
      ntexts = split("Compute the update of the vector Y." \
        "|Quick return if possible." \
        "|Test the input parameters." \
        "|Form  y := alpha*A*x + y  column by column." \
        "|The scaling factor keeps the result in range." \
        "|Use the unit stride loop when the increments are one." \
        "|Accumulate the norm in a common block for the caller." \
        "|End of the main loop.", texts, "|")
      nblocks = 19
      per_module = 53 + nblocks * 34
      nmod = int(total / per_module); if (nmod < 2) nmod = 2
      written = 0; f = 0
      for (i = 0; i < nmod; i++) {
        if (i % 20 == 0) { if (f) close(file); f++; file = sprintf("%s/p%04d.f", dir, f) }
        module(i)
      }
      # The main program makes the modules reachable from a call tree root.
      comment(0)
      out("      PROGRAM DRIVER")
      out("      INTEGER            N, INFO")
      out("      DOUBLE PRECISION   A( 10, 10 ), X( 10 ), Y( 10 )")
      out("      N = 10")
      out("      CALL SB0000( N, N, A, 10, X, Y, 1.0D0, INFO )")
      out("      WRITE( *, * ) INFO, Y( 1 )")
      out("      END")
      close(file)
    }' /dev/null
}

# Median of the numbers on standard input.
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Times one run of a command: prints "elapsed cpu" in seconds.
time_one() {
  local TIMEFORMAT='%3R %3U %3S' t
  t=$( { time "$@" >/dev/null 2>&1; } 2>&1 ) || true
  echo "$t" | awk '{printf "%.3f %.3f\n", $1, $2 + $3}'
}

# Alternating runs of Quibolt and wc -l on the files "$@" in the current
# directory; sets q_cpu q_real w_cpu w_real (medians).
measure() {
  local qf wf i
  qf=$(mktemp) wf=$(mktemp)
  # One unmeasured run of each brings the files into the page cache.
  # shellcheck disable=SC2086  # $opts holds several switches
  "$bin" $opts "$@" >/dev/null 2>&1 || true
  wc -l "$@" >/dev/null
  for ((i = 0; i < runs; i++)); do
    # shellcheck disable=SC2086
    time_one "$bin" $opts "$@" >>"$qf"
    time_one wc -l "$@" >>"$wf"
  done
  q_real=$(awk '{print $1}' "$qf" | median) q_cpu=$(awk '{print $2}' "$qf" | median)
  w_real=$(awk '{print $1}' "$wf" | median) w_cpu=$(awk '{print $2}' "$wf" | median)
  rm -f "$qf" "$wf"
}

[ "$mode" = generate ] || [ -x "$bin" ] ||
  { echo "bench.sh: no Quibolt binary at $bin (build it, or give --quibolt)" >&2; exit 2; }

case $mode in
generate)
  generate "$gen_lines" "$gen_dir"
  cat "$gen_dir"/p*.f | wc -l
  ;;
tree)
  tmp=
  if [ $# -eq 0 ]; then
    tmp=$(mktemp -d)
    generate "$lines" "$tmp"
    set -- "$tmp"
  fi
  dir=$1; shift
  cd "$dir"
  if [ $# -eq 0 ]; then
    mapfile -t files < <(find . -type f \( -name '*.f' -o -name '*.for' -o -name '*.F' \) | sed 's|^\./||' | LC_ALL=C sort)
    set -- "${files[@]}"
  fi
  count=$(cat "$@" | wc -l)
  measure "$@"
  echo "files: $#  lines: $count  runs: $runs (medians)"
  printf 'quibolt %-14s cpu %7.3f s  elapsed %7.3f s\n' "$opts" "$q_cpu" "$q_real"
  printf 'wc -l   %-14s cpu %7.3f s  elapsed %7.3f s\n' "" "$w_cpu" "$w_real"
  awk -v q="$q_cpu" -v w="$w_cpu" -v qr="$q_real" -v wr="$w_real" 'BEGIN {
    printf "ratio quibolt / wc -l: cpu %.2f  elapsed %.2f\n", (w > 0 ? q / w : 0), (wr > 0 ? qr / wr : 0) }'
  [ -z "$tmp" ] || rm -rf "$tmp"
  ;;
lsp)
  tmp=
  if [ $# -eq 0 ]; then
    tmp=$(mktemp -d)
    generate "$lines" "$tmp"
    set -- "$tmp"
  fi
  # shellcheck disable=SC2086  # $opts holds several switches
  python3 "$here/tools/lsp_bench.py" "$bin" "$1" "$runs" "$edits" $opts
  [ -z "$tmp" ] || rm -rf "$tmp"
  ;;
scale)
  tmp=$(mktemp -d)
  # The cost of starting a run at all, taken off before dividing by lines.
  mkdir "$tmp/start" && printf '      END\n' >"$tmp/start/p.f"
  start_cpu=$(cd "$tmp/start" && measure p.f && echo "$q_cpu")
  echo "start-up: cpu $start_cpu s (a one-line program; taken off below)"
  echo "lines      cpu s    elapsed s  cpu us/line  (median of $runs runs)"
  for n in 10000 100000 1000000; do
    generate "$n" "$tmp/$n"
    (
      cd "$tmp/$n"
      set -- p*.f
      count=$(cat "$@" | wc -l)
      measure "$@"
      awk -v n="$count" -v c="$q_cpu" -v r="$q_real" -v s="$start_cpu" 'BEGIN {
        printf "%-9d %8.3f  %10.3f  %11.3f\n", n, c, r, (c - s) * 1e6 / n }'
    )
    rm -rf "${tmp:?}/$n"
  done
  rm -rf "$tmp"
  ;;
esac
