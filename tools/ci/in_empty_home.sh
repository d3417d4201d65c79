#!/usr/bin/env bash
# in_empty_home.sh COMMAND...: runs the command with HOME at an empty folder of its own (the XDG
# folders under it) and fails, naming what appeared there, when the command wrote anything in
# it: nothing `make test` runs may change the home of the user who runs it. Answers the
# command's own exit status when the home stayed empty.
set -uo pipefail
home=$(mktemp -d "${TMPDIR:-/tmp}/empty-home-XXXXXX") || exit 2
trap 'rm -rf "$home"' EXIT
export HOME="$home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
"$@"
status=$?
written=$(cd "$home" && find . -mindepth 1 | sort)
if [ -n "$written" ]; then
  echo "in_empty_home: written into the home folder (${home}):"
  printf '%s\n' "$written" | sed 's|^\./|  |'
  [ "$status" -eq 0 ] && status=1
fi
exit "$status"
