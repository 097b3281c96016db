// A test of the plug-in served by the program: its tests may use the program.

#include "application/dbus/ServiceRequetesDBus.h"
#include "processus/UtilitairesProcessus.h"
