#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started where there is no graphical display, the program says so in one
# line on standard error, with how to run it anyway, and exits with 1.
#   no_display.sh PROGRAM
set -euo pipefail
program=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Left to its own choice, and told to use X11.
for platform in '' xcb; do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" \
    timeout 10 "$program" >"$work/out" 2>"$work/err" || status=$?
  what="with QT_QPA_PLATFORM='$platform'"
  [ "$status" -eq 1 ] || fail "$what the program ended with exit code $status"
  [ ! -s "$work/out" ] || fail "$what the program wrote to standard output: $(cat "$work/out")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what standard error is not one line: $(cat "$work/err")"
  grep -q 'no graphical display' "$work/err" || fail "$what the message does not say what is missing: $(cat "$work/err")"
  grep -q "xvfb-run $program\$" "$work/err" || fail "$what the message does not say how to run it anyway: $(cat "$work/err")"
  echo "ok - no display, $what: $(cat "$work/err")"
done
