#!/usr/bin/env bash
# The command never reports a failure as success: scripts that cannot be
# read, file names holding NUL, refused picture entries of a form, and a
# picture that cannot be written in full over an older one.
#
#   command-failures.sh STACKLET WORKDIR
set -euo pipefail

stacklet=$1 work=$2
rm -rf "$work"
mkdir -p "$work/registry" "$work/folder"
cd "$work"
export STACKLET_REGISTRY_DIR="$work/registry"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Expects `stacklet ARGS...` (standard input already redirected by the
# caller) to exit 1 with an error line holding TEXT on standard output.
expect_error() {
  local text=$1
  shift
  local status=0
  "$stacklet" "$@" >out.txt 2>err.txt || status=$?
  [ "$status" -eq 1 ] || fail "$* exited with $status: $(cat out.txt err.txt)"
  grep -qF -- "$text" out.txt || fail "$* printed no \"$text\": $(cat out.txt err.txt)"
}

expect_error "folder: cannot read the script (Is a directory)" play folder
expect_error "standard input: cannot read the script (Is a directory)" play - <folder
expect_error "/proc/self/mem: cannot read the script" play /proc/self/mem </dev/null

# A NUL byte inside a name: nothing is opened or written at the name cut short.
printf 'new\nsnap "a\0b.png"\nrecord "r\0.apng"\nrecord end\nsave "out\0.json"\nload "out\0.json"\nset MenuItemIcon picture "a\0b"\n' >nul.play
"$stacklet" new out >/dev/null
status=0
"$stacklet" play nul.play >out.txt || status=$?
[ "$status" -eq 1 ] || fail "a script with NUL names exited with $status"
[ "$(grep -c 'holds a NUL byte$' out.txt)" -eq 5 ] || fail "NUL names not refused: $(cat out.txt)"
grep -q 'no recording is running' out.txt || fail "a recording started at a NUL name: $(cat out.txt)"
[ ! -e a ] || fail "snap wrote ./a"
[ ! -e r ] || fail "record wrote ./r"
grep -q '"width": 120' out || fail "save overwrote ./out"

# A picture entry the form reader refuses is named on standard error by load and render.
printf '{"format": "stacklet-form", "version": 1, "controls": [{"name": "Stacklet1",\n "class": "StackletLib.Stacklet", "width": 40, "height": 60, "properties": {\n  "MenuItemIcon11": {"picture": "png", "base64": "AAAA"}}}]}\n' >refused.json
printf 'load refused.json\n' | "$stacklet" play - >out.txt 2>err.txt || fail "load of a form with a refused entry failed: $(cat out.txt err.txt)"
grep -q '^warning: refused.json:3:[0-9]*: .*MenuItemIcon11.*; the entry is read as Empty$' err.txt ||
  fail "load reported no refused entry: $(cat err.txt)"
"$stacklet" render refused.json -o refused.png 2>err.txt || fail "render failed: $(cat err.txt)"
grep -q '^warning: refused.json:3:[0-9]*: .*MenuItemIcon11' err.txt || fail "render reported no refused entry: $(cat err.txt)"

# Pictures over the control's 32 MiB budget: two 11.5 MB bitmaps fit, a
# third put fails and its item keeps its icon; a form entry over it is refused
# with the reason.
le32() { printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24)))"; }
{
  printf 'BM'; le32 11520054; le32 0; le32 54
  le32 40; le32 2000; le32 1920; printf '\x01\x00\x18\x00'; le32 0; le32 11520000; le32 2835; le32 2835; le32 0; le32 0
  head -c 11520000 /dev/zero
} >big.bmp
printf 'new\nset MenuItemsMax 3\nset MenuItemIcon picture big.bmp\nset MenuItemCur 2\nset MenuItemIcon picture big.bmp\nset MenuItemCur 3\nset MenuItemIcon picture big.bmp\nget MenuItemIcon\n' >budget.play
expect_error "put MenuItemIcon: failed" play budget.play
grep -qx 'MenuItemIcon = picture 32 32' out.txt || fail "the refused picture replaced the icon: $(cat out.txt)"
entry="{\"picture\": \"bmp\", \"base64\": \"$(base64 -w0 big.bmp)\"}"
printf '{"format": "stacklet-form", "version": 1, "controls": [{"name": "Stacklet1",\n "class": "StackletLib.Stacklet", "width": 40, "height": 60, "properties": {"MenuItemsMax1": 3,\n  "MenuItemIcon11": %s,\n  "MenuItemIcon12": %s,\n  "MenuItemIcon13": %s}}]}\n' \
  "$entry" "$entry" "$entry" >budget.json
"$stacklet" render budget.json -o budget.png 2>err.txt || fail "render failed: $(cat err.txt)"
grep -qx 'warning: budget.json:5:21: "MenuItemIcon13": a picture of 11.0 MiB would take the control.s pictures to 33.0 MiB, over their 32.0 MiB budget; the entry is read as Empty' err.txt ||
  fail "render reported no entry over the budget: $(cat err.txt)"
rm big.bmp budget.json

# A snap that cannot be written leaves the older picture whole and no temporary behind.
printf 'new\nsize 40 60\nsnap picture.png\n' | "$stacklet" play - >/dev/null
cp picture.png before.png
status=0
(trap '' XFSZ; ulimit -f 0; printf 'new\nsize 50 70\nsnap picture.png\n' | "$stacklet" play - >out.txt) || status=$?
[ "$status" -eq 1 ] || fail "a snap beyond the file size limit exited with $status: $(cat out.txt)"
cmp -s picture.png before.png || fail "the failed snap changed picture.png"
[ -z "$(ls | grep 'picture\.png\..*\.saving')" ] || fail "a temporary was left: $(ls)"
echo "command failures: ok"
