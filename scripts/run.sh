#!/usr/bin/env bash
# The one-command demo: installs what is missing, builds everything, starts pos-sim (the
# simulated terminal backend, which starts its own RabbitMQ) and then guest-display, full
# screen, paired with it through a launch payload, showing the simulator's scripted shift.
# Without a display server the display runs offscreen, on a 1920x1080 screen
# (GUEST_DISPLAY_HEADLESS_SIZE=1024x768 chooses another), and says so.
# Ctrl-C (or closing the display) stops all of it; no process is left behind.
# Arguments go to pos-sim, for example: scripts/run.sh --script-speed 2
# GUEST_DISPLAY_PAIRING=code starts the display unpaired instead (in .demo-home-unpaired,
# forgotten at every start): it asks for a pairing code, and pos-sim prints one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display server found, running offscreen"
  export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
fi
pairing="${GUEST_DISPLAY_PAIRING:-payload}"
if [ "$pairing" != "payload" ] && [ "$pairing" != "code" ]; then
  echo "run: GUEST_DISPLAY_PAIRING must be payload or code" >&2
  exit 1
fi
if [ "$pairing" = "code" ]; then
  export GUEST_DISPLAY_HOME="${GUEST_DISPLAY_HOME:-$root/.demo-home-unpaired}"
  # The pairing is kept in the settings store: without it the display starts unpaired.
  rm -f "$GUEST_DISPLAY_HOME/settings.ini"
else
  export GUEST_DISPLAY_HOME="${GUEST_DISPLAY_HOME:-$root/.demo-home}"
fi
state="$GUEST_DISPLAY_HOME/pos-sim"
sim_log="$GUEST_DISPLAY_HOME/pos-sim.log"
mkdir -p "$GUEST_DISPLAY_HOME"
if [ "${QT_QPA_PLATFORM:-}" = "offscreen" ]; then
  # Qt's offscreen screen is an 800x800 square unless it is given one: a full-HD guest
  # screen by default, or GUEST_DISPLAY_HEADLESS_SIZE (WIDTHxHEIGHT).
  size="${GUEST_DISPLAY_HEADLESS_SIZE:-1920x1080}"
  if ! [[ "$size" =~ ^([1-9][0-9]{1,3})x([1-9][0-9]{1,3})$ ]]; then
    echo "run: GUEST_DISPLAY_HEADLESS_SIZE must be WIDTHxHEIGHT, for example 1024x768" >&2
    exit 1
  fi
  screen_config="$GUEST_DISPLAY_HOME/headless-screen.json"
  printf '{"screens": [{"name": "headless", "x": 0, "y": 0, "width": %d, "height": %d}]}\n' \
    "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" > "$screen_config"
  export QT_QPA_PLATFORM="offscreen:configfile=$screen_config"
  export GUEST_DISPLAY_SNAPSHOT="${GUEST_DISPLAY_SNAPSHOT:-$GUEST_DISPLAY_HOME/screen.png}"
  echo "run: offscreen at $size; the screen is saved to $GUEST_DISPLAY_SNAPSHOT every 2 seconds,"
  echo "run: what is drawn on it to ${GUEST_DISPLAY_SNAPSHOT%.png}.items.json"
fi

sim_pid=""
display_pid=""
# Stops what this script started, by pid: the display first, then the simulator, which
# stops its broker before it exits.
stop_all() {
  trap - INT TERM EXIT
  if [ -n "$display_pid" ] && kill -0 "$display_pid" 2>/dev/null; then
    kill -TERM "$display_pid" 2>/dev/null || true
    wait "$display_pid" 2>/dev/null || true
  fi
  if [ -n "$sim_pid" ] && kill -0 "$sim_pid" 2>/dev/null; then
    echo "run: stopping pos-sim and its broker"
    kill -TERM "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

: > "$sim_log"
# tee ignores Ctrl-C so that the simulator's last lines (broker stopped) still show.
"$build/tools/pos-sim/pos-sim" --state-dir "$state" "$@" > >(trap '' INT TERM; exec tee -a "$sim_log") 2>&1 &
sim_pid=$!
for _ in $(seq 1 360); do
  grep -qx 'pos-sim ready' "$sim_log" && break
  if ! kill -0 "$sim_pid" 2>/dev/null; then
    echo "run: pos-sim did not start; see $sim_log" >&2
    exit 1
  fi
  sleep 0.5
done
if ! grep -qx 'pos-sim ready' "$sim_log"; then
  echo "run: pos-sim was not ready in time; see $sim_log" >&2
  exit 1
fi

echo "run: starting guest-display (pos-sim's output: $sim_log)"
if [ "$pairing" = "code" ]; then
  echo "run: the display starts unpaired; type this $(grep -m1 -o 'pairing code [^ ]*' "$sim_log") into it and press Enter"
  GUEST_DISPLAY_CONFIG="$state/display-config.json" "$build/src/guest-display" &
else
  GUEST_DISPLAY_CONFIG="$state/display-config.json" \
    "$build/src/guest-display" "$(cat "$state/launch-payload.json")" &
fi
display_pid=$!
wait "$display_pid" || true
