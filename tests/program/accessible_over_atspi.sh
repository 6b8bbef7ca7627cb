#!/usr/bin/env bash
# The real program, read over a real AT-SPI bus as a screen reader reads it: under a virtual X
# server and a private D-Bus session (which starts the accessibility bus and its registry), with
# Qt's bridge on. It asks only a loopback address of its own, where nothing answers (others' tests
# serve NTP on 127.0.0.1), so the calibration prompt opens;
# read_accessible_tree.py reads the prompt, the main window and every page of the Setting dialog,
# and fails on any showing control without an interactive role or a name.
set -euo pipefail
source "$(dirname "$0")/program_folder.sh"
here=$(cd "$(dirname "$0")" && pwd)
command -v dbus-run-session >/dev/null && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || {
  echo "dbus-run-session or pyatspi missing (packages dbus, at-spi2-core, python3-pyatspi)"; exit 1; }
silent="127.83.$((RANDOM % 250 + 1)).$((RANDOM % 250 + 1))"
printf '[Velunor]\nbWelcomeScreen=0\nbDefualtServers=0\nstrServers=%s\nnSelNTPServerIndex=0\n' "$silent" \
  > "$folder/Setting.ini"

cat > "$folder/read.sh" <<'READ'
#!/usr/bin/env bash
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" &
pid=$!
status=0
/usr/bin/python3 "$2" || status=$?
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit "$status"
READ
chmod +x "$folder/read.sh"
"$under_xvfb" 1280x1024 dbus-run-session -- "$folder/read.sh" "$folder/velunor" \
  "$here/read_accessible_tree.py"
