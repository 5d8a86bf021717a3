#!/usr/bin/env bash
# A text library must export exactly its factory and be named by its major version:
#   check_exports.sh LIBRARY FACTORY SONAME
set -euo pipefail
lib=$1 factory=$2 soname=$3

exported=$(nm -D --defined-only "$lib" | awk '{ print $NF }' | sort)
if [ "$exported" != "$factory" ]; then
  echo "$lib exports $(echo "$exported" | wc -l) symbols, expected only $factory:" >&2
  echo "$exported" | head -40 >&2
  exit 1
fi

actual=$(readelf -d "$lib" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
if [ "$actual" != "$soname" ]; then
  echo "$lib has SONAME '$actual', expected '$soname'" >&2
  exit 1
fi
echo "$lib: exports $factory only, SONAME $soname"
