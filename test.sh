#!/usr/bin/env bash
# Sets up everything needed and runs every test.
#
#   ./test.sh            the clang++ build in ./build and its whole suite
#   ./test.sh all        what CI runs: that, then the whole suite again built
#                        with AddressSanitizer and UndefinedBehaviorSanitizer
#                        (./build-sanitize), then a g++ build and its suite
#                        (./build-gcc), then the browser build
#                        (./build-web, over the desktop build in ./build)
#                        and its tests in headless chromium, each stage timed
#   ./test.sh sanitize gcc   any of the stages clang, sanitize, gcc, web alone
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
stages=("$@")
((${#stages[@]})) || stages=(clang)
[[ "${stages[*]}" == all ]] && stages=(clang sanitize gcc web)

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
    "$root/scripts/web.sh" build
  else
    "$root/scripts/setup.sh" "$dir" "${options[@]}"
  fi
  built=$SECONDS
  echo "=== $stage: tests"
  (cd "$root/$dir" && ctest --output-on-failure -j 2)
  echo "=== $stage passed: build $((built - started)) s, tests $((SECONDS - built)) s"
done
