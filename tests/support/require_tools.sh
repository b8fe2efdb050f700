#!/usr/bin/env bash
# Runs a test only where the programs it drives exist: otherwise it exits with
# CTest's skip code, so that a machine without them skips the test instead of
# failing it.
#   bash require_tools.sh TOOL... -- COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/skip_code.sh"
# The command may skip itself too, with the same code.
export BEUGUNGSBILDER_SKIP_CODE
missing=()
while (($#)) && [ "$1" != "--" ]; do
    command -v "$1" >/dev/null 2>&1 || missing+=("$1")
    shift
done
shift
if ((${#missing[@]})); then
    echo "skipped: ${missing[*]} not installed"
    exit "$BEUGUNGSBILDER_SKIP_CODE"
fi
exec "$@"
