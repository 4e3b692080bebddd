#!/usr/bin/env bash
# Installs the Debian packages Orlenta builds and tests with, only those that are missing
# (naming an installed package would upgrade it).
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-private-dev libharfbuzz-dev libqt6opengl6-dev libgl-dev libgl1-mesa-dri libxcb1-dev libxcb-shm0-dev
  libhunspell-dev hunspell-en-us
  fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra fonts-wqy-zenhei
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-xserver-utils
  clang libclang-rt-14-dev llvm
  libreoffice-writer-nogui
  libssl-dev zlib1g-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
