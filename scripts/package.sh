#!/usr/bin/env bash
# Builds the Debian package in ./build-release (a stripped release build without tests), then
# unpacks it into a fresh folder and runs its programs from there.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILMAR_TESTS=OFF >/dev/null
cmake --build build-release
(cd build-release && rm -f quilmar_*.deb && cpack -G DEB >/dev/null)
package=$(ls build-release/quilmar_*.deb)
echo "package: $package ($(stat -c %s "$package") bytes)"
dpkg-deb --info "$package" | sed -n '/Depends/p'
# quilmar loads libarchive while running, which dpkg-shlibdeps cannot see.
dpkg-deb --field "$package" Depends | grep -q libarchive13 || { echo "the package does not depend on libarchive" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$package" "$root"
for file in usr/bin/quilmar usr/bin/quilmar-board usr/share/man/man1/quilmar.1 usr/share/man/man8/quilmar-board.8 \
            usr/share/doc/quilmar/README.md; do
  test -f "$root/$file" || { echo "missing in the package: $file" >&2; exit 1; }
done
"$root/usr/bin/quilmar" --version
"$root/usr/bin/quilmar-board" --version
"$root/usr/bin/quilmar-board" demo "$root/demo" >/dev/null
"$root/usr/bin/quilmar-board" check "$root/demo"
ls -l "$root/usr/bin"
