#!/usr/bin/env bash
# Configures and builds the default preset (or the one named as first argument).
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-defaut}"
cd "$racine"
debut=$(date +%s)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
echo "Construction ($preset) : $(( $(date +%s) - debut )) s"
