#!/usr/bin/env python3
"""Checks the generated declarations against gfortran.

For every program unit of the given Fortran files (each copied into a
scratch folder first; the originals are only read): Quibolt writes the
file's declarations with --declarations; the unit alone is compiled with
gfortran -fsyntax-only as it stands (a unit gfortran rejects as it stands is
left out), then with its IMPLICIT statements made comments, IMPLICIT NONE
after its header and the generated declarations inserted, under
-fimplicit-none (the include files it names that hold IMPLICIT statements
are copied with those made comments too).  A unit is accepted when gfortran
compiles it so and gives every variable and function the type it had
before (from gfortran's dump of the parse tree).  Prints the number of units tried
and accepted and, for the others, the reasons (gfortran's first error).

  implicit-none-oracle.py QUIBOLT [options] FILE...
  implicit-none-oracle.py QUIBOLT --root DIR --list LIST --prefix P ...

--place=header puts the declarations right after IMPLICIT NONE (the place
where every name is typed before any declaration uses it);
--place=declarations after the unit's existing declarative statements.
Exit status 0 when units were tried and every one was accepted, 1
otherwise, 77 when gfortran is missing.
"""
import argparse
import collections
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

UNIT_LINE = re.compile(r'^C \*\*\* (.*)$')
HEADER = re.compile(
    r'^(?:(?:INTEGER|REAL|DOUBLEPRECISION|DOUBLECOMPLEX|COMPLEX|LOGICAL|CHARACTER)'
    r'(?:\*(?:\d+|\(\*\)|\([^)]*\)))?)?FUNCTION[A-Z][A-Z0-9_$]*(?:\(|$)'
    r'|^SUBROUTINE[A-Z][A-Z0-9_$]*(?:\(|$)|^PROGRAM[A-Z]|^BLOCKDATA')
DECLARATIVE = re.compile(
    r'^(?:IMPLICIT|PARAMETER\(|DIMENSION|COMMON|EQUIVALENCE\(|EXTERNAL|INTRINSIC|SAVE'
    r'|NAMELIST/|INTEGER|REAL|DOUBLEPRECISION|DOUBLECOMPLEX|COMPLEX|LOGICAL|CHARACTER|BYTE|FORMAT\('
    r'|ENTRY|INCLUDE)')
ASSIGNMENT = re.compile(r'^[A-Z][A-Z0-9_$]*(?:\([^=]*\))?=')


def is_comment(line):
    return line[:1] in ('C', 'c', '*', '!') or line[:72].strip() == '' or \
        line[:72].lstrip().startswith('!')


def is_continuation(line):
    if line.startswith('\t'):
        return line[1:2].isdigit() and line[1:2] != '0'
    return len(line) > 5 and line[5] not in (' ', '0') and line[:5].strip() == ''


def statement_text(line):
    body = line[1:] if line.startswith('\t') else line[6:72]
    if line.startswith('\t') and body[:1].isdigit():
        body = body[1:]
    return body


def squeeze(text):
    """Upper case without blanks outside quoted strings, to a '!' comment."""
    out, quote = [], None
    for ch in text:
        if quote:
            out.append(ch)
            if ch == quote:
                quote = None
        elif ch in "'\"":
            quote = ch
            out.append(ch)
        elif ch == '!':
            break
        elif ch not in ' \t':
            out.append(ch.upper())
    return ''.join(out)


def statements(lines):
    """(first line, last line, squeezed text) of each statement."""
    result = []
    for i, line in enumerate(lines):
        if is_comment(line):
            continue
        # A '!' comment ends the line's part of the statement.
        if is_continuation(line) and result:
            first, _, text = result[-1]
            result[-1] = (first, i, text + squeeze(statement_text(line)))
        else:
            result.append((i, i, squeeze(statement_text(line))))
    return result


def is_end(text):
    return re.fullmatch(r'\d*END(?:(?:SUBROUTINE|FUNCTION|PROGRAM|BLOCKDATA)[A-Z0-9_$]*)?',
                        text) is not None


def without_label(line_text):
    return re.sub(r'^\d+', '', line_text)


