#!/usr/bin/env bash
# Installs, from Debian 12's own packages, everything Quillane needs to build, run and test.
# Idempotent: packages already present are skipped, and apt is not touched when nothing is missing.
set -euo pipefail

paquets=(
  g++ cmake ninja-build ccache pkg-config gettext git
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webchannel-dev qt6-tools-dev qt6-tools-dev-tools qt6-declarative-dev
  libqt6opengl6-dev libgl-dev qt6-speech-dev qt6-translations-l10n poppler-utils qpdf
  libboost-dev libboost-locale-dev libjsoncpp-dev libicu-dev
  libvorbis-dev libogg-dev zlib1g-dev libxslt1-dev libgumbo-dev
  libnuspell-dev hunspell-fr-comprehensive hunspell-en-us hunspell-en-gb hunspell-en-ca mythes-fr mythes-en-us hunspell
  dbus dbus-x11 xvfb xauth xdotool xdg-utils pkexec
  manpages-fr
  debian-handbook debian-faq-fr maint-guide-fr fortunes
  desktop-file-utils appstream libxml2-utils lintian dpkg-dev file
  liblingua-en-tagger-perl
  wordnet-base
  stardict-xmlittre dict-gcide dict-freedict-fra-eng
  verbiste espeak-ng vorbis-tools qt6-svg-dev qt6-multimedia-dev
  fonts-dejavu-extra libfontconfig-dev libjs-jquery
  libreoffice-writer-nogui libreoffice-script-provider-python python3-dbus unzip
)

manquants=()
for p in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$p")
  fi
done

if [ ${#manquants[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Il manque : ${manquants[*]}" >&2
  echo "Relancez en tant que root (ou avec sudo) pour les installer." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y --no-install-recommends "${manquants[@]}"
