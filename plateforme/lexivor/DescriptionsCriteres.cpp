/*
 * Describes the criteria an advanced search can be built from, and answers for each one which
 * operators and values it takes, how a new criterion starts out and how a value reads as text. The
 * list is built once, on first use, and clients get plain pointers into it through
 * PreteDescriptionsCritere. The methods branch on the result type, input options and default
 * operator of their definition, not on the criterion's ident. The tables hold untranslated texts:
 * translation happens when a name or label is asked for.
 */
#include "lexivor/DescriptionCritere.h"

#include "fondrel/Traduction.h"
#include "lexivor/InterfaceAnalex.h"

#include <algorithm>

namespace {

// The context of the criteria's texts in the catalogues.
constexpr const char* kContexteCatalogue = "Critère Recherche Avancee";

using C = CritereRechercheAvancee;

// The first text of a pair is the ident that AccepteOperateur turns into an operator number, the
// second is the label. Changing a label also changes the text looked up in the translations.
const std::vector<OperateurCritere>& OperateursMot() {
    static const std::vector<OperateurCritere> operateurs = {
        {"correspond", "correspond à"},
        {"commencePar", "commence par"},
        {"contient", "contient"},
        {"terminePar", "se termine par"},
        OperateurCritere::Separateur(),
        {"neContientPas", "ne contient pas"},
        {"anagrammes", "est une anagramme de"},
        {"sePrononceComme", "se prononce comme"},
        {"expressionReguliere", "correspond à l'expression régulière"},
    };
    return operateurs;
}

const std::vector<OperateurCritere>& OperateursNombre() {
    static const std::vector<OperateurCritere> operateurs = {
        {"egal", "égal à"},
        {"inferieurA", "inférieur à"},
        {"superieurA", "supérieur à"},
    };
    return operateurs;
}

const std::vector<OperateurCritere>& OperateursNiveau() {
    static const std::vector<OperateurCritere> operateurs = {
        {"auMoins", "au moins"},
        {"auPlus", "au plus"},
    };
    return operateurs;
}

const std::vector<OperateurCritere>& OperateursCategorie() {
    static const std::vector<OperateurCritere> operateurs = {
        {"est", "est"},
        {"nEstPas", "n'est pas"},
    };
    return operateurs;
}

// The categories each language's analyser tells apart (the flags of its readings).
const std::vector<ValeurEnumerationCritere>& CategoriesFrancais() {
    // AccepteValeur and TexteValeur search this list whatever the language, so it has to hold each
    // ident that another language offers.
    static const std::vector<ValeurEnumerationCritere> valeurs = {
        {"nom", "nom"},
        {"nomMasculin", "nom masculin"},
        {"nomFeminin", "nom féminin"},
        {"verbe", "verbe"},
        {"adjectif", "adjectif"},
        {"adverbe", "adverbe"},
        OperateurCritere::Separateur(),
        {"nomPropre", "nom propre"},
        {"motGrammatical", "mot grammatical"},
        {"interjection", "interjection"},
    };
    return valeurs;
}

// The French list without the two genders of the noun and the interjection. An ident added here
// but not there would be offered by ValeursEnumerations, then refused by AccepteValeur and shown
// untranslated by TexteValeur.
const std::vector<ValeurEnumerationCritere>& CategoriesAnglais() {
    static const std::vector<ValeurEnumerationCritere> valeurs = {
        {"nom", "nom"},
        {"verbe", "verbe"},
        {"adjectif", "adjectif"},
        {"adverbe", "adverbe"},
        OperateurCritere::Separateur(),
        {"nomPropre", "nom propre"},
        {"motGrammatical", "mot grammatical"},
    };
    return valeurs;
}

const std::vector<DescriptionCritere>& Catalogue() {
    // The vector is const once the lambda has returned, so its elements keep the addresses that
    // PreteDescriptionsCritere hands out. The order of the entries here is the order of that list.
    static const std::vector<DescriptionCritere> catalogue = [] {
        std::vector<DescriptionCritere> c;
        c.emplace_back(DescriptionCritere::Definition{"Mot", "Mot", "Mot", DescriptionCritere::kResultatChaine,
                                                      DescriptionCritere::kEntreePropositions |
                                                          DescriptionCritere::kEntreeJokers,
                                                      6u, OperateursMot(), C::kCorrespond});
        c.emplace_back(DescriptionCritere::Definition{"NombreLettres", "Nombre de lettres", "Nombre de lettres",
                                                      DescriptionCritere::kResultatNombre, 0, 6u, OperateursNombre(),
                                                      C::kEgal, 1, 40});
        c.emplace_back(DescriptionCritere::Definition{"Categorie", "Catégorie grammaticale", "Catégorie",
                                                      DescriptionCritere::kResultatEnumeration, 0, 6u,
                                                      OperateursCategorie(), C::kEst});
        // No operators and no default one: CreerCritere then sets no operator parameter, and
        // AccepteOperateur accepts whatever number it is given.
        c.emplace_back(DescriptionCritere::Definition{"Synonyme", "Synonyme d'un mot", "Synonyme de",
                                                      DescriptionCritere::kResultatMot,
                                                      DescriptionCritere::kEntreePropositions, 6u, {},
                                                      C::kOperateurInconnu});
        // The slider option makes TexteValeur show the name of the level instead of its number.
        // The range 0 to 4 matches the five texts of DonneTexteFrequenceUsage, so a wider range
        // needs more texts there.
        c.emplace_back(DescriptionCritere::Definition{"Frequence", "Fréquence d'usage", "Fréquence",
                                                      DescriptionCritere::kResultatNombre,
                                                      DescriptionCritere::kEntreeCurseur, 6u, OperateursNiveau(),
                                                      C::kAuMoins, 0, 4});
        return c;
    }();
    return catalogue;
}

} // namespace

