#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Tumbrix and starts it. Without a
# display it shows the offline demo on a virtual X server instead.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here to show Tumbrix's window: running the offline demo on a virtual X server instead."
  exec bash tools/demo.sh --tour
fi

bash tools/deps.sh
source tools/env.sh
cmake --preset default
cmake --build --preset default -j "$jobs" --target tumbrix
exec build/app/tumbrix
