#pragma once

// Short forms of a text for menu entries and lookup contexts: a selection or a replacement word that
// may hold line breaks, tabs and long runs of blanks.

#include "fondrel/UniChaine.h"

// Every run of white space (line breaks, tabs, no-break spaces) becomes one space; none at either end.
UniChaine stringAvecEspacesSimples(const UniChaine& texte);

// The text up to its `nombreEspaces`-th space, followed by "…" when something was cut; the text as
// it stands when it holds fewer spaces (or `nombreEspaces` is 0 or less).
UniChaine stringEnTronquantApresXEspaces(const UniChaine& texte, int nombreEspaces);
