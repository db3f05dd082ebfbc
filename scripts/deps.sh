#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the build needs when one is missing (root only).
set -euo pipefail
packages=(cmake make g++ pkg-config libicu-dev libgtest-dev libgmock-dev libbenchmark-dev
          zlib1g-dev libssl-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core libpng-dev
          libcairo2-dev poppler-utils libisal-dev libdeflate-dev libabsl-dev libfmt-dev
          libfast-float-dev libpcre2-dev libre2-dev dpkg-dev file man-db groff-base clang libclang-rt-14-dev
          libglib2.0-dev shared-mime-info desktop-file-utils libgtk-3-dev xvfb xauth strace
          qt6-base-dev abigail-tools python3 ripgrep)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "qbl: missing Debian packages: ${missing[*]} (install them as root)" >&2
  exit 1
fi
echo "qbl: installing ${missing[*]}" >&2
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
