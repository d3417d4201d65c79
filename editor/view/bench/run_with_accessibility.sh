#!/bin/sh
# Runs pentrix_selection_bench with an accessibility bridge, as a person with a screen reader
# uses the editor: a virtual display, a session bus with the accessibility bus, Qt's bridge
# switched on, and a listener for the object events a screen reader follows (so that the
# bridge sends them).
#
#   run_with_accessibility.sh BENCH_PROGRAM [DISPLAY_NUMBER] [BENCH_ARGUMENTS...]
set -eu
bench=$1
display=${2:-63}
shift $(( $# >= 2 ? 2 : 1 ))
here=$(cd "$(dirname "$0")" && pwd)

Xvfb ":$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT INT TERM
sleep 1

DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
  dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    sleep 2
    python3 "$0/accessibility_listener.py" >/dev/null 2>&1 &
    listener=$!
    sleep 2
    status=0
    "$@" || status=$?
    kill $listener $launcher 2>/dev/null
    exit $status' "$here" "$bench" "$@"
