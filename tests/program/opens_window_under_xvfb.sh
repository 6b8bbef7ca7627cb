#!/usr/bin/env bash
# The real program, started under a virtual X server, opens its main window ("ORVEL") with its
# icon, and ends cleanly (exit code 0) when the session asks it to (SIGTERM).
# It runs from a folder of its own with a profile that skips the welcome dialog and asks only
# 127.0.0.1, so nothing leaves this machine.
set -euo pipefail
source "$(dirname "$0")/program_folder.sh"
printf '[Velunor]\nbWelcomeScreen=0\nbDefualtServers=0\nstrServers=127.0.0.1\nnSelNTPServerIndex=0\n' \
  > "$folder/Setting.ini"

cat > "$folder/look.sh" <<'LOOK'
#!/usr/bin/env bash
"$1" &
pid=$!
for _ in $(seq 1 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"ORVEL"'; then
    icon=$(xprop -name ORVEL _NET_WM_ICON 2>/dev/null | head -c 2000)
    kill "$pid"
    status=0
    wait "$pid" || status=$?
    case "$icon" in
      *"Icon ("*) ;;
      *) echo "the window shows no icon (_NET_WM_ICON: ${icon:0:80})"; exit 1 ;;
    esac
    [ "$status" -eq 0 ] || { echo "exit code $status after SIGTERM"; exit 1; }
    echo "main window open with its icon, closed cleanly"; exit 0
  fi
  sleep 0.2
done
kill "$pid" 2>/dev/null
echo "no main window within 20 s"; exit 1
LOOK
chmod +x "$folder/look.sh"
"$under_xvfb" 1024x768 "$folder/look.sh" "$folder/velunor"
