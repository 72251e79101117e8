#!/usr/bin/env bash
# The designer used as a person would, in a real X server: Xvfb on a free
# display, keys and mouse through the X server with xdotool. A new form, two
# controls added, one resized by its corner handle, a caption typed into the
# property grid, undo and redo, Save As (the name given without extension),
# quit, reopen, run, a click on an item, stop, View › Theme › dark. After each step a screenshot
# of the X screen (ImageMagick's import) is compared with the headless
# container's drawing of the same state, and the sizes with the expected ones.
#
#   xvfb-designer-test.sh DESIGNER STACKLET
#
# Exits 77 (skipped) when Xvfb, xdotool, import or python3 is missing. Every
# wait is bounded; the whole test gives up after 80 s. Xvfb and the designer
# are stopped on the way out, whatever happens.
set -euo pipefail

designer=$1
stacklet=$2
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=xvfb-designer-lib.sh
. "$here/xvfb-designer-lib.sh"

# --- the expected drawings, from the headless container ---------------------
# draw NAME LINES...: the control after "new" and LINES, as NAME.png. The
# widget draws captions as Qt draws text, smooth with the X server's default
# font settings.
draw() {
  local name=$1
  shift
  printf '%s\n' new 'text smooth' "$@" "snap $work/$name.png" | "$stacklet" play - >"$work/$name.out" ||
    fail "stacklet could not draw $name"
}
draw new 'size 120 300'
draw resized 'size 160 344'
draw caption 'size 160 344' 'set MenuCaption "Mail"'
# Where item 1 lies in the resized control, and how it looks just clicked.
item=$(printf '%s\n' new 'size 160 344' dump | "$stacklet" play - | sed -n 's/^dump //p' |
  python3 -c 'import json,sys; l,t,r,b=json.load(sys.stdin)["groups"][0]["items"][0]["HitRect"]; print((l+r)//2, (t+b)//2)')
read -r ix iy <<<"$item"
draw clicked 'size 160 344' 'set MenuCaption "Mail"' "click $ix $iy"
draw caption-dark 'size 160 344' 'set MenuCaption "Mail"' 'theme dark'

# matches NAME EXPECTED [INSET]: the screen shows control NAME as EXPECTED.png.
matches() {
  local x y w h wx wy
  read -r x y w h <<<"$(rect "$1")"
  eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^[XY]=')"
  wx=$X wy=$Y
  import -window root -crop "${w}x${h}+$((wx + x))+$((wy + y))" +repage "png24:$work/shot.png" 2>>"$work/import.err" &&
    python3 "$here/png-region.py" "$work/shot.png" 0 0 "$work/$2.png" "${3:-0}" >"$work/compare.out"
}
# shows NAME EXPECTED [INSET]: waits until the screen shows it, keeping the screenshot of the step.
shows() {
  until matches "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "control $1 never looked like $2.png: $(cat "$work/compare.out")"
    sleep 0.2
  done
  cp "$work/shot.png" "$work/step-$step.png"
}
step=new-form
start_designer
wait_for "the title of a new form" sh -c "xdotool getwindowname $wid | grep -q '^Untitled (design)'"

step=add-two
key ctrl+i
key ctrl+i
two_new() { has_size Stacklet1 120x300 && has_size Stacklet2 120x300; }
wait_for "two controls of 120x300" two_new
read -r x1 y1 _ _ <<<"$(rect Stacklet1)"
read -r x2 y2 _ _ <<<"$(rect Stacklet2)"
[ "$y1" -eq "$y2" ] && [ "$x2" -ge $((x1 + 120 + 8)) ] || fail "the second control lies over the first: $(layout)"
shows Stacklet1 new
# Selected: the handles lie over its edges.
shows Stacklet2 new 4

step=resize
read -r x y w h <<<"$(rect Stacklet2)"
at $((x + w - 1)) $((y + h - 1))
xdotool mousedown 1
# Steps apart in time, so that each is a motion of its own (the end is waited for below).
for i in 1 2 3 4; do at $((x + w - 1 + 10 * i)) $((y + h - 1 + 11 * i)); sleep 0.05; done
xdotool mouseup 1
# 40 and 44 pixels further: the corner lands on the 8 px grid.
wait_for "Stacklet2 at 160x344" has_size Stacklet2 160x344
has_size Stacklet1 120x300 || fail "the other control changed: $(layout)"
shows Stacklet2 resized 4

step=caption
wait_for "the grid's MenuCaption row" shown cell MenuCaption
read -r cx cy <<<"$(cell MenuCaption)"
at "$cx" "$cy"
xdotool click --repeat 2 --delay 80 1
wait_for "the MenuCaption cell's editor" grep -qx 'editing MenuCaption' "$out"
key ctrl+a
xdotool type --delay 20 Mail
key Return
shows Stacklet2 caption 4
wait_for "the modified mark" sh -c "xdotool getwindowname $wid | grep -q '^Untitled\\*'"

step=undo
at 5 5   # away from the controls and the grid
key ctrl+z
shows Stacklet2 resized 4
step=redo
key ctrl+shift+z
shows Stacklet2 caption 4

step=save-as
key ctrl+s
dialog=$(timeout "$(left)" xdotool search --sync --onlyvisible --name 'Save Form As' | head -n 1) ||
  fail "no Save As dialog"
xdotool windowfocus --sync "$dialog" || true
wait_for "the Save As dialog to take the keys" grep -qx 'dialog Save Form As' "$out"
key ctrl+a
xdotool type --delay 10 "$work/saved"
key Return
wait_for "saved.json" test -s "$work/saved.json"
wait_for "the saved title" sh -c "xdotool getwindowname $wid | grep -q '^saved.json (design)'"
[ ! -e "$work/saved" ] || fail "the form was saved without its extension"
# No window manager gives the focus back once the dialog is gone.
xdotool windowfocus --sync "$wid"

step=quit
key ctrl+q
designer_gone() { ! kill -0 "$designer_pid" 2>/dev/null; }
wait_for "the designer to quit after saving (a prompt?)" designer_gone
wait "$designer_pid" || fail "the designer exited with $?"
designer_pid=

step=reopen
start_designer "$work/saved.json"
has_size Stacklet1 120x300 && has_size Stacklet2 160x344 || fail "reopened, the form has $(layout)"
shows Stacklet2 caption

step=run
key F5
wait_for "run mode" sh -c "xdotool getwindowname $wid | grep -q '(run)'"
read -r x y _ _ <<<"$(rect Stacklet2)"
at $((x + ix)) $((y + iy))
xdotool click 1
line="Stacklet2 MenuItemClick MenuNumber=1 MenuItem=1"
wait_for "the event line \"$line\"" grep -qxE "[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} $line" "$events"
[ "$(wc -l <"$events")" -eq 1 ] || fail "one event expected, the log holds: $(cat "$events")"
shows Stacklet2 clicked

step=stop
key shift+F5
wait_for "design mode, unmodified" sh -c "xdotool getwindowname $wid | grep -q '^saved.json (design)'"
shows Stacklet2 caption
# Reopened with the first control selected.
shows Stacklet1 new 4

step=theme-dark
# View › Theme opens on its first entry (Desktop): classic, then dark.
key alt+v
wait_for "the View menu" grep -qx 'menu View' "$out"
key t
wait_for "the Theme menu" grep -qx 'menu Theme' "$out"
key Down Down Return
shows Stacklet2 caption-dark
wait_for "the title unmodified by a preview" sh -c "xdotool getwindowname $wid | grep -q '^saved.json (design)'"
echo "ok: designed, saved, reopened and ran a form of two controls, previewed it in dark; every step looked as drawn headless"
