// The plug-in's way to its hosts over its own folder and plateforme/ only.

#include "connecteur-cocoa/bus/AccesBusHotesTexteur.h"

#include "envoibus/EnvoiSynchrone.h"
#include "processus/UtilitairesProcessus.h"
