#!/usr/bin/env bash
# Sets up everything needed and runs every test.
#
#   ./test.sh            the clang++ build in ./build and its whole suite
#   ./test.sh all        what CI runs: that, then the whole suite again built
#                        with AddressSanitizer and UndefinedBehaviorSanitizer
#                        (./build-sanitize) followed by a few minutes of fuzzing
#                        that grows the corpora, then a g++ build and its suite
#                        (./build-gcc), then the browser build (./build-web,
#                        over the desktop build in ./build) and its tests in
#                        headless chromium, each stage timed
#   ./test.sh sanitize gcc   any of the stages clang, sanitize, gcc, web alone
#   ./test.sh --werror ...   every build with warnings as errors (CI)
#
# THALRYN_FUZZ_SECONDS sets the fuzzing time of each target (default 60;
# 0 leaves the fuzzing out).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
werror=OFF
[[ "${1:-}" == --werror ]] && { werror=ON; shift; }
stages=("$@")
((${#stages[@]})) || stages=(clang)
[[ "${stages[*]}" == all ]] && stages=(clang sanitize gcc web)
fuzz_seconds=${THALRYN_FUZZ_SECONDS:-60}

for stage in "${stages[@]}"; do
  case $stage in
    clang) dir=build options=() ;;
    sanitize) dir=build-sanitize options=(-DTHALRYN_SANITIZE=ON) ;;
    gcc) dir=build-gcc options=(-DCMAKE_CXX_COMPILER=g++) ;;
    web) dir=build-web ;;
    *) echo "unknown stage '$stage': use clang, sanitize, gcc, web or all" >&2; exit 2 ;;
  esac
  started=$SECONDS
  echo "=== $stage: build in $dir"
  if [[ $stage == web ]]; then
    THALRYN_WERROR=$werror "$root/scripts/web.sh" build
  else
    "$root/scripts/setup.sh" "$dir" "${options[@]}" -DTHALRYN_WERROR=$werror
  fi
  built=$SECONDS
  echo "=== $stage: tests"
  (cd "$root/$dir" && ctest --output-on-failure -j 2)
  tested=$SECONDS
  fuzzed=""
  if [[ $stage == sanitize ]] && ((fuzz_seconds > 0)); then
    echo "=== $stage: fuzzing, $fuzz_seconds s a target"
    "$root/scripts/grow_corpora.sh" "$fuzz_seconds" "$dir"
    fuzzed=", fuzzing $((SECONDS - tested)) s"
  fi
  echo "=== $stage passed: build $((built - started)) s, tests $((tested - built)) s$fuzzed"
done
