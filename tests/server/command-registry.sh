#!/usr/bin/env bash
# The stacklet command prints the type library, registers the library it
# runs on, creates classes through the class registry in a scenario, and
# unregisters them again; all in a registry folder of this test's own.
#
#   command-registry.sh STACKLET WORKDIR
set -euo pipefail

stacklet=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
export STACKLET_REGISTRY_DIR="$work/registry"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$stacklet" typelib >"$work/typelib.out" || fail "typelib exited with $?"
head -1 "$work/typelib.out" | grep -q '^library StackletLib 1\.0 {[0-9A-F-]*}$' ||
  fail "typelib began with: $(head -1 "$work/typelib.out")"
[ "$(grep -c '^class ' "$work/typelib.out")" -eq 4 ] || fail "typelib printed: $(cat "$work/typelib.out")"

"$stacklet" register >"$work/register.out" || fail "register exited with $?"
grep -q "^registered 4 classes in $STACKLET_REGISTRY_DIR/registry.json\$" "$work/register.out" ||
  fail "register printed: $(cat "$work/register.out")"

# A registered page class is found, and refused as a control: proof that the
# registry was asked. The control itself is created through it.
script='new StackletLib.Menues
new StackletLib.Stacklet
get MenusMax
'
status=0
printf '%s' "$script" | "$stacklet" play - >"$work/registered.out" || status=$?
[ "$status" -eq 1 ] || fail "play exited with $status, expected 1 for the refused page"
grep -q '^error 1: StackletLib.Menues from .*libstacklet\.so.* is not a control$' "$work/registered.out" ||
  fail "no refusal of the page class in: $(cat "$work/registered.out")"
grep -q '^MenusMax = 1$' "$work/registered.out" || fail "no control in: $(cat "$work/registered.out")"

"$stacklet" unregister >/dev/null || fail "unregister exited with $?"
status=0
printf '%s' "$script" | "$stacklet" play - >"$work/unregistered.out" || status=$?
grep -q '^error 1: unknown class StackletLib.Menues$' "$work/unregistered.out" ||
  fail "the page class is still found after unregistering: $(cat "$work/unregistered.out")"
grep -q '^MenusMax = 1$' "$work/unregistered.out" || fail "no control in: $(cat "$work/unregistered.out")"
rm -rf "$work"
