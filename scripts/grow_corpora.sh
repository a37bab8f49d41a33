#!/usr/bin/env bash
# Grows the committed fuzz corpora, so every CI run starts from what earlier
# runs found: each fuzz target runs for the given seconds (default 600, two
# targets at a time) from its corpus, then what it found that reaches new
# code is merged, minimised, into tests/fuzz/corpus/<target>. Needs the
# clang++ build in ./build (./test.sh makes one); commit the new files.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-600}
cd "$root/build"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
flags=(-rss_limit_mb=2048 -malloc_limit_mb=64 -timeout=5)

grow() {
  local target=$1 corpus=$root/tests/fuzz/corpus/$1 work
  work=$(mktemp -d)
  mkdir -p "$corpus"
  ./tests/"$target" "${flags[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    "$work" "$corpus" > "$target.grow.log" 2>&1
  ./tests/"$target" "${flags[@]}" -merge=1 "$corpus" "$work" >> "$target.grow.log" 2>&1
  rm -rf "$work"
  echo "$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$target.grow.log" |
    grep -o '[0-9]*$') runs in $seconds s, corpus now $(ls "$corpus" | wc -l) files"
}

targets=()
for source in "$root"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  grow "${targets[i]}" &
  ((i + 1 < ${#targets[@]})) && grow "${targets[i + 1]}" &
  wait
done
