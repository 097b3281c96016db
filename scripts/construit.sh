#!/usr/bin/env bash
# Configures and builds the default preset (or the one named as first argument); the arguments after
# the preset name the targets to build (all of them when none is named).
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-defaut}"
cibles=("${@:2}")
cd "$racine"
debut=$(date +%s)
cmake --preset "$preset" >/dev/null
if ((${#cibles[@]})); then
  cmake --build --preset "$preset" --target "${cibles[@]}"
else
  cmake --build --preset "$preset"
fi
echo "Construction ($preset) : $(( $(date +%s) - debut )) s"
