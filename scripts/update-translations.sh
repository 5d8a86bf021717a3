#!/usr/bin/env bash
# Brings the translation files up to date with the texts of the sources (new texts come in
# unfinished, gone ones are dropped). Translate what is unfinished with Qt Linguist or by hand;
# tests/translations checks that nothing is left.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -silent -no-obsolete -locations none -extensions cpp,h \
  $(cat translations/sources.txt) -ts translations/zarvello_*.ts