def units_of(lines):
    """(header statement or None, list of statements) per program unit."""
    units, current = [], []
    for stmt in statements(lines):
        current.append(stmt)
        if is_end(stmt[2]):
            units.append(current)
            current = []
    if current:
        units.append(current)
    return units


def split_declarations(text):
    units = []
    for line in text.splitlines():
        m = UNIT_LINE.match(line)
        if m:
            units.append((m.group(1), []))
        elif units:
            units[-1][1].append(line)
    return units


def rewrite_unit(lines, unit, declarations, place):
    """The unit's lines with IMPLICIT NONE and its declarations."""
    first_line, last_line = unit[0][0], unit[-1][1]
    # The unit's comment lines before its first statement stay out.
    out = list(lines[first_line:last_line + 1])
    offset = first_line
    header = unit[0] if HEADER.match(without_label(unit[0][2])) else None
    for a, b, text in unit:
        if re.match(r'^\d*IMPLICIT', text):
            for k in range(a, b + 1):
                out[k - offset] = 'C' + out[k - offset][1:] if out[k - offset] else 'C'
    none_at = (header[1] + 1 - offset) if header else 0
    if place == 'header':
        decl_at = none_at
    else:
        decl_at = none_at
        body = unit[1:] if header else unit
        for a, b, text in body:
            t = without_label(text)
            if DECLARATIVE.match(t) and not ASSIGNMENT.match(t):
                decl_at = b + 1 - offset
            else:
                break
    inserted = out[:none_at] + ['      IMPLICIT NONE']
    if decl_at == none_at:
        inserted += declarations + out[none_at:]
    else:
        inserted += out[none_at:decl_at] + declarations + out[decl_at:]
    return inserted


def without_implicit(lines):
    """The lines with every IMPLICIT statement made a comment."""
    out = list(lines)
    for a, b, text in statements(lines):
        if re.match(r'^\d*IMPLICIT', text):
            for k in range(a, b + 1):
                out[k] = 'C' + out[k][1:] if out[k] else 'C'
    return out


def include_copies(unit, include_dir, folder):
    """Copies into folder the include files that the unit's INCLUDE
    statements name (and those they include) that hold IMPLICIT statements,
    with those made comments: IMPLICIT NONE takes their place as well."""
    pending = [text for _, _, text in unit]
    seen = set()
    while pending:
        m = re.match(r"^\d*INCLUDE'([^']*)'$", pending.pop())
        if not m or m.group(1) in seen:
            continue
        name = m.group(1)
        seen.add(name)
        source = os.path.join(include_dir, name)
        if not os.path.isfile(source):
            continue
        with open(source, errors='replace') as f:
            lines = f.read().splitlines()
        stmts = statements(lines)
        pending.extend(text for _, _, text in stmts)
        if not any(re.match(r'^\d*IMPLICIT', text) for _, _, text in stmts):
            continue
        target = os.path.join(folder, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, 'w') as f:
            f.write('\n'.join(without_implicit(lines)) + '\n')


def gfortran(compiler, path, include_dirs, *options):
    """(accepted, messages, {(procedure, name): type} or None) of one
    compile.  The types come from a second run that dumps the parse tree
    (None when that run fails: the dump makes gfortran 12 crash on a few
    units that it compiles without it)."""
    includes = [x for d in include_dirs for x in ('-I', d)]
    command = [compiler, '-fsyntax-only', '-std=legacy', '-w', *includes, *options, path]
    run = subprocess.run(command, capture_output=True, text=True, errors='replace')
    if run.returncode != 0:
        return False, run.stderr, None
    dump = subprocess.run(command[:1] + ['-fdump-fortran-original'] + command[1:],
                          capture_output=True, text=True, errors='replace')
    return True, run.stderr, symbol_types(dump.stdout) if dump.returncode == 0 else None


