#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real program in each state the launcher may ask for
# (FUNKCE_SHOW_STATE) on an X server, with or without a window manager,
# and reads from the X server what became of the window.
#   on_virtual_display.py x11|x11-wm start_states_under_x.sh PROGRAM X-WAIT
# Under a window manager: a normal window has its outer top-left corner at
# 192,106 and its outer size 435x300; a maximised one fills the screen; a
# minimised one is iconic, unmapped, and shows like a normal one once
# restored. Without one, nobody can minimise or maximise: the window shows
# in its normal place and asks for the state it was given; so also where a
# window manager has died, leaving its marks on the root window.
set -euo pipefail
program=$1
x_wait=$2

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no X server: run this under on_virtual_display.py x11|x11-wm"

funkce=
finish() {
  if [ -n "$funkce" ]; then kill "$funkce" 2>/dev/null || true; fi
}
trap finish EXIT

unset LANGUAGE LC_NUMERIC WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=cs_CZ.UTF-8 LANG=cs_CZ.UTF-8

managed=false
grep -q 'window id' <<<"$(xprop -root _NET_SUPPORTING_WM_CHECK)" && managed=true
read -r screen_width screen_height < <(xwininfo -root | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}')

# shellcheck source-path=SCRIPTDIR source=wait_on_x.sh
. "$(dirname "$0")/wait_on_x.sh"

property() {  # window property
  xprop -id "$1" "$2" 2>/dev/null || true
}

map_state() {  # window
  xwininfo -id "$1" | sed -n 's/^ *Map State: *//p'
}

has_property() {  # window property text
  grep -q "$3" <<<"$(property "$1" "$2")"
}

viewable() {  # window
  [ "$(map_state "$1")" = IsViewable ]
}

at() {  # window place
  [ "$(outer_geometry "$1")" = "$2" ]
}

# The outer corner and size, frame included: "X,Y WIDTHxHEIGHT".
outer_geometry() {  # window
  local info x y width height left=0 right=0 top=0 bottom=0 extents
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/^ *Width: *//p' <<<"$info")
  height=$(sed -n 's/^ *Height: *//p' <<<"$info")
  extents=$(property "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  [ -n "$extents" ] && IFS=, read -r left right top bottom <<<"$extents"
  echo "$((x - left)),$((y - top)) $((width + left + right))x$((height + top + bottom))"
}

start() {  # state
  FUNKCE_SHOW_STATE=$1 "$program" &
  funkce=$!
  window=$("$x_wait" window "$funkce" Form1) || fail "no window ($1 start)"
  if $managed; then
    wait_until "the window manager did not take the window ($1 start)" "$window" \
      has_property "$window" WM_STATE "window state"
  else
    wait_until "the window did not show ($1 start)" "$window" viewable "$window"
  fi
}

stop() {
  kill "$funkce"
  wait "$funkce" 2>/dev/null || true
  funkce=
}

expect() {  # what, actual, expected
  [ "$2" = "$3" ] || fail "$1 is '$2', expected '$3'"
}

normal_place="192,106 435x300"
where=$($managed && echo 'under a window manager' || echo 'without a window manager')

report() {
  echo "ok - $state start $where: WM_STATE '${wm_state:-none}', $(map_state "$window"), maximised $maximised," \
    "at $(outer_geometry "$window")"
}

for state in normal maximized minimized; do
  start "$state"
  wm_state=$(property "$window" WM_STATE | sed -n 's/.*window state: *//p')
  net_state=$(property "$window" _NET_WM_STATE)
  maximised=no
  grep -q MAXIMIZED_HORZ <<<"$net_state" && grep -q MAXIMIZED_VERT <<<"$net_state" && maximised=yes
  if $managed; then
    case $state in
      normal)
        expect "a normal start's WM_STATE" "$wm_state" Normal
        expect "a normal start's map state" "$(map_state "$window")" IsViewable
        expect "whether a normal start is maximised" "$maximised" no
        expect "a normal start's outer place" "$(outer_geometry "$window")" "$normal_place"
        ;;
      maximized)
        wait_until "the window did not maximise" "$window" has_property "$window" _NET_WM_STATE MAXIMIZED_VERT
        expect "a maximised start's WM_STATE" "$wm_state" Normal
        expect "a maximised start's outer place" "$(outer_geometry "$window")" "0,0 ${screen_width}x$screen_height"
        ;;
      minimized)
        expect "a minimised start's WM_STATE" "$wm_state" Iconic
        expect "a minimised start's map state" "$(map_state "$window")" IsUnMapped
        report
        # Restored as a task bar would: by activating it.
        xdotool windowactivate "$window"
        wait_until "the minimised start was not restored" "$window" has_property "$window" WM_STATE "window state: Normal"
        wait_until "restored, the minimised start is not at $normal_place (it is $(outer_geometry "$window"))" \
          "$window" at "$window" "$normal_place"
        echo "ok - the minimised start, restored: WM_STATE Normal, at $(outer_geometry "$window")"
        stop
        continue
        ;;
    esac
  else
    # Nothing to act on the request: the window shows where it was placed.
    expect "the $state start's map state" "$(map_state "$window")" IsViewable
    expect "the $state start's place" "$(outer_geometry "$window")" "$normal_place"
    iconic=no
    grep -q 'Iconic State' <<<"$(property "$window" WM_HINTS)" && iconic=yes
    expect "whether the $state start asks to be iconic" "$iconic" "$([ "$state" = minimized ] && echo yes || echo no)"
    expect "whether the $state start asks to be maximised" "$maximised" \
      "$([ "$state" = maximized ] && echo yes || echo no)"
  fi
  report
  stop
done

if ! $managed; then
  # What the X server receives from now on: the screen's windows and the
  # messages to a window manager. Its watcher is a client that stays
  # connected, as on a desktop: the server would reset, marks and all, when
  # its last client leaves.
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  exec {root_events}< <(exec "$x_wait" changes "$root")
  read -r _ <&"$root_events" || fail "the screen could not be watched"
  home=$(mktemp -d)
  HOME=$home XDG_CONFIG_HOME=$home XDG_CONFIG_DIRS=$home XDG_DATA_DIRS=/usr/share \
    openbox --sm-disable >/dev/null 2>&1 &
  manager=$!
  wait_until "openbox did not manage the screen" "$root" has_property "$root" _NET_SUPPORTING_WM_CHECK 'window id'
  kill -KILL "$manager"
  wait "$manager" 2>/dev/null || true
  grep -q 'window id' <<<"$(xprop -root _NET_SUPPORTING_WM_CHECK)" || fail "the dead window manager left no mark"
  state=normal
  where='after the window manager died'
  start normal
  wm_state='' maximised=no
  expect "the place of a start after the window manager died" "$(outer_geometry "$window")" "$normal_place"
  # The frame would be asked for before the window maps: up to its mapping,
  # the server received no such request.
  asked=no
  while read -r event <&"$root_events"; do
    [ "$event" = "MapNotify $window" ] && break
    [[ $event == "ClientMessage $window _NET_REQUEST_FRAME_EXTENTS" ]] && asked=yes
  done
  [ "$event" = "MapNotify $window" ] || fail "the server never told the window's mapping"
  expect "whether the dead window manager was asked for the frame" "$asked" no
  report
  stop
  rm -rf "$home"
fi
