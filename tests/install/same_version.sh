#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every place an installation states its release agrees with
# VERSION: funkce-eval --version, the title lines of the manual pages, the
# metainfo's release and the newest entry of the changelog.
#   same_version.sh PREFIX VERSION
set -euo pipefail
prefix=$1
version=$2
share=$prefix/share

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

said=$("$prefix/bin/funkce-eval" --version)
[ "$said" = "funkce-eval $version" ] || fail "funkce-eval --version says '$said'"

for page in funkce funkce-eval; do
  title=$(zcat "$share/man/man1/$page.1.gz" | grep -m1 "^\.TH ")
  [[ "$title" == *" \"Funkce $version\" "* ]] || fail "$page.1 is titled: $title"
done

# The metainfo is named as the menu entry that starts funkce (the prefix may
# hold other applications', as /usr does).
entry=$(grep -lx 'Exec=funkce' "$share"/applications/*.desktop | head -n1)
metainfo=$share/metainfo/$(basename "$entry" .desktop).metainfo.xml
mapfile -t releases < <(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo")
[ "${releases[0]:-}" = "$version" ] || fail "the metainfo's newest release is '${releases[0]:-none}'"

newest=$(zcat "$share/doc/funkce/changelog.gz" | head -n1)
[[ "$newest" == "funkce ($version) "* ]] || fail "the changelog begins: $newest"

echo "ok - funkce-eval --version, the manual pages, the metainfo and the changelog all say $version"
