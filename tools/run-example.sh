#!/usr/bin/env bash
# Builds Quibolt and checks the bundled example program, three files that
# each compile cleanly but do not fit together.
set -eu
cd "$(dirname "$0")/.."
bash tools/build.sh
cd examples
../build/quibolt main.f stats.f
