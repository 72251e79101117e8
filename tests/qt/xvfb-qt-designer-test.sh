#!/usr/bin/env bash
# The Designer plugin inside Qt's own Designer, in a real X server: Xvfb on a
# free display, keys and mouse through the X server with xdotool. A form
# holding a StackletWidget is opened; a double click on the widget opens
# "Edit Menu…", where a group's caption is typed; undo and redo; the context
# menu's "Property Pages…", where MenusMax is typed; undo and redo; save.
# After each step the widget's part of the X screen (ImageMagick's import) is
# compared with the one before: each change shows, undo gives the picture
# before it back, redo the one after. The saved .ui must hold the content in
# `form` (still not to translate) and none of the cursor properties, and
# uic's code must set `form` once, in setupUi, after the geometry.
#
#   xvfb-qt-designer-test.sh DESIGNER UIC PLUGINS STACKLET
#
# PLUGINS is the folder holding designer/ with the built plugin. Exits 77
# (skipped) when Xvfb, xdotool, ImageMagick, python3 or Designer is missing,
# and for a plugin built with the sanitizers (STACKLET_PLUGIN_SANITIZED).
# Every wait is bounded; the whole test gives up after 80 s. Xvfb and
# Designer are stopped on the way out, whatever happens.
set -euo pipefail

designer=$1
uic=$2
plugins=$3
stacklet=$4
here=$(cd "$(dirname "$0")" && pwd)

if [ -n "${STACKLET_PLUGIN_SANITIZED:-}" ]; then
  echo "skipped: a plugin built with the sanitizers cannot be loaded into Qt's Designer"
  exit 77
fi
for tool in convert compare "$designer" "$uic"; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: ${tool:-Qt Designer} is not installed"
    exit 77
  fi
done

# The tools every Xvfb test needs, the work folder, the X server, the
# deadline and the waits.
. "$here/xvfb-session.sh"

# Designer's settings and its backups of open forms stay in this run's folder.
export XDG_CONFIG_HOME="$work/config"
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

# --- the form: two groups, the first item's icon all magenta -----------------
# The magenta icon is how the widget is found on the screen: nothing else
# Designer shows has that colour.
convert -size 32x32 xc:"#FF00FF" "png24:$work/magenta.png"
printf '%s\n' new 'size 120 300' 'set MenusMax 2' 'set MenuCaption "Mail"' 'set MenuItemCaption "Pink"' \
  "set MenuItemIcon picture $work/magenta.png" 'set MenuCur 2' 'set MenuCaption "Calendar"' 'set MenuCur 1' \
  "save $work/start.json" "snap $work/start.png" | "$stacklet" play - >"$work/play.out" ||
  fail "stacklet could not make the form: $(cat "$work/play.out")"
python3 "$here/qt-designer-ui.py" write "$work/start.json" "$work/start.ui"

# Where the magenta block is in PNG: "X Y" of its top-left corner, or nothing.
magenta_at() {
  local at
  at=$(convert "$1" -fill black +opaque "#FF00FF" -trim -format '%X %Y' info:- 2>/dev/null || true)
  # With no magenta at all, the trim leaves a 1 x 1 image at -1, -1.
  case $at in +*) echo "${at//+/}" ;; esac
}
read -r icon_x icon_y <<<"$(magenta_at "$work/start.png")"
[ -n "${icon_x:-}" ] || fail "no magenta icon in the headless picture"

# --- Designer ------------------------------------------------------------
step=open
QT_QPA_PLATFORM=xcb QT_PLUGIN_PATH="$plugins" "$designer" "$work/start.ui" >"$work/designer.out" 2>"$work/designer.err" &
designer_pid=$!
main=$(timeout "$(left)" xdotool search --sync --onlyvisible --name '^Qt Designer$' | head -n 1) ||
  fail "Designer's window did not appear"
xdotool windowsize --sync "$main" 1270 890 || true
xdotool windowfocus --sync "$main" || true

