/*
 * Answers, for a word result and a work number, how many items that work holds. OuvragePossible
 * first tests whether the language has data for the work; CompteOuvrage goes through that gate
 * before it asks the analyser for anything, then sends each work to the counter that fits it.
 * Definitions and phrases share one generator, as synonyms and antonyms share another. No count is
 * kept here between calls, and a source that is absent comes out as 0, not as an error.
 */
#include "lexivor/ContenuOuvrages.h"

#include "lexivor/CoOccurrences.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/TablesDerivees.h"
#include "lexivor/TextesOuvrages.h"
#include "lexivor/Verbiste.h"
#include "lexivor/WordNet.h"
#include "lexivor/XMLGenerateurDefinitions.h"
#include "lexivor/XMLGenerateurSynonymes.h"

namespace lexivor {

namespace {

using R = InterfaceAnalex_MotResultat;
using A = InterfaceAnalex;

// Accepts a null pointer, so a work that was not loaded and a work that is loaded but inactive
// give the same answer.
bool Actif(const std::shared_ptr<const OuvrageTextes>& ouvrage) { return ouvrage && ouvrage->EstActif(); }

// The works of the language's own texts: the Littré for French, GCIDE for English.
bool TextesDeLangue(eLangue langue) {
    return langue == kFrancais ? Actif(DonneLittre()) : Actif(DonneGcide());
}

bool AThesaurus(eLangue langue) {
    const auto module = DonneModule(langue);
    return module && module->DonneThesaurus();
}

// `place` picks the section to count, synonyms or antonyms; the rest of the path is the same for
// both.
int CompteSynonymes(const A& analex, const R& mot, int place) {
    bool remplacable = false;
    // Must run before the generator is asked for: it settles `remplacable`, which the next call
    // takes as an argument.
    analex.PrepareSynonymes(mot, remplacable);
    // The short page: the English senses are not completed from WordNet for a count.
    const auto page = analex.DonneGenerateurSynonymes(mot, false, place, remplacable);
    return page ? page->DonneNbResultats() : 0;
}

} // namespace

ComptesDefinitions CompteDefinitions(const A& analex, const R& mot, bool avecLocutions) {
    ComptesDefinitions comptes;
    const auto generateur =
        analex.CreeGenerateurDefinitions(mot, false, avecLocutions ? 1 : 0, analex.DonneOptionsDefinitionsOctet(mot, 0),
                                         analex.DonneOptionsDefinitionsEntier(mot, 0));
    // Without a generator both counts keep their initial 0.
    if (generateur) {
        comptes.definitions = generateur->DonneNbDefinitions(true);
        comptes.locutions = avecLocutions ? generateur->DonneNbLocutions() : 0;
    }
    return comptes;
}

bool OuvragePossible(int ouvrage, eLangue langue) {
    // Refuses the other languages first, so the ternaries below can read "not French" as English.
    if ((langue != kFrancais && langue != kAnglais) || !DonneModule(langue))
        return false;
    switch (ouvrage) {
    case A::kOuvrageDefinitions:
    case A::kOuvrageLocutions:
        // In English one source is enough, GCIDE or WordNet; in French the definitions depend on
        // the Littré alone.
        return langue == kFrancais ? Actif(DonneLittre()) : (Actif(DonneGcide()) || WordNet::Commun() != nullptr);
    case A::kOuvrageSynonymes:
    case A::kOuvrageChampLexical:
        return AThesaurus(langue);
    case A::kOuvrageAntonymes:
        // French only, and derived: nothing until the tables are ready.
        return langue == kFrancais && TablesDerivees::DonneSiPretes() != nullptr;
    case A::kOuvrageConjugaison:
        // English needs no data file here, since its forms are not taken from verbiste.
        return langue == kAnglais || DonneesVerbiste::Commun() != nullptr;
    case A::kOuvrageCombinatoire:
        return ServiceCoOccurrences::Commun().Table(langue) != nullptr;
    case A::kOuvrageFamille:
        // Both languages need the derived tables, and English needs WordNet as well.
        return TablesDerivees::DonneSiPretes() != nullptr && (langue == kFrancais || WordNet::Commun() != nullptr);
    case A::kOuvrageHistorique:
    case A::kOuvrageCitations:
        return TextesDeLangue(langue);
    default:
        // The unknown word, the illustrated dictionary (no picture data here), the encyclopaedia.
        return false;
    }
}

int CompteOuvrage(const A& analex, const R& mot, int ouvrage) {
    // The tests on the word come before the one on the work, so an empty result returns 0 before
    // its language is used.
    if (mot.EstVide() || mot.PossedeDrapeaux(R::kMotInconnu) || mot.PossedeDrapeaux(R::kMotPlusieursMots) ||
        mot.DonneGenre() == R::kGenreRecherche || !OuvragePossible(ouvrage, mot.DonneLangue()))
        return 0;
    // Filled for the calls that require this argument; its value is not used for the count.
    int secondaire = 0;
    switch (ouvrage) {
    case A::kOuvrageDefinitions:
        return CompteDefinitions(analex, mot, false).definitions;
    case A::kOuvrageLocutions:
        return CompteDefinitions(analex, mot, true).locutions;
    case A::kOuvrageSynonymes:
        return CompteSynonymes(analex, mot, XMLGenerateurSynonymes::kPlaceSynonymes);
    case A::kOuvrageAntonymes:
        return CompteSynonymes(analex, mot, XMLGenerateurSynonymes::kPlaceAntonymes);
    case A::kOuvrageConjugaison:
        return analex.DonneNbConjugaisons(mot);
    case A::kOuvrageCombinatoire:
        return analex.DonneNbCombis(mot, secondaire);
    case A::kOuvrageChampLexical:
        return analex.DonneNbResultatsChLex(mot, secondaire);
    case A::kOuvrageFamille: {
        // The number of families comes back through this argument, so the call is made for it
        // alone.
        int nombre = 0;
        analex.DonneFamilles(mot, false, nullptr, nombre, analex.DonneOptionsDefinitionsOctet(mot, 0), secondaire);
        return nombre;
    }
    case A::kOuvrageHistorique:
        return analex.DonneNbHistorique(mot, 0, 0);
    case A::kOuvrageCitations:
        return analex.DonneNbCitations(mot);
    default:
        return 0;
    }
}

} // namespace lexivor
