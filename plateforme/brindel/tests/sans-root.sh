#!/bin/sh
# Runs a test of the real LibreOffice as an ordinary user, on a session bus of its own: LibreOffice's
# unopkg refuses root for a user's profile, as the integration does. $1: the folder the test writes
# into (made writable for that user); the rest: the test's command.
set -e
dossier=$1
shift
rm -rf "$dossier"
mkdir -p "$dossier"
if [ "$(id -u)" = 0 ]; then
  chmod 1777 "$dossier"
  exec setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$dossier" dbus-run-session -- "$@"
fi
exec env HOME="$dossier" dbus-run-session -- "$@"
