#!/usr/bin/env bash
# Builds the optimised benchmark executable and runs it (arguments go to Google Benchmark).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/bench" -DCMAKE_BUILD_TYPE=Release -DVELK_TESTS=OFF -DVELK_BENCH=ON
cd "$root/build/bench"
exec ./bench/velk_bench "$@"
