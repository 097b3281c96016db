#pragma once

// The application's general error and warning messages, by number, and the error alerts built from
// them.

#include "fondrel/Alertes.h"

class UniChaine;

// The translated text of a message number; empty for a number outside the table.
UniChaine DonneMessageErreur(int numero);

// An error alert: the message's text, the explanation's text when its number is not 0 (else no
// explanation), the code and two values (−1 for none) and an empty third text.
DAlerteInfo CreeAlerteErreur(DAlerteInfo::eTypeDialogue type, int numeroMessage, int numeroExplication,
                             int code = DAlerteInfo::kSansCode, int valeurA = DAlerteInfo::kSansCode,
                             int valeurB = DAlerteInfo::kSansCode);
