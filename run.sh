#!/usr/bin/env bash
# Builds everything and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
exec build/bin/kavanth-mortgage "$@"
