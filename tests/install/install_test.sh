#!/usr/bin/env bash
# The install tree, its validators, the Debian package (its contents,
# dependencies and lintian), the manual pages against what the programs
# accept, both programs' command lines without a display, and the window class
# the desktop entry promises.
#   install_test.sh <build dir> <version>
set -euo pipefail
build="$1"
version="$2"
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

expected=(bin/tumbrix bin/tumbrix-sources share/applications/tumbrix.desktop share/metainfo/$appstream_id.metainfo.xml
  share/man/man1/tumbrix.1.gz share/man/man1/tumbrix-sources.1.gz
  share/doc/tumbrix/copyright share/doc/tumbrix/changelog.gz)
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
  for needed in libqt6widgets6 libqt6webenginecore6-bin libcurl qt6-translations-l10n fonts-wqy-microhei; do
    grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
  done
  # Every name once: dpkg-shlibdeps' names and ours must not overlap.
  doubled="$(tr ',' '\n' <<<"$depends" | awk '{print $1}' | sort | uniq -d)"
  [ -z "$doubled" ] || fail "the package names a dependency twice: $doubled"
  # No error and no warning; the package carries no overrides.
  if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" || fail "lintian finds errors or warnings in the package"
  else
    fail "lintian is needed to check the package"
  fi
fi

# Both programs answer --help and --version and refuse an option they do not
# know, on a machine without a display: nothing here may open a window (the
# window program would abort on the missing display).
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
for program in tumbrix tumbrix-sources; do
  binary="$root/bin/$program"
  for option in --help -h; do
    out="$("${no_display[@]}" "$binary" "$option" 2>"$scratch/err")" || fail "$program $option exits with $?"
    grep -q "^Usage: $program " <<<"$out" || fail "$program $option prints no usage: $out"
    [ ! -s "$scratch/err" ] || fail "$program $option writes to standard error: $(cat "$scratch/err")"
  done
  out="$("${no_display[@]}" "$binary" --version 2>&1)" || fail "$program --version exits with $?"
  [ "$out" = "$program $version" ] || fail "$program --version prints '$out', not '$program $version'"
  status=0
  "${no_display[@]}" "$binary" --no-such-option >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" -eq 2 ] || fail "$program --no-such-option exits with $status, not 2"
  grep -q "no-such-option" "$scratch/err" || fail "$program does not name the unknown option: $(cat "$scratch/err")"
  [ ! -s "$scratch/out" ] || fail "$program --no-such-option writes to standard output"
done

# The manual pages hold every option and command the programs accept: the
# options of each help (Qt's too, for the window program), the commands of
# tumbrix-sources and each command's own options.
page_text() { LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -l "$root/share/man/man1/$1.1.gz" 2>"$scratch/man_err"; }
options_of() { grep -oE '^ +(-[a-zA-Z], )?--?[a-z][a-z-]*' | grep -oE -- '-[a-z][a-z-]*' | sed 's/^-*//'; }
check_page() {
  local page="$1" help="$2" text name
  text="$(page_text "$page")" || true
  [ ! -s "$scratch/man_err" ] || fail "man finds faults in $page.1: $(cat "$scratch/man_err")"
  grep -q "^NAME" <<<"$text" || fail "man cannot read $page.1"
  for name in $(options_of <<<"$help"); do
    grep -qE -- "(^|[^-[:alnum:]])--?$name([^-[:alnum:]]|\$)" <<<"$text" ||
      fail "$page.1 does not describe the option $name"
  done
}
check_page tumbrix "$("${no_display[@]}" "$root/bin/tumbrix" --help-all)"
sources_help="$("${no_display[@]}" "$root/bin/tumbrix-sources" --help)"
commands="$(sed -n '/^Commands:/,$p' <<<"$sources_help" | awk 'NR > 1 && NF {print $1}')"
[ -n "$commands" ] || fail "tumbrix-sources --help lists no commands"
for command in $commands; do
  sources_help+=$'\n'"$("${no_display[@]}" "$root/bin/tumbrix-sources" "$command" --help)"
  grep -q "tumbrix-sources $command" <<<"$(page_text tumbrix-sources || true)" ||
    fail "tumbrix-sources.1 does not describe the command $command"
done
check_page tumbrix-sources "$sources_help"

# The installed program's window carries the class StartupWMClass names, so
# a desktop ties the window to its entry. Checked on a virtual X server that
# never resets: by default the server resets whenever its last client leaves,
# dropping a client that is connecting at that moment, and the polls below
# come and go while the program starts (Qt then aborts: "could not connect to
# display"). The wait is bounded by time, not by a count of polls, so a
# loaded machine that starts the program slowly gets as long as it needs.
# The program reads its notice page at start; where the machine allows it, it
# runs without a network (a namespace of its own), so the check never reaches
# a host outside this machine. A start that dies before its window shows is
# reported with how it ended and tried again, up to three starts in all: the
# check is about the class, and one lost start on a crowded machine has been
# seen once without a trace to follow.
if command -v xvfb-run >/dev/null && command -v xprop >/dev/null; then
  # Chromium refuses its sandbox as root.
  [ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
  QTWEBENGINE_CHROMIUM_FLAGS="$(cat "$(dirname "$0")/../../tools/headless_chromium_flags")"
  export QTWEBENGINE_CHROMIUM_FLAGS
  offline=()
  unshare --net true 2>/dev/null && offline=(unshare --net)
  wm_class=""
  for start in 1 2 3; do
    wm_class="$(QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 800x640x24 -noreset" bash -c '
      log="$1"; shift
      "$@" >/dev/null 2>"$log" & app=$!
      class=""
      deadline=$((SECONDS + 120))
      # Qt may replace the first native window it makes; ask until one answers.
      while [ -z "$class" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$app" 2>/dev/null; do
        # In a locale without UTF-8, xwininfo cannot print the title at all.
        for id in $(LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null | grep -F "网盘搜索器（Tumbrix2.3）" | awk "{print \$1}"); do
          class="$(xprop -id "$id" WM_CLASS 2>/dev/null)" && [ -n "$class" ] && break
        done
        [ -n "$class" ] || sleep 0.1
      done
      if [ -n "$class" ]; then
        echo "$class"
        kill "$app" 2>/dev/null; wait "$app" 2>/dev/null || true
      elif kill -0 "$app" 2>/dev/null; then
        echo "no window after ${SECONDS} s" >&2
        kill "$app" 2>/dev/null; wait "$app" 2>/dev/null || true
        exit 2
      else
        status=0; wait "$app" || status=$?
        how="exit code $status"
        [ "$status" -le 128 ] || how="signal $(kill -l $((status - 128)) 2>/dev/null || echo $((status - 128)))"
        echo "the program ended before its window showed ($how, after ${SECONDS} s)" >&2
        exit 3
      fi' _ "$scratch/window.log" "${offline[@]}" "$root/bin/tumbrix")" && break
    [ $? -eq 3 ] || break
    echo "start $start of the window program was lost; it said: $(tail -n 5 "$scratch/window.log")" >&2
  done
  want="$(entry StartupWMClass)"
  grep -q "\"$want\"\$" <<<"$wm_class" ||
    fail "the window's class ($wm_class) is not StartupWMClass=$want; the program said: $(tail -n 20 "$scratch/window.log")"
else
  fail "xvfb-run and xprop are needed to check the window's class"
fi

[ "$failures" -eq 0 ] && echo "install tree, validators, package, lintian, command lines, manual pages and window class: all good"
exit $((failures > 0))
