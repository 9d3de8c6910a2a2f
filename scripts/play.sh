#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from the project folder, which holds
# images/ and keeps the score files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target brixolor translations -j"$(nproc)"
exec ./build/brixolor
