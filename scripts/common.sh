# Shared by the project's scripts: the Debian packages Velunor needs, and the build.
# shellcheck shell=bash

VELUNOR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

VELUNOR_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev libgl-dev
  libwayland-dev wayland-protocols
  libicu-dev libx11-dev libxfixes-dev libgnutls28-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-noto-cjk
  chrony ntpsec-ntpdig gnutls-bin
  xvfb xauth x11-utils imagemagick xdotool
  dbus at-spi2-core python3-pyatspi
  weston xwayland qt6-wayland
  dpkg-dev desktop-file-utils appstream
)

# Installs with apt-get whatever of VELUNOR_PACKAGES is missing; apt-get update only when needed.
velunor_install_missing() {
  local missing=() package
  for package in "${VELUNOR_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  # chrony's package starts its own daemon where it can; ours is started by the tests.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# velunor_build BUILD_DIR [cmake options...]
velunor_build() {
  local build_dir=$1
  shift
  cmake -S "$VELUNOR_ROOT" -B "$build_dir" -G Ninja "$@"
  cmake --build "$build_dir" --parallel "$(nproc)"
}
