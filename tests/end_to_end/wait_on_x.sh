#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# shellcheck disable=SC2154 # x_wait is the sourcing script's
# Waiting on an X server for events, for the end-to-end scripts: sourced
# with x_wait set to the x-wait helper and a function fail that ends the
# script with a message.

# Checks the command again at each change of the window or of the screen,
# until it holds; fails where the window ends first or x-wait's bound passes.
wait_until() {  # what, window, command...
  local what=$1 window=$2 changes watcher _
  shift 2
  exec {changes}< <(exec "$x_wait" changes "$window")
  watcher=$!
  while read -r _ <&"$changes"; do
    if "$@"; then
      kill "$watcher" 2>/dev/null || true
      exec {changes}<&-
      return
    fi
  done
  exec {changes}<&-
  fail "$what"
}
