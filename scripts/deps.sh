#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when
# any is missing. run.sh and test.sh run it first, each as a command of its
# own (bash scripts/deps.sh). (weston and qt6-wayland: the platform test's
# Wayland compositor; desktop-file-utils: the install test; stress-ng: scripts/soak.sh.)
set -euo pipefail
pkgs=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev
      fonts-wqy-microhei qt6-translations-l10n xvfb xauth openbox libxcb1-dev libxcb-xfixes0-dev libxcb-xtest0-dev
      clang libclang-rt-14-dev lld libbenchmark-dev weston qt6-wayland desktop-file-utils
      stress-ng)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
