#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and benchmarking need; with --bench,
# also the extras that only `make bench` uses (an image viewer to set start-up beside).
# Idempotent and quiet when everything is already there; apt-get as root, sudo otherwise.
set -euo pipefail

# The libraries come with CMake package files; libjpeg-turbo's (in libturbojpeg0-dev) describes
# both TurboJPEG and libjpeg, and refuses to load unless libjpeg62-turbo-dev is there too.
packages=(
  build-essential cmake
  libsdl2-dev libturbojpeg0-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool libx11-dev libxext-dev libxtst-dev libxss-dev
  clang
)
bench_packages=(feh)

case "${1:-}" in
  "") ;;
  --bench) packages+=("${bench_packages[@]}") ;;
  *)
    echo "usage: $0 [--bench]" >&2
    exit 2
    ;;
esac

if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
package_lists_fresh=false

# Installs those of the given packages that are not installed yet, reading the package lists
# first, once per run.
install_missing() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing: ${missing[*]}"
  if [ "$package_lists_fresh" = false ]; then
    "${sudo_cmd[@]}" apt-get update -qq
    package_lists_fresh=true
  fi
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

install_missing "${packages[@]}"

# The fuzzing build links clang's own runtime (libFuzzer and the sanitizers), packaged by major
# version: ask the clang just installed which one it is, rather than naming a version here.
clang_version="$(clang -dumpversion)"
install_missing "libclang-rt-${clang_version%%.*}-dev"
