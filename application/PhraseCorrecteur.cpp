#include "application/modules/PhraseCorrecteur.h"

// The record's sets and strings come with the corrector's sentence list; until then there is nothing
// more to free. Defined here so that the class's type information lives in one place.
PhraseCorrecteur::~PhraseCorrecteur() = default;
