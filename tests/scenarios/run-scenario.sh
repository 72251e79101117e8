#!/usr/bin/env bash
# Runs one scenario in a fresh working folder that sees the fixtures as
# ./fixtures, and compares its standard output with the expected file and,
# where NAME.stderr is beside it, its standard error with that. The script is
# run by its file name alone, so that the error lines on standard error name
# it the same on every machine. The exit code must be 1 exactly when an error
# line is expected, else 0.
#
#   run-scenario.sh STACKLET SCRIPT EXPECTED FIXTURES WORKDIR
set -euo pipefail

stacklet=$1 script=$2 expected=$3 fixtures=$4 work=$5

rm -rf "$work"
mkdir -p "$work/registry"
ln -s "$fixtures" "$work/fixtures"
name=$(basename "$script")
ln -s "$script" "$work/$name"
cd "$work"
# A class registry of the scenario's own: what is registered on the machine
# must not decide which code a scenario runs.
export STACKLET_REGISTRY_DIR="$work/registry"
# Standard error is compared: the leak checker must not add its list of
# suppressions used to it.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

status=0
"$stacklet" play "$name" >actual.out 2>actual.err || status=$?

if ! diff -u "$expected" actual.out; then
  echo "FAIL: the output of $script differs from $expected (diff above: - expected, + actual)"
  exit 1
fi
expected_err=${expected%.expected}.stderr
if [ -f "$expected_err" ] && ! diff -u "$expected_err" actual.err; then
  echo "FAIL: the standard error of $script differs from $expected_err (diff above: - expected, + actual)"
  exit 1
fi

want=0
grep -q '^error ' "$expected" && want=1
if [ "$status" -ne "$want" ]; then
  echo "FAIL: $script exited with $status, expected $want"
  exit 1
fi
