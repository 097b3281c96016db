/*
 * Copies the lexical-field page's state, writes it to a property tree and reads it back.
 * Sauvegarde and Charge share the key constants, whose dots make each key a child of one
 * "EtatChampLexical" node, and both finish with the outline and then the base class. The word of
 * origin takes part in copying but not in saving, so a state read from a tree does not receive
 * one.
 */
#include "dictionnaires/controle/EtatChampLexical.h"

#include "lexivor/InterfaceAnalex.h"

#include <boost/property_tree/ptree.hpp>

namespace {
constexpr const char* kCleMaximisay = "EtatChampLexical.NuageMaximisay";
constexpr const char* kCleIndexSens = "EtatChampLexical.IndexSelectionSens";
constexpr const char* kCleChaine = "EtatChampLexical.ChaineRecherche";
constexpr const char* kCleDegre = "EtatChampLexical.DegreRecherche";
constexpr const char* kCleValeur = "EtatChampLexical.ValeurRecherche";
constexpr const char* kCleIdentificateur = "EtatChampLexical.IdentificateurHistoriqueNavigationNuage";
constexpr const char* kCleIndexHistorique = "EtatChampLexical.IndexHistoriqueNavigationNuage";
constexpr const char* kCleCategorie = "EtatChampLexical.IndexFiltreCategorie";
constexpr const char* kCleDevoileur = "EtatChampLexical.EtatDevoileur";
} // namespace

EtatChampLexical::EtatChampLexical() = default;

// monEtatOutline is absent from this list on purpose and so starts at its default. A field added
// to the class must be added here too, or copies silently lose it.
EtatChampLexical::EtatChampLexical(const EtatChampLexical& autre)
    : EtatAbstrait(autre), monNuageMaximisay(autre.monNuageMaximisay),
      monIndexSelectionSens(autre.monIndexSelectionSens), maChaineRecherche(autre.maChaineRecherche),
      maValeurRecherche(autre.maValeurRecherche), monDegreRecherche(autre.monDegreRecherche),
      monIdentificateurHistoriqueNavigationNuage(autre.monIdentificateurHistoriqueNavigationNuage),
      monIndexHistoriqueNavigationNuage(autre.monIndexHistoriqueNavigationNuage),
      monIndexFiltreCategorie(autre.monIndexFiltreCategorie), monEtatDevoileur(autre.monEtatDevoileur),
      monMotOrigine(autre.monMotOrigine ? autre.monMotOrigine->Clone() : nullptr) {}

// Defined where InterfaceAnalex_MotResultat is complete, as unique_ptr requires to delete it.
EtatChampLexical::~EtatChampLexical() = default;

// Takes ownership; the previous word, if there was one, is destroyed.
void EtatChampLexical::MetsMotOrigine(std::unique_ptr<InterfaceAnalex_MotResultat> mot) {
    monMotOrigine = std::move(mot);
}

void EtatChampLexical::Sauvegarde(boost::property_tree::ptree& arbre) const {
    arbre.put(kCleMaximisay, monNuageMaximisay);
    arbre.put(kCleIndexSens, monIndexSelectionSens);
    arbre.put(kCleChaine, maChaineRecherche.EnUTF8());
    arbre.put(kCleDegre, monDegreRecherche);
    arbre.put(kCleValeur, maValeurRecherche);
    arbre.put(kCleIdentificateur, monIdentificateurHistoriqueNavigationNuage);
    // Written as signed and converted back in Charge, so the full unsigned range survives:
    // 4294967295 is stored as -1 and returns as 4294967295.
    arbre.put(kCleIndexHistorique, static_cast<std::int32_t>(monIndexHistoriqueNavigationNuage));
    arbre.put(kCleCategorie, monIndexFiltreCategorie);
    arbre.put(kCleDevoileur, monEtatDevoileur);
    monEtatOutline.Sauvegarde(arbre);
    EtatAbstrait::Sauvegarde(arbre);
}

void EtatChampLexical::Charge(const boost::property_tree::ptree& arbre) {
    // Each field is assigned even when its key is missing, so loading into a used state leaves no
    // old value in them. monMotOrigine is not touched.
    monNuageMaximisay = arbre.get_optional<bool>(kCleMaximisay).value_or(false);
    monIndexSelectionSens = arbre.get_optional<std::int32_t>(kCleIndexSens).value_or(0);
    maChaineRecherche = LisChaineEtat(arbre, kCleChaine);
    monDegreRecherche = arbre.get_optional<std::int32_t>(kCleDegre).value_or(0);
    maValeurRecherche = arbre.get_optional<std::int32_t>(kCleValeur).value_or(0);
    monIdentificateurHistoriqueNavigationNuage = arbre.get_optional<std::uint32_t>(kCleIdentificateur).value_or(0);
    monIndexHistoriqueNavigationNuage =
        static_cast<std::uint32_t>(arbre.get_optional<std::int32_t>(kCleIndexHistorique).value_or(0));
    monIndexFiltreCategorie = arbre.get_optional<std::uint32_t>(kCleCategorie).value_or(0);
    monEtatDevoileur = arbre.get_optional<std::int32_t>(kCleDevoileur).value_or(0);
    monEtatOutline.Charge(arbre);
    EtatAbstrait::Charge(arbre);
}
