#!/usr/bin/env bash
# Runs a test only where the programs it drives exist: otherwise it exits with
# CTest's skip code, so that a machine without them skips the test instead of
# failing it.
#   bash require_tools.sh TOOL... -- COMMAND [ARGUMENT...]
set -euo pipefail
missing=()
while (($#)) && [ "$1" != "--" ]; do
    command -v "$1" >/dev/null 2>&1 || missing+=("$1")
    shift
done
shift
if ((${#missing[@]})); then
    echo "skipped: ${missing[*]} not installed"
    exit 77
fi
exec "$@"
