#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Tumbrix and runs every test headless.
#   tools/test.sh                    the normal build (warnings are errors)
#   tools/test.sh --sanitize=address address + undefined-behaviour sanitizers
#   tools/test.sh --sanitize=thread  thread sanitizer
# Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=""
for arg in "$@"; do
  case "$arg" in
    --sanitize=*) sanitize="${arg#--sanitize=}" ;;
    *) echo "usage: tools/test.sh [--sanitize=address|thread]" >&2; exit 2 ;;
  esac
done

bash tools/deps.sh
source tools/env.sh
export QT_QPA_PLATFORM=offscreen

build="build${sanitize:+-$sanitize}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUMBRIX_WERROR=ON \
  -DTUMBRIX_BUILD_TESTS=ON -DTUMBRIX_BUILD_BENCH=ON -DTUMBRIX_SANITIZE="$sanitize"
cmake --build "$build" -j "$jobs"
# The test programs carry their own sanitizer options (tests/support/sanitizer_options.cpp).
ctest --test-dir "$build" --output-on-failure -j "$jobs"
