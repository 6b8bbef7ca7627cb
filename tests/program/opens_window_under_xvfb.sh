#!/usr/bin/env bash
# The real program, started under a virtual X server, opens its main window ("ORVEL").
# It runs from a folder of its own with a profile that skips the welcome dialog and asks only
# 127.0.0.1, so nothing leaves this machine.
set -euo pipefail
program=$1
command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null || {
  echo "xvfb-run or xwininfo missing (packages xvfb, x11-utils)"; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/velunor"
printf '[Velunor]\nbWelcomeScreen=0\nbDefualtServers=0\nstrServers=127.0.0.1\nnSelNTPServerIndex=0\n' \
  > "$folder/Setting.ini"

cat > "$folder/look.sh" <<'LOOK'
#!/usr/bin/env bash
"$1" &
pid=$!
for _ in $(seq 1 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"ORVEL"'; then
    kill "$pid"; wait "$pid" 2>/dev/null
    echo "main window open"; exit 0
  fi
  sleep 0.2
done
kill "$pid" 2>/dev/null
echo "no main window within 20 s"; exit 1
LOOK
chmod +x "$folder/look.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$folder/look.sh" "$folder/velunor"
