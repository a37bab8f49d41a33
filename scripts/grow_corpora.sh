#!/usr/bin/env bash
# Grows the committed fuzz corpora, so every run starts from what earlier
# runs found: each fuzz target explores for the given seconds (default 600,
# two targets at a time) from its corpus, then what it found that reaches new
# code is merged, minimised, into tests/fuzz/corpus/<target>. The targets
# come from the sanitized clang build (./build-sanitize unless another is
# given; ./test.sh sanitize makes one); commit the new files. Fails, keeping
# the input in <build>/fuzz-crash-*, when a target finds a fault.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-600}
build=$(cd "$root/${2:-build-sanitize}" && pwd)
cd "$build"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp:print_suppressions=0
flags=(-rss_limit_mb=2048 -malloc_limit_mb=64 -timeout=5 -artifact_prefix="$build/fuzz-")

grow() {
  local target=$1 corpus=$root/tests/fuzz/corpus/$1 work before
  [[ -x ./tests/$target ]] || { echo "$target: not built in $build" >&2; return 1; }
  work=$(mktemp -d)
  mkdir -p "$corpus"
  before=$(ls "$corpus" | wc -l)
  if ! ./tests/"$target" "${flags[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    "$work" "$corpus" > "$target.grow.log" 2>&1; then
    rm -rf "$work"
    echo "$target: found a fault:" >&2
    tail -n 40 "$target.grow.log" >&2
    return 1
  fi
  ./tests/"$target" "${flags[@]}" -merge=1 "$corpus" "$work" >> "$target.grow.log" 2>&1
  rm -rf "$work"
  echo "$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$target.grow.log" |
    grep -o '[0-9]*$') runs in $seconds s, $(($(ls "$corpus" | wc -l) - before)) new inputs," \
    "corpus now $(ls "$corpus" | wc -l) files"
}

targets=()
for source in "$root"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
failed=0
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  pids=()
  grow "${targets[i]}" & pids+=($!)
  if ((i + 1 < ${#targets[@]})); then grow "${targets[i + 1]}" & pids+=($!); fi
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
done
exit $failed
