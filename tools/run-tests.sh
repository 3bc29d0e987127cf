#!/usr/bin/env bash
# Builds Quibolt and runs the whole test suite.
set -eu
cd "$(dirname "$0")/.."
bash tools/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
