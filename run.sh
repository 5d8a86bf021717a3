#!/usr/bin/env bash
# Sets up what is missing, builds a Release build into build/ and starts the designer.
set -euo pipefail
cd "$(dirname "$0")"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); try: xvfb-run ./run.sh $*" >&2
  exit 1
fi

./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_TESTS=OFF -DZV_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/zarvello "$@"
