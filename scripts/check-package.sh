#!/usr/bin/env bash
# Builds the Debian package from a finished build folder and checks that it
# holds the programs, the seed data, the desktop entry and the MIME type of
# viewer archives, and declares the libraries it needs.
set -euo pipefail
build="${1:-build}"
if ! out=$(cd "$build" && cpack -G DEB 2>&1); then echo "$out"; exit 1; fi
deb=$(ls -t "$build"/veltrum_*.deb | head -n 1)
info=$(dpkg-deb --info "$deb")
contents=$(dpkg-deb --contents "$deb")
grep -q "^ Package: veltrum$" <<<"$info" || { echo "package: no name"; exit 1; }
for lib in libzip4 libqt6widgets6 libqt6printsupport6; do
  grep -q "^ Depends: .*$lib" <<<"$info" || { echo "package: $lib is not declared"; exit 1; }
done
for f in ./usr/bin/VT_Viewer ./usr/bin/veltrum ./usr/share/applications/veltrum-viewer.desktop \
         ./usr/share/mime/packages/veltrum-viewer-archive.xml ./usr/share/veltrum/archive.conf \
         ./usr/share/veltrum/vt.dic; do
  grep -q " $f\$" <<<"$contents" || { echo "package: $f is missing"; exit 1; }
done
grep -q "^MimeType=application/x-veltrum-viewer-archive;" packaging/veltrum-viewer.desktop
xmllint --noout packaging/veltrum-viewer-archive.xml
if command -v desktop-file-validate >/dev/null; then desktop-file-validate packaging/veltrum-viewer.desktop; fi
echo "package: $deb ($(du -h "$deb" | cut -f1))"
