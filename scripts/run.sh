#!/usr/bin/env bash
# Installs what is missing, builds the program and its data, and starts it.
# Extra arguments go to the program (for example --headless --events FILE --snapshots DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DVELK_TESTS=OFF -DVELK_BENCH=OFF
exec "$root/build/release/bin/velk" "$@"
