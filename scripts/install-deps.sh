#!/usr/bin/env bash
# Installs every Debian package that building and testing Korvant needs.
# Quick when everything is there: it asks dpkg first and calls apt only for what is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ ccache mold lld clang-format bison
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    pkg-config libssl-dev zlib1g-dev libgsf-1-dev libgsf-bin libjansson-dev qt6-base-dev qt6-svg-dev libxkbcommon-dev
    liblua5.4-dev libpcre2-dev libxml2-dev libsqlite3-dev unixodbc-dev libsqliteodbc
    libjpeg-dev libpng-dev libtiff-dev
    libegl-dev libgl-dev libgl1-mesa-dri libglu1-mesa-dev libx11-dev
    libfontconfig-dev libfreetype-dev
    xvfb imagemagick fonts-dejavu-core
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    ((EUID == 0)) || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
