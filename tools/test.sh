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
    --sanitize=address | --sanitize=thread) sanitize="${arg#--sanitize=}" ;;
    *) echo "usage: tools/test.sh [--sanitize=address|thread]" >&2; exit 2 ;;
  esac
done

bash tools/deps.sh
source tools/env.sh
export QT_QPA_PLATFORM=offscreen

# The presets (CMakePresets.json) hold each configuration: "test", or
# "address" / "thread" in build-address / build-thread. The address run's test
# preset passes over Qt's and Chromium's leaks at exit and the delete-type
# mismatches of the Chromium inside QtWebEngine (not built with the sanitizer):
# neither is what that run looks for in our code.
preset="${sanitize:-test}"
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
