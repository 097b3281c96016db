#pragma once

// The recent searches of the guides' headword field: the texts searched, the oldest first, kept in
// the user defaults under "guides.recherchesRecentes" as an array of texts. Plain C++.

#include "fondrel/UniChaine.h"

#include <vector>

class IDefautsUtilisateur;

namespace recherches_recentes {

inline constexpr const char* kCle = "guides.recherchesRecentes";
// The field's limit when it sets none.
inline constexpr int kLimiteParDefaut = 10;

// `texte` searched again: taken out wherever it stands, the oldest dropped when the list is then at
// `limite` (negative: kLimiteParDefaut), and appended. An empty text changes nothing.
void Ajoute(std::vector<UniChaine>& recentes, const UniChaine& texte, int limite);

// The stored list; an entry that is not a non-empty text is skipped, the others kept in order. No
// defaults, no value or a value that is not an array: none.
std::vector<UniChaine> Lis(const IDefautsUtilisateur* defauts);
// Writes the list in place of the stored one (nothing without defaults).
void Ecris(IDefautsUtilisateur* defauts, const std::vector<UniChaine>& recentes);

} // namespace recherches_recentes
