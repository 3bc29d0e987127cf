#!/usr/bin/env bash
# The layer check on copies of src/ with one include planted in each:
# upward ones (among them the includes that once closed the cycle between
# the reader, the parser and the checks) and one between folders side by
# side must each fail, naming the file; the copy as it is must pass.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$root/tools/check-layers.sh" "$root/src" || { echo "src/ as it is fails"; exit 1; }
fail=0
plant() {  # FILE HEADER
  rm -rf "$work/src"
  cp -R "$root/src" "$work/src"
  printf '#include "%s"\n' "$2" >> "$work/src/$1"
  if out=$(bash "$root/tools/check-layers.sh" "$work/src" 2>&1); then
    echo "not caught: $1 including $2"; fail=1
  elif ! grep -q "src/$1 includes $2" <<<"$out"; then
    echo "wrong message for $1 including $2: $out"; fail=1
  fi
}
plant base/diag.cpp driver/driver.h
plant formats/formats.cpp html/html_site.h
plant lexer/keywords.cpp parser/parser.h
plant lexer/reader.cpp parser/parser.h
plant lexer/tokenizer.cpp symtab/symtab.h
plant symtab/references.cpp typing/typing.h
plant parser/program_units.cpp report/module_report.h
plant extra_checks/call_facts.cpp formats/editor_facts.h
exit $fail
