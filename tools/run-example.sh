#!/usr/bin/env bash
# Builds Quibolt and checks the bundled example program.
set -eu
cd "$(dirname "$0")/.."
bash tools/build.sh
build/quibolt examples/ode.f
