#!/usr/bin/env bash
# The designer in a real X server: Xvfb on a free display, stacklet-designer
# in run mode on a form this test writes, clicks sent through the X server
# with xdotool (a header, then an item of the group it opens), the event line
# the click raised, and the designer's screenshot compared with the headless
# container's drawing of the same clicks.
#
#   xvfb-designer-test.sh DESIGNER STACKLET
#
# Exits 77 (skipped) when Xvfb, xdotool or python3 is missing. Every wait is
# bounded; the whole test gives up after 60 s. Xvfb and the designer are
# stopped on the way out, whatever happens.
set -euo pipefail

designer=$1
stacklet=$2
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xdotool python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

deadline=$((SECONDS + 60))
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

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.err; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
  done
  exit 1
}

# Polls COMMAND until it succeeds; fails with WHAT once the deadline passed.
wait_for() {
  local what=$1
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
    sleep 0.1
  done
}

# --- an X server on a free display -----------------------------------------
for n in $(seq 90 190); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.out" 2>"$work/xvfb.err" &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    xdotool getdisplaygeometry >/dev/null 2>&1 && break 2
    sleep 0.1
  done
  # Taken meanwhile, or not ready: the next one.
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
done
[ -n "$xvfb_pid" ] || fail "no display for Xvfb between :90 and :190"

# --- the form: two groups, the second with two items ------------------------
form=$work/form.json
"$stacklet" play - >"$work/make-form.out" <<PLAY || fail "stacklet could not write the form"
new
size 120 300
set MenusMax 2
set MenuItemsMax 3
set MenuCur 2
set MenuCaption "Second"
set MenuItemsMax 2
set MenuCur 1
save $form
PLAY

# Where to click, from the headless container's own layout: the centre of
# group 2's header, then of item 2 once group 2 is open.
centre() { # RECT-JSON -> "X Y"
  python3 -c 'import json,sys; l,t,r,b=json.loads(sys.argv[1]); print((l+r)//2, (t+b)//2)' "$1"
}
dump_of() { "$stacklet" play - | sed -n 's/^dump //p'; }
header=$(printf 'load %s\ndump\n' "$form" | dump_of |
  python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["groups"][1]["HeaderRect"]))')
read -r hx hy <<<"$(centre "$header")"
item=$(printf 'load %s\nclick %d %d\ndump\n' "$form" "$hx" "$hy" | dump_of |
  python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["groups"][1]["items"][1]["HitRect"]))')
read -r ix iy <<<"$(centre "$item")"
expected=$work/expected.png
printf 'load %s\nclick %d %d\nclick %d %d\nsnap %s\n' "$form" "$hx" "$hy" "$ix" "$iy" "$expected" |
  "$stacklet" play - >"$work/expected.out" || fail "stacklet could not draw the expected state"

# --- the designer -----------------------------------------------------------
events=$work/events.log
shot=$work/shot.png
QT_QPA_PLATFORM=xcb "$designer" "$form" --run --event-log "$events" --screenshot "$shot" --print-control-rect \
  >"$work/designer.out" 2>"$work/designer.err" &
designer_pid=$!

wid=$(timeout $((deadline - SECONDS)) xdotool search --sync --onlyvisible --name 'Stacklet Designer' | head -n 1) ||
  fail "the designer's window did not appear"
wait_for "the control's place in the window" grep -q '^control-rect ' "$work/designer.out"
read -r _ _ cx cy cw ch < <(grep '^control-rect ' "$work/designer.out" | head -n 1)
[ "$cw" -eq 120 ] && [ "$ch" -eq 300 ] || fail "the control is ${cw}x${ch}, the form says 120x300"

xdotool mousemove --window "$wid" $((cx + hx)) $((cy + hy)) click 1
# Apart in time as well as in place, so the two clicks make no double click.
sleep 0.6
xdotool mousemove --window "$wid" $((cx + ix)) $((cy + iy)) click 1

line="Stacklet1 MenuItemClick MenuNumber=2 MenuItem=2"
# Each line starts with the time it was raised: HH:MM:SS.mmm.
wait_for "the event line \"$line\"" grep -qxE "[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} $line" "$events"
[ "$(wc -l <"$events")" -eq 1 ] || fail "one event expected, the log holds: $(cat "$events")"
wait_for "the screenshot" test -s "$shot"
python3 "$here/png-region.py" "$shot" "$cx" "$cy" "$expected" ||
  fail "the window does not show what the headless container drew for the same clicks"
echo "ok: $line; the window shows the control as drawn headless"
