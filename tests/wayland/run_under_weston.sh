#!/usr/bin/env bash
# Runs a command as a client of its own headless Wayland compositor (weston), the way xvfb-run
# gives a command its own X server: private runtime folder, private socket, compositor stopped
# afterwards. The compositor renders its output (1920x1200 unless told) and lets its clients read
# it (weston-screenshooter). The command's exit code is this script's.
#   run_under_weston.sh [--output=WIDTHxHEIGHT] COMMAND [ARGS...]
set -euo pipefail
width=1920 height=1200
if [[ ${1:-} == --output=* ]]; then
  size=${1#--output=}
  width=${size%x*} height=${size#*x}
  shift
fi
command -v weston >/dev/null || { echo "weston missing (package weston)"; exit 1; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=velunor-test
weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=$socket --idle-time=0 \
  --use-pixman --debug --width="$width" --height="$height" >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$runtime/weston.log"; echo "weston did not start"; exit 1; }
  sleep 0.1
done
[ -S "$runtime/$socket" ] || { echo "weston opened no socket within 10 s"; exit 1; }

status=0
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
