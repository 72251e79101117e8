#!/usr/bin/env bash
# The stacklet command's conventions, case by case: help on standard output
# with exit 0, wrong usage named on standard error with exit 2, work that
# fails with exit 1, and play's errors on standard error as FILE:LINE:COLUMN.
#
#   command-line.sh STACKLET WORKDIR VERSION
set -uo pipefail

stacklet=$1 work=$2 version=$3
rm -rf "$work"
mkdir -p "$work/registry"
cd "$work"
export STACKLET_REGISTRY_DIR="$work/registry"
# Standard error is compared: the leak checker must not add its list of
# suppressions used to it.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
printf 'new\n' >ok.play
printf 'new\n  frobnicate 1\nset MenuCaption "open\n' >bad.play

# EXIT | STREAM (out or err: where TEXT must be, the other must be empty) | TEXT | ARGUMENTS
cases=(
  '0|out|usage: stacklet COMMAND|--help'
  '0|out|usage: stacklet COMMAND|-h'
  '0|out|usage: stacklet COMMAND|help'
  '0|out|usage: stacklet render FORM|help render'
  '0|out|usage: stacklet play FILE|play --help'
  '0|out|usage: stacklet render FORM|render --help'
  '0|out|usage: stacklet render FORM|render form.json -o x.png -h'
  '0|out|usage: stacklet new FILE|new --help'
  '0|out|usage: stacklet typelib|typelib --help'
  '0|out|usage: stacklet register|register --help'
  '0|out|usage: stacklet unregister|unregister --help'
  "0|out|stacklet $version|--version"
  '2|err|stacklet: no command given|'
  '2|err|stacklet: unknown command frob|frob'
  '2|err|stacklet: unknown option --frob|--frob'
  '2|err|stacklet help: no command frob|help frob'
  '2|err|stacklet play: expected one script|play'
  '2|err|stacklet play: unknown option --foo|play --foo ok.play'
  '2|err|stacklet play: unexpected argument other.play|play ok.play other.play'
  '2|err|stacklet render: unknown option --foo|render form.json -o x.png --foo'
  '2|err|stacklet render: option requires a value: -o|render form.json -o'
  '2|err|stacklet render: expected a form|render -o x.png'
  '2|err|stacklet new: unknown option --foo|new --foo'
  '2|err|stacklet new: unexpected argument b.json|new a.json b.json'
  '2|err|stacklet typelib: unknown option --foo|typelib --foo'
  '2|err|stacklet register: unexpected argument x|register x'
  '1|err|stacklet play: cannot open missing.play|play missing.play'
  '1|err|stacklet render: |render missing.json -o x.png'
  '0|out|changed MenuCaption|play ok.play'
  '1|err|bad.play:2:3: error: unknown command frobnicate|play bad.play'
  '1|err|bad.play:3:17: error: the text at column 17 has no closing quote|play bad.play'
)

failed=0
for case in "${cases[@]}"; do
  IFS='|' read -r want stream text args <<<"$case"
  read -ra words <<<"$args"
  status=0
  "$stacklet" "${words[@]}" >out.txt 2>err.txt || status=$?
  other=err
  [ "$stream" = out ] || other=out
  problem=
  if [ "$status" -ne "$want" ]; then
    problem="exited with $status, expected $want"
  elif ! grep -qF -- "$text" "$stream.txt"; then
    problem="its std$stream lacks '$text'"
  elif [ "$want" -ne 1 ] && [ -s "$other.txt" ]; then
    problem="it wrote to std$other too"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: stacklet $args: $problem"
    sed 's/^/  stdout: /' out.txt
    sed 's/^/  stderr: /' err.txt
    failed=1
  fi
done

# Standard input is named <stdin>; the transcript stays on standard output.
status=0
"$stacklet" play - <bad.play >out.txt 2>err.txt || status=$?
if [ "$status" -ne 1 ] || ! grep -qx '<stdin>:2:3: error: unknown command frobnicate' err.txt ||
    ! grep -qx 'error 2: unknown command frobnicate' out.txt; then
  echo "FAIL: stacklet play - did not report its errors as <stdin>:LINE:COLUMN (exit $status)"
  sed 's/^/  stdout: /' out.txt
  sed 's/^/  stderr: /' err.txt
  failed=1
fi
exit "$failed"
