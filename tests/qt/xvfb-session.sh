# What the tests under Xvfb share, sourced by each after it has set `here`
# (this folder): the tools they need (exit 77, skipped, when one is
# missing), a work folder and an X server on a free display that are gone on
# the way out (with the program under test, $designer_pid, when set), an
# 80 s deadline for every wait, fail, left and wait_for.

for tool in Xvfb xdotool import python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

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
# COMMAND runs anew each time: what it reads must be read inside it (a
# function such as `shown`), not in a $(...) of the call, read only once.
wait_for() {
  local what=$1
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
    sleep 0.1
  done
}

# --- an X server on a free display -----------------------------------------
# The server picks the display itself and writes its number: two tests
# starting at once never share one (a display found free, then taken by the
# other, answered both).
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.out" 2>"$work/xvfb.err" &
xvfb_pid=$!
xvfb_answers() {
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb stopped: $(cat "$work/xvfb.err")"
  grep -q '[0-9]' "$work/display" && DISPLAY=":$(tr -dc '0-9' <"$work/display")" xdotool getdisplaygeometry >/dev/null 2>&1
}
wait_for "Xvfb's display" xvfb_answers
export DISPLAY=":$(tr -dc '0-9' <"$work/display")"
