#!/usr/bin/env bash
# The real program as a native client of a headless Wayland compositor: it opens its main window
# ("ORVEL", with the desktop file's id as its application id) and ends cleanly (exit code 0) on
# SIGTERM. It is left to choose its display platform itself; its own protocol log tells what it
# asked the compositor for.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/velunor"
printf '[Velunor]\nbWelcomeScreen=0\nbDefualtServers=0\nstrServers=127.0.0.1\nnSelNTPServerIndex=0\n' \
  > "$folder/Setting.ini"

cat > "$folder/look.sh" <<'LOOK'
#!/usr/bin/env bash
# No QT_QPA_PLATFORM: the program picks native Wayland by itself.
env -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$1" 2>"$2" &
pid=$!
for _ in $(seq 1 100); do
  if grep -q 'set_title("ORVEL")' "$2" && grep -q 'wl_surface@[0-9]*\.commit' "$2"; then
    grep -q 'set_app_id("io.velunor.Velunor")' "$2" || { kill "$pid"; echo "no application id"; exit 1; }
    sleep 1
    kill "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { echo "exit code $status after SIGTERM"; exit 1; }
    echo "main window open on Wayland, closed cleanly"; exit 0
  fi
  sleep 0.2
done
kill "$pid" 2>/dev/null
echo "no main window within 20 s"; exit 1
LOOK
chmod +x "$folder/look.sh"
"$here/../wayland/run_under_weston.sh" "$folder/look.sh" "$folder/velunor" "$folder/protocol.log"
