#!/usr/bin/env bash
# A two-group side menu built from nothing in the designer under a real X
# server, with real input through xdotool, counting every input action: each
# click (a double click is two), each key stroke (a chord is one, each
# letter typed is one) and each file dialog answered (one per icon). The
# menu: group "Mail" with items "Inbox" and "Sent", group "Work" with item
# "Todo", each item with an icon of examples/icons. The build must take at
# most 40 actions; then the form is saved (two more) and the saved file must
# hold those groups, captions and the icons' own bytes. Last, the palette's
# button dragged onto the canvas adds a control where it is dropped.
#
#   xvfb-designer-menu-test.sh DESIGNER
#
# Exits 77 (skipped) when Xvfb, xdotool, import or python3 is missing.
set -euo pipefail

designer=$1
here=$(cd "$(dirname "$0")" && pwd)
icons=$(cd "$here/../../examples/icons" && pwd)

# shellcheck source=xvfb-designer-lib.sh
. "$here/xvfb-designer-lib.sh"

actions=0
counted() { actions=$((actions + $1)); }
# The layout printed after the last action: the next one waits for it to settle.
settled() { grep -q '^end$' "$out" && [ "$(layout)" = "$(sleep 0.15; layout)" ]; }
click_at() { at "$1" "$2"; xdotool click 1; counted 1; }
double_click_at() { at "$1" "$2"; xdotool click --repeat 2 --delay 60 1; counted 2; }
press() { key "$@"; counted $#; }
typed() { xdotool type --delay 15 "$1"; counted ${#1}; }
centre_of() { read -r x y w h <<<"$1" && echo $((x + w / 2)) $((y + h / 2)); }
# The icon of item N of the current group: the upper part of its area.
icon_of() { read -r x y w _ <<<"$(part item-rect Stacklet1 "$1")" && echo $((x + w / 2)) $((y + 20)); }
editors() { grep -cx 'editing caption' "$out" || true; }
dialogs() { grep -cx 'dialog Load Picture for MenuItemIcon' "$out" || true; }

# choose_icon N FILE: a double click on item N's icon, then the file dialog answered with FILE.
choose_icon() {
  local before dialog
  before=$(dialogs)
  wait_for "item $1 on the canvas" shown part item-rect Stacklet1 "$1"
  double_click_at $(icon_of "$1")
  dialog=$(timeout "$(left)" xdotool search --sync --onlyvisible --name 'Load Picture for MenuItemIcon' | head -n 1) ||
    fail "no picture dialog for item $1"
  # No window manager gives it the keys by itself.
  xdotool windowfocus --sync "$dialog" || true
  wait_for "the picture dialog for item $1 to take the keys" grown dialogs "$before"
  key ctrl+a
  xdotool type --delay 5 "$2"
  key Return
  counted 1
  wait_for "the dialog to close" sh -c "! xdotool search --onlyvisible --name 'Load Picture for' >/dev/null"
  xdotool windowfocus --sync "$wid"
  wait_for "the icon in place" settled
}

# next_caption TEXT KEY: the caption typed into the editor that has the keys, then KEY.
next_caption() {
  local before
  before=$(editors)
  typed "$1"
  press "$2"
  [ "$2" = Return ] || wait_for "the editor of the caption after $1" grown editors "$before"
}

step=new-form
start_designer
wait_for "the title of a new form" sh -c "xdotool getwindowname $wid | grep -q '^Untitled (design)'"

step=add-control
press ctrl+i
wait_for "Stacklet1 on the canvas" shown rect Stacklet1
wait_for "the outline's buttons" shown button outlineAddItem

step=add-item
click_at $(button outlineAddItem)
wait_for "item 2 of group 1" shown part item-rect Stacklet1 2

step=icons-of-group-1
choose_icon 2 "$icons/note.png"
choose_icon 1 "$icons/inbox.png"

step=add-group
click_at $(button outlineAddGroup)
wait_for "group 2's header" shown part header-rect Stacklet1 2
wait_for "group 2 current" settled

step=icon-of-group-2
choose_icon 1 "$icons/check.png"

step=captions
before=$(editors)
double_click_at $(centre_of "$(part header-rect Stacklet1 1)")
wait_for "the editor of group 1's caption" grown editors "$before"
next_caption Mail Tab
next_caption Inbox Tab
next_caption Sent Tab
next_caption Work Tab
next_caption Todo Return
wait_for "the captions in place" settled
built=$actions
echo "built in $built input actions"
[ "$built" -le 40 ] || fail "the menu took $built input actions, more than 40"

step=save
press ctrl+s
timeout "$(left)" xdotool search --sync --onlyvisible --name 'Save Form As' >/dev/null || fail "no Save As dialog"
wait_for "the Save As dialog to take the keys" grep -qx 'dialog Save Form As' "$out"
key ctrl+a
xdotool type --delay 5 "$work/menu"
key Return
counted 1
wait_for "menu.json" test -s "$work/menu.json"
echo "saved after $actions input actions"

step=check
python3 - "$work/menu.json" "$icons" <<'PY' || fail "the saved form is not the menu built"
import base64, json, sys
form = json.load(open(sys.argv[1]))
controls = [c for c in form["controls"] if c["class"] == "StackletLib.Stacklet"]
assert len(controls) == 1, f"{len(controls)} controls"
bag = {k.lower(): v for k, v in controls[0]["properties"].items()}
def get(key, default):
    return bag.get(key.lower(), default)
expected = {"MenusMax": 2, "MenuCaption1": "Mail", "MenuCaption2": "Work", "MenuItemsMax1": 2, "MenuItemsMax2": 1,
            "MenuItemCaption11": "Inbox", "MenuItemCaption12": "Sent", "MenuItemCaption21": "Todo"}
defaults = {"MenusMax": 1, "MenuItemsMax1": 1, "MenuItemsMax2": 1}
for key, want in expected.items():
    have = get(key, defaults.get(key))
    assert have == want, f"{key} is {have!r}, not {want!r}"
for key, name in {"MenuItemIcon11": "inbox", "MenuItemIcon12": "note", "MenuItemIcon21": "check"}.items():
    entry = get(key, None)
    assert entry and entry.get("picture") == "png", f"{key} is {entry!r}"
    with open(f"{sys.argv[2]}/{name}.png", "rb") as f:
        assert base64.b64decode(entry["base64"]) == f.read(), f"{key} is not {name}.png"
PY
step=palette-drag
xdotool windowfocus --sync "$wid"
read -r px py <<<"$(button paletteStacklet)"
read -r x1 y1 _ _ <<<"$(rect Stacklet1)"
dx=$((x1 + 200)) dy=$((y1 + 40))
at "$px" "$py"
xdotool mousedown 1
# Steps apart in time, so that the drag starts and moves as a hand's would;
# let go once the drag is over the canvas.
for i in 1 2 3 4 5 6; do at $((px + (dx - px) * i / 6)) $((py + (dy - py) * i / 6)); sleep 0.05; done
until grep -qx 'drag canvas' "$out"; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the drag never reached the canvas"
  at $((dx + 1)) "$dy"; sleep 0.1; at "$dx" "$dy"; sleep 0.1
done
# The source lets go only where the target has answered a move: one more, and time for the answer.
at $((dx + 1)) "$dy"; sleep 0.3; at "$dx" "$dy"; sleep 0.3
xdotool mouseup 1
wait_for "Stacklet2 dropped on the canvas" shown rect Stacklet2
read -r x2 y2 _ _ <<<"$(rect Stacklet2)"
[ $((x2 - dx)) -le 4 ] && [ $((dx - x2)) -le 4 ] && [ $((y2 - dy)) -le 4 ] && [ $((dy - y2)) -le 4 ] ||
  fail "dropped at $dx $dy, the control lies at $x2 $y2"

echo "ok: a menu of 2 groups and 3 captioned items with icons in $built input actions, saved and read back; a control dragged from the palette lands where dropped"
