#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests, the simulator and the demo need.
# Idempotent: packages already present are skipped by apt-get itself.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ca-certificates openssl
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-svg-dev qt6-httpserver-dev qt6-websockets-dev qt6-tools-dev-tools
  # The screen test changes the offscreen platform's screens through Qt's platform interface.
  qt6-base-private-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-window qml6-module-qtquick-layouts qml6-module-qtqml-workerscript
  qml6-module-qttest qml6-module-qtquick-shapes
  # qmllint reads the QtQml builtins and models from these.
  qml6-module-qtqml qml6-module-qtqml-models
  libqt6svg6 libgl-dev libvulkan-dev
  nlohmann-json3-dev libspdlog-dev libfmt-dev libboost-dev
  librabbitmq-dev libzint-dev libsodium-dev libbenchmark-dev
  rabbitmq-server
  # pos-sim's clustered broker: the TCP balancer in front of its nodes
  haproxy
  zbar-tools libzbar-dev
  # The colour emoji font is fontconfig's fallback for the emoji in dish and promotion names.
  fonts-dejavu-core fonts-inter fonts-noto-color-emoji
  ccache
  # The live end-to-end test shows the display in a real X window too, without a window
  # manager, and resizes that window from outside.
  xvfb xdotool
  locales
  # bench/scripts: their interpreter, the leak check of the soak and the profiler
  python3 heaptrack linux-perf
  # scripts/package.sh and its test: Depends from the binaries, the package check, the unit check
  dpkg-dev lintian systemd
  # the programs' man pages, made from their --help at build time
  help2man
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
# The broker package enables and starts a system-wide service; tests and the demo run their own.
if command -v systemctl >/dev/null 2>&1 && [ -d /run/systemd/system ]; then
  $SUDO systemctl disable --now rabbitmq-server >/dev/null 2>&1 || true
  # The simulator starts its own balancer by pid; the system's one is not used.
  $SUDO systemctl disable --now haproxy >/dev/null 2>&1 || true
fi
