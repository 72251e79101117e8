#!/usr/bin/env bash
# Checks that an installed prefix (cmake --install --strip, or the Debian
# packages unpacked into an empty root) is usable as a user finds it: the
# embedding example builds against it under the package's name and under its
# first name, and draws its PNG; pkg-config finds it; nothing installed has
# debug sections; the programs run from the prefix by themselves; the
# documents are there; the Qt application builds against the installed
# widget and gets its click, and the Qt Quick one against the module; Qt Designer's plugin finds its libraries; each
# installed header compiles alone; the libraries export their API only.
#
#   check-prefix.sh SOURCE_DIR PREFIX WORK_DIR
set -euo pipefail
source=$1 prefix=$2 work=$3
jobs=$(nproc)
mkdir -p "$work"

fail() {
  echo "check-prefix: $*" >&2
  exit 1
}

embed_with() {
  local name=$1 example=$2
  timeout 300 cmake -S "$example" -B "$work/$name" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  timeout 300 cmake --build "$work/$name" -j "$jobs" >/dev/null
  timeout 60 "$work/$name/stacklet-embed" "$work/$name.png"
  head -c 8 "$work/$name.png" | cmp -s - <(printf '\x89PNG\r\n\x1a\n') ||
    fail "the installed library's example ($name) wrote no PNG to $work/$name.png"
}
embed_with embed "$source/examples/embed"
# The same program through find_package(StackletLib) and StackletLib::stacklet,
# with the headless host's own package.
mkdir -p "$work/old-name"
cat >"$work/old-name/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(StackletEmbedOldName LANGUAGES CXX)
find_package(StackletLib REQUIRED)
find_package(StackletHeadless REQUIRED)
add_executable(stacklet-embed "$source/examples/embed/main.cpp")
target_link_libraries(stacklet-embed PRIVATE StackletLib::stacklet Stacklet::Headless)
CMAKE
embed_with embed-old-name "$work/old-name"

pc_file=$(find "$prefix" -name stacklet.pc -print -quit)
PKG_CONFIG_PATH="$(dirname "${pc_file:?stacklet.pc was not installed}")" pkg-config --cflags --libs stacklet >/dev/null
PKG_CONFIG_PATH="$(dirname "$pc_file")" pkg-config --cflags --libs stacklet-headless >/dev/null
libdir=$(dirname "$(find "$prefix" -name 'libstacklet.so.2' -print -quit)")

# No debug sections in what was installed.
for file in "$prefix"/bin/* "$libdir"/libstacklet*.so.*.* "$prefix"/lib/*/qt6/plugins/designer/*.so \
            "$prefix"/lib/*/qt6/qml/Stacklet/*.so; do
  [[ $(readelf -S -W "$file") != *.debug_* ]] || fail "$file was installed with debug sections"
done

# The programs find the library of the prefix through their RPATH, with no
# LD_LIBRARY_PATH, and the designer answers --version with no display.
version=$(sed -n 's/^#define STACKLET_VERSION_STRING "\(.*\)"$/\1/p' "$prefix/include/stacklet/Version.h")
for program in stacklet stacklet-designer; do
  [[ $(env -u LD_LIBRARY_PATH ldd "$prefix/bin/$program") == *"libstacklet.so.2 => $prefix/"* ]] ||
    fail "the installed $program does not load the library of its prefix"
  said=$(env -u LD_LIBRARY_PATH -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 "$prefix/bin/$program" --version)
  [ "$said" = "$program ${version:?Version.h names no version}" ] ||
    fail "the installed $program --version said '$said', expected '$program $version'"
done
for page in share/man/man1/stacklet.1 share/man/man1/stacklet-designer.1 share/applications/stacklet-designer.desktop \
            share/icons/hicolor/scalable/apps/stacklet-designer.svg share/doc/stacklet/LICENSE \
            share/doc/stacklet/CHANGELOG.md share/doc/stacklet/api/index.html; do
  [ -s "$prefix/$page" ] || fail "$page was not installed"
done

# The Qt application builds against the installed widget and, offscreen,
# receives the click its self-test sends through QTest.
timeout 300 cmake -S "$source/examples/qt-app" -B "$work/qt-app" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
timeout 300 cmake --build "$work/qt-app" -j "$jobs" >/dev/null
QT_QPA_PLATFORM=offscreen timeout 60 "$work/qt-app/stacklet-qt-app" --self-test >/dev/null ||
  fail "the installed widget's example got no click"

# The Qt Quick example builds against the installed module (through
# find_package(Stacklet COMPONENTS Quick)) and, offscreen on the software
# scene graph, shows the click its self-test sends; qmllint knows the type
# from the prefix's qmldir and type information.
timeout 300 cmake -S "$source/examples/quick-app" -B "$work/quick-app" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
timeout 300 cmake --build "$work/quick-app" -j "$jobs" >/dev/null
QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software timeout 60 "$work/quick-app/stacklet-quick-app" --self-test \
  >/dev/null || fail "the installed Qt Quick module's example got no click"
qml_dir=$(find "$prefix" -path '*/qt6/qml/Stacklet/qmldir' -printf '%h\n' -quit)
if [ -z "$qml_dir" ] || env -u LD_LIBRARY_PATH ldd "$qml_dir"/*.so | grep 'not found' >/dev/null; then
  fail "the QML module is not installed, or its plugin misses a library: ${qml_dir:-none}"
fi
/usr/lib/qt6/bin/qmllint -I "$(dirname "$qml_dir")" "$source/tests/quick/qml/MenuPage.qml" ||
  fail "qmllint does not know the installed module's StackletMenu"
PKG_CONFIG_PATH="$(dirname "$pc_file")" pkg-config --cflags --libs stacklet-quick >/dev/null

# Qt Designer's plugin is under the prefix's Qt plugin folder and finds the
# installed libraries from there.
plugin=$(find "$prefix" -path '*/qt6/plugins/designer/*.so' -print -quit)
if [ -z "$plugin" ] || env -u LD_LIBRARY_PATH ldd "$plugin" | grep 'not found' >/dev/null; then
  fail "the Designer plugin is not installed, or misses a library: ${plugin:-none}"
fi
[[ $(env -u LD_LIBRARY_PATH ldd "$plugin") == *"libstacklet-qt.so.2 => $prefix/"* ]] ||
  fail "the Designer plugin does not load the widget library of its prefix"

# Each installed header compiles alone, with nothing but the prefix on the
# include path (and Qt's, from stacklet-qt.pc, for the widget's): it
# includes all it uses, and only what is installed.
qt_flags=$(PKG_CONFIG_PATH="$(dirname "$pc_file")" pkg-config --cflags stacklet-qt)
quick_flags=$(PKG_CONFIG_PATH="$(dirname "$pc_file")" pkg-config --cflags stacklet-quick)
headers_failed=0
while IFS= read -r header; do
  flags=()
  case "$header" in
    stacklet/qt/*) read -ra flags <<<"-fPIC $qt_flags" ;;
    stacklet/quick/*) read -ra flags <<<"-fPIC $quick_flags" ;;
  esac
  if ! printf '#include <%s>\n' "$header" |
      c++ -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror -I"$prefix/include" "${flags[@]}" -x c++ -; then
    echo "check-prefix: the installed header $header does not compile alone" >&2
    headers_failed=1
  fi
done < <(cd "$prefix/include" && find stacklet -name '*.h' | sort)
[ "$headers_failed" -eq 0 ] || exit 1

# The libraries export their API only, and the plugin holds no copy of them.
python3 "$source/tests/install/check-exports.py" "$libdir" "$plugin" >/dev/null
