# What the Xvfb tests share, sourced after they checked their tools: a work
# folder ($work, removed on the way out), a deadline of 80 s, fail (with the
# *.err logs of $work), left, wait_for, and start_xvfb FIRST LAST, which
# starts Xvfb on the first free display between :FIRST and :LAST and exports
# DISPLAY. On the way out, whatever happens, the program under test
# ($designer_pid, when set) and Xvfb are stopped.

deadline=$((SECONDS + 80))
work=$(mktemp -d)
xvfb_pid=
designer_pid=
cleanup() {
  for pid in $designer_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Under the leak checker: libdbus, which Qt's X platform loads, keeps a
# buffer it never frees; nothing of ours.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"

step=start
fail() {
  echo "FAIL ($step): $*" >&2
  for log in "$work"/*.err; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
  done
  exit 1
}

left() { echo $((deadline - SECONDS > 0 ? deadline - SECONDS : 1)); }

# Polls COMMAND until it succeeds; fails with WHAT once the deadline passed.
wait_for() {
  local what=$1
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
    sleep 0.1
  done
}

start_xvfb() {
  local n
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.out" 2>"$work/xvfb.err" &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    # Taken meanwhile, or not ready: the next one.
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  fail "no display for Xvfb between :$1 and :$2"
}
