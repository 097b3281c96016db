#pragma once

// The word result of a range of a text (AgentTexteur::FabriqueMotResultat): the word read by the
// engine's analyser, so that the dictionaries and guides open on its reading (lemma, category) rather
// than on the bare text. Language 1 French, 2 English; any other value tries French, then English,
// and keeps the first language that knows the word.

#include "fondrel/UniChaine.h"

#include <memory>

class InterfaceAnalex_MotResultat;

// The light corrector's reading (lexivor/CtrlCorrSimple.h): the range becomes that of the word read,
// without the blanks and signs around it. Null, the range untouched, when the range is empty or
// outside the text, holds no word, or no loaded language reads it.
std::unique_ptr<InterfaceAnalex_MotResultat> CreeMotResultatPourTexte(const UniChaine& texte, int& debut,
                                                                       int& longueur, int langue);
