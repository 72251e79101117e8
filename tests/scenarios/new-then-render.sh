#!/usr/bin/env bash
# `stacklet new` writes a new instance's form; `stacklet render` paints it at
# the size asked for; bad arguments and broken forms fail with a message.
#
#   new-then-render.sh STACKLET WORKDIR
set -euo pipefail

stacklet=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"

"$stacklet" new new.json
grep -q '"MenuCaption1": "Menu1"' new.json || { echo "FAIL: new.json lacks the first group's caption"; exit 1; }

"$stacklet" render new.json -o new.png --size 100 200
# PNG width and height, big-endian at bytes 16 to 23.
size=$(od -An -tu1 -j16 -N8 new.png | tr -s ' ')
[ "$size" = " 0 0 0 100 0 0 0 200" ] || { echo "FAIL: new.png is not 100 x 200 (IHDR:$size)"; exit 1; }

if "$stacklet" render new.json 2>err.txt; then
  echo "FAIL: render without -o succeeded"; exit 1
fi
grep -q usage err.txt || { echo "FAIL: no usage message"; exit 1; }

printf '{"format": "stacklet-form"' > broken.json
if "$stacklet" render broken.json -o broken.png 2>err.txt; then
  echo "FAIL: a broken form rendered"; exit 1
fi
grep -q 'broken.json:1:' err.txt || { echo "FAIL: the error does not name the file and position: $(cat err.txt)"; exit 1; }
[ ! -e broken.png ] || { echo "FAIL: a PNG was written for a broken form"; exit 1; }
# A recorded switch is an animated PNG: acTL right after IHDR.
"$stacklet" render new.json --size 100 200 --record-switch 1 switch.apng
[ "$(od -An -c -j37 -N4 switch.apng | tr -d ' ')" = "acTL" ] || { echo "FAIL: switch.apng has no acTL after IHDR"; exit 1; }
if "$stacklet" render new.json --record-switch 7 none.apng 2>err.txt; then
  echo "FAIL: a switch to a missing group was recorded"; exit 1
fi
grep -q 'no group 7' err.txt || { echo "FAIL: the error does not name the group: $(cat err.txt)"; exit 1; }
echo "new and render: ok"
