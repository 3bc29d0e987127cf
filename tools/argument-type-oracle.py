#!/usr/bin/env python3
"""Checks the argument type comparison of --std=legacy against gfortran.

For every pair of an actual argument (a variable of each sized type, scalar
and array, and expressions built from them: constants, mixed arithmetic,
intrinsic functions) and a dummy argument of each sized type, a caller and a
callee are written.  gfortran -fsyntax-only -std=legacy compiles the two in
one file, where it sees both: its "Type mismatch in argument" (or, for a
character dummy, an actual too short: "Character length of actual argument
shorter", "Actual argument contains too few elements") is the verdict.
Quibolt --std=legacy checks the caller and the callee as two files, where
only a whole-program check can see the pair: it must report "argument data
type mismatch" exactly when gfortran does.  Pairs that gfortran rejects for
another reason are left out.  The scalar variables run again for builds
with -fdefault-integer-8 (--default-integer=8) and -fdefault-real-8
(--default-real=8).

  argument-type-oracle.py QUIBOLT [--gfortran GFORTRAN] [--jobs N]

Prints the number of pairs compared and every disagreement; exit status 0
when there is none, 1 otherwise, 77 when gfortran is missing.
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

TYPES = ["INTEGER*1", "INTEGER*2", "INTEGER", "INTEGER*4", "INTEGER*8", "BYTE",
         "LOGICAL*1", "LOGICAL*2", "LOGICAL", "LOGICAL*8",
         "REAL", "REAL*4", "REAL*8", "REAL*16", "DOUBLE PRECISION",
         "COMPLEX", "COMPLEX*8", "COMPLEX*16", "COMPLEX*32", "DOUBLE COMPLEX",
         "CHARACTER*1", "CHARACTER*8", "CHARACTER*16",
         "INTEGER(KIND=8)", "COMPLEX(8)", "CHARACTER(LEN=8)"]
DUMMIES = TYPES + ["CHARACTER*(*)", "CHARACTER(LEN=*)"]

# Variables the expressions use.
DECLARATIONS = """\
      INTEGER*1 I1
      INTEGER*2 I2
      INTEGER I4
      INTEGER*8 I8
      LOGICAL*1 L1
      LOGICAL L4
      REAL R4
      REAL*8 R8
      COMPLEX C8
      COMPLEX*16 Z16
      DOUBLE COMPLEX DZ
      CHARACTER*8 CH8
      CHARACTER*3 CH3
      REAL*8 RA8(4)
      INTEGER*8 IA8(4)
"""
EXPRESSIONS = [
    "1", "1.0", "1.0D0", "(1.0,2.0)", "(1.0D0,2.0D0)", "'AB'", "'ABCDEFGHIJKLMNOPQ'", ".TRUE.",
    "I1+I1", "I2*I4", "I8+1", "I8*I4", "R4*I8", "R8*C8", "Z16*R4", "C8*R8", "DZ+1", "-I8",
    "R8**I8", "L1.AND.L1", "CH8//CH3", "I1", "I2", "I8", "L1", "R8", "Z16", "DZ", "CH3",
    "DBLE(R4)", "DCMPLX(R4)", "CMPLX(R8,R8)", "ABS(Z16)", "REAL(Z16)", "AIMAG(Z16)",
    "DIMAG(DZ)", "DREAL(Z16)", "IMAG(Z16)", "CONJG(Z16)", "DCONJG(Z16)", "SQRT(Z16)",
    "EXP(DZ)", "ZABS(Z16)", "CDABS(Z16)", "INT(R8)", "INT(Z16)", "NINT(R8)", "REAL(I8)",
    "IAND(I8,I8)", "NOT(I8)", "ISHFT(I8,2)", "BTEST(I8,1)", "MAX(I8,I4)", "MAX(I4,I8)",
    "MIN(I2,I2)", "MOD(I8,I4)", "MODULO(I8,I4)", "ABS(I2)", "LEN_TRIM(CH8)", "DFLOAT(I4)",
    "HUGE(I8)", "EPSILON(R8)", "KIND(R8)", "TRIM(CH8)", "ACHAR(I4)", "CEILING(R8)",
    "MAXVAL(RA8)", "SUM(IA8)", "DOT_PRODUCT(RA8,RA8)", "TRANSFER(R8,I8)", "TRANSFER(I4,Z16)",
]
BUILDS = [([], []), (["-fdefault-integer-8"], ["--default-integer=8"]),
          (["-fdefault-real-8"], ["--default-real=8"])]


def caller(declarations, actual):
    return ("      SUBROUTINE CALLER\n" + declarations +
            "      CALL CALLEE( %s )\n      END\n" % actual)


def callee(dummy, dims):
    return ("      SUBROUTINE CALLEE( Y )\n      %s Y%s\n      PRINT *, Y\n      END\n"
            % (dummy, dims))


def cases():
    # Every variable, scalar and array, and every expression in the default
    # build; the scalars again in the builds of other default sizes.
    for n, (gf, qb) in enumerate(BUILDS):
        for array in (False, True) if n == 0 else (False,):
            dims = "(4)" if array else ""
            for actual in TYPES:
                for dummy in DUMMIES:
                    yield (gf, qb, caller("      %s X%s\n" % (actual, dims), "X"),
                           callee(dummy, dims), dummy, "%s X%s" % (actual, dims))
        if n == 0:
            for expression in EXPRESSIONS:
                for dummy in DUMMIES:
                    yield (gf, qb, caller(DECLARATIONS, expression), callee(dummy, ""), dummy,
                           expression)


def verdict(args, case, scratch):
    gf, qb, a, b, dummy, actual = case
    folder = tempfile.mkdtemp(dir=scratch)
    with open(os.path.join(folder, "one.f"), "w") as f:
        f.write(a + b)
    with open(os.path.join(folder, "a.f"), "w") as f:
        f.write(a)
    with open(os.path.join(folder, "b.f"), "w") as f:
        f.write(b)
    g = subprocess.run([args.gfortran, "-fsyntax-only", "-std=legacy"] + gf + ["one.f"],
                       cwd=folder, capture_output=True, text=True).stderr
    mismatch = "Type mismatch in argument" in g
    if dummy.startswith("CHARACTER"):
        mismatch = mismatch or "Character length of actual argument shorter" in g or \
            "Actual argument contains too few elements" in g
    if "Error:" in g and not mismatch:
        return None
    q = subprocess.run([args.quibolt, "-nousage", "--std=legacy"] + qb + ["a.f", "b.f"],
                       cwd=folder, capture_output=True, text=True)
    shutil.rmtree(folder)
    reported = "argument data type mismatch" in q.stdout
    if reported == mismatch:
        return ""
    return "%s %s passed to %s: gfortran %s, quibolt %s" % (
        " ".join(gf) or "default build", actual, dummy,
        "reports a mismatch" if mismatch else "accepts it",
        "reports a mismatch" if reported else "says nothing")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("quibolt")
    parser.add_argument("--gfortran", default="gfortran")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    if not shutil.which(args.gfortran):
        print("gfortran not found: skipped")
        return 77
    args.quibolt = os.path.abspath(args.quibolt)
    scratch = tempfile.mkdtemp()
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(lambda c: verdict(args, c, scratch), cases()))
    finally:
        shutil.rmtree(scratch)
    compared = [r for r in results if r is not None]
    wrong = [r for r in compared if r]
    print("%d pairs compared, %d left out (gfortran rejects them), %d disagreements"
          % (len(compared), len(results) - len(compared), len(wrong)))
    for w in wrong:
        print(w)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
