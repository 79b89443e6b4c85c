#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The toolkit's messages from before the window exists are held back while
# the platform starts (a start that fails shows only its one line); once the
# window is there, they are shown as the toolkit would have shown them.
#   on_virtual_display.py x11 toolkit_messages_under_x.sh PROGRAM X-WAIT
set -euo pipefail
program=$1
x_wait=$2

work=$(mktemp -d)
funkce=
finish() {
  if [ -n "$funkce" ]; then kill "$funkce" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# A setting the toolkit reads as the application starts, and warns of.
QT_SCALE_FACTOR_ROUNDING_POLICY=bogus "$program" 2>"$work/err" &
funkce=$!
"$x_wait" window "$funkce" Form1 visible >/dev/null || fail "the window did not appear"
echo "ok - the window appeared with a setting the toolkit warns of"
# The held messages are passed on before the window is shown.
grep -q 'rounding policy: bogus' "$work/err" ||
  fail "the toolkit's warning of the setting was never shown; standard error held: $(cat "$work/err")"
echo "ok - the toolkit's warning was shown: $(head -c 60 "$work/err")..."
[ "$(grep -c 'rounding policy: bogus' "$work/err")" -eq 1 ] || fail "the warning was shown more than once"
echo "ok - once"