// An operator without a label gives an empty text and the translation is not called.
UniChaine OperateurCritere::Etiquette() const {
    return monEtiquette ? _Tr(monEtiquette, kContexteCatalogue) : UniChaine();
}

UniChaine DescriptionCritere::Nom() const {
    return _Tr(maDefinition.nom, kContexteCatalogue);
}

UniChaine DescriptionCritere::Etiquette() const {
    return _Tr(maDefinition.etiquette, kContexteCatalogue);
}

// Empty for a criterion that is not an enumeration. Languages other than English, the undefined
// one included, get the French list.
std::vector<ValeurEnumerationCritere> DescriptionCritere::ValeursEnumerations(eLangue langue) const {
    if (maDefinition.typeResultat != kResultatEnumeration)
        return {};
    // Every language's list is the French one's subset.
    return langue == kAnglais ? CategoriesAnglais() : CategoriesFrancais();
}

// "Mot" gets the two limits, "Synonyme" gets them and the grouping as well; the other criteria
// take no proposals and get an empty map.
std::map<UniChaine, unsigned long> DescriptionCritere::OptionsRechercheDefaut() const {
    if (!(maDefinition.optionsEntree & kEntreePropositions))
        return {};
    // A short list, soon: the proposals follow the typing. A word value names an entry, not a form.
    std::map<UniChaine, unsigned long> options{{rdico::MaxMotsATrouver, 50}, {rdico::LimiteTemps, 200}};
    if (maDefinition.typeResultat == kResultatMot)
        options[rdico::RegrouperMotsParRepresentant] = 1;
    return options;
}

// Gives a criterion with its starting parameters, owned by the caller. "NombreLettres" starts with
// the operator kEgal and the value 1, "Categorie" with an operator but no value, "Synonyme" with
// no parameter at all.
std::shared_ptr<CritereSimpleRechercheAvancee> DescriptionCritere::CreerCritere() const {
    CritereSimpleRechercheAvancee::TableParametres parametres;
    if (maDefinition.operateurDefaut != C::kOperateurInconnu)
        parametres[CritereSimpleRechercheAvancee::kParametreOperateur] =
            ValeurRechercheAvancee(C::IdentificateurOperateur(maDefinition.operateurDefaut));
    // Only numbers have a natural starting value, their lower bound, which AccepteValeur accepts.
    // The other types wait for the user's input.
    if (maDefinition.typeResultat == kResultatNombre)
        parametres[CritereSimpleRechercheAvancee::kParametreResultatAttendu] =
            ValeurRechercheAvancee(maDefinition.valeurMin);
    return std::make_shared<CritereSimpleRechercheAvancee>(Ident(), std::move(parametres));
}

