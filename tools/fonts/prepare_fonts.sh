#!/usr/bin/env bash
# Remakes the game's fonts in content/assets/fonts/ from pinned Debian and npm packages:
# Pixelify Sans (UI, with the two Cyrillic capitals it lacks added) and Nunito ExtraBold (fallback)
# and Noto Sans Symbols 2 cut down to the characters the game's texts use; and, into
# content/v2/level11/fonts/, GNU Unifont cut down the same way: the one pixel font of the
# mixed-reality menus, which draws all fourteen languages without a fallback.
#
# Run it again whenever content/assets/i18n/strings.json, content/assets/i18n/hints.json,
# content/v2/level11/quest_hints.json or tools/fonts/extra_characters.txt change (a new language, new texts, a new symbol in a menu),
# then commit the changed files in content/assets/fonts/. It is a content tool: the build and
# the tests never run it. The same inputs give the same files, byte for byte, so a run that
# changed nothing leaves `git status` clean.
#
# Needs: Debian's python3-fonttools (installed here with apt-get when missing, which needs
# root), npm, and apt-get's package lists. Downloads land in a temporary folder that is removed
# afterwards; only content/assets/fonts/ and content/v2/level11/fonts/ are written.
#
#   tools/fonts/prepare_fonts.sh
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
OUT=$ROOT/content/assets/fonts
XR_OUT=$ROOT/content/v2/level11/fonts
PYTHON=/usr/bin/python3  # Debian's, for its python3-fonttools (another python3 may be first on PATH)

# The sources, pinned. Moving to a newer version: change it here, run, check the fonts, commit.
DEBS=(
  "fonts-noto-cjk=1:20220127+repack1-1"  # NotoSansCJK-Regular.ttc
  "fonts-noto-core=20201225-1"           # NotoSansSymbols2-Regular.ttf, NotoSansSymbols-Regular.ttf
  "fonts-unifont=1:15.0.01-2"            # unifont.otf
)
NPMS=(
  # package@version  integrity as the registry states it
  "@expo-google-fonts/pixelify-sans@0.4.2 sha512-qKtunvaFedCSgw4+f4Ipa/kjl2AZtDcRQuvAM/Qtt27GMXSFAfRNa0tXKSstaW4W+YxDIMOFT1WlrNN8GCLjxg=="
  "@expo-google-fonts/nunito@0.4.2 sha512-1KCWphw/I2ugqfs9iRHUCkPTnomNgGPtF4AvqVquoEKxr0EL+mcLNLgeixsslbaSFevRR6/KJAE3sc8g0VaY0Q=="
)

say() { echo "prepare_fonts: $*"; }
die() { echo "prepare_fonts: $*" >&2; exit 1; }

is_root() { [[ $(id -u) -eq 0 ]]; }

apt_lists_updated=0
apt_update() {
  ((apt_lists_updated)) && return 0
  is_root || die "apt-get's package lists need updating, which needs root: run 'apt-get update' as root, or run this tool as root"
  say "apt-get update"
  apt-get update -qq
  apt_lists_updated=1
}

# --- tools -------------------------------------------------------------------------------------
if ! "$PYTHON" -c 'import fontTools' 2>/dev/null; then
  if ! is_root; then
    die "Debian's python3-fonttools is missing and installing it needs root: run this tool as root, or 'apt-get install python3-fonttools'"
  fi
  apt_update
  say "installing python3-fonttools"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends python3-fonttools
fi
command -v npm >/dev/null || die "npm is missing: install Node.js and npm (Debian: apt-get install npm)"
command -v dpkg-deb >/dev/null || die "dpkg-deb is missing: this tool runs on Debian"
FONTTOOLS_DEB=$(dpkg-query -W -f='${Version}' python3-fonttools 2>/dev/null || echo "unknown")

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
chmod 755 "$WORK"
mkdir -p "$WORK/debs" "$WORK/root" "$WORK/npm"

# --- Debian packages: downloaded and unpacked, not installed -----------------------------------
# apt-get checks each download against the signed package lists.
is_root && id _apt >/dev/null 2>&1 && chown _apt "$WORK/debs"
download_debs() { (cd "$WORK/debs" && apt-get download -qq "${DEBS[@]}") >"$WORK/apt.log" 2>&1; }
if ! download_debs; then
  if is_root; then
    apt_update
    download_debs || { cat "$WORK/apt.log" >&2; die "could not download ${DEBS[*]} (a pinned version gone from the archive? then move the pins in this script)"; }
  else
    cat "$WORK/apt.log" >&2
    die "could not download ${DEBS[*]}: run 'apt-get update' as root first (or run this tool as root)"
  fi
fi
SOURCES="{\"python3-fonttools\": \"$FONTTOOLS_DEB\""
for deb in "$WORK"/debs/*.deb; do
  dpkg-deb -x "$deb" "$WORK/root"
  name=$(dpkg-deb -f "$deb" Package)
  version=$(dpkg-deb -f "$deb" Version)
  say "unpacked $name $version"
  SOURCES+=", \"$name\": \"$version\""
done

# --- npm packages: packed tarballs, checked against the pinned integrity, unpacked ------------
for entry in "${NPMS[@]}"; do
  read -r wanted integrity <<<"$entry"
  package=${wanted%@*}
  version=${wanted##*@}
  dir=$WORK/npm/${package//\//_}
  mkdir -p "$dir"
  json=$(cd "$WORK/npm" && npm pack "$wanted" --json --loglevel=error --cache "$WORK/npm-cache" --pack-destination "$dir") ||
    die "npm could not fetch $wanted"
  got=$("$PYTHON" -c 'import json,sys; print(json.load(sys.stdin)[0]["integrity"])' <<<"$json")
  [[ $got == "$integrity" ]] || die "$wanted: integrity $got, expected $integrity"
  tar -xzf "$dir"/*.tgz -C "$dir"
  say "unpacked $wanted"
  SOURCES+=", \"$package\": \"$version\""
done
SOURCES+="}"

# --- build into a staging folder, then replace the files in the content tree -------------------
"$PYTHON" "$ROOT/tools/fonts/prepare_fonts.py" \
  --root "$ROOT" --out "$WORK/out" --xr-out "$WORK/out-xr" --debs "$WORK/root" \
  --pixelify "$WORK/npm/@expo-google-fonts_pixelify-sans/package" \
  --nunito "$WORK/npm/@expo-google-fonts_nunito/package" \
  --sources "$SOURCES"

mkdir -p "$OUT"
for f in "$WORK"/out/*; do
  install -m 0644 "$f" "$OUT/"
done
mkdir -p "$XR_OUT"
for f in "$WORK"/out-xr/*; do
  install -m 0644 "$f" "$XR_OUT/"
done
for pair in "$WORK/out:$OUT" "$WORK/out-xr:$XR_OUT"; do
  from=${pair%%:*} to=${pair#*:}
  say "wrote $(cd "$from" && ls | wc -l) files to ${to#"$ROOT"/}:"
  (cd "$to" && ls -l --time-style=+ $(cd "$from" && ls) | awk '{printf "  %9d  %s\n", $5, $NF}')
done
