#!/usr/bin/env bash
# Checks the source release: the dist target of BUILD_DIR makes
# stacklet-VERSION.tar.gz with everything below stacklet-VERSION/; unpacked,
# the tree configures with the default preset, builds the library, the
# stacklet command and the form tests, and passes the scenarios and the form
# tests; and its own dist target (the copy, not git) packs the same files.
# The tree is unpacked inside BUILD_DIR, so that ccache finds the objects of
# the same sources there.
#
#   check-dist.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1 build=$2
jobs=$(nproc)

fail() {
  echo "check-dist: $*" >&2
  exit 1
}

version=$(sed -n 's/^project(StackletLib VERSION \([0-9.]*\) .*/\1/p' "$source/CMakeLists.txt")
name=stacklet-${version:?no version in CMakeLists.txt}
cmake --build "$build" --target dist >/dev/null
tarball=$build/$name.tar.gz
[ -s "$tarball" ] || fail "the dist target made no $tarball"
listing=$(tar tzf "$tarball" | sort)
strays=$(grep -v "^$name/" <<<"$listing" || true)
[ -z "$strays" ] || fail "$tarball holds files outside $name/: $strays"

check=$build/dist-check
rm -rf "$check"
mkdir -p "$check"
tar xzf "$tarball" -C "$check"
unpacked=$check/$name
cmake -S "$unpacked" --preset default >"$check/configure.log" 2>&1 || { cat "$check/configure.log"; fail "configuring failed"; }
cmake --build "$unpacked/build/default" -j "$jobs" --target stacklet stacklet_command test_form dist >"$check/build.log" 2>&1 ||
  { tail -n 30 "$check/build.log"; fail "building failed"; }
(cd "$unpacked/build/default" && ctest -j "$jobs" --timeout 300 -R '^(scenario|stacklet)\.|^Form' --output-on-failure -Q) ||
  fail "the tests of the unpacked release failed"
ran=$(cd "$unpacked/build/default" && ctest -N -R '^(scenario|stacklet)\.|^Form' | sed -n 's/^Total Tests: //p')
[ "${ran:-0}" -gt 0 ] || fail "no tests ran from the unpacked release"
diff <(echo "$listing") <(tar tzf "$unpacked/build/default/$name.tar.gz" | sort) >"$check/difference" ||
  fail "the release made from the unpacked tree differs (< git, > copy): $(cat "$check/difference")"
echo "   $name.tar.gz: $(wc -l <<<"$listing") entries; unpacked, it builds and passes $ran tests"
rm -rf "$check"
