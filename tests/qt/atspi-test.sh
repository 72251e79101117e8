#!/usr/bin/env bash
# The AT-SPI test in a private X server and session bus: skipped (77) when
# Xvfb, the session bus or the AT-SPI bus cannot be had; bounded in time.
set -u
host=$1
script=$(dirname "$0")/atspi-test.py
command -v xvfb-run >/dev/null && command -v dbus-run-session >/dev/null || exit 77
[ -x /usr/libexec/at-spi-bus-launcher ] && [ -x /usr/bin/python3 ] || exit 77
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
timeout 60 xvfb-run -a dbus-run-session -- sh -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  # The launcher owns org.a11y.Bus once the accessibility bus is up: wait
  # for that (at most 10 s) rather than guess, so that a loaded machine does
  # not skip the test for a bus that was merely slow to start.
  for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
    sleep 0.05
  done
  /usr/bin/python3 "$1" "$2"
  status=$?
  kill $launcher 2>/dev/null
  exit $status' sh "$script" "$host"
