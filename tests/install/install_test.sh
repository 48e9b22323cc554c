#!/usr/bin/env bash
# The install tree, its validators, the Debian package's contents and the
# window class the desktop entry promises.
#   install_test.sh <build dir>
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$root" >/dev/null

appstream_id=invalid.tumbrix.Tumbrix
desktop="$root/share/applications/tumbrix.desktop"
metainfo="$root/share/metainfo/$appstream_id.metainfo.xml"
sizes=(16 22 24 32 48 64 128 256)

expected=(bin/tumbrix bin/tumbrix-sources share/applications/tumbrix.desktop share/metainfo/$appstream_id.metainfo.xml)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/tumbrix.png"); done
for file in "${expected[@]}"; do
  [ -f "$root/$file" ] || fail "the install tree lacks $file"
done
[ -x "$root/bin/tumbrix" ] || fail "bin/tumbrix is not executable"
[ -x "$root/bin/tumbrix-sources" ] || fail "bin/tumbrix-sources is not executable"
unexpected="$(cd "$root" && find . -type f | sed 's|^\./||' | sort |
  comm -23 - <(printf '%s\n' "${expected[@]}" | sort))"
[ -z "$unexpected" ] || fail "the install tree holds more than Tumbrix's files: $unexpected"

# Each picture is a PNG of the size its folder names (width and height in
# the IHDR chunk, bytes 17..24).
for size in "${sizes[@]}"; do
  png="$root/share/icons/hicolor/${size}x${size}/apps/tumbrix.png"
  [ -f "$png" ] || continue
  signature="$(od -An -tx1 -N8 "$png" | tr -d ' \n')"
  dims="$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')"
  [ "$signature" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  [ "$dims" = "${size}x${size}" ] || fail "$png is $dims, not ${size}x${size}"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate refuses tumbrix.desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the metainfo file"

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = tumbrix ] || fail "Exec is '$(entry Exec)'"
[ "$(entry Icon)" = tumbrix ] || fail "Icon is '$(entry Icon)'"
[ "$(entry 'Name\[zh_CN\]')" = 网盘搜索器 ] || fail "Name[zh_CN] is '$(entry 'Name\[zh_CN\]')'"
grep -q '<launchable type="desktop-id">tumbrix.desktop</launchable>' "$metainfo" ||
  fail "the metainfo file does not launch tumbrix.desktop"
grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo file names no screenshot"

# The Debian package holds the same files under /usr.
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null)
deb="$(find "$scratch/package" -maxdepth 1 -name 'tumbrix_*.deb' | head -n 1)"
if [ -z "$deb" ]; then
  fail "cpack -G DEB made no package"
else
  listing="$(dpkg-deb -c "$deb" | awk '{print $6}')"
  echo "$listing"
  for file in "${expected[@]}"; do
    grep -qx "./usr/$file" <<<"$listing" || fail "the package lacks /usr/$file"
  done
  depends="$(dpkg-deb -f "$deb" Depends)"
  for needed in libqt6widgets6 libqt6webenginecore6-bin libcurl; do
    grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
  done
fi

# The installed program's window carries the class StartupWMClass names, so
# a desktop ties the window to its entry. Checked on a virtual X server.
if command -v xvfb-run >/dev/null && command -v xprop >/dev/null; then
  # Chromium refuses its sandbox as root.
  [ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
  export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --disable-background-networking"
  wm_class="$(QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 800x640x24" bash -c '
    "$1" >/dev/null 2>&1 & app=$!
    # Qt may replace the first native window it makes; ask until one answers.
    for _ in $(seq 200); do
      for id in $(xwininfo -root -tree 2>/dev/null | grep -F "网盘搜索器（Tumbrix2.3）" | awk "{print \$1}"); do
        class="$(xprop -id "$id" WM_CLASS 2>/dev/null)" && [ -n "$class" ] && break 2
      done
      sleep 0.1
    done
    echo "$class"
    kill "$app" 2>/dev/null; wait "$app" 2>/dev/null || true' _ "$root/bin/tumbrix")"
  want="$(entry StartupWMClass)"
  grep -q "\"$want\"\$" <<<"$wm_class" ||
    fail "the window's class ($wm_class) is not StartupWMClass=$want"
else
  fail "xvfb-run and xprop are needed to check the window's class"
fi

[ "$failures" -eq 0 ] && echo "install tree, validators, package and window class: all good"
exit $((failures > 0))
