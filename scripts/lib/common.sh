# Shared by the scripts in scripts/: finding the tree, installing Debian packages.
# shellcheck shell=bash

TARVIK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The Debian packages each script needs, one list per purpose.
TARVIK_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev
                       qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
                       libgtest-dev libgmock-dev imagemagick libudev-dev)
TARVIK_TEST_PACKAGES=(xvfb xdotool x11-utils fonts-dejavu-core clang libclang-rt-14-dev
                      libbenchmark-dev libxcb1-dev desktop-file-utils appstream appstream-util
                      dpkg-dev file binutils lintian groff-base man-db autopkgtest xauth
                      dbus libglib2.0-bin at-spi2-core python3-gi gir1.2-atspi-2.0 orca
                      systemd strace)
# scripts/windows: the mingw-w64 cross compiler (posix threads, for std::thread), Wine to
# run what it builds, and GoogleTest's sources to build for Windows.
TARVIK_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 googletest cmake ninja-build
                         imagemagick nsis python3 xvfb xdotool)
# scripts/package: the tools a maintainer builds with (debian/control names the rest).
TARVIK_PACKAGE_PACKAGES=(dpkg-dev debhelper git)

# ensure_packages PKG...: installs those not yet installed, through sudo when not root.
ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}" >&2
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

# configure_and_build DIR [CMAKE-ARGS...]
configure_and_build() {
  local dir=$1
  shift
  cmake -S "$TARVIK_ROOT" -B "$TARVIK_ROOT/$dir" -G Ninja "$@"
  cmake --build "$TARVIK_ROOT/$dir" --parallel "$(nproc)"
}
