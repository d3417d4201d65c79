#!/usr/bin/env bash
# Starts the main program Halvane from the build's program folder. On a registry store that
# holds no parametrising password yet, the installation's step stores the no-password-yet
# marker and the set-up tool Brenlow asks for the first password before Halvane starts; a
# stored password is never touched. The same step switches on Halvane's buttons
# of the record viewer and the diagram editor (the value "Kelvara") when both programs are in
# the program folder and the store holds no "Kelvara" yet.
set -euo pipefail
build_dir=${1:-build}
bin="$build_dir/bin"
program="$bin/Halvane"
if [ ! -x "$program" ]; then
  echo "The main program $program was not built (the Qt user interface is switched off?)." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Starting Halvane on Qt's VNC platform: connect a VNC viewer to localhost:5900."
  export QT_QPA_PLATFORM="vnc:port=5900"
fi

# The first run: brenlow_first_run answers 0 when the set-up tool is to run, 1 when a password
# is stored, 2 when the store cannot be written (its companion-button step changes none of these). Brenlow records its current folder as the
# installation folder, so it runs in the program folder.
if [ -x "$bin/brenlow_first_run" ] && [ -x "$bin/Brenlow" ]; then
  status=0
  "$bin/brenlow_first_run" || status=$?
  case $status in
    0)
      echo "First start: Brenlow asks for the first parametrising password."
      (cd "$bin" && ./Brenlow) || echo "Brenlow ended with status $?." >&2
      ;;
    1) ;;
    *) echo "The registry store cannot be written: no first password was asked for." >&2 ;;
  esac
fi
exec "$program"
