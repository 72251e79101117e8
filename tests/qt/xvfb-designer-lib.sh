# What the designer's tests under Xvfb share, sourced by each after it has
# set `designer` (the program) and `here` (this folder): the tools they need
# (exit 77, skipped, when one is missing), a work folder and an X server on a
# free display that are gone on the way out, an 80 s deadline for every wait,
# and the designer started with --print-layout, whose lines say where its
# controls, their headers and items, the grid's cells and the buttons are.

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

# The recent forms the designer keeps go here, not into the user's settings.
export XDG_CONFIG_HOME="$work/config"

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

# --- the designer -----------------------------------------------------------
events=$work/events.log
out=$work/designer.out
wid=
start_designer() { # [FORM]
  : >"$out"
  QT_QPA_PLATFORM=xcb "$designer" "$@" --theme classic --event-log "$events" --print-layout >"$out" 2>"$work/designer.err" &
  designer_pid=$!
  wid=$(timeout "$(left)" xdotool search --sync --onlyvisible --name 'Stacklet Designer' | head -n 1) ||
    fail "the designer's window did not appear"
  # Room for the resized control without scrolling.
  xdotool windowsize --sync "$wid" 1200 860 || fail "the designer's window cannot be resized"
  xdotool windowfocus --sync "$wid" || fail "the designer's window takes no keyboard focus"
  wait_for "the designer's first layout" grep -q '^end$' "$out"
}

# The last layout the designer printed.
layout() { awk '/^layout$/ { block = "" ; next } /^end$/ { last = block; next } { block = block $0 "\n" } END { printf "%s", last }' "$out"; }
# rect NAME: "X Y W H" of control NAME in the window.
rect() { layout | awk -v name="$1" '$1 == "control-rect" && $2 == name { print $3, $4, $5, $6 }'; }
# cell PROPERTY: "X Y" of the grid's value cell of PROPERTY in the window.
cell() { layout | awk -v name="$1" '$1 == "grid-cell" && $2 == name { print $3, $4 }'; }
has_size() { read -r _ _ w h <<<"$(rect "$1")" && [ "${w:-0}x${h:-0}" = "$2" ]; }
# part KIND NAME NUMBER: "X Y W H" of header or item NUMBER of control NAME (KIND header-rect or item-rect).
part() { layout | awk -v kind="$1" -v name="$2" -v n="$3" '$1 == kind && $2 == name && $3 == n { print $4, $5, $6, $7 }'; }
# button NAME: "X Y" of the centre of the outline's or the palette's button NAME.
button() { layout | awk -v name="$1" '$1 == "button" && $2 == name { print $3, $4 }'; }
# shown COMMAND ARGS...: succeeds once the layout query COMMAND (rect, part, cell, button) has an answer.
shown() { test -n "$("$@")"; }
# grown COUNTER BEFORE: succeeds once the function COUNTER prints more than BEFORE.
grown() { test "$("$1")" -gt "$2"; }

key() { xdotool key --clearmodifiers "$@"; }
at() { # X Y inside the window
  xdotool mousemove --window "$wid" "$1" "$2"
}
