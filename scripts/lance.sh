#!/usr/bin/env bash
# Installs what is missing, builds, and runs Quillane: the window when a display is
# there, otherwise the headless run that prints the program's version.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$racine/scripts/installe-dependances.sh"
"$racine/scripts/construit.sh" defaut
programme="$racine/build/application/Quillane"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$programme" "$@"
fi
exec "$programme" --version
