#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Extra arguments go to ctest
# (for example: scripts/test.sh -L unit).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
cd "$build"
# Unit tests run side by side; the ones that start processes and brokers run alone.
ctest --output-on-failure --timeout 600 --parallel "${TEST_JOBS:-$(nproc)}" "$@"
