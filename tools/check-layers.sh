#!/usr/bin/env bash
# Checks that the folders of src/ include one another in one order only:
# a file may include headers of its own folder and of the folders below
# it, never of one above (or beside) it.  The upward includes that exist
# today are listed below with the reason for each; any other one fails.
# Usage: tools/check-layers.sh [SRC_DIR]   (default: src/ of this checkout)
set -eu
src=${1:-"$(dirname "$0")/../src"}

# The layers, lowest first; the folders of one line are side by side and
# do not include each other.
layers=(
  "base"
  "lexer"
  "symtab"
  "typing"
  "parser"
  "report global_checks extra_checks"
  "declgen formats project html lsp"
  "driver"
)

# Known upward includes: FILE (under src/) and the header it includes.
# Remove a line once its include is gone; never add one without the why.
known=(
  # The tokenizer enters each identifier in the hash table as it reads it.
  "lexer/tokenizer.cpp symtab/symtab.h"
  # Declarations are checked against the intrinsic functions and take the
  # sizes of types and the values of integer constants.
  "symtab/declarations.cpp typing/intrinsics.h"
  "symtab/declarations.cpp typing/typing.h"
  # A reference to an intrinsic function is recognised as one.
  "symtab/references.cpp typing/intrinsics.h"
  "symtab/references.cpp typing/typing.h"
  # The global table records the rank of array sections passed as arguments.
  "symtab/transfer.cpp typing/typing.h"
)

declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$i; done
done
declare -A allowed
for k in "${known[@]}"; do allowed[$k]=1; done

declare -A seen
fail=0
for dir in "$src"/*/; do
  folder=$(basename "$dir")
  if [ -z "${rank[$folder]+x}" ]; then
    echo "check-layers: src/$folder is in no layer: add it to tools/check-layers.sh" >&2
    fail=1
  fi
done
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  folder=${rel%%/*}
  [ -n "${rank[$folder]+x}" ] || continue
  while IFS= read -r header; do
    to=${header%%/*}
    [ "$to" = "$header" ] && continue        # no folder: a generated header
    [ -n "${rank[$to]+x}" ] || continue      # not one of src/ (a library)
    [ "$to" = "$folder" ] && continue
    [ "${rank[$to]}" -lt "${rank[$folder]}" ] && continue
    if [ -n "${allowed["$rel $header"]+x}" ]; then
      seen["$rel $header"]=1
      continue
    fi
    echo "check-layers: src/$rel includes $header, a layer above or beside $folder" >&2
    fail=1
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.y' -o -name '*.def' \) -print0 | sort -z)
for k in "${known[@]}"; do
  [ -n "${seen[$k]+x}" ] || echo "check-layers: note: \"$k\" is gone: take it off the known list" >&2
done
exit $fail