// The value must have the type the criterion expects as well as a fitting content: a number is
// refused by "Mot" even if it could be written as text. Words and strings left empty by
// NettoieBlancs are refused too.
bool DescriptionCritere::AccepteValeur(const ValeurRechercheAvancee& valeur) const {
    switch (maDefinition.typeResultat) {
    case kResultatMot:
        return valeur.DonneType() == ValeurRechercheAvancee::kMot && !valeur.ValeurForme().NettoieBlancs().EstVide();
    case kResultatChaine:
        return valeur.DonneType() == ValeurRechercheAvancee::kChaine &&
               !valeur.ValeurChaine().NettoieBlancs().EstVide();
    case kResultatNombre:
        // Both bounds are included: for "NombreLettres", 1 and 40 pass while 0 and 41 do not.
        return valeur.DonneType() == ValeurRechercheAvancee::kNombre && valeur.ValeurNombre() >= maDefinition.valeurMin &&
               valeur.ValeurNombre() <= maDefinition.valeurMax;
    case kResultatEnumeration: {
        if (valeur.DonneType() != ValeurRechercheAvancee::kChaine || valeur.ValeurChaine().EstVide())
            return false;
        const auto& valeurs = CategoriesFrancais(); // every language's values
        return std::any_of(valeurs.begin(), valeurs.end(),
                           [&](const ValeurEnumerationCritere& v) { return v.Ident() == valeur.ValeurChaine(); });
    }
    }
    return false;
}

// Compares operator numbers, not idents: each ident of the table is converted first. Separators
// only divide the list on screen and are skipped, so they can't match.
bool DescriptionCritere::AccepteOperateur(int operateur) const {
    if (maDefinition.operateurs.empty())
        return true;
    return std::any_of(maDefinition.operateurs.begin(), maDefinition.operateurs.end(), [&](const OperateurCritere& o) {
        return !o.EstSeparateur() && C::OperateurAvecIdentificateur(o.Ident()) == operateur;
    });
}

UniChaine DescriptionCritere::TexteValeur(const ValeurRechercheAvancee& valeur) const {
    switch (maDefinition.typeResultat) {
    case kResultatMot:
    case kResultatChaine:
        return valeur.ValeurForme();
    case kResultatNombre:
        // Level 3 of "Frequence" reads "courant", whereas 3 for "NombreLettres" stays a number.
        if (maDefinition.optionsEntree & kEntreeCurseur)
            return lexivor::DonneTexteFrequenceUsage(valeur.ValeurNombre(), false);
        return UniChaine::DepuisNombre(valeur.ValeurNombre());
    case kResultatEnumeration:
        // The value carries no language, hence the search in the widest list.
        for (const ValeurEnumerationCritere& v : CategoriesFrancais()) {
            if (!v.EstSeparateur() && v.Ident() == valeur.ValeurChaine())
                return v.Etiquette();
        }
        // An ident that the list does not have is shown as it is rather than as an empty text.
        return valeur.ValeurChaine();
    }
    return UniChaine();
}

const std::vector<const DescriptionCritere*>& PreteDescriptionsCritere() {
    static const std::vector<const DescriptionCritere*> descriptions = [] {
        std::vector<const DescriptionCritere*> d;
        // The loop variable has to be a reference: the address of a copy would dangle after each
        // turn.
        for (const DescriptionCritere& description : Catalogue())
            d.push_back(&description);
        return d;
    }();
    return descriptions;
}

// Compares the idents one after the other and gives null for an unknown one, so callers must test
// the result. The description belongs to the catalogue and must not be deleted.
const DescriptionCritere* PreteDescriptionsCritere(const UniChaine& ident) {
    for (const DescriptionCritere* description : PreteDescriptionsCritere()) {
        if (description->Ident() == ident)
            return description;
    }
    return nullptr;
}

namespace lexivor {

UniChaine DonneTexteFrequenceUsage(long niveau, bool abrege) {
    static const char* const kComplets[] = {"inconnue", "rare", "peu courant", "courant", "très courant"};
    static const char* const kAbreges[] = {"inc.", "rare", "peu cour.", "cour.", "très cour."};
    // Keeps the index inside both tables, which must stay at five texts each: -1 reads as level 0,
    // 7 as level 4.
    const long n = std::clamp(niveau, 0L, 4L);
    return _Tr(abrege ? kAbreges[n] : kComplets[n], "Fréquence d'usage (recherche avancée)");
}

} // namespace lexivor
