#!/usr/bin/env bash
# Builds a fresh tree without the tests and checks what users get from it:
# `cmake --install` and `make install` under scratch prefixes, then the
# Debian package from `cpack -G DEB`, unpacked into a scratch root.  In each
# the installed program must check the installed example with the report
# the test suite expects, and the manual page must format without warnings.
set -eu
cd "$(dirname "$0")/.."
src=$PWD
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build=$scratch/build

check_tree() {  # prefix: an installed tree
  local prefix=$1 doc=$1/share/doc/quibolt
  echo "== checking the tree under $prefix"
  "$prefix/bin/quibolt" --version
  test -f "$prefix/share/man/man1/quibolt.1"
  test -f "$prefix/share/bash-completion/completions/quibolt"
  test -f "$doc/README.md"
  # Every relative link of the README leads to an installed file.
  local link
  for link in $(grep -oE '\]\([^)#]+' "$doc/README.md" | sed 's/^](//' | grep -v '^[a-z]*:'); do
    test -e "$doc/$link" || { echo "the README links $link, which is not installed"; return 1; }
  done
  grep -q "^MIT License" "$doc/LICENSE"
  grep -q "^License: MIT" "$doc/copyright"
  bash -n "$prefix/share/bash-completion/completions/quibolt"
  local warnings
  warnings=$(LC_ALL=C groff -man -ww -z "$prefix/share/man/man1/quibolt.1" 2>&1)
  [ -z "$warnings" ] || { echo "$warnings"; return 1; }
  local page
  if command -v man >/dev/null; then
    page=$(man -l "$prefix/share/man/man1/quibolt.1")
  else
    page=$(groff -man -Tutf8 "$prefix/share/man/man1/quibolt.1")
  fi
  grep -q "quibolt - check Fortran 77" <<<"$page"
  (cd "$doc/examples" && "$prefix/bin/quibolt" main.f stats.f) > "$scratch/report"
  cmp "$src/tests/e2e/example_report/stdout" "$scratch/report"
}

cmake -S . -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DQUIBOLT_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

cmake --install "$build" --prefix "$scratch/cmake-install"
check_tree "$scratch/cmake-install"

make -C "$build" install DESTDIR="$scratch/make-install" >/dev/null
check_tree "$scratch/make-install/usr/local"

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/quibolt_*.deb)
echo "== $(basename "$deb")"
dpkg-deb --info "$deb"
fields=$(dpkg-deb --field "$deb" Package Section Maintainer Depends)
grep -qx "Section: devel" <<<"$fields"
grep -q "^Maintainer: ." <<<"$fields"
grep -q "^Depends: .*libc6" <<<"$fields"
dpkg-deb --contents "$deb" > "$scratch/contents"
for f in usr/bin/quibolt usr/share/man/man1/quibolt.1 usr/share/bash-completion/completions/quibolt; do
  grep -q " \./$f\$" "$scratch/contents"
done
dpkg -x "$deb" "$scratch/root"
check_tree "$scratch/root/usr"
echo "== install rules and Debian package: fine"
