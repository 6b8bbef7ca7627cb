# Shared by the program tests: checks for the X tools they need, and copies the program ($1) into
# a folder of its own ($folder, removed on exit), where its profile lives.
# shellcheck shell=bash
program=$1
command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null || {
  echo "xvfb-run or xwininfo missing (packages xvfb, x11-utils)"; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/velunor"
