#!/usr/bin/env bash
# Remakes every rasterised picture of content/ from its SVG source under content-src/art/
# (one manifest per group of pictures: content-src/art/*.json). Run it after changing a source,
# then commit the changed PNGs. The same sources give the same files.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup
cmake --build build --target svg_raster
shopt -s nullglob
manifests=(content-src/art/*.json)
if ((${#manifests[@]} == 0)); then
  echo "build_art: no manifests under content-src/art/"
  exit 0
fi
build/svg_raster "${manifests[@]}"