def symbol_types(dump):
    """The type gfortran gave each variable and non-intrinsic function, by
    procedure, from its dump of the parse tree.  Intrinsics and the
    compiler's own helpers (names beginning with '_') are left out: their
    types are the compiler's whatever the declarations say."""
    types, procedure, name, type_text = {}, None, None, None
    for line in dump.splitlines():
        m = re.match(r'^procedure name = (\S+)', line)
        if m:
            procedure = m.group(1)
            continue
        m = re.match(r"^\s+symtree: '([^']*)'", line)
        if m:
            name, type_text = m.group(1), None
            continue
        m = re.match(r'^\s+type spec : (.*)$', line)
        if m and name:
            # A length written as a constant carries its kind: 9 and 9_8 agree.
            type_text = re.sub(r'(\d)_\d+\b', r'\1', m.group(1).strip())
            continue
        m = re.match(r'^\s+attributes: \((.*)\)$', line)
        if m and name and type_text is not None:
            attributes = m.group(1).split()
            intrinsic = 'INTRINSIC-PROC' in attributes or 'INTRINSIC' in attributes
            if not name.startswith('_') and not intrinsic and \
                    ('VARIABLE' in attributes or 'FUNCTION' in attributes):
                types[(procedure, name)] = type_text
            name = None
    return types


def changed_types(before, after):
    """'name: type -> type' for each symbol whose type the edit changed."""
    return ['%s: %s -> %s' % (name, before[key], after[key])
            for key in sorted(before) if key in after and before[key] != after[key]
            for name in [key[1]]]


def first_error(stderr):
    lines = stderr.splitlines()
    for i, line in enumerate(lines):
        if line.startswith('Error:'):
            return line
        if line.startswith('f951: Error:') or 'Fatal Error' in line:
            return line
    return lines[-1] if lines else '(no message)'


def reason_of(message):
    message = re.sub(r"'[^']*'|\u2018[^\u2019]*\u2019", "'NAME'", message)
    message = re.sub(r'\(\d+\)', '(N)', message)
    message = re.sub(r'\d+', 'N', message)
    return message.strip()


def check_file(args, index, source):
    """[(unit title, outcome, detail)] for each unit of one file."""
    work = os.path.join(args.scratch, '%05d' % index)
    os.makedirs(work, exist_ok=True)
    name = os.path.basename(source)
    copy = os.path.join(work, name)
    shutil.copyfile(source, copy)
    here = os.path.dirname(source)
    run = subprocess.run([args.quibolt, *args.option, '--declarations=dcl', '-include=' + here, name],
                         cwd=work,
                         capture_output=True, text=True, errors='replace')
    dcl = os.path.join(work, 'dcl', name + '.dcl')
    if not os.path.exists(dcl):
        return [(source, 'no-dcl', 'quibolt status %d: %s' % (run.returncode,
                                                              run.stderr.strip()[:200]))]
    with open(copy, errors='replace') as f:
        lines = f.read().splitlines()
    with open(dcl) as f:
        generated = split_declarations(f.read())
    units = units_of(lines)
    if len(units) != len(generated):
        return [(source, 'unpaired', '%d units in the source, %d in the .dcl'
                 % (len(units), len(generated)))]
    results = []
    # The units are compiled from a folder of their own, so that an INCLUDE
    # finds the include files of the source and never a file of this run.
    unit_dir = os.path.join(work, 'units')
    os.makedirs(unit_dir, exist_ok=True)
    for k, (unit, (title, declarations)) in enumerate(zip(units, generated)):
        label = '%s: %s' % (source, title)
        base_path = os.path.join(unit_dir, 'u%03d_orig.f' % k)
        with open(base_path, 'w') as f:
            f.write('\n'.join(lines[unit[0][0]:unit[-1][1] + 1]) + '\n')
        ok, err, types_before = gfortran(args.gfortran, base_path, [here])
        if not ok:
            results.append((label, 'rejected-as-is', reason_of(first_error(err))))
            continue
        new_path = os.path.join(unit_dir, 'u%03d_none.f' % k)
        with open(new_path, 'w') as f:
            f.write('\n'.join(rewrite_unit(lines, unit, declarations, args.place)) + '\n')
        edited_includes = os.path.join(work, 'inc%03d' % k)
        include_copies(unit, here, edited_includes)
        ok, err, types_after = gfortran(args.gfortran, new_path, [edited_includes, here],
                                        '-fimplicit-none')
        names = sum(len(re.findall(r'[A-Z][A-Z0-9_$]*(?:,|$)', line[6:].strip()))
                    for line in declarations if not is_comment(line))
        compared = types_before is not None and types_after is not None
        changed = changed_types(types_before, types_after) if ok and compared else []
        if changed:
            results.append((label, 'type-changed', 'a type changed  [' + '; '.join(changed[:4]) + ']'))
        elif ok:
            results.append((label, 'accepted' if compared else 'accepted-unchecked', names))
        else:
            results.append((label, 'failed', reason_of(first_error(err)) + '  [' +
                            first_error(err) + ']'))
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return results


