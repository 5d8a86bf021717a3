#!/usr/bin/env bash
# Installs the text libraries into a fresh prefix, builds the client against that prefix with
# pkg-config alone (no include path into the sources), and runs it without an application object,
# with a core application and with a GUI application.
#   run_client.sh CMAKE BUILD_DIR CLIENT_SOURCE CXX [EXTRA_FLAGS...]
set -euo pipefail
cmake=$1 build=$2 source=$3 cxx=$4
shift 4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

"$cmake" --install "$build" --prefix "$prefix" --component TextLibraries >/dev/null

pcdir=$(dirname "$(find "$prefix" -name quorbel.pc)")
export PKG_CONFIG_PATH=$pcdir
includedir=$(pkg-config --variable=includedir quorbel)
libdir=$(pkg-config --variable=libdir quorbel)
for f in "$includedir/quorbel.h" "$includedir/dravelin.h" "$libdir/libquorbel.so.1" "$libdir/libdravelin.so.1" \
         "$libdir/libquorbel.so" "$libdir/libdravelin.so" "$pcdir/dravelin.pc"; do
  [ -e "$f" ] || { echo "not installed: $f" >&2; exit 1; }
done

# Each header stands alone, needing not even Qt's headers, at the oldest standard it promises.
for h in quorbel dravelin; do
  echo "#include <$h.h>" | "$cxx" -std=c++17 -fsyntax-only -Wall -Wextra -Wpedantic -Werror -I"$includedir" -x c++ -
done

"$cxx" -std=c++17 -fPIC -Wall -Wextra -Wpedantic -Werror "$@" "$source" -o "$work/client" \
  $(pkg-config --cflags --libs quorbel dravelin) -Wl,-rpath,"$libdir"

needed=$(readelf -d "$work/client" | sed -n 's/.*Shared library: \[\(lib\(quorbel\|dravelin\)[^]]*\)\]/\1/p' | sort | xargs)
if [ "$needed" != "libdravelin.so.1 libquorbel.so.1" ]; then
  echo "the client needs '$needed', expected the versioned names" >&2
  exit 1
fi

for mode in none core gui; do
  "$work/client" "$mode"
done
