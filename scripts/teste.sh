#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test inside a private session bus,
# with Qt's offscreen platform and WebEngine's sandbox off (the tests may run as root).
#
# The end-to-end tests drive the real program on a virtual screen and wait for what it shows; on a
# loaded two-core machine one of them can still miss its moment. When every failure of the run is such
# a test, those tests run once more on their own (a quieter machine) and the run passes only if they
# all pass then; any other failure, or an end-to-end test failing twice, fails the run.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-defaut}"
"$racine/scripts/installe-dependances.sh"
"$racine/scripts/construit.sh" "$preset"
cd "$racine"

lance_ctest() {
  dbus-run-session -- env QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
    ctest --preset "$preset" --output-on-failure "$@"
}

case "$preset" in
  defaut) dossier="$racine/build" ;;
  *) dossier="$racine/build-$preset" ;;
esac
echoues="$dossier/Testing/Temporary/LastTestsFailed.log"
rm -f "$echoues"

if lance_ctest -j "$(nproc)"; then
  exit 0
fi
[[ -s "$echoues" ]] || exit 1

bout_en_bout="$(ctest --test-dir "$dossier" -N -L '^quillane_bout_en_bout_tests$' |
  sed -n 's/^ *Test *#[0-9]*: *//p')"
while IFS=: read -r _ nom; do
  if ! grep -qxF -- "$nom" <<<"$bout_en_bout"; then
    echo "Échec hors des tests de bout en bout : $nom" >&2
    exit 1
  fi
done <"$echoues"

echo "Tests de bout en bout repris une fois, seuls :" >&2
cut -d: -f2- "$echoues" >&2
lance_ctest --rerun-failed
