// The plug-in's way to its hosts reaching into the program's own process utilities: what the check
// refuses.

#include "connecteur-cocoa/bus/AccesBusHotesTexteur.h"

#include "application/processus/UtilitairesProcessus.h"
#include "envoibus/EnvoiSynchrone.h"
