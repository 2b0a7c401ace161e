#!/usr/bin/env bash
# Installs what is missing, builds, and runs the display. Without a display server it
# runs offscreen and says so.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display server found, running offscreen"
  export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
fi
export GUEST_DISPLAY_HOME="${GUEST_DISPLAY_HOME:-$root/.demo-home}"
mkdir -p "$GUEST_DISPLAY_HOME"
exec "$build/src/guest-display" "$@"
