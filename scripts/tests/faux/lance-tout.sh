#!/usr/bin/env bash
# Made-up launcher that builds everything.
"$racine/scripts/construit.sh" defaut
