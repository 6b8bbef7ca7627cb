#!/usr/bin/env bash
# The real program with a named pipe where its profile should be: it never waits on the pipe, so
# it starts on the reset values (a first start's welcome dialog shows), leaves the pipe as it is,
# and ends on SIGTERM. SIGTERM at other moments of the start ends it as well.
# The program is ended before its first update could start, so nothing leaves this machine.
set -euo pipefail
source "$(dirname "$0")/program_folder.sh"
mkfifo "$folder/Setting.ini"

cat > "$folder/look.sh" <<'LOOK'
#!/usr/bin/env bash
folder=$(dirname "$1")
# Ends within 10 s of SIGTERM: 0 once the program handles it, 143 before it does.
end_within_ten_seconds() {
  local pid=$1 status=0
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"; wait "$pid" || true
    echo "still running 10 s after SIGTERM"; return 1
  fi
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 143 ] || { echo "exit code $status after SIGTERM"; return 1; }
}

"$1" &
pid=$!
shown=no
for _ in $(seq 1 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Welcome Screen"'; then shown=yes; break; fi
  sleep 0.2
done
kill -TERM "$pid"
end_within_ten_seconds "$pid" || exit 1
[ "$shown" = yes ] || { echo "no window within 20 s"; exit 1; }
[ -p "$folder/Setting.ini" ] || { echo "the pipe was replaced"; exit 1; }

for delay in 0.05 0.2 0.5 1; do
  "$1" &
  pid=$!
  sleep "$delay"
  kill -TERM "$pid"
  end_within_ten_seconds "$pid" || { echo "(SIGTERM $delay s into the start)"; exit 1; }
done
[ -p "$folder/Setting.ini" ] || { echo "the pipe was replaced"; exit 1; }
echo "started on the reset values past the pipe, left it, and ended on SIGTERM"
LOOK
chmod +x "$folder/look.sh"
"$under_xvfb" 1024x768 "$folder/look.sh" "$folder/velunor"
