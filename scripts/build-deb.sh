#!/usr/bin/env bash
# Builds the Debian package brixolor_VERSION_ARCH.deb from this source folder and leaves it in
# the folder given (default: the current one). The build runs in a temporary copy of the
# source, so nothing is written into the source folder. Usage: build-deb.sh [output folder]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
output=$(cd "${1:-.}" && pwd)
bash "$source_dir/scripts/install-deps.sh"

work=$(mktemp -d /tmp/brixolor-deb-XXXXXX)
trap 'rm -rf "$work"' EXIT
# The source as it stands, edits included, without version control and build trees.
mkdir "$work/brixolor"
tar -C "$source_dir" --exclude-vcs --exclude='./build*' --exclude=./tmp --exclude='*.deb' -cf - . |
    tar -C "$work/brixolor" -xf -
# Only the game's own package; the debugging symbols are left out.
(cd "$work/brixolor" &&
    DEB_BUILD_OPTIONS="noautodbgsym ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -us -uc -jauto)
for package in "$work"/brixolor_*.deb; do
    cp "$package" "$output/"
    echo "Built $output/$(basename "$package")"
done
