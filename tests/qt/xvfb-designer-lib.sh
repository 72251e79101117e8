# What the designer's tests under Xvfb share, sourced by each after it has
# set `designer` (the program) and `here` (this folder): the tools they need
# (exit 77, skipped, when one is missing), a work folder and an X server on a
# free display that are gone on the way out, an 80 s deadline for every wait,
# and the designer started with --print-layout, whose lines say where its
# controls, their headers and items, the grid's cells and the buttons are.

# The work folder, the X server, the deadline and the waits.
. "$here/xvfb-session.sh"

# The recent forms the designer keeps go here, not into the user's settings.
export XDG_CONFIG_HOME="$work/config"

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