def main():
    p = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    p.add_argument('quibolt')
    p.add_argument('files', nargs='*')
    p.add_argument('--root', help='folder the names of --list are relative to')
    p.add_argument('--list', help='file of names, one a line')
    p.add_argument('--prefix', action='append', default=[],
                   help='take only the names of --list that begin so')
    p.add_argument('--place', choices=['header', 'declarations'], default='header')
    p.add_argument('--gfortran', default='gfortran')
    p.add_argument('--option', action='append', default=[],
                   help='an option for quibolt, such as --option=--std=legacy')
    p.add_argument('--jobs', type=int, default=4)
    p.add_argument('--scratch', help='scratch folder (default: a new one under $TMPDIR)')
    p.add_argument('--keep', action='store_true', help='keep the rewritten units')
    p.add_argument('--show', type=int, default=3, help='units shown per reason')
    args = p.parse_intermixed_args()
    if not shutil.which(args.gfortran):
        print('gfortran not found', file=sys.stderr)
        return 77
    args.quibolt = os.path.abspath(args.quibolt)
    files = [os.path.abspath(f) for f in args.files]
    if args.list:
        with open(args.list) as f:
            for line in f:
                name = line.strip()
                if name and not name.startswith('#') and (not args.prefix or any(name.startswith(x) for x in args.prefix)):
                    files.append(os.path.join(args.root or '.', name))
    made_scratch = args.scratch is None
    if made_scratch:
        args.scratch = tempfile.mkdtemp(prefix='implicit-none-oracle-')
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for r in pool.map(lambda item: check_file(args, *item), enumerate(files)):
            results.extend(r)
    counts = collections.Counter(outcome for _, outcome, _ in results)
    unchecked = counts['accepted-unchecked']
    counts['accepted'] += unchecked
    tried = sum(1 for _, o, _ in results
                if o in ('accepted', 'accepted-unchecked', 'failed', 'type-changed'))
    declared = [d for _, o, d in results if o.startswith('accepted') and d]
    print('files: %d' % len(files))
    print('accepted units with generated declarations: %d (%d names)'
          % (len(declared), sum(declared)))
    print('units tried: %d, accepted: %d, failed: %d, with a type changed: %d'
          % (tried, counts['accepted'], counts['failed'], counts['type-changed']))
    if unchecked:
        print('accepted without the check of types (gfortran crashed dumping the tree): %d'
              % unchecked)
    for outcome in ('rejected-as-is', 'unpaired', 'no-dcl'):
        if counts[outcome]:
            print('%s: %d' % (outcome, counts[outcome]))
    reasons = collections.defaultdict(list)
    for label, outcome, detail in results:
        if not outcome.startswith('accepted'):
            reasons[(outcome, detail.split('  [')[0])].append((label, detail))
    for (outcome, reason), items in sorted(reasons.items(), key=lambda kv: -len(kv[1])):
        print('\n%s (%d): %s' % (outcome, len(items), reason))
        for label, detail in items[:args.show]:
            print('    %s  %s' % (label, detail.split('  [')[-1] if '  [' in detail else ''))
    if made_scratch and not args.keep:
        shutil.rmtree(args.scratch, ignore_errors=True)
    return 0 if tried and counts['accepted'] == tried and not counts['unpaired'] and \
        not counts['no-dcl'] else 1


if __name__ == '__main__':
    sys.exit(main())
