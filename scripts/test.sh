#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test under them: unit tests, replays, the random player, end-to-end tests under
# Xvfb. A leak, an overflow or undefined behaviour anywhere fails the test that met it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIXOLOR_SANITIZE=ON \
    -DBUILD_TESTING=ON -DBRIXOLOR_BENCHMARKS=ON -DBRIXOLOR_PICTURE_GENERATOR=ON >/dev/null
cmake --build build-tests -j"$(nproc)"
ctest --test-dir build-tests --output-on-failure -j"$(nproc)"
