#!/usr/bin/env bash
# A command line the designer cannot use is named on one escaped line and
# exits 2, with a display or without one (where Qt itself would abort).
#
#   designer-usage.sh DESIGNER
set -uo pipefail

designer=$1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Expects the designer, run with the given environment settings and
# arguments, to exit 2 with standard error ending in "stacklet-designer: TEXT".
expect_usage() {
  local text=$1
  shift
  local status=0
  env "$@" >out.txt 2>err.txt </dev/null || status=$?
  [ "$status" -eq 2 ] || fail "$* exited with $status: $(cat err.txt)"
  grep -qxF -- "stacklet-designer: $text" err.txt || fail "$* printed no \"$text\": $(cat err.txt)"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
nodisplay=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
expect_usage "Unknown option 'bogus'." "${nodisplay[@]}" "$designer" --bogus
expect_usage "Unknown option 'bogus'." QT_QPA_PLATFORM=offscreen "$designer" --bogus
expect_usage "Unknown option 'bogus'." "${nodisplay[@]}" "$designer" -platform offscreen --bogus
expect_usage "Missing value after '--event-log'." "${nodisplay[@]}" "$designer" --event-log
expect_usage "one form at most" QT_QPA_PLATFORM=offscreen "$designer" a.json b.json
expect_usage "no colour table named '\\x1B[31mred\\x0Ax'" QT_QPA_PLATFORM=offscreen "$designer" --theme $'\e[31mred\nx'
# An unknown option holding bytes a terminal would act on reaches it escaped
# (Qt has already made the byte of no character U+FFFD).
expect_usage "Unknown option 'b\\u0085"$'\xef\xbf\xbd'"'." "${nodisplay[@]}" "$designer" $'--b\xc2\x85\xff'
echo "designer usage errors: all passed"
