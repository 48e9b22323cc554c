# Sourced by the run and test scripts: headless and root-friendly settings.
# Tumbrix itself reads no environment variable; these are Qt's own.
if [ "$(id -u)" -eq 0 ]; then
  # Chromium refuses its sandbox as root.
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
# Chromium headless and quiet; the test programs read the same file.
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-$(cat "$(dirname "${BASH_SOURCE[0]}")/headless_chromium_flags")}"
jobs=$(nproc 2>/dev/null || echo 2)
