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

# Each run says what it changed: everything the first time, nothing the second.
registry="$STACKLET_REGISTRY_DIR/registry.json"
expect_output() {
  local expected=$1
  shift
  "$stacklet" "$@" >"$work/command.out" || fail "$* exited with $?"
  [ "$(cat "$work/command.out")" = "$expected" ] || fail "$* printed: $(cat "$work/command.out")"
}
expect_output "registered 4 classes in $registry (4 added, 0 replaced, 0 already registered)" register
expect_output "registered 4 classes in $registry (0 added, 0 replaced, 4 already registered)" register

# A registered page class is found, and refused as a control: proof that the
# registry was asked. The control, by ProgID or class GUID, is the command's own.
script='new StackletLib.Menues
new StackletLib.Stacklet
get MenusMax
new {406A0A5C-1C2E-49EB-B8B0-C21730CCEA70}
get MenusMax
'
status=0
printf '%s' "$script" | "$stacklet" play - >"$work/registered.out" || status=$?
[ "$status" -eq 1 ] || fail "play exited with $status, expected 1 for the refused page"
grep -q '^error 1: StackletLib.Menues from .*libstacklet\.so.* is not a control$' "$work/registered.out" ||
  fail "no refusal of the page class in: $(cat "$work/registered.out")"
[ "$(grep -c '^MenusMax = 1$' "$work/registered.out")" -eq 2 ] || fail "no control in: $(cat "$work/registered.out")"

expect_output "unregistered 4 classes from $registry" unregister
expect_output "unregistered 0 classes from $registry" unregister
status=0
printf '%s' "$script" | "$stacklet" play - >"$work/unregistered.out" || status=$?
grep -q '^error 1: unknown class StackletLib.Menues$' "$work/unregistered.out" ||
  fail "the page class is still found after unregistering: $(cat "$work/unregistered.out")"
[ "$(grep -c '^MenusMax = 1$' "$work/unregistered.out")" -eq 2 ] || fail "no control in: $(cat "$work/unregistered.out")"
rm -rf "$work"
