#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it as dpkg would install it and checks what
# a user gets: the programs, the libraries with their headers, the desktop files, the templates, the
# dependencies dpkg-shlibdeps found, and an installed program that runs.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"
listing=$(cd "$work/root" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)

expect() {
  if ! grep -qE "^$1\$" <<<"$listing"; then
    echo "not in the package: $1"
    exit 1
  fi
}
expect 'usr/bin/zarvello'
expect 'usr/bin/zarvello-batch'
expect 'usr/lib/(x86_64-linux-gnu/)?libquorbel\.so\.1'
expect 'usr/lib/(x86_64-linux-gnu/)?libdravelin\.so\.1'
expect 'usr/include/quorbel\.h'
expect 'usr/include/dravelin\.h'
expect 'usr/lib/(x86_64-linux-gnu/)?pkgconfig/quorbel\.pc'
expect 'usr/share/applications/zarvello\.desktop'
expect 'usr/share/icons/hicolor/scalable/apps/zarvello\.svg'
expect 'usr/share/mime/packages/zarvello\.xml'
expect 'usr/share/metainfo/org\.korrimand\.zarvello\.metainfo\.xml'
expect 'usr/bin/Templates/Labels/.*\.zvt'
expect 'usr/bin/Templates/Projects/Types/.*\.zvp'

# What the programs link is named as dependencies, besides what they need at run time.
depends=$(dpkg-deb -f "$deb" Depends)
for d in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libzint2.11 fonts-liberation; do
  if ! grep -q "$d" <<<"$depends"; then
    echo "the package does not depend on $d: $depends"
    exit 1
  fi
done
if [ "$(dpkg-deb -f "$deb" Package)" != zarvello ]; then
  echo "the package is not called zarvello"
  exit 1
fi

# The installed batch tool finds its library beside it and runs.
version=$(QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/zarvello-batch" --version)
if [ "$version" != "zarvello-batch 1.0" ]; then
  echo "zarvello-batch --version printed: $version"
  exit 1
fi

desktop-file-validate "$work/root/usr/share/applications/zarvello.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.korrimand.zarvello.metainfo.xml" >/dev/null
echo "package: $(basename "$deb"), $(wc -l <<<"$listing") files"
