#!/usr/bin/env bash
# Remakes the maker's opening clip (content/assets/intro/bexalabs_intro_landscape.ogv) from the
# opening's still card and the pictures painted in tools/video/opening_frames.cpp. Run it after
# changing either, then commit the changed clip; `--png DIR` also saves some decoded frames to
# look at. The same sources give the same file.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup
cmake --build build --target opening_clip
build/opening_clip content "$@"
