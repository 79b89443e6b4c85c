#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program under a real window manager (openbox, on an X
# server of its own) and measures the window's outer size, frame included:
# the description's 435x300 from the moment the window first shows, also
# when no activation follows, and again after a maximised start is restored.
#   outer_size_under_openbox.sh PROGRAM X-UNMAXIMIZE-WINDOW
set -euo pipefail
program=$1
unmaximize=$2

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
command -v openbox >/dev/null || fail "openbox is not installed (./dev setup installs it)"

work=$(mktemp -d)
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "${pids[0]}" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(head -n1 "$work/display")"

# A window manager that gives new windows no focus, with its own settings
# only: nothing of the user's desktop configuration takes part.
cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>no</focusNew></focus>
</openbox_config>
XML
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/config" XDG_DATA_DIRS=/usr/share
openbox --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
  fail "openbox did not start: $(cat "$work/openbox.log")"

unset LANGUAGE LC_NUMERIC WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=cs_CZ.UTF-8 LANG=cs_CZ.UTF-8
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

# The outer size: the client area and the frame that openbox tells.
outer_size() {  # window
  local WIDTH HEIGHT extents left right top bottom
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  [ -n "$extents" ] || { echo "unframed ${WIDTH}x${HEIGHT}"; return; }
  IFS=, read -r left right top bottom <<<"$extents"
  echo "$((WIDTH + left + right))x$((HEIGHT + top + bottom))"
}

active() {  # window: whether it is the active one
  [ "$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# *//p')" = "$(printf '0x%x' "$1")" ]
}

start() {  # show state
  FUNKCE_SHOW_STATE=$1 "$program" >"$work/funkce.log" 2>&1 &
  pids+=($!)
  funkce=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$funkce" | head -n1) ||
    fail "the window did not appear ($1 start)"
}

# Normal start: measured at once, whether or not the window has been
# activated yet, and again once everything has settled.
start normal
first=$(outer_size "$window")
active "$window" && when="after activation" || when="before activation"
[ "$first" = 435x300 ] || fail "as it first shows ($when) the outer size is $first, expected 435x300"
echo "ok - as it first shows ($when) the outer size is $first"
sleep 1
settled=$(outer_size "$window")
[ "$settled" = 435x300 ] || fail "a second later the outer size is $settled, expected 435x300"
echo "ok - a second later the outer size is still $settled"
kill "$funkce"; wait "$funkce" 2>/dev/null || true

# Maximised start, then restored as the title bar's button would.
start maximized
for _ in $(seq 50); do
  xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_HORZ && break
  sleep 0.1
done
xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_HORZ || fail "the window did not start maximised"
echo "ok - started maximised at $(outer_size "$window")"
"$unmaximize" "$window"
for _ in $(seq 50); do
  xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED && sleep 0.1 || break
done
xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED && fail "the window stayed maximised"
sleep 0.5
restored=$(outer_size "$window")
[ "$restored" = 435x300 ] || fail "restored from maximised, the outer size is $restored, expected 435x300"
echo "ok - restored from maximised, the outer size is $restored"
