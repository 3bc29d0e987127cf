#!/usr/bin/env bash
# Checks the bash completion: it offers every long option of --help and
# every classic switch of the help screen, and completes values and files.
#   check_completion.sh QUIBOLT COMPLETION
set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
# shellcheck source=/dev/null
source "$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
touch a.f b.F c.prj d.txt
mkdir sub
fail=0
complete_word() {  # word: prints the completions, one a line
  COMP_WORDS=(quibolt "$1") COMP_CWORD=1 COMPREPLY=()
  _quibolt
  printf '%s\n' "${COMPREPLY[@]}"
}
expect() {  # word expected-completions...
  local word=$1; shift
  local got want
  got=$(complete_word "$word" | sort)
  want=$(printf '%s\n' "$@" | sort)
  [ "$got" = "$want" ] || { echo "--- completing '$word': got [$got], expected [$want]"; fail=1; }
}
# The words as bash hands them over with its default COMP_WORDBREAKS: an
# "=" is a word of its own, and the answers replace the text after it.
complete_split() {  # word: prints the completions, one a line
  local word=$1
  if [[ $word == -*=* ]]; then
    local value=${word#*=}
    COMP_WORDS=(quibolt "${word%%=*}" "=")
    [ -n "$value" ] && COMP_WORDS+=("$value")
  else
    COMP_WORDS=(quibolt "$word")
  fi
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMPREPLY=()
  _quibolt
  printf '%s\n' "${COMPREPLY[@]}"
}
expect_split() {  # word expected-completions...
  local word=$1; shift
  local got want
  got=$(complete_split "$word" | sort)
  want=$(printf '%s\n' "$@" | sort)
  [ "$got" = "$want" ] || { echo "--- completing '$word' split at '=': got [$got], expected [$want]"; fail=1; }
}
offered() {  # word expected-completion
  complete_word "$1" | grep -Fxq -- "$2" || { echo "--- '$1' does not offer '$2'"; fail=1; }
}
long=$("$bin" --help | grep -o -- '--[a-z][a-z-]*=\{0,1\}' | sort -u)
classic=$(env -i "$bin" -help | sed -n 's/^\t-\(\[no\]\)\{0,1\}\([a-z0-9]*\)\(=\{0,1\}\).*/\2\3/p')
[ -n "$long" ] && [ -n "$classic" ] || { echo "--- no options read from the help screens"; exit 1; }
offers=$(complete_word --)
for opt in $long; do
  case $opt in
  *=) offered -- "$opt" ;;
  *) grep -Eq -- "^$opt=?\$" <<<"$offers" || { echo "--- '--' does not offer $opt"; fail=1; } ;;
  esac
done
for name in $classic; do
  case $name in
  *=) offered - "-$name" ;;
  *) offered - "-$name"; offered - "-no$name" ;;
  esac
done
expect --format=s --format=sarif
expect --fail-on= --fail-on=error --fail-on=warning --fail-on=none
expect --check=labels,re --check=labels,recursion
expect -usage=  -usage=0 -usage=1 -usage=2 -usage=3
expect ""  a.f b.F c.prj sub
expect_split --format=s sarif
expect_split --format= text gnu json sarif github gitlab checkstyle
expect_split --fail-on=w warning
expect_split --check=labels,re labels,recursion
expect_split --std= classic legacy
expect_split -usage= 0 1 2 3
expect_split --sarif=s sub
expect_split --json=a a.f
expect_split --html= sub
expect_split --form --format=
exit $fail
