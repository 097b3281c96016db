#!/usr/bin/env bash
# Installs what is missing, builds, and runs Quillane: the window when a display is
# there, otherwise the headless performance run on the French sample, whose statistics
# it prints.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$racine/scripts/installe-dependances.sh"
"$racine/scripts/construit.sh" defaut programme
programme="$racine/build/application/Quillane"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$programme" "$@"
fi
"$programme" --version
sortie="$(mktemp)"
trap 'rm -f "$sortie"' EXIT
QT_QPA_PLATFORM=offscreen "$programme" -TestDePerformance "$racine/donnees/exemples/exemple-fr.txt" \
  -FichierSortie "$sortie" > /dev/null
cat "$sortie"
