#!/usr/bin/env bash
# Made-up launcher that builds a test program along with the program.
"$racine/scripts/construit.sh" defaut programme fondrel_tests
