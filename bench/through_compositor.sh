#!/usr/bin/env bash
# Times the signal panel through a Wayland compositor: weston nested in Xvfb (its x11 backend,
# with XWayland), the panel read off weston's output window on the Xvfb screen. First as a native
# Wayland client (Qt painting), then as an XWayland client (both ways of painting).
#   bench/through_compositor.sh BUILD_DIR [emissions per case, default 4]
set -euo pipefail
build=$(cd "$1" && pwd)
emissions=${2:-4}
probe=$build/bench/emission_probe
[ -x "$probe" ] || { echo "build bench/emission_probe first"; exit 1; }

work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The X server that shows what the compositor outputs, as a monitor would.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
screen=":$(head -n1 "$work/display")"

XDG_RUNTIME_DIR=$work DISPLAY=$screen weston --backend=x11-backend.so --use-pixman --xwayland \
  --socket=velunor-bench --width=1400 --height=900 --idle-time=0 >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  grep -q 'xserver listening on display' "$work/weston.log" && [ -S "$work/velunor-bench" ] && break
  sleep 0.1
done
xwayland=$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*$')
[ -n "$xwayland" ] || { cat "$work/weston.log"; echo "weston did not start"; exit 1; }
echo "weston nested in Xvfb $screen, XWayland on $xwayland"
echo

echo "== native Wayland client =="
XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=velunor-bench QT_QPA_PLATFORM=wayland DISPLAY=$screen \
  "$probe" "$emissions" --sample-display "$screen"
echo "== XWayland client =="
XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb DISPLAY=$xwayland "$probe" "$emissions" --sample-display "$screen"
