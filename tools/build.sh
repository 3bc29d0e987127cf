#!/usr/bin/env bash
# Builds Quibolt into build/ (Release).  With --tests the unit tests are
# built too, which needs GoogleTest.  Installs the build tools when they are
# missing and this runs as root; otherwise says what to install.
set -eu
cd "$(dirname "$0")/.."
tests=AUTO
[ "${1:-}" = --tests ] && tests=ON
missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
command -v bison >/dev/null || missing+=(bison)
command -v make >/dev/null || missing+=(make)
[ -f /usr/include/nlohmann/json.hpp ] || missing+=(nlohmann-json3-dev)
[ -f /usr/include/toml++/toml.h ] || missing+=(libtomlplusplus-dev)
if [ $tests = ON ]; then
  [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
  # Programs some cases run besides quibolt; without them those cases are
  # skipped, so they are installed only where installing is possible.
  if [ "$(id -u)" = 0 ]; then
    command -v cpp >/dev/null || missing+=(cpp)
    command -v dot >/dev/null || missing+=(graphviz)
    command -v groff >/dev/null || missing+=(groff-base)
    command -v gfortran >/dev/null || missing+=(gfortran)
    command -v tmux >/dev/null || missing+=(tmux)
  fi
fi
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get update
    apt-get install -y "${missing[@]}"
  else
    echo "Quibolt needs these to build: ${missing[*]}" >&2
    echo "Install them first, e.g.: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUIBOLT_TESTS=$tests >/dev/null
cmake --build build -j"$(nproc)"
