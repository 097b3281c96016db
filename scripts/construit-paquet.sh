#!/usr/bin/env bash
# Builds the Debian package of Quillane into build/paquets/: installs what is missing, builds the
# default preset, then runs CPack (the package installs under /usr, whatever prefix the build has).
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$racine/scripts/installe-dependances.sh"
"$racine/scripts/construit.sh" defaut
cd "$racine/build"
cpack -G DEB --config CPackConfig.cmake
ls -1 "$racine"/build/paquets/*.deb
