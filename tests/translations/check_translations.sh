#!/usr/bin/env bash
# Gathers the texts of the sources into copies of the translation files and fails when any of them
# is left untranslated (a new text nobody translated) or is no longer used (a text that went).
set -euo pipefail
lupdate=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
status=0
for ts in translations/*.ts; do
  cp "$ts" "$work/"
  copy="$work/$(basename "$ts")"
  # shellcheck disable=SC2046
  "$lupdate" -silent -locations none -extensions cpp,h $(cat translations/sources.txt) -ts "$copy" \
    2>&1 | grep -v "Ignoring definition of undeclared qualified class" || true
  unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
  gone=$(grep -c 'type="vanished"\|type="obsolete"' "$copy" || true)
  if [ "$unfinished" != 0 ] || [ "$gone" != 0 ]; then
    echo "$ts: $unfinished texts not translated, $gone no longer used; run scripts/update-translations.sh and translate" >&2
    grep -B2 'type="unfinished"' "$copy" | grep '<source>' | head -20 >&2 || true
    status=1
  else
    echo "$ts: every text is translated"
  fi
done
exit $status
