#pragma once

// What the connector plug-ins ask of the agent application's side through the program's services
// (ServicesProgramme): the mail setting of the user's settings and the sending of a mail.

#include "fondrel/UniChaine.h"

class StockPreferences;
namespace sdd {
class Valeur;
}

// Whether quoted text of mails is left out, from the program's settings dictionary: the flag
// "reglages" → "balises" → "exclureTexteReprisCourriel" when it is a number, a boolean or a text (as
// LisDrapeauReglages reads it), true in every other case (missing included).
bool LisExclusionTexteReprisCourriel(const sdd::Valeur& reglages);

// Installs both in ServicesProgramme::Global(): the setting read afresh from `stock` (not owned; null:
// the user's "com.tolvane.Quillane" domain) at every call, the mail sent by EnvoieCourrielParWebSocket.
void BrancheServicesProgrammeSurAgent(StockPreferences* stock = nullptr);
