#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs COMMAND on every shell script of the tree (a file whose first line
# starts sh, dash or bash), from the tree's root, leaving out build folders.
#   tests/shell_scripts.sh COMMAND [ARGUMENTS...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: shell_scripts.sh COMMAND [ARGUMENTS...]" >&2; exit 2; }
files=()
while IFS= read -r -d '' file; do
  head -n1 "$file" | grep -Eq '^#!.*[/ ](ba|da)?sh( |$)' && files+=("$file")
done < <(find . \( -path ./build -o -path ./.git -o -path './obj-*' \) -prune -o -type f -print0 | sort -z)
"$@" "${files[@]}"
echo "ok - ${#files[@]} shell scripts clean by $1"
