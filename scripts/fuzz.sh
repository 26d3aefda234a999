#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer included) into build-fuzz/ and runs them.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]   fuzz each target for SECONDS (60)
#   scripts/fuzz.sh --replay [TARGET...]    run each once over its seeds and
#                                           past findings, then stop
#
# Targets are fuzz/fuzz_<name>.cpp (all of them when none is named), with an
# optional dictionary of the words they read in fuzz/<name>.dict; they run
# side by side, at most FUZZ_JOBS at a time (default 6), each in FUZZ_FORK
# worker processes when that is set (libFuzzer's -fork). Each grows its own
# working corpus in build-fuzz/corpus/<name>/, started from fuzz/corpus/<name>/
# and fuzz/regressions/<name>/. After a run without failures fuzz/corpus/<name>/
# is merged anew from itself and the run's finds (libFuzzer's -merge=1,
# smallest inputs first, the hand-written seeds kept), so every test run
# replays the coverage the long runs reached; commit it. An input that fails is
# kept in build-fuzz/findings/<name>/ and the run fails; once mended, copy it
# into fuzz/regressions/<name>/ so every test run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

replay=0
seconds=60
if [ "${1:-}" = "--replay" ]; then
  replay=1
  shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/fuzz_*.cpp; do
    name=${source#fuzz/fuzz_}
    targets+=("${name%.cpp}")
  done
fi
jobs=${FUZZ_JOBS:-6}
fork=${FUZZ_FORK:-}

scripts/setup.sh --packages-only
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVANTH_FUZZ=ON \
      -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

inputs_of() {
  find "fuzz/corpus/$1" "fuzz/regressions/$1" -type f ! -name '.*' 2>/dev/null | sort
}

run_one() {
  local name=$1
  local program="build-fuzz/bin/fuzz_$name"
  local log="build-fuzz/logs/$name$suffix.log"
  if [ "$replay" -eq 1 ]; then
    mapfile -t inputs < <(inputs_of "$name")
    "$program" -runs=1 "${inputs[@]}" >"$log" 2>&1
    return
  fi
  local corpus="build-fuzz/corpus/$name" findings="build-fuzz/findings/$name"
  mkdir -p "$corpus" "$findings"
  local seeds=("fuzz/corpus/$name") options=()
  [ -d "fuzz/regressions/$name" ] && seeds+=("fuzz/regressions/$name")
  [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
  [ -n "$fork" ] && options+=(-fork="$fork")
  "$program" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 -rss_limit_mb=2560 \
             "${options[@]}" -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$log" 2>&1 || return
  keep_merged "$name" >>"$log" 2>&1
}

# The kept corpus made anew from itself and the run's finds: the hand-written
# seeds (named by what they hold) as they are, then, smallest first, only the
# found inputs that reach code nothing before them does (libFuzzer's
# -merge=1, which names them by their SHA-1). Inputs a smaller one has
# overtaken drop out, so the corpus stays small.
keep_merged() {
  local name=$1 kept="fuzz/corpus/$1" merged="build-fuzz/merged/$1"
  local found='.*/[0-9a-f]{40}'
  rm -rf "$merged"
  mkdir -p "$merged"
  find "$kept" -maxdepth 1 -regextype posix-extended -type f ! -name '.*' ! -regex "$found" -exec cp {} "$merged/" \;
  "build-fuzz/bin/fuzz_$name" -merge=1 -timeout=25 -rss_limit_mb=2560 "$merged" "$kept" "build-fuzz/corpus/$name" || return
  find "$kept" -maxdepth 1 -regextype posix-extended -type f -regex "$found" -delete
  find "$merged" -maxdepth 1 -regextype posix-extended -type f -regex "$found" -exec cp {} "$kept/" \;
}

# A replay keeps logs of its own, so it never overwrites a run's.
suffix=$([ "$replay" -eq 1 ] && echo .replay || true)
mkdir -p build-fuzz/logs
for name in "${targets[@]}"; do
  rm -f "build-fuzz/logs/$name$suffix.status"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  ( status=0; run_one "$name" || status=$?; echo "$status" >"build-fuzz/logs/$name$suffix.status" ) &
done
wait

failed=()
for name in "${targets[@]}"; do
  verdict=""
  if [ "$(cat "build-fuzz/logs/$name$suffix.status" 2>/dev/null)" != 0 ]; then
    failed+=("$name")
    verdict=", FAILED"
  fi
  log="build-fuzz/logs/$name$suffix.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  # Worker processes print no final statistics: the last progress line.
  [ -n "$runs" ] || runs=$(grep -oE '^#[0-9]+: cov:' "$log" | tail -1 | tr -dc '0-9' || true)
  kept=$(grep -oE 'MERGE-OUTER: [0-9]+ new files' "$log" | grep -oE '[0-9]+' || true)
  if [ "$replay" -eq 1 ]; then
    echo "fuzz_$name: replayed $(inputs_of "$name" | wc -l) inputs$verdict"
  else
    echo "fuzz_$name: ${runs:-?} runs, ${kept:-no} found inputs kept$verdict"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  for name in "${failed[@]}"; do
    echo "fuzz_$name failed; see build-fuzz/logs/$name$suffix.log" >&2
    ls "build-fuzz/findings/$name" 2>/dev/null | sed "s|^|  build-fuzz/findings/$name/|" >&2 || true
  done
  exit 1
fi
