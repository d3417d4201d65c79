#!/usr/bin/env bash
# Starts the main program Halvane from the build's program folder.
set -euo pipefail
build_dir=${1:-build}
program="$build_dir/bin/Halvane"
if [ ! -x "$program" ]; then
  echo "The main program $program was not built (the Qt user interface is switched off?)." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Starting Halvane on Qt's VNC platform: connect a VNC viewer to localhost:5900."
  export QT_QPA_PLATFORM="vnc:port=5900"
fi
exec "$program"
