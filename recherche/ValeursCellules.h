#pragma once

// What a row gives its cell: a map of the row's value (the delegate role of the list cells, else the
// display role) whose keys name the strings, read as attributed text.
//
// Main thread.

#include "vitrane/noyau/TexteAttribue.h"

#include <QModelIndex>
#include <QPixmap>
#include <QVariant>

#include <cstddef>
#include <unordered_map>
#include <vector>

// Keys of a title-and-summary row.
inline constexpr const char* kCleTitre = "TRChaineTitre";
inline constexpr const char* kCleResumay = "TRChaineResumay";
inline constexpr const char* kCleSource = "TRChaineSource";
inline constexpr const char* kCleCardinalitay = "TRChaineCardinalitay";
inline constexpr const char* kCleIcone = "TRIcone";
// A busy row: the indicator spins where the count would be.
inline constexpr const char* kCleIndicateur = "TRIndicateurProgression";
// The cell views' other strings.
inline constexpr const char* kCleGuide = "TRChaineGuide";
inline constexpr const char* kCleDetail = "TRChaineDetail";

QVariantMap DonneValeurRangee(const QModelIndex& index);
// An attributed text as such; a string is read as the summaries' markup (a markup that does not read
// stays its plain text); anything else is empty.
TexteAttribue DonneTexte(const QVariantMap& valeur, const char* cle);
// An icon, a pixmap or an image; null otherwise.
QPixmap DonneIcone(const QVariantMap& valeur, const char* cle);

// The selected forms of strings, built once per string and kept while it is shown.
class CacheSurlignes {
public:
    const TexteAttribue& DonneSurligne(const TexteAttribue& texte);
    // How many selected forms were built (never more than one per distinct string).
    std::size_t DonneNombreConstructions() const { return monNombreConstructions; }

private:
    std::unordered_multimap<std::size_t, std::pair<TexteAttribue, TexteAttribue>> mesFormes;
    std::size_t monNombreConstructions = 0;
};
