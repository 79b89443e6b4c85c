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
  title=$(zcat "$share/man/man1/$page.1.gz" | head -n1)
  [[ "$title" == *" \"Funkce $version\" "* ]] || fail "$page.1 is titled: $title"
done

mapfile -t releases < <(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$share"/metainfo/*.metainfo.xml)
[ "${releases[0]:-}" = "$version" ] || fail "the metainfo's newest release is '${releases[0]:-none}'"

newest=$(zcat "$share/doc/funkce/changelog.gz" | head -n1)
[[ "$newest" == "funkce ($version) "* ]] || fail "the changelog begins: $newest"

echo "ok - funkce-eval --version, the manual pages, the metainfo and the changelog all say $version"
