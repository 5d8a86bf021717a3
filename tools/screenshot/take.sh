#!/usr/bin/env bash
# Starts the designer under a virtual X display with a starter project open and saves a picture of
# the whole screen: the README's screenshot, and a quick look at the windows while working on them.
#   tools/screenshot/take.sh [OUT.png] [PROJECT] [-- extra settings lines for Options]
# Needs xvfb-run and ImageMagick's import (apt-get install xvfb imagemagick).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-docs/screenshot.png}
project=${2:-"build/Templates/Projects/Types/Discs/CD label.zvp"}
program=${ZARVELLO:-build/zarvello}
for tool in xvfb-run import; do
  command -v "$tool" >/dev/null || { echo "take.sh: $tool is missing (apt-get install xvfb imagemagick)" >&2; exit 1; }
done
[ -x "$program" ] || { echo "take.sh: build the program first ($program)" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Settings of its own: rulers, grid and every toolbar on, no wizard.
cat > "$work/Zarvello.ini" <<INI
[Software]
Korrimand\Zarvello\1.0\Plenvar\Options\ShowRulers=1
Korrimand\Zarvello\1.0\Plenvar\Options\ShowGrid=1
Korrimand\Zarvello\1.0\Plenvar\Options\ShowBackground=1
Korrimand\Zarvello\1.0\Plenvar\Options\StartWizard=0
Korrimand\Zarvello\1.0\Plenvar\Toolbars\Format=1
Korrimand\Zarvello\1.0\Plenvar\Toolbars\View=1
INI
export ZARVELLO_SETTINGS="$work/Zarvello.ini" ZARVELLO_SELECT_ALL_AT_START="${ZARVELLO_SELECT_ALL_AT_START:-}"
xvfb-run -a -s "-screen 0 1280x860x24" bash -c '
  "$0" "$1" & pid=$!
  sleep "${DELAY:-4}"
  import -window root "$2"
  kill $pid' "$program" "$project" "$out"
echo "take.sh: wrote $out"
