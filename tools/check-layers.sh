#!/usr/bin/env bash
# Checks that the folders of src/ include one another in one order only:
# a file may include headers of its own folder and of the folders below
# it, never of one above (or beside) it.  Any other include fails.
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
  "declgen formats project"
  "html lsp"
  "driver"
)

declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$i; done
done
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
    echo "check-layers: src/$rel includes $header, a layer above or beside $folder" >&2
    fail=1
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.y' -o -name '*.def' \) -print0 | sort -z)
exit $fail
