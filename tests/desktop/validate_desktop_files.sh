#!/usr/bin/env bash
# The menu entry and the AppStream metainfo pass the validators distributions run on them.
# Skipped (77) where the validators are not installed (packages desktop-file-utils, appstream).
set -euo pipefail
folder=$1
command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null || {
  echo "desktop-file-validate or appstreamcli missing"; exit 77; }
desktop-file-validate "$folder/io.velunor.Velunor.desktop"
appstreamcli validate --no-net "$folder/io.velunor.Velunor.metainfo.xml"
