#!/usr/bin/env bash
# Renders the PNG sizes of the icon from quorrel.svg (needs rsvg-convert, Debian librsvg2-bin).
# Run after changing the SVG and commit the PNGs; the build does not render them.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" quorrel.svg -o "quorrel-$size.png"
done
