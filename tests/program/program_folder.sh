# Shared by the program tests: checks for the X tools they need, names the script that gives them
# an X server ($under_xvfb), and copies the program ($1) into a folder of its own ($folder, removed
# on exit), where its profile lives.
# shellcheck shell=bash
program=$1
command -v xwininfo >/dev/null || { echo "xwininfo missing (package x11-utils)"; exit 1; }
under_xvfb="$(cd "$(dirname "$0")/../x11" && pwd)/run_under_xvfb.sh"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/velunor"
