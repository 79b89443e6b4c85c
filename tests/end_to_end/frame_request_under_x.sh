#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window asks the window manager for its frame only where the manager
# lists the request among what it supports (_NET_SUPPORTED): once where it
# does, never where it does not.
#   on_virtual_display.py x11 frame_request_under_x.sh PROGRAM X-WAIT X-FRAME-REQUESTS
set -euo pipefail
program=$1
x_wait=$2
frame_requests=$3

work=$(mktemp -d)
funkce=
manager=
finish() {
  if [ -n "$funkce" ]; then kill "$funkce" 2>/dev/null || true; fi
  if [ -n "$manager" ]; then kill "$manager" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

for support in unsupported supported; do
  expected=0
  [ "$support" = supported ] && expected=1
  # The stand-in reads what this writes, and this what it writes.
  rm -f "$work/in" "$work/out"
  mkfifo "$work/in" "$work/out"
  "$frame_requests" "$support" <"$work/in" >"$work/out" &
  manager=$!
  exec {to_manager}>"$work/in" {from_manager}<"$work/out"
  ready=
  read -r -t 60 ready <&"$from_manager" || true
  [ "$ready" = ready ] || fail "the stand-in window manager did not start"
  "$program" 2>/dev/null &
  funkce=$!
  "$x_wait" window "$funkce" Form1 visible >/dev/null || fail "the window did not appear ($support)"
  kill "$funkce"
  wait "$funkce" 2>/dev/null || true
  funkce=
  exec {to_manager}>&-
  read -r -t 60 requests <&"$from_manager" || fail "the stand-in window manager did not count"
  exec {from_manager}<&-
  wait "$manager" || true
  manager=
  [ "$requests" -eq "$expected" ] ||
    fail "with the request $support, the window asked for its frame $requests times, expected $expected"
  echo "ok - with the request $support, the window asked for its frame $requests times"
done
