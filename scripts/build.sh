#!/usr/bin/env bash
# Set-up and the optimised build (libraries, programs and benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
