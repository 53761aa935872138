#!/usr/bin/env bash
# Installs the Debian packages Quorlane needs to build, test and run, only those missing.
# Sourced by scripts/run and scripts/test. `quorlane_install_deps test` adds the real desktops
# that only the end-to-end tests run on: the window managers i3 (tiling), metacity, openbox,
# fluxbox and xfwm4 (which reads its settings over a session bus: dbus-daemon), and GNOME Shell
# on Wayland.
set -euo pipefail

QUORLANE_PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format clang-tidy git
  qt6-base-dev qt6-translations-l10n libgl-dev libx11-dev libxtst-dev libxkbfile-dev
  libxss-dev libgtest-dev libbenchmark-dev
  xvfb xauth x11-xkb-utils x11-xserver-utils x11-utils
  fonts-ipafont-gothic fonts-dejavu-core
)
QUORLANE_TEST_DESKTOP_PACKAGES=(
  i3-wm x11-apps
  metacity openbox fluxbox xfwm4
  gnome-shell xwayland gnome-settings-daemon dbus-daemon libglib2.0-bin python3-gi gir1.2-glib-2.0
)

quorlane_install_deps() {
  local wanted=("${QUORLANE_PACKAGES[@]}") missing=()
  [ "${1:-}" = test ] && wanted+=("${QUORLANE_TEST_DESKTOP_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      {
        echo "These Debian packages are missing: ${missing[*]}"
        echo "sudo is not installed, so they cannot be installed from here. As root (su -), run:"
        echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
        echo "then run this command again."
      } >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}
