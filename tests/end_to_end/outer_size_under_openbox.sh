#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program under a real window manager and measures the
# window's outer size, frame included: the description's 435x300 from the
# moment the window first shows, also when no activation follows, and the
# same after a maximised start and a minimised one are restored.
#   on_virtual_display.py --openbox-config openbox_no_focus.xml x11-wm \
#     outer_size_under_openbox.sh PROGRAM X-WINDOW-MESSAGE X-WAIT [SCALING]
# SCALING scales the desktop: QT_SCALE_FACTOR=RATIO, or Xft.dpi=DPI (the
# desktop's resolution, of DPI/96 pixels per point). There the outer size is
# the description's scaled; the frame's sides, which the window is told in
# its own pixels, may put it one of them (RATIO screen pixels) off in each
# direction.
# The window manager gives new windows no focus, so that the size is seen
# before any activation.
set -euo pipefail
program=$1
window_message=$2
x_wait=$3
scaling=${4:-}

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# shellcheck source-path=SCRIPTDIR source=wait_on_x.sh
. "$(dirname "$0")/wait_on_x.sh"
[ -n "${DISPLAY:-}" ] || fail "no X server: run this under on_virtual_display.py x11-wm"
grep -q 'window id' <<<"$(xprop -root _NET_SUPPORTING_WM_CHECK)" || fail "no window manager manages the screen"

work=$(mktemp -d)
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

unset LANGUAGE LC_NUMERIC WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR
export LC_ALL=cs_CZ.UTF-8 LANG=cs_CZ.UTF-8

ratio=1
case $scaling in
  '') ;;
  QT_SCALE_FACTOR=*)
    ratio=${scaling#*=}
    export QT_SCALE_FACTOR=$ratio
    ;;
  Xft.dpi=*)
    ratio=$(LC_ALL=C awk -v dpi="${scaling#*=}" 'BEGIN { print dpi / 96 }')
    # What xrdb would set: the desktop's resources on the root window.
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	${scaling#*=}"
    ;;
  *) fail "unknown scaling '$scaling'" ;;
esac
designed=$(LC_ALL=C awk -v r="$ratio" 'BEGIN { printf "%gx%g", 435 * r, 300 * r }')

# Whether an outer size is the description's, scaled: exactly at scale 1.
designed_size() {  # size
  LC_ALL=C awk -v r="$ratio" -v size="$1" 'BEGIN {
    split(size, s, "x"); w = s[1] - 435 * r; h = s[2] - 300 * r
    off = r == 1 ? 0 : r
    exit !(size ~ /^[0-9]+x[0-9]+$/ && w <= off && -w <= off && h <= off && -h <= off)
  }'
}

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
  window=$("$x_wait" window "$funkce" Form1 visible) || fail "the window did not appear ($1 start)"
}

# Normal start: measured at once, whether or not the window has been
# activated yet, and again once everything has settled.
start normal
first=$(outer_size "$window")
active "$window" && when="after activation" || when="before activation"
designed_size "$first" || fail "as it first shows ($when) the outer size is $first, expected $designed"
echo "ok - as it first shows ($when) at scale $ratio the outer size is $first (the description's scaled: $designed)"
"$x_wait" settled "$window" || fail "the program or the window manager did not answer"
settled=$(outer_size "$window")
[ "$settled" = "$first" ] || fail "once everything has settled the outer size is $settled, expected $first"
echo "ok - once the program and the window manager have handled everything, the outer size is still $settled"
kill "$funkce"; wait "$funkce" 2>/dev/null || true

# Maximised start, then restored as the title bar's button would.
maximised() {  # window
  grep -q MAXIMIZED_HORZ <<<"$(xprop -id "$1" _NET_WM_STATE)"
}
restored_to() {  # window size
  ! maximised "$1" && [ "$(outer_size "$1")" = "$2" ]
}
start maximized
wait_until "the window did not start maximised" "$window" maximised "$window"
echo "ok - started maximised at $(outer_size "$window")"
"$window_message" unmaximize "$window"
wait_until "restored from maximised, the window is not $first (it is $(outer_size "$window"))" "$window" \
  restored_to "$window" "$first"
echo "ok - restored from maximised, the outer size is $(outer_size "$window")"
kill "$funkce"; wait "$funkce" 2>/dev/null || true

# Minimised start, then restored as a task bar would: by activating it.
FUNKCE_SHOW_STATE=minimized "$program" >"$work/funkce.log" 2>&1 &
pids+=($!)
funkce=$!
window=$("$x_wait" window "$funkce" Form1) || fail "the window did not appear (minimized start)"
normal_at() {  # window size
  grep -q 'window state: Normal' <<<"$(xprop -id "$1" WM_STATE)" && [ "$(outer_size "$1")" = "$2" ]
}
iconic() {  # window
  grep -q 'window state: Iconic' <<<"$(xprop -id "$1" WM_STATE)"
}
wait_until "the window manager did not take the minimised window" "$window" iconic "$window"
xdotool windowactivate "$window"
wait_until "restored from minimised, the window is not $first (it is $(outer_size "$window"))" "$window" \
  normal_at "$window" "$first"
echo "ok - restored from minimised, the outer size is $(outer_size "$window")"
