#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Feeds the corpus to funkce-eval --batch with each decimal separator and
# compares every answer line with expected_answers.tsv: the new text after
# "ok", the kind's class name otherwise ("error" for a malformed line). A
# logarithm marked there may give its neighbour.
#   golden_batch.sh CORPUS EXPECTED-ANSWERS COMMAND...
# COMMAND... runs funkce-eval with the arguments that follow (an emulator and
# the program, for instance).
set -euo pipefail
if [ $# -lt 3 ]; then
  sed -n '3,9p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
corpus=$1 expected=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A malformed line makes the batch end with status 2.
expected_status=0
if awk -F'\t' '!/^#/ && $1 == "error" { found = 1 } END { exit !found }' "$expected"; then expected_status=2; fi

column=1
for separator in . ','; do
  status=0
  "$@" --batch --separator "$separator" <"$corpus" >"$work/answers" || status=$?
  if [ "$status" -ne "$expected_status" ]; then
    echo "exit status $status with the separator '$separator', expected $expected_status"
    exit 1
  fi
  awk -F'\t' -v column="$column" -v separator="$separator" '
    NR == FNR {
      if ($0 ~ /^#/) next
      n++; want[n] = $column; neighbours[n] = NF == 4 ? $(column + 2) : "-"
      next
    }
    {
      got = $1 == "ok" ? $2 : $1
      if (got == want[FNR]) next
      k = split(neighbours[FNR], alternatives, " ")
      for (i = 1; i <= k; i++) if (got == alternatives[i]) next
      if (++failures <= 20) printf "line %d with '\''%s'\'': expected %s, got %s\n", FNR, separator, want[FNR], got
    }
    END {
      if (FNR != n) { printf "%d answers for %d expected\n", FNR, n; exit 1 }
      exit failures > 0
    }' "$expected" "$work/answers"
  column=2
done
echo "funkce-eval --batch gives the expected answer on every corpus line with both separators"
