#!/usr/bin/env bash
# Checks the Debian packages scripts/package made, without installing them
# (no root needed): each package holds the part of the installation it
# should, with its copyright file, its version and description, and names
# its dependencies (this build's packages at the same version, the system's
# libraries through dpkg-shlibdeps); together they hold exactly what
# `cmake --install` puts in PREFIX; unpacked into an empty root, they pass
# check-prefix.sh (the examples build and run against them).
#
#   check-packages.sh SOURCE_DIR PACKAGE_DIR PREFIX WORK_DIR
set -euo pipefail
source=$1 packages=$2 prefix=$3 work=$4
mkdir -p "$work"

fail() {
  echo "check-packages: $*" >&2
  exit 1
}

version=$(sed -n 's/^#define STACKLET_VERSION_STRING "\(.*\)"$/\1/p' "$prefix/include/stacklet/Version.h")
release="${version:?no version}-1"

# Each package: the paths (below /usr) it holds, and what its Depends must
# name ("name=": that package at this release).
table='
libstacklet2             | lib/libstacklet(-headless)?\.so\.2(\.[0-9.]+)?
                         | libfreetype6 libpng16-16 libjpeg62-turbo libcurl4 libstdc++6
libstacklet-qt2          | lib/libstacklet-qt\.so\.2(\.[0-9.]+)?
                         | libstacklet2= libqt6widgets6
libstacklet-dev          | include/stacklet/.*\.h|lib/libstacklet(-qt|-quick|-headless)?\.so|lib/pkgconfig/stacklet(-qt|-quick|-headless)?\.pc|lib/cmake/(Stacklet|StackletWidgets|StackletQuick|StackletHeadless|StackletLib)/.*\.cmake
                         | libstacklet2= libstacklet-qt2= qml6-module-stacklet= qt6-base-dev
qml6-module-stacklet     | lib/libstacklet-quick\.so\.2(\.[0-9.]+)?|lib/[a-z0-9_-]+/qt6/qml/Stacklet/.*
                         | libstacklet2= libqt6quick6
stacklet-tools           | bin/stacklet(-designer)?|share/man/man1/stacklet(-designer)?\.1|share/applications/stacklet-designer\.desktop|share/icons/hicolor/scalable/apps/stacklet-designer\.svg
                         | libstacklet2= libqt6widgets6
stacklet-designer-plugin | lib/[a-z0-9_-]+/qt6/plugins/designer/libstacklet-designer-plugin\.so
                         | libstacklet-qt2=
libstacklet-doc          | share/doc/stacklet/.*
                         |
'
declare -A holds needs
while IFS='|' read -r package paths; do
  IFS='|' read -r _ depends
  package=${package// /} paths=${paths// /}
  holds[$package]=$paths needs[$package]=$depends
done < <(sed '/^$/d' <<<"$table" | sed 's/^\([^ |]*\) *| */\1|/; s/^ *| */|/')

: >"$work/all-files"
for package in "${!holds[@]}"; do
  deb=$(find "$packages" -name "${package}_${release}_*.deb" -print -quit)
  [ -n "$deb" ] || fail "no package $package $release in $packages"
  [ "$(dpkg-deb -f "$deb" Package)" = "$package" ] || fail "$deb is not $package"
  [ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "$package has no description"
  files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\.\/usr\//, "", $6); print $6}')
  grep -qx "share/doc/$package/copyright" <<<"$files" || fail "$package has no copyright file"
  strays=$(grep -vx "share/doc/$package/copyright" <<<"$files" | grep -Evx "${holds[$package]}" || true)
  [ -z "$strays" ] || fail "$package holds what it should not: $strays"
  grep -vx "share/doc/$package/copyright" <<<"$files" >>"$work/all-files"
  # One dependency a line: "name" or "name (constraint)".
  depends=$(dpkg-deb -f "$deb" Depends | sed 's/, /\n/g')
  for need in ${needs[$package]}; do
    name=${need%=}
    if [ "$name" != "$need" ]; then
      grep -qxF "$name (= $release)" <<<"$depends" || fail "$package does not depend on $name (= $release): $depends"
    else
      grep -qE "^$(sed 's/[+.]/\\&/g' <<<"$name")( |$)" <<<"$depends" || fail "$package does not depend on $name: $depends"
    fi
  done
  dpkg-deb -x "$deb" "$work/root"
done
for library in libstacklet2 libstacklet-qt2; do
  deb=$(find "$packages" -name "${library}_${release}_*.deb" -print -quit)
  dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./shlibs | grep "^libstacklet" >/dev/null ||
    fail "$library has no shlibs file: packages built on it would not depend on it"
done

# Together, exactly the installation: nothing twice, nothing left out.
duplicated=$(sort "$work/all-files" | uniq -d)
[ -z "$duplicated" ] || fail "files in two packages: $duplicated"
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
diff <(sort "$work/all-files") <(echo "$installed") >"$work/difference" ||
  fail "the packages and cmake --install differ (< packages, > install): $(cat "$work/difference")"

"$source/tests/install/check-prefix.sh" "$source" "$work/root/usr" "$work/examples"
