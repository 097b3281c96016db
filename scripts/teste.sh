#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test inside a private session bus,
# with Qt's offscreen platform and WebEngine's sandbox off (the tests may run as root).
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-defaut}"
"$racine/scripts/installe-dependances.sh"
"$racine/scripts/construit.sh" "$preset"
cd "$racine"
exec dbus-run-session -- env QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
  ctest --preset "$preset" --output-on-failure -j "$(nproc)"
