#!/usr/bin/env bash
# Measures a build from nothing: a fresh clone of this repository's HEAD, built without the compiler
# cache, phase by phase (configuration, what running needs, then the rest: tests and benchmarks).
# Prints the wall and processor time of each phase, and the heaviest translation units.
#
#   scripts/mesure-construction.sh [-j N] [--garde] [--preset P]
#
# -j N       jobs (default: the number of processors)
# --garde    keep the clone and its build (printed at the end) instead of removing them
# --preset P the configure preset (default: defaut)
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
taches="$(nproc)"
garde=0
preset=defaut
while [ $# -gt 0 ]; do
  case "$1" in
    -j) taches="$2"; shift 2 ;;
    -j*) taches="${1#-j}"; shift ;;
    --garde) garde=1; shift ;;
    --preset) preset="$2"; shift 2 ;;
    *) echo "Option inconnue : $1" >&2; exit 2 ;;
  esac
done
case "$taches" in ''|*[!0-9]*) echo "-j attend un nombre" >&2; exit 2 ;; esac

clone="$(mktemp -d "${TMPDIR:-/tmp}/quillane-mesure.XXXXXX")"
if [ "$garde" -eq 0 ]; then
  trap 'rm -rf "$clone"' EXIT
fi
git clone --quiet --no-hardlinks "$racine" "$clone/source"
cd "$clone/source"
construction=build
[ "$preset" = defaut ] || construction="build-$preset"

# A phase's wall time and its children's processor time (user + system), from the shell's own
# accounting, so that every compiler process is counted. `times` must run in this shell (a subshell
# counts none of them), hence its output goes through a file.
secondes_enfants() {
  times > "$clone/temps"
  # The second line: the children's user and system times, as "XmY.YYYs".
  sed -n 2p "$clone/temps" | awk '{ gsub(/s/, ""); split($1, u, "m"); split($2, s, "m");
                                    printf "%.2f %.2f\n", u[1] * 60 + u[2], s[1] * 60 + s[2] }'
}
lignes=()
total_mur=0
total_processeur=0
phase() {
  local nom="$1"; shift
  local t0 t1 u0 s0 u1 s1
  secondes_enfants > "$clone/avant"; read -r u0 s0 < "$clone/avant"
  read -r t0 _ < /proc/uptime
  "$@"
  read -r t1 _ < /proc/uptime
  secondes_enfants > "$clone/apres"; read -r u1 s1 < "$clone/apres"
  lignes+=("$(awk -v n="$nom" -v t0="$t0" -v t1="$t1" -v u0="$u0" -v u1="$u1" -v s0="$s0" -v s1="$s1" \
    'BEGIN { printf "%-28s %8.0f s %10.0f s %10.0f s %10.1f min", n, t1-t0, u1-u0, s1-s0, (u1-u0+s1-s0)/60 }')")
  total_mur=$(awk -v a="$total_mur" -v d="$t1" -v o="$t0" 'BEGIN { print a + d - o }')
  total_processeur=$(awk -v a="$total_processeur" -v u="$u1" -v v="$u0" -v s="$s1" -v r="$s0" \
    'BEGIN { print a + u - v + s - r }')
}

export CCACHE_DISABLE=1
phase "configuration" cmake --preset "$preset" > "$clone/configuration.log"
phase "programme (lance.sh)" cmake --build "$construction" -j "$taches" --target programme > "$clone/programme.log"
phase "le reste (essais, mesures)" cmake --build "$construction" -j "$taches" > "$clone/reste.log"

echo "Construction d’un clone neuf de $(git rev-parse --short HEAD), sans cache, avec $taches tâches ($(nproc) processeurs) :"
printf '%-28s %10s %12s %12s %14s\n' "phase" "mur" "utilisateur" "système" "processeur"
printf '%s\n' "${lignes[@]}"
awk -v m="$total_mur" -v p="$total_processeur" \
  'BEGIN { printf "%-28s %8.0f s %10s   %10s   %10.1f min\n", "total", m, "", "", p/60 }'
echo
echo "Les unités de traduction les plus lourdes (durée de la tâche, d’après .ninja_log) :"
awk -F'\t' '!/^#/ && $4 ~ /\.(o|gch)$/ { printf "%8.1f s  %s\n", ($2-$1)/1000, $4 }' "$construction/.ninja_log" \
  | sort -rn | head -n 10
if [ "$garde" -eq 1 ]; then
  echo
  echo "Clone et construction gardés dans $clone"
fi
