#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what an installation laid out under PREFIX: the programs, the menu
# entry, the icons it names, the description for software centres and the
# manual pages, each as the desktop's own tools check it.
#   installed_files.sh PREFIX
set -euo pipefail
prefix=$1
share=$prefix/share

fail() {
  echo "FAILED: $*" >&2
  exit 1
}


png_size() {  # file: WIDTHxHEIGHT from the header
  local b
  read -ra b <<<"$(od -An -tu1 -j16 -N8 "$1")"
  echo "$(( (b[0] << 24) + (b[1] << 16) + (b[2] << 8) + b[3] ))x$(( (b[4] << 24) + (b[5] << 16) + (b[6] << 8) + b[7] ))"
}

for program in funkce funkce-eval; do
  [ -x "$prefix/bin/$program" ] || fail "no program bin/$program"
done
echo "ok - bin/funkce and bin/funkce-eval"

# The prefix may hold other applications' entries (as /usr does): ours is
# the one that starts funkce.
mapfile -t entries < <(grep -lx 'Exec=funkce' "$share"/applications/*.desktop 2>/dev/null || true)
[ ${#entries[@]} -eq 1 ] || fail "expected one desktop entry that starts funkce, found: ${entries[*]:-none}"
entry=${entries[0]}
id=$(basename "$entry" .desktop)
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
key() { sed -n "s/^$1=//p" "$entry"; }
icon=$(key Icon)
[ "$icon" = "$id" ] || fail "the entry's icon '$icon' is not named as the application '$id'"
echo "ok - the desktop entry $id.desktop is valid and starts funkce"

for size in 32x32 64x64; do
  png="$share/icons/hicolor/$size/apps/$icon.png"
  [ -f "$png" ] || fail "no icon $png"
  [ "$(png_size "$png")" = "$size" ] || fail "$png is $(png_size "$png"), not $size"
done
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
echo "ok - the icon $icon at 32x32, 64x64 and scalable"

metainfo=$share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo file $id.metainfo.xml"
report=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) || fail "appstreamcli: $report"
element() { sed -n "s:.*<$1[^>]*>\(.*\)</$1>.*:\1:p" "$metainfo"; }
[ "$(element id)" = "$id" ] || fail "the metainfo's id is '$(element id)'"
[ "$(element launchable)" = "$id.desktop" ] || fail "the metainfo launches '$(element launchable)'"
# A screenshot only where the build was told where it is published.
image=$(element image)
[ -z "$image" ] || [[ "$image" == https://*.png ]] || fail "the metainfo's screenshot is '$image'"
[ "$(element project_license)" = MIT ] || fail "the metainfo names the licence '$(element project_license)'"
echo "ok - the metainfo is valid, launches $id.desktop, names the licence MIT and shows ${image:-no screenshot}"

man1=$share/man/man1
for page in funkce funkce-eval; do
  [ -f "$man1/$page.1.gz" ] || fail "no manual page $page.1.gz"
  report=$(zcat "$man1/$page.1.gz" | groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$report" ] || fail "groff warns about $page.1: $report"
done
for topic in FUNKCE_SHOW_STATE LC_ALL LC_NUMERIC LANG; do
  zgrep -q "$topic" "$man1/funkce.1.gz" || fail "funkce.1 does not tell of $topic"
done
echo "ok - the manual pages funkce.1.gz and funkce-eval.1.gz format without warnings"

doc=$share/doc/funkce
{ [ -f "$doc/copyright" ] && [ -f "$doc/changelog.gz" ]; } || fail "no copyright or changelog.gz in $doc"
grep -qx 'License: Expat' "$doc/copyright" || fail "the copyright file names no Expat (MIT) licence"
echo "ok - $doc holds the copyright file and the changelog"
