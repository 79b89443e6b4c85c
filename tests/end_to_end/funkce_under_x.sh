#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program on an X server and uses it as a person would, with
# keys and mouse clicks, reading the field back through the clipboard.
#   on_virtual_display.py x11|x11-wm funkce_under_x.sh PROGRAM X-WINDOW-MESSAGE X-WAIT
set -euo pipefail
program=$1
window_message=$2
x_wait=$3

funkce=
finish() {
  if [ -n "$funkce" ]; then kill "$funkce" 2>/dev/null || true; fi
}
trap finish EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# shellcheck source-path=SCRIPTDIR source=wait_on_x.sh
. "$(dirname "$0")/wait_on_x.sh"

[ -n "${DISPLAY:-}" ] || fail "no X server: run this under on_virtual_display.py x11"

# A decimal comma, as the initial text presupposes. The C library says
# whether it has the locale: setting a missing one draws a complaint. (A
# "locale -a | grep -q" would fail by the pipe where many locales are
# installed: grep leaves at the first match, and under pipefail the
# listing's death by SIGPIPE fails the test.)
[ -z "$(LC_ALL=cs_CZ.UTF-8 locale 2>&1 >/dev/null)" ] ||
  fail "the locale cs_CZ.UTF-8 is missing (./dev setup makes it)"
unset LANGUAGE LC_NUMERIC
export LC_ALL=cs_CZ.UTF-8 LANG=cs_CZ.UTF-8

"$program" &
funkce=$!

visible_window() {  # title
  "$x_wait" window "$funkce" "$1" visible
}

window=$(visible_window Form1) || fail "the window did not appear"
timeout 60 xdotool windowfocus --sync "$window" || fail "the window did not take the focus"

click_at() {  # x y, relative to the window's client area (framed or not)
  xdotool mousemove --window "$window" "$1" "$2" click 1
}

# Ctrl+C in the field, read once the program has taken the clipboard from
# a holder of its own: xclip, which ends when it loses the clipboard.
copy_field() {
  local holder _
  exec {holder}< <(printf 'nothing copied' | xclip -verbose -quiet -i -selection clipboard 2>&1 >/dev/null)
  read -r -t 60 _ <&"$holder" || fail "xclip could not hold the clipboard"
  # Asked for the text, the holder answers only once the server has made
  # it the owner.
  [ "$(timeout 60 xclip -o -selection clipboard)" = 'nothing copied' ] || fail "xclip does not hold the clipboard"
  click_at 300 52
  xdotool key ctrl+a ctrl+c
  while read -r -t 60 _ <&"$holder"; do :; done
  exec {holder}<&-
  timeout 60 xclip -o -selection clipboard 2>/dev/null || fail "the field's text never reached the clipboard"
}

expect_field() {  # text, what it shows
  local field
  field=$(copy_field)
  [ "$field" = "$1" ] || fail "$2: the field holds '$field', expected '$1'"
  echo "ok - $2: $field"
}

replace_field() {  # text
  click_at 300 52
  xdotool key ctrl+a BackSpace
  xdotool type --delay 20 "$1"
}

# Right after the start the focus is on the choice of function; Enter
# evaluates "Funkce A" on 1,23456.
xdotool key Return
expect_field "1,5241383936" "Enter at start squares the initial text"

# A text that is no number brings up the error box, captioned with the
# program's title; Enter dismisses it and the text stays for correction.
replace_field "1,2,3"
xdotool key Return
box=$(visible_window Funkce) || fail "no error box captioned Funkce appeared"
echo "ok - the error box appeared"
timeout 60 xdotool windowfocus --sync "$box" || fail "the error box did not take the focus"
xdotool key Return
hidden() {  # window: unmapped, or gone
  [ "$(xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Map State: *//p')" != IsViewable ]
}
wait_until "Enter did not dismiss the box" "$box" hidden "$box"
echo "ok - Enter dismissed the box"
expect_field "1,2,3" "the field keeps the text that failed"

# "Funkce C" chosen with the keyboard: Tab from the field wraps round to the
# choice, the arrow keys move it.
replace_field "10"
xdotool key Tab Down Down Return
expect_field "2,30258509299405" "Funkce C chosen with the keyboard"

# Closing the window ends the program with exit code 0.
"$window_message" close "$window"
status=0
timeout 10 tail --pid="$funkce" -f /dev/null || fail "the program did not end"
wait "$funkce" || status=$?
funkce=
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"
echo "ok - closing the window ended the program with exit code 0"
