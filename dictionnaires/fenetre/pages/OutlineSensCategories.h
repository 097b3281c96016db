#pragma once

// The outline of results grouped by sense and category (the co-occurrences and the lexical field):
// the titles of its sense and category rows, the top-level rows gathered sense by sense, and the
// height of its rows. Plain C++ over the outline rows; the pages fill the data rows themselves.

#include "fondation/ClefDOV.h"
#include "fondation/LigneDOV.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <memory>

class UniChaineFormatee;

// Set (true) in the dictionary of a sense row.
inline const ClefDOV kClefCombiEstSensDOV{u"kCleCombiEstSens"};

// A sense's title: the formatted text in the system face at the system size, every size × 1.08 (a
// bold run stays bold), the tail cut when the row is too narrow.
TexteAttribue TitreSensOutline(const UniChaineFormatee& titre);
// A category's title: the bold small system font, the tail cut when the row is too narrow.
TexteAttribue TitreCategorieOutline(const UniChaine& titre);

// Whether a category row (and an entry row with sub-entries) may truncate its long list: not when the
// results hold one sense with one category of at most one entry.
bool CategorieTronquableOutline(std::size_t nombreSens, std::size_t nombreCategories, std::size_t nombreEntrees);

// The top-level rows of the outline, sense by sense in the results' order.
class LignesHautOutline {
public:
    explicit LignesHautOutline(std::size_t nombreSens) : monNombreSens(nombreSens) {}

    // With two senses or more and a title, one sense row (count summed from its categories, categories
    // in the results' order) over the categories. Otherwise (one sense, or a sense without title) the
    // categories go to the top level after the rows gathered so far, so that no sense hides another.
    void AjouteSens(const TexteAttribue& titre, LigneDOV::Enfants categories);
    // The root over the rows gathered, its children never re-sorted; the rows leave this object.
    std::shared_ptr<LigneDOV> CreeRacine();

private:
    std::size_t monNombreSens;
    LigneDOV::Enfants mesLignes;
};

// The height of a row: `hauteurBase` (the outline's row height), × 2.2 for a sense row, × the text
// size factor, to the nearest integer.
double HauteurRangeeOutline(double hauteurBase, const LigneDOV& ligne, float multiplicateur);
