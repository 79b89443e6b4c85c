#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started where no graphical display can be reached, or where the platform
# chosen cannot start, the program says so in one line on standard error,
# naming what it tried, and exits with 1: no abort, no core file, no
# toolkit messages, no process left running.
#   no_display.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")  # run from a folder of its own

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/runtime" "$work/cwd"
chmod 700 "$work/runtime"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# An X display where no server listens: neither a socket file nor an
# abstract socket of that name (a server in another root or mount namespace
# shows only the latter).
x_display_taken() {  # number
  [ -e "/tmp/.X11-unix/X$1" ] || grep -q " @/tmp/.X11-unix/X$1\$" /proc/net/unix
}
unreachable=199
while x_display_taken "$unreachable"; do unreachable=$((unreachable + 1)); done
# The kernel's display device eglfs is to use: one that is not there.
printf '{"device": "%s"}\n' "$work/no-display-device" >"$work/kms.json"

# Each case: the environment (besides DISPLAY, WAYLAND_DISPLAY and
# QT_QPA_PLATFORM, which start unset), then a text the line must hold.
cases=(
  # Nothing named at all: the line says how to run it anyway.
  "|no graphical display to open the window on: .* xvfb-run $program\$"
  "QT_QPA_PLATFORM=xcb|no graphical display to open the window on: .* xvfb-run $program\$"
  # Named, but nothing answers there.
  "DISPLAY=:$unreachable|: no graphical display could be reached: .*X11: no X server answers at DISPLAY=:$unreachable\$"
  "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=nowhere|with QT_QPA_PLATFORM=wayland: Wayland: no compositor answers at $work/runtime/nowhere\$"
  # A platform that does not exist: the toolkit's own reasons, which name
  # the platforms there are.
  'QT_QPA_PLATFORM=bogus|could not start with QT_QPA_PLATFORM=bogus: .*"bogus".*xcb'
  # Platforms without a device to draw on: a framebuffer, the kernel's
  # display devices, EGL on either.
  "QT_QPA_PLATFORM=linuxfb:fb=$work/no-framebuffer|could not start with QT_QPA_PLATFORM=linuxfb:fb=$work/no-framebuffer: .*$work/no-framebuffer"
  "QT_QPA_PLATFORM=eglfs QT_QPA_EGLFS_INTEGRATION=eglfs_kms QT_QPA_EGLFS_KMS_CONFIG=$work/kms.json|could not start with QT_QPA_PLATFORM=eglfs: "
  'QT_QPA_PLATFORM=minimalegl|could not start with QT_QPA_PLATFORM=minimalegl: '
  # A platform that shows nothing the toolkit draws for widgets.
  'QT_QPA_PLATFORM=vkkhrdisplay|could not start with QT_QPA_PLATFORM=vkkhrdisplay: '
  # A display named, but another platform chosen.
  "DISPLAY=:0 QT_QPA_PLATFORM=wayland|with QT_QPA_PLATFORM=wayland: Wayland: WAYLAND_DISPLAY is not set; DISPLAY=:0 names an X server, for QT_QPA_PLATFORM=xcb\$"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r setting expected <<<"$entry"
  what="with '$setting'"
  status=0
  # shellcheck disable=SC2086 # the setting is a list of assignments
  (cd "$work/cwd" && ulimit -c unlimited &&
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" $setting \
      timeout 10 "$program" >"$work/out" 2>"$work/err") || status=$?
  # 124: still running, with no window, when the time was up.
  [ "$status" -eq 1 ] || fail "$what the program ended with exit code $status: $(cat "$work/err")"
  [ -z "$(ls -A "$work/cwd")" ] || fail "$what the program left a core file: $(ls -A "$work/cwd")"
  [ ! -s "$work/out" ] || fail "$what the program wrote to standard output: $(cat "$work/out")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what standard error is not one line: $(cat "$work/err")"
  grep -q "^$program: " "$work/err" || fail "$what the line does not start with the program's name: $(cat "$work/err")"
  grep -q -- "$expected" "$work/err" || fail "$what the line does not say what was tried ($expected): $(cat "$work/err")"
  echo "ok - $what: $(cat "$work/err")"
done

# The program's name is shown escaped like any value from outside: started
# under a name with a line feed, the line stays one line.
status=0
# shellcheck disable=SC2016 # the inner shell expands its arguments
(cd "$work/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" \
  timeout 10 bash -c 'exec -a "$1" "$2"' _ $'fun\nkce' "$program" 2>"$work/err") || status=$?
[ "$status" -eq 1 ] || fail "named fun<LF>kce, the program ended with exit code $status: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "named fun<LF>kce, standard error is not one line: $(cat "$work/err")"
grep -q '^fun\\x0akce: no graphical display to open the window on: .* xvfb-run fun\\x0akce$' "$work/err" ||
  fail "named fun<LF>kce, the line does not show the name escaped: $(cat "$work/err")"
echo "ok - named fun<LF>kce: $(cat "$work/err")"
