#!/usr/bin/env bash
# Runs PROGRAM ARGS... on Qt's X platform in an X server of its own (Xvfb on
# a free display, 1280 × 900 at 24 bits, no window manager); exits 77
# (skipped) when Xvfb is missing. Bounded in time; the server is stopped on
# the way out.
set -u
command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed"; exit 77; }
export QT_QPA_PLATFORM=xcb
# No desktop session: Qt's effect settings then say nothing of the user's wishes.
unset XDG_CURRENT_DESKTOP
# Under the leak checker: libdbus, which Qt's X platform loads, keeps a
# buffer it never frees; nothing of ours.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"
timeout 110 xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp" "$@"
