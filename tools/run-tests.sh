#!/usr/bin/env bash
# Builds Quibolt with its unit tests and runs the whole test suite.
set -eu
cd "$(dirname "$0")/.."
bash tools/build.sh --tests
cd build
ctest --output-on-failure -j"$(nproc)"
