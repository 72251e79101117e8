# Sourced (not run) by the scripts that run tests and fuzz targets: TMPDIR
# becomes a folder of this run's own, removed when the script ends, however
# it ends, so that the folders a killed or sanitizer-aborted program could
# not clean up go with it. Everything the programs make goes through TMPDIR
# (std::filesystem::temp_directory_path, mkdtemp, QTemporaryDir, mktemp).
# Uses the script's EXIT trap: a script that sources this sets no other.
# Jobs the script left running in the background end with it (kill fails
# when none is left, which under set -e would end the trap before the rm).
run_tmpdir=$(mktemp -d "${TMPDIR:-/tmp}/stacklet-run.XXXXXX")
export TMPDIR=$run_tmpdir
trap 'kill $(jobs -pr) 2>/dev/null || true; rm -rf "$run_tmpdir"' EXIT
# A signal ends the script through exit, which runs the EXIT trap.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
