#pragma once

// The catalogue of the advanced search: one description per kind of criterion a user can add, what
// value it expects and how the row lets the user give it. The kinds search the word lists of the
// loaded dictionaries (ListesMots.h) and the analyser's readings (InterfaceAnalex.h):
//   "Mot"            the word itself, begins, contains or ends with a text, its anagrams (jokers);
//   "NombreLettres"  how many letters the word has;
//   "Categorie"      its category in the search language;
//   "Synonyme"       a synonym of a word of the dictionaries (the thesaurus);
//   "Frequence"      how common the word is (ClassementSuggestions.h's usage frequency, 0–4).
// Identifiers are saved with the criteria: never rename them. Labels are looked up at each call, so a
// change of interface language shows at once.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/CritereRechercheAvancee.h"

#include <map>
#include <memory>
#include <vector>

// An entry of the operator or enumeration pop-up of a row.
class OperateurCritere {
public:
    OperateurCritere(const char* ident, const char* etiquette)
        : monIdent(ident ? UniChaine(ident) : UniChaine()), monEtiquette(etiquette) {}
    static OperateurCritere Separateur() { return OperateurCritere(nullptr, nullptr); }

    bool EstSeparateur() const { return monEtiquette == nullptr; }
    const UniChaine& Ident() const { return monIdent; }
    UniChaine Etiquette() const;

private:
    UniChaine monIdent;
    const char* monEtiquette;
};

class ValeurEnumerationCritere : public OperateurCritere {
public:
    using OperateurCritere::OperateurCritere;
    ValeurEnumerationCritere(const OperateurCritere& o) : OperateurCritere(o) {}
};

class DescriptionCritere {
public:
    // Expected result (what "ResultatAttendu" holds).
    enum eTypeResultat : int { kResultatMot = 0, kResultatChaine = 1, kResultatNombre = 2, kResultatEnumeration = 3 };
    // Value entry, bits.
    enum : int { kEntreePropositions = 1, kEntreeCurseur = 2, kEntreeJokers = 4 };

    struct Definition {
        const char* ident;
        const char* nom;       // the criteria menu's entry
        const char* etiquette; // the row's label
        eTypeResultat typeResultat;
        int optionsEntree;
        unsigned langues; // bit 1 << eLangue
        std::vector<OperateurCritere> operateurs;
        int operateurDefaut; // operator code of a new criterion; kOperateurInconnu without operators
        int valeurMin = 0;
        int valeurMax = 0;
    };

    explicit DescriptionCritere(Definition definition)
        : maDefinition(std::move(definition)), monIdent(maDefinition.ident) {}

    const UniChaine& Ident() const { return monIdent; }
    UniChaine Nom() const;
    UniChaine Etiquette() const;
    int TypeResultatAttendu() const { return maDefinition.typeResultat; }
    int OptionsEntreeValeur() const { return maDefinition.optionsEntree; }
    unsigned Langues() const { return maDefinition.langues; }
    const std::vector<OperateurCritere>& Operateurs() const { return maDefinition.operateurs; }
    // The values of an enumeration for a language (kLangueIndefinie: every language's); empty for
    // the other kinds.
    std::vector<ValeurEnumerationCritere> ValeursEnumerations(eLangue langue) const;
    int ValeurMin() const { return maDefinition.valeurMin; }
    int ValeurMax() const { return maDefinition.valeurMax; }
    // The proposal options of the value field (InterfaceAnalex::OptionProposition's table).
    std::map<UniChaine, unsigned long> OptionsRechercheDefaut() const;
    // A new criterion of the kind: its default operator, no value yet (a number kind starts at its
    // minimum), active.
    std::shared_ptr<CritereSimpleRechercheAvancee> CreerCritere() const;

    // Whether a value suits the kind: a word with its form, a text, a number within the bounds, an
    // identifier of the enumeration.
    bool AccepteValeur(const ValeurRechercheAvancee& valeur) const;
    // Whether the operator code is one of the kind's (any, kOperateurInconnu, for a kind without).
    bool AccepteOperateur(int operateur) const;
    // The text of a value as the abridged and long forms show it.
    UniChaine TexteValeur(const ValeurRechercheAvancee& valeur) const;

private:
    Definition maDefinition;
    UniChaine monIdent;
};

// The catalogue, in the menu's order.
const std::vector<const DescriptionCritere*>& PreteDescriptionsCritere();
// The description of a kind; null for an unknown identifier.
const DescriptionCritere* PreteDescriptionsCritere(const UniChaine& ident);

namespace lexivor {
// Identifiers of the catalogue's kinds.
inline const UniChaine kCritereMot{u"Mot"};
inline const UniChaine kCritereNombreLettres{u"NombreLettres"};
inline const UniChaine kCritereCategorie{u"Categorie"};
inline const UniChaine kCritereSynonyme{u"Synonyme"};
inline const UniChaine kCritereFrequence{u"Frequence"};
// The label of a usage frequency level (0–4), in full or abbreviated.
UniChaine DonneTexteFrequenceUsage(long niveau, bool abrege);
} // namespace lexivor
