#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds a demo Tumbrix whose every endpoint is
# the simulated web on 127.0.0.1, starts the simulated web and then Tumbrix.
# Needs no internet. The simulated web stops when Tumbrix is closed.
#   tools/demo.sh              port 18080
#   tools/demo.sh --port=N     another port (the demo build is reconfigured)
#   tools/demo.sh --tour       the tour below, also where there is a display
#   tools/demo.sh --sources    the source check and a mended definition (below)
# Without a display (or with --tour) the demo runs itself on a virtual X
# server: one search in every source and in BT mode, then in two sources a
# sources.toml of the run's own adds and in 全部来源, each one's rows printed
# as a table and a picture of each step saved in build-demo/tour/.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/demo_setup.sh
tour=0
sources=0
args=()
for arg in "$@"; do
  case "$arg" in
    --tour) tour=1 ;;
    --sources) sources=1 ;;
    *) args+=("$arg") ;;
  esac
done
demo_port_from_args ${args[@]+"${args[@]}"}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then tour=1; fi

bash tools/deps.sh
source tools/env.sh
if [ "$sources" -eq 1 ]; then
  # tumbrix-sources against the simulated web: every source works; a keyword
  # holding "newmarkup" gets Baidu pages whose titles stand in <h2>, which the
  # built-in 115 title pattern no longer reads; the README's sources.toml
  # mends it. The file goes to a configuration folder of this run's own.
  demo_build "$port" simweb tumbrix-sources
  demo_start_simweb "$port"
  scratch="$(mktemp -d)"
  trap 'kill "$simweb" 2>/dev/null || true; wait "$simweb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
  check() {
    echo "\$ tumbrix-sources check$(printf ' %q' "$@")"
    XDG_CONFIG_HOME="$scratch" QT_LOGGING_RULES="qt.webenginecontext.info=false" \
      build-demo/tools/sources/tumbrix-sources check "$@" 2>/dev/null || echo "(exit status $?)"
    echo
  }
  check
  check --keyword "demo newmarkup" 115
  mkdir -p "$scratch/tumbrix"
  printf '%s\n' '[115.title]' "pattern = 'target=\"_blank\">(.*?)</a></h[23]>'" \
    >"$scratch/tumbrix/sources.toml"
  echo "~/.config/tumbrix/sources.toml:"
  cat "$scratch/tumbrix/sources.toml"
  echo
  check --keyword "demo newmarkup" 115
  exit 0
fi
if [ "$tour" -eq 0 ]; then
  demo_build "$port" simweb tumbrix
  demo_start_simweb "$port"
  echo "Simulated web on http://127.0.0.1:$port (requests are logged to build-demo/simweb.log)."
  echo "Try a keyword such as 网盘 or demo; 'nothing' finds nothing, 'demo hits50' finds 50."
  build-demo/app/tumbrix
  exit 0
fi

demo_build "$port" simweb tumbrix_demo_tour tumbrix-sources
demo_start_simweb "$port"
# The settings file and the advert pictures go to a cache folder of this run's
# own (Qt's XDG_CACHE_HOME), so that every run downloads the pictures afresh.
scratch="$(mktemp -d)"
trap 'kill "$simweb" 2>/dev/null || true; wait "$simweb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
# A user's sources.toml, in a configuration folder of this run's own, adds two
# sources: 115's definition under a name of the user's (its links come from
# two sources, listed once naming both) and one whose host answers nothing.
# copy_of_115 NAME CAPTION [ROUTE]: 115's definition as an added source.
copy_of_115() {
  local route=()
  if [ -n "${3:-}" ]; then route=(-e "s|^route = .*|route = '$3'|"); fi
  echo
  QT_QPA_PLATFORM=offscreen build-demo/tools/sources/tumbrix-sources show 115 2>/dev/null |
    sed -e '/^#/d' -e '/^enabled = /d' -e "s/^\[115\]\$/[$1]\nkind = \"engine\"\nname = \"$2\"/" \
      -e "s/^\[115\./[$1./" "${route[@]}"
}
mkdir -p "$scratch/config/tumbrix"
{
  copy_of_115 mine 我的来源
  copy_of_115 broken 坏来源 'http://127.0.0.1:1/s?wd={keyword}\&pn={offset}'
} >"$scratch/config/tumbrix/sources.toml"
rm -rf build-demo/tour
unset QT_QPA_PLATFORM
XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch" LANG=C.UTF-8 \
  QT_LOGGING_RULES="qt.webenginecontext.info=false" \
  xvfb-run -a -s "-screen 0 1280x800x24" build-demo/tools/tumbrix_demo_tour "$PWD/build-demo/tour"
