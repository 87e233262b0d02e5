#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and benchmarking need; with --bench,
# also the extras that only `make bench` uses (an image viewer to set start-up beside).
# Idempotent and quiet when everything is already there; apt-get as root, sudo otherwise.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libturbojpeg0-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils libx11-dev libxext-dev libxtst-dev libxss-dev
  clang libclang-rt-14-dev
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

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
