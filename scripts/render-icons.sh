#!/usr/bin/env bash
# Renders the launcher's icon (packaging/icons/orbista-finance.svg) into the PNG sizes the
# package installs into the hicolor theme. Run after changing the SVG and commit the PNGs;
# needs rsvg-convert (Debian package librsvg2-bin), which the build does not.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
icons="$root/packaging/icons"
for size in 16 32 48 64 128 256; do
  mkdir -p "$icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$icons/orbista-finance.svg" \
    -o "$icons/${size}x${size}/orbista-finance.png"
done
echo "rendered into $icons"
