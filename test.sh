#!/usr/bin/env bash
# Sets up what is missing, checks the layout of the sources, builds a Debug build with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-test/ and runs every test. Fails when a
# test fails or a source file does not follow .clang-format.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/deps.sh
# The layout check runs first and does not stop the build: its verdict joins the tests' at the end.
format_status=0
./scripts/check-format.sh || format_status=1
# So does the spelling of the texts a user reads.
spelling_status=0
./scripts/check-spelling.py || spelling_status=1
# Compiler cache: a rebuild in another clone of the same tree reuses what was compiled before.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_TESTS=ON -DZV_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-test -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
set +e
ctest --test-dir build-test -j"$(nproc)" --output-on-failure "$@"
status=$?
if [ $format_status -ne 0 ]; then
  echo "test.sh: sources do not follow .clang-format (see check-format above)" >&2
  [ $status -ne 0 ] || status=1
fi
if [ $spelling_status -ne 0 ]; then
  echo "test.sh: misspelt words in the program's texts (see check-spelling above)" >&2
  [ $status -ne 0 ] || status=1
fi
exit $status
