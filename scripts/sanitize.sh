#!/usr/bin/env bash
# Every test and every fuzz target under AddressSanitizer and
# UndefinedBehaviorSanitizer:
#  - builds the programs and tests with them (g++) into build-sanitize/ and
#    runs every test there, the fuzz targets' replays included;
#  - builds the fuzz targets with libFuzzer (clang, the same sanitizers) into
#    build-fuzz/ and runs each once over its seeds and past findings.
# Any report (a memory error, a leak, undefined behaviour) ends the program
# that made it with a failure, so it fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --packages-only

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVANTH_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"

scripts/fuzz.sh --replay
