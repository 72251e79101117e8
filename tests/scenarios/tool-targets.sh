#!/usr/bin/env bash
# What the command writes lands in the file the path names: through a
# symbolic link (which stays), never over a FIFO, a device or a folder; a
# recording holds bounded memory, is refused with one line when it cannot
# have it, and is written at the end of a script that never ends it; error
# lines repeat outside text escaped.
#
#   tool-targets.sh STACKLET WORKDIR
set -uo pipefail

stacklet=$1 work=$2
rm -rf "$work"
mkdir -p "$work/registry" "$work/real"
cd "$work"
export STACKLET_REGISTRY_DIR="$work/registry"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$stacklet" new form.json >/dev/null || fail "new failed"

# Through links: each target is a link to real/NAME, which the write replaces.
for name in snap.png save.json record.apng render.png switch.apng; do
  ln -s "real/$name" "$name"
done
printf 'load form.json\nsnap snap.png\nsave save.json\nrecord record.apng\nclick 10 5\nrecord end\n' >links.play
"$stacklet" play links.play >out.txt 2>&1 || fail "writing through links failed: $(cat out.txt)"
"$stacklet" render form.json -o render.png --record-switch 1 switch.apng 2>err.txt || fail "render through links failed: $(cat err.txt)"
for name in snap.png save.json record.apng render.png switch.apng; do
  [ -L "$name" ] || fail "$name is no longer a link"
  [ -f "real/$name" ] && [ -s "real/$name" ] || fail "real/$name was not written"
done

# Targets that are not regular files are refused and left as they are.
mkfifo pipe
for line in "snap pipe" "save pipe" "record pipe" "snap /dev/null" "snapcache /dev/null" "record /dev/null" "save real"; do
  status=0
  printf 'load form.json\n%s\n' "$line" | timeout 20 "$stacklet" play - >out.txt 2>err.txt || status=$?
  [ "$status" -eq 1 ] || fail "$line exited with $status: $(cat out.txt)"
  grep -q "^error 2: .*: cannot be replaced: it is a .*, not a regular file$" out.txt || fail "$line: $(cat out.txt)"
done
for target in pipe /dev/null; do
  status=0
  timeout 20 "$stacklet" render form.json -o "$target" 2>err.txt || status=$?
  [ "$status" -eq 1 ] || fail "render -o $target exited with $status"
  grep -qx "stacklet render: $target: cannot be replaced: it is a .*, not a regular file" err.txt || fail "$(cat err.txt)"
done
[ -p pipe ] || fail "the FIFO was replaced"
[ -c /dev/null ] || fail "/dev/null was replaced"
[ -d real ] || fail "the folder was replaced"

# A recording the script never ends is written when the script ends.
printf 'load form.json\nrecord unended.apng\nclick 10 5\n' | "$stacklet" play - >out.txt 2>&1 || fail "an unended recording failed: $(cat out.txt)"
[ "$(head -c 8 unended.apng | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "no recording was written at the end"
# ... and one that cannot be written then is an error at the line after the last.
status=0
printf 'load form.json\nrecord later.apng\nsize 50 50\n' | "$stacklet" play - >out.txt 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "a failed end-of-script recording exited with $status"
grep -qx 'error 4: recording later.apng: APNG: a frame of 50 x 50 in a recording of 120 x 300' out.txt || fail "$(cat out.txt)"
[ ! -e later.apng ] || fail "a failed recording left a file"

# A recording of a large surface holds about one frame, not every one.
{ echo new; echo "set MenusMax 3"; echo "size 1000 1000"; echo "record big.apng"
  for i in 1; do echo "click 10 970"; echo "click 10 5"; done; echo "record end"; } >big.play
# grep reads the whole list: under pipefail, an early exit of grep -q can end
# ldd by SIGPIPE and fail the pipe where the library is there. GCC's runtime
# is libasan, clang's libclang_rt.asan.
if ldd "$stacklet" | grep -E 'libasan|libclang_rt\.asan' >/dev/null; then
  echo "memory limits: skipped under the address sanitizer"
else
  # Well below the frames kept whole (over 300 MB); the surface is 4 MB.
  (ulimit -v 250000; "$stacklet" play big.play >out.txt 2>err.txt) || fail "a large recording failed: $(cat out.txt err.txt)"
  # Where even one copy of the frame cannot be had, the recording is refused with one line.
  printf 'new\nsize 8192 8192\nrecord huge.apng\nrecord end\n' >huge.play
  status=0
  (ulimit -v 450000; "$stacklet" play huge.play >out.txt 2>err.txt) || status=$?
  [ "$status" -eq 1 ] || fail "a recording that cannot fit exited with $status: $(cat out.txt err.txt)"
  grep -qx 'error 3: huge.apng: a recording of 8192 x 8192 pixels needs 257 MiB, which cannot be had' out.txt ||
    fail "$(cat out.txt err.txt)"
  [ -z "$(ls | grep 'huge\.apng')" ] || fail "a refused recording left a file: $(ls)"
fi

# Error lines escape what they repeat.
status=0
printf 'new\nkey "\xc2\x9b\xff"\n' | "$stacklet" play - >out.txt 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "a bad key exited with $status"
if grep -aq $'\xc2\x9b\|\xff' out.txt err.txt; then fail "a raw C1 control or broken byte reached the terminal: $(cat -v out.txt err.txt)"; fi
status=0
"$stacklet" render form.json -o x.png --theme $'\e[2J\nx' >out.txt 2>err.txt || status=$?
[ "$status" -eq 2 ] || fail "a bad theme exited with $status"
grep -qF "stacklet render: no colour table named '\\x1B[2J\\x0Ax' (there are classic, dark, slate)" err.txt || fail "$(cat -v err.txt)"
status=0
"$stacklet" $'\e]0;title\a' 2>err.txt || status=$?
[ "$status" -eq 2 ] || fail "an unknown command exited with $status"
grep -qxF 'stacklet: unknown command \x1B]0;title\x07' err.txt || fail "$(cat -v err.txt)"

echo "tool targets: ok"
