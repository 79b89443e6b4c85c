#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Feeds the corpus of evaluations to a reference funkce-eval and to another
# one, once with each decimal separator, and fails unless every answer line
# and the exit status are the same. Lines whose logarithm may differ in its
# last digit between processors (marked in expected_answers.tsv beside the
# corpus) are not compared.
#   same_answers.sh CORPUS REFERENCE CANDIDATE [ARGUMENT...]
# CANDIDATE [ARGUMENT...] is a command that runs funkce-eval with the
# arguments that follow, for instance an emulator and the program.
set -euo pipefail
if [ $# -lt 3 ]; then
  sed -n '3,8p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
corpus=$1 reference=$2
shift 2
if ! command -v "$reference" >/dev/null; then
  echo "same_answers.sh: no reference program $reference" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The numbers of the corpus lines that may differ between processors.
expected_answers=$(dirname "$corpus")/expected_answers.tsv
may_differ=
if [ -f "$expected_answers" ]; then
  may_differ=$(awk -F'\t' '!/^#/ { n++; if (NF == 4) printf " %d", n }' "$expected_answers")
fi

answers() {  # output-file separator command...
  local file=$1 separator=$2 status=0
  shift 2
  "$@" --batch --separator "$separator" <"$corpus" |
    awk -v lines="$may_differ" 'BEGIN { n = split(lines, l, " "); for (i = 1; i <= n; i++) skip[l[i]] = 1 }
      { print (NR in skip) ? "(may differ between processors)" : $0 }' >"$file" || status=$?
  echo "exit status $status" >>"$file"
}

evaluations=$(grep -c '' "$corpus")
for separator in . ','; do
  answers "$work/expected" "$separator" "$reference"
  answers "$work/actual" "$separator" "$@"
  if ! cmp -s "$work/expected" "$work/actual"; then
    echo "Different answers with the separator '$separator' (< $reference, > $*):"
    # Each differing answer beside its corpus line, cut to a readable width.
    { diff "$work/expected" "$work/actual" || true; } | grep '^[0-9]' | head -n 20 | while IFS= read -r change; do
      line=${change%%[acd,]*}
      echo "line $line: $(sed -n "${line}p" "$corpus" | cut -c1-120)"
      { diff <(sed -n "${line}p" "$work/expected") <(sed -n "${line}p" "$work/actual") || true; } |
        grep '^[<>]' | cut -c1-160
    done
    exit 1
  fi
done
echo "Same answers on $evaluations corpus lines with both separators: $*"
