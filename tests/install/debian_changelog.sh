#!/bin/sh
# SPDX-License-Identifier: MIT
# The source package's changelog holds the one the build makes from NEWS.md
# (every release, as made), under at most entries of Debian's own on top: a
# binary-only rebuild (1.0.0+b1), a Debian-only change or a non-maintainer
# upload (1.0.0-1, 1.0.0+nmu1), each of a version built on the newest
# release. Anything else is a difference, shown as a diff from the first
# entry of that release on.
#   debian_changelog.sh DEBIAN_CHANGELOG MADE_CHANGELOG
set -eu
[ $# -eq 2 ] || { echo "usage: debian_changelog.sh DEBIAN_CHANGELOG MADE_CHANGELOG" >&2; exit 2; }
release=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$2")
[ -n "$release" ] || { echo "FAILED: $2 names no release on its first line" >&2; exit 1; }
# The lines from the newest release's entry on; the entries above it must be
# Debian's own, each naming a version of that release with a suffix.
first=$(grep -n "^[^ ].* ($release) " "$1" | head -n1 | cut -d: -f1)
if [ -z "$first" ]; then
  echo "FAILED: $1 has no entry for the release $release" >&2
  exit 1
fi
own=$(head -n "$((first - 1))" "$1" | grep '^[^ ]' | grep -Ev "^[^ ]+ \\(${release}[-+~][0-9A-Za-z.+~-]*\\) " || true)
if [ -n "$own" ]; then
  echo "FAILED: above the release $release, entries that are not Debian's own rebuilds or changes of it:" >&2
  echo "$own" >&2
  exit 1
fi
tail -n "+$first" "$1" | diff -u - "$2"
[ "$first" -eq 1 ] || echo "ok - the changelog of $release, under $(head -n "$((first - 1))" "$1" | grep -c '^[^ ]') entries of Debian's own"