# The widget's place on the screen, once it shows its icon at the same place
# twice in a row (the window is laid out again after its resize).
screen_shot() { import -window root "png24:$work/screen.png" 2>>"$work/import.err"; }
seen=
found_widget() {
  screen_shot || return 1
  local at
  at=$(magenta_at "$work/screen.png")
  [ -n "$at" ] && [ "$at" = "$seen" ] && read -r sx sy <<<"$at" && return 0
  seen=$at
  sleep 0.2
  return 1
}
wait_for "the widget on Designer's form" found_widget
widget_x=$((sx - icon_x))
widget_y=$((sy - icon_y))
icon=("$((sx + 16))" "$((sy + 16))")

# shot NAME: the widget's pixels as NAME.png, but for a border of 5 where
# Designer draws the selection's handles over its edges.
shot() {
  import -window root -crop "110x290+$((widget_x + 5))+$((widget_y + 5))" +repage "png24:$work/$1.png" \
    2>>"$work/import.err"
}
# differing A B: how many pixels of A.png and B.png differ.
differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
# shows_as NAME: the widget looks as NAME.png now.
shows_as() { shot now && [ "$(differing now "$1")" = "0" ]; }
# shows_not NAME: the widget no longer looks as NAME.png.
shows_not() { shot now && [ "$(differing now "$1")" != "0" ]; }
key() { xdotool key --clearmodifiers "$@"; }
# dialog TITLE: waits for the window and gives it the keyboard.
dialog() {
  local id
  id=$(timeout "$(left)" xdotool search --sync --onlyvisible --name "$1" | head -n 1) || fail "no window \"$1\""
  xdotool windowfocus --sync "$id" || true
  dialog_id=$id
}
closed() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# undo_redo BEFORE AFTER: ctrl+z shows BEFORE again, ctrl+shift+z AFTER.
undo_redo() {
  xdotool windowfocus --sync "$main" || true
  key ctrl+z
  wait_for "undo to give $1 back" shows_as "$1"
  key ctrl+shift+z
  wait_for "redo to give $2 back" shows_as "$2"
}

sleep 0.3
shot before

step=edit-menu
xdotool mousemove "${icon[@]}" click --repeat 2 --delay 80 1
dialog 'Edit Menu'
# The tree starts on the first group: its caption.
key alt+c ctrl+a
xdotool type --delay 20 Post
key Return
wait_for "the editor to close" closed 'Edit Menu'
wait_for "the new caption on the widget" shows_not before
sleep 0.3
shot edited
undo_redo before edited

step=property-pages
xdotool mousemove "${icon[@]}" click 3
sleep 0.5
# The task menu's entries come first: Edit Menu…, Property Pages….
key Down Down Return
dialog 'Properties'
# The tab bar has the focus, then MenuCur, then MenusMax.
key Tab Tab ctrl+a
xdotool type --delay 20 3
key Return
wait_for "the page frame to close" closed 'Properties'
wait_for "the third group's header" shows_not edited
sleep 0.3
shot paged
undo_redo edited paged

step=save
xdotool windowfocus --sync "$main" || true
before_save=$(stat -c %Y.%s "$work/start.ui")
key ctrl+s
saved() { [ "$(stat -c %Y.%s "$work/start.ui")" != "$before_save" ]; }
wait_for "start.ui to be saved" saved
sleep 0.3
python3 "$here/qt-designer-ui.py" check "$work/start.ui" "$work/saved.json" || fail "the saved .ui: see above"
python3 - "$work/saved.json" <<'EOF' || fail "the saved form does not hold the edits"
import json, sys
properties = json.load(open(sys.argv[1]))["controls"][0]["properties"]
assert properties.get("MenusMax") == 3 and properties.get("MenuCaption1") == "Post", properties
EOF
"$stacklet" render "$work/saved.json" -o "$work/saved-render.png" >"$work/render.out" 2>&1 ||
  fail "stacklet cannot render the saved form: $(cat "$work/render.out")"
"$uic" "$work/start.ui" -o "$work/ui_start.h" || fail "uic refused the saved .ui"
python3 "$here/qt-designer-ui.py" setup "$work/ui_start.h" || fail "uic's code: see above"

step=quit
key ctrl+q
gone() { ! kill -0 "$designer_pid" 2>/dev/null; }
wait_for "Designer to quit after saving (a prompt?)" gone
designer_pid=
echo "ok: in Qt Designer, edited the menu and its pages, undid and redid both, saved form and nothing of the cursors"
