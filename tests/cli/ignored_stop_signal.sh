#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A stop signal the caller had funkce-eval ignore (as nohup does) stays
# ignored: the batch answers on after it and ends normally at the end of its
# input. Caught instead, the signal would stop the batch and end it by SIGHUP.
#   ignored_stop_signal.sh FUNKCE_EVAL
set -euo pipefail
program=$1
folder=$(mktemp -d "${TMPDIR:-/tmp}/funkce-ignored-signal.XXXXXX")
trap 'rm -rf "$folder"' EXIT
mkfifo "$folder/in" "$folder/out"

(trap '' HUP && exec "$program" --batch <"$folder/in" >"$folder/out") &
pid=$!
exec 3>"$folder/in" 4<"$folder/out"

answer() {  # input-line expected-answer
  local got
  printf '%s\n' "$1" >&3
  IFS= read -r got <&4 || got='(no answer: the output ended)'
  [ "$got" = "$2" ] || { echo "FAILED: '$1' answered '$got', not '$2'" >&2; exit 1; }
}

# Answered: the program has set its signal handling up.
answer $'0\t4' $'ok\t16'
kill -HUP "$pid"
answer $'1\t9' $'ok\t3'
exec 3>&-
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "FAILED: exit status $status after an ignored SIGHUP (129 is SIGHUP's)" >&2; exit 1; }
echo "ok - an ignored SIGHUP left the batch answering; it ended with status 0 at the end of its input"
