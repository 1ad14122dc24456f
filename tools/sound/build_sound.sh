#!/usr/bin/env bash
# Remakes every sound of content/ from the recipes and scores in tools/sound/: the effects under
# content/assets/audio/ (<key>.wav), the music loops beside them (music_<name>.mp3) and the
# maker's opening chime (content/assets/intro/bexalabs_intro_magic.ogg). Run it after changing a
# recipe or a score, then commit the changed files. The same sources give the same files.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup
cmake --build build --target sound_synth
build/sound_synth content "$@"
