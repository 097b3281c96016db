#pragma once

// ConfirmationWikipedia: whether a link to the encyclopaedia from the definitions or the unknown-word
// page opens at once or asks first, over the user defaults. The answer is kept in the dictionary
// "prefsAlertes" (which also holds the answers of the application's other alerts) under
// "accesWikipedia"; only that key is read or written. An older version kept it at the top level under
// "AccesWikipedia": it is moved into "prefsAlertes" unchanged and removed.
//
// Only a stored true opens without asking: a stored false (or anything else) is no consent.
// Plain C++; main thread only.

#include "fondrel/UniChaine.h"

class IDefautsUtilisateur;

// The user's answer to the question.
struct ReponseQuestionWikipedia {
    bool continuer = false;
    // The "do not ask again" box was ticked.
    bool nePlusDemander = false;
};

namespace ConfirmationWikipedia {

inline constexpr const char* kClePrefsAlertes = "prefsAlertes";
inline constexpr const char* kCleAccesWikipedia = "accesWikipedia";
inline constexpr const char* kCleAncienne = "AccesWikipedia";

// Moves the former top-level setting into "prefsAlertes" (nothing when it is absent).
void MigreAncienReglage(IDefautsUtilisateur& defauts);
// After the migration: true when the stored answer is true.
bool OuvreSansDemander(IDefautsUtilisateur& defauts);
// What the user answered: true when the link opens; remembers the answer when asked to.
bool PrendsReponse(IDefautsUtilisateur* defauts, const ReponseQuestionWikipedia& reponse);

} // namespace ConfirmationWikipedia
