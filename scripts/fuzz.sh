#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs them, FUZZ_JOBS (default JOBS) at a time.
#   FUZZ_SECONDS        seconds per target (default 60)
#   FUZZ_TOTAL_SECONDS  instead: a budget shared by all targets (at least 5 s each), as CI uses
#   BUILD_FUZZ          build folder (default build-fuzz); JOBS build jobs; FUZZ_JOBS targets at once
# New inputs are kept in $BUILD_FUZZ/corpus/<name>/; a crash is written to
# $BUILD_FUZZ/artifacts/<name>/ and makes the script fail. Copy such an input into
# tests/fixtures/fuzz/<name>/ once mended: the ordinary tests replay it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_FUZZ=${BUILD_FUZZ:-build-fuzz}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
WERROR=${WERROR:-OFF}

cmake -S . -B "$BUILD_FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANTA_FUZZ=ON -DCORVANTA_WERROR="$WERROR" \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD_FUZZ" -j "$JOBS"

shopt -s nullglob
sources=(fuzz/fuzz_*.cpp)
if [ ${#sources[@]} -eq 0 ]; then
  echo "no fuzz targets"
  exit 0
fi
if [ -n "${FUZZ_TOTAL_SECONDS:-}" ]; then
  each=$(( FUZZ_TOTAL_SECONDS / ${#sources[@]} ))
  [ "$each" -lt 5 ] && each=5
else
  each=${FUZZ_SECONDS:-60}
fi

# One target: its seeds gathered, libFuzzer run, its result left in $artifacts/status.
run_target() {
  local target=$1 name=${1#fuzz_}
  local corpus="$BUILD_FUZZ/corpus/$name" artifacts="$BUILD_FUZZ/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  rm -f "$artifacts/status"
  # Seeds: fuzz/seeds/<name>/, the files the lines of fuzz/seeds/<name>.list match, and the
  # regression inputs of tests/fixtures/fuzz/<name>/.
  local dirs=("$corpus") d pattern f
  for d in "fuzz/seeds/$name" "tests/fixtures/fuzz/$name"; do
    [ -d "$d" ] && dirs+=("$d")
  done
  if [ -f "fuzz/seeds/$name.list" ]; then
    while IFS= read -r pattern || [ -n "$pattern" ]; do
      case "$pattern" in ''|'#'*) continue ;; esac
      for f in $pattern; do
        [ -f "$f" ] && cp -n "$f" "$corpus/seed-$(echo "$f" | tr '/ ' '__')"
      done
    done < "fuzz/seeds/$name.list"
  fi
  # A target's own libFuzzer flags (fuzz/seeds/<name>.options, e.g. a tighter memory limit) come
  # after the common ones and so take their place.
  local extra=()
  if [ -f "fuzz/seeds/$name.options" ]; then
    read -r -a extra < <(grep -v '^[[:space:]]*#' "fuzz/seeds/$name.options" | tr '\n' ' ') || true
  fi
  echo "${extra[*]}" >"$artifacts/flags"
  # A target that caps its inputs (-max_len) would run its larger seeds and regression inputs cut
  # short: those run whole once first, under the same sanitizers.
  local flag max_len="" whole=()
  for flag in "${extra[@]}"; do
    case "$flag" in -max_len=*) max_len=${flag#-max_len=} ;; esac
  done
  if [ -n "$max_len" ]; then
    while IFS= read -r -d '' f; do whole+=("$f"); done \
      < <(find "${dirs[@]:1}" "$corpus" -maxdepth 1 -type f -size +"${max_len}"c -print0)
  fi
  if [ ${#whole[@]} -gt 0 ] &&
     ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
       "$BUILD_FUZZ/$target" -timeout=25 -rss_limit_mb=2560 -artifact_prefix="$artifacts/" "${whole[@]}" >"$artifacts/last-run.log" 2>&1; then
    echo 1 >"$artifacts/status"
    return
  fi
  # A 16 MB quarantine (the default is 256 MB): a freed block still waits long enough to catch a
  # late use within one run, and the targets that allocate much run half again as fast.
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "$BUILD_FUZZ/$target" -max_total_time="$each" -timeout=25 -rss_limit_mb=2560 -max_len=262144 \
       "${extra[@]}" -artifact_prefix="$artifacts/" -print_final_stats=1 "${dirs[@]}" >"$artifacts/last-run.log" 2>&1; then
    echo 0 >"$artifacts/status"
  else
    echo 1 >"$artifacts/status"
  fi
}

# The targets run FUZZ_JOBS at a time (default: JOBS), each on one processor; their reports follow
# in name order.
fuzz_jobs=${FUZZ_JOBS:-$JOBS}
targets=()
for source in "${sources[@]}"; do
  target=$(basename "$source" .cpp)
  targets+=("$target")
  while [ "$(jobs -rp | wc -l)" -ge "$fuzz_jobs" ]; do wait -n || true; done
  run_target "$target" &
done
wait

failed=()
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  artifacts="$BUILD_FUZZ/artifacts/$name"
  log="$artifacts/last-run.log"
  echo "fuzz $name: ${each}s $(cat "$artifacts/flags" 2>/dev/null)"
  if [ "$(cat "$artifacts/status" 2>/dev/null)" = 0 ]; then
    grep -E "^stat::(number_of_executed_units|average_exec_per_sec)" "$log" | sed "s/^/  /" || true
  else
    echo "  FAILED: see $log"
    tail -40 "$log"
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets that found a fault: ${failed[*]}"
  exit 1
fi
echo "every fuzz target ran clean"
