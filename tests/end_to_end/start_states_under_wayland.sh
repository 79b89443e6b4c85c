#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real program as a Wayland client in each state the launcher
# may ask for (FUNKCE_SHOW_STATE) and reads, from the protocol's own trace
# of the client (WAYLAND_DEBUG), what it asked the compositor for and what
# the compositor gave it, up to the first picture it showed.
#   on_virtual_display.py wayland start_states_under_wayland.sh PROGRAM
# Maximised: asked for, and the size the compositor gives is the window's.
# Minimised: asked for (the protocol tells no minimised state back).
# Normal: neither asked for, and the compositor leaves the size to the
# window.
set -euo pipefail
program=$1

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
[ -n "${WAYLAND_DISPLAY:-}" ] || fail "no Wayland compositor: run this under on_virtual_display.py wayland"

work=$(mktemp -d)
funkce=
finish() {
  if [ -n "$funkce" ]; then kill "$funkce" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

unset LANGUAGE LC_NUMERIC DISPLAY
export LC_ALL=cs_CZ.UTF-8 LANG=cs_CZ.UTF-8 QT_QPA_PLATFORM=wayland
# The trace as plain text: a newer libwayland colours it where asked to.
unset FORCE_COLOR
export NO_COLOR=1
# An object's number in the trace: wl_surface@3 before libwayland 1.23,
# wl_surface#3 from then on.
id='[@#][0-9]*'

for state in normal maximized minimized; do
  trace=$work/$state.trace
  FUNKCE_SHOW_STATE=$state WAYLAND_DEBUG=client "$program" 2>"$trace" &
  funkce=$!
  for _ in $(seq 100); do
    grep -q "wl_surface$id\.attach(wl_buffer" "$trace" && break
    sleep 0.1
  done
  grep -q "wl_surface$id\.attach(wl_buffer" "$trace" || fail "the $state start showed nothing"
  kill "$funkce"
  wait "$funkce" 2>/dev/null || true
  funkce=

  shown=$(sed -n "/wl_surface$id\.attach(wl_buffer/q;p" "$trace")
  asked() { grep -q " -> xdg_toplevel$id\.set_$1()" <<<"$shown" && echo yes || echo no; }
  # The compositor's last configuration before the first picture:
  # WIDTH HEIGHT STATES (the states' array, 4 bytes each).
  read -r width height states < <(sed -n "s/.* xdg_toplevel$id\.configure(\([0-9]*\), \([0-9]*\), array\[\([0-9]*\)\]).*/\1 \2 \3/p" <<<"$shown" | tail -n1)
  [ -n "${states:-}" ] || fail "the compositor never configured the $state start"
  geometry=$(sed -n "s/.* -> xdg_surface$id\.set_window_geometry(0, 0, \([0-9]*\), \([0-9]*\)).*/\1x\2/p" <<<"$shown" | tail -n1)

  case $state in
    normal)
      [ "$(asked maximized)$(asked minimized)" = nono ] || fail "the normal start asked for another state"
      [ "$width $height $states" = "0 0 0" ] ||
        fail "the normal start was configured ${width}x$height with $((states / 4)) states"
      ;;
    maximized)
      [ "$(asked maximized)" = yes ] || fail "the maximised start did not ask to be maximised"
      if [ "$states" -eq 0 ] || [ "$width" -le 435 ] || [ "$height" -le 300 ]; then
        fail "the compositor did not maximise the window: ${width}x$height with $((states / 4)) states"
      fi
      [ "$geometry" = "${width}x$height" ] || fail "maximised to ${width}x$height, the window is $geometry"
      ;;
    minimized)
      [ "$(asked minimized)" = yes ] || fail "the minimised start did not ask to be minimised"
      [ "$(asked maximized)" = no ] || fail "the minimised start asked to be maximised"
      ;;
  esac
  echo "ok - $state start on Wayland: asked maximised $(asked maximized), minimised $(asked minimized);" \
    "configured ${width}x$height with $((states / 4)) states; window $geometry"
done
