#!/usr/bin/env bash
# Runs a command as a client of its own virtual X server (xvfb-run, first free display), the way
# run_under_weston.sh does for Wayland. The server is started with -noreset: by default Xvfb resets
# when its last client leaves, and a client still connecting at that moment (the program starting
# while xwininfo or the accessibility bus has just left) is refused: "could not connect to display".
#   run_under_xvfb.sh WIDTHxHEIGHT COMMAND [ARGS...]
set -euo pipefail
size=$1
shift
command -v xvfb-run >/dev/null || { echo "xvfb-run missing (package xvfb)"; exit 1; }
exec xvfb-run -a -s "-noreset -screen 0 ${size}x24" "$@"
