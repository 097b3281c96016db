#pragma once

// Criteria of the advanced search of the dictionaries. The word operators' values are stored in
// states and settings: never renumber them.
//
// A search is a tree held through std::shared_ptr: a group (CritereGroupeRechercheAvancee) joins its
// criteria with ET or OU; a simple criterion (CritereSimpleRechercheAvancee) names a kind of the
// catalogue (DescriptionCritere.h) and carries its parameters: "Operateur" (the identifier of the
// chosen operator, a text value) and "ResultatAttendu" (the value looked for). The page's rows and
// its group share the same simple criteria; whoever keeps criteria beyond that takes a Copie.
//
// Text forms, read from saved states, favourites, links and requests, so read as untrusted: a
// malformed text gives null with the reason, never a crash. Every text they hold is written with
// "%" and four hex digits for each of % | ; , = : \ and the control characters, so that no form
// ever contains "|" (the separator of the requests' and the states' own lists).
//   - Serialise: a list of texts, "RA1" then the tree in prefix order, a group as
//     "G,<operator>,<count>,<active>", a simple criterion as "S,<ident>,<active>,<key>=<value>…",
//     a value as "<type>:<text>:<form>:<number>";
//   - SerialiseEnChaine: that list joined with ";";
//   - SerialiseEnChaineAvecOptions: the same followed by ";RQ,<key>=<number>…" (the request options)
//     and ";AF,<key>=<value>…" (the display options).

#include "fondrel/Langue.h"
#include "fondrel/TableTriee.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class InterfaceAnalex_MotResultat;
class CritereSimpleRechercheAvancee;

// One parameter value of a criterion: nothing, a text, a number, or a word of the dictionaries (its
// form as shown and its identifier, the encoded fragment of its word result).
class ValeurRechercheAvancee {
public:
    enum eType : int { kVide = 0, kChaine = 1, kNombre = 2, kMot = 3 };

    ValeurRechercheAvancee() = default;
    explicit ValeurRechercheAvancee(const UniChaine& chaine) : monType(kChaine), maChaine(chaine) {}
    explicit ValeurRechercheAvancee(int nombre) : monType(kNombre), monNombre(nombre) {}
    ValeurRechercheAvancee(const UniChaine& forme, const UniChaine& identifiant)
        : monType(kMot), maChaine(identifiant), maForme(forme) {}
    // The word value of a word result (its word and encoded fragment).
    static ValeurRechercheAvancee DepuisMotResultat(const InterfaceAnalex_MotResultat& mot);

    eType DonneType() const { return monType; }
    bool EstVide() const { return monType == kVide; }
    // The text of a text value; the identifier of a word.
    const UniChaine& ValeurChaine() const { return maChaine; }
    // The form shown of a word; the text of a text value.
    const UniChaine& ValeurForme() const { return monType == kChaine ? maChaine : maForme; }
    // The number of a number value; 0 otherwise.
    int ValeurNombre() const { return monNombre; }

    friend bool operator==(const ValeurRechercheAvancee&, const ValeurRechercheAvancee&) = default;

private:
    eType monType = kVide;
    UniChaine maChaine;
    UniChaine maForme;
    int monNombre = 0;
};

class CritereRechercheAvancee {
public:
    enum eOperateurCritereMot : int {
        kCorrespond = 0, // the word itself (jokers * and ? allowed)
        kCommencePar = 1,
        kTerminePar = 2,
        kDifferentDe = 3,
        kRessembleA = 4,      // close in spelling (a few letters apart)
        kSePrononceComme = 5, // close in sound
        kContient = 6,
        kNeContientPas = 7,
        kRimeAvec = 8,
        kExpressionReguliere = 9,
        kAnagrammes = 10, // the same letters in any order
    };
    // Operators of the number and enumeration criteria (the same table as the word operators).
    enum eOperateurCritere : int {
        kEgal = 20,
        kInferieurA = 21,
        kSuperieurA = 22,
        kAuMoins = 23,
        kAuPlus = 24,
        kEst = 25,
        kNEstPas = 26,
    };
    static constexpr int kOperateurInconnu = -1;

    using Pointeur = std::shared_ptr<CritereRechercheAvancee>;
    using OptionsRequete = sdd::TableTriee<UniChaine, std::uint64_t>;
    using OptionsAffichage = sdd::TableTriee<UniChaine, UniChaine>;

    virtual ~CritereRechercheAvancee() = default;

    // A new tree, equal to this one, that shares nothing with it.
    virtual Pointeur Copie() const = 0;
    // Identifier of the criterion's kind ("Groupe" for a group).
    virtual UniChaine Ident() const = 0;
    // Something to search: a known kind, a value of the kind it expects, a known operator; a group
    // with at least one active criterion and all of them valid.
    virtual bool EstValide() const = 0;
    // The same search but for the values looked for (what the page may refine without starting over).
    virtual bool EstSimilaire(const CritereRechercheAvancee& autre) const = 0;
    // An inactive criterion is kept (and saved) but left out of the search.
    virtual void MetsActif(bool actif) { monActif = actif; }
    bool EstActif() const { return monActif; }
    // The text of a frequency value, in full or abbreviated (the slider's labels and tooltips); the
    // number itself for criteria that do not measure frequencies.
    virtual UniChaine DonneTexteFrequence(long valeur, bool abrege) const;
    // Whether the search is one anagram search (one active word criterion with that operator): the
    // proposal lists then head it with its letters.
    virtual bool EstRechercheAnagrammes() const = 0;

    // The operator code of an operator identifier; kOperateurInconnu when none has it.
    static int OperateurAvecIdentificateur(const UniChaine& identificateur);
    static UniChaine IdentificateurOperateur(int operateur);

    std::vector<UniChaine> Serialise() const;
    UniChaine SerialiseEnChaine() const;
    UniChaine SerialiseEnChaineAvecOptions(const OptionsRequete& requete, const OptionsAffichage& affichage) const;
    // Null for a text that is not such a form; `raison` (may be null) then says why.
    static Pointeur Deserialise(const std::vector<UniChaine>& textes, UniChaine* raison = nullptr);
    static Pointeur DeserialiseDeChaine(const UniChaine& texte, UniChaine* raison = nullptr);
    // The option tables receive the options the text holds (keys already there are replaced); they are
    // left untouched when the text does not read.
    static Pointeur DeserialiseDeChaineAvecOptions(const UniChaine& texte, OptionsRequete& requete,
                                                   OptionsAffichage& affichage, UniChaine* raison = nullptr);

    friend bool operator==(const CritereRechercheAvancee& a, const CritereRechercheAvancee& b) { return a.EstEgal(b); }

    // Writes the elements of this tree's list form (Serialise's, without the version), each after
    // `separateur`; no element holds "|" or ";".
    virtual void EcrisElements(std::u16string& sortie, char16_t separateur) const = 0;

protected:
    CritereRechercheAvancee() = default;
    CritereRechercheAvancee(const CritereRechercheAvancee&) = default;
    CritereRechercheAvancee& operator=(const CritereRechercheAvancee&) = default;
    virtual bool EstEgal(const CritereRechercheAvancee& autre) const = 0;

    bool monActif = true;
};

// Two shared criteria: both null, or both there and equal.
bool CriteresEgaux(const CritereRechercheAvancee::Pointeur& a, const CritereRechercheAvancee::Pointeur& b);

class CritereSimpleRechercheAvancee : public CritereRechercheAvancee {
public:
    using TableParametres = std::map<UniChaine, ValeurRechercheAvancee>;
    static inline const UniChaine kParametreOperateur{u"Operateur"};
    static inline const UniChaine kParametreResultatAttendu{u"ResultatAttendu"};

    explicit CritereSimpleRechercheAvancee(const UniChaine& ident, TableParametres parametres = {})
        : monIdent(ident), mesParametres(std::move(parametres)) {}

    Pointeur Copie() const override { return std::make_shared<CritereSimpleRechercheAvancee>(*this); }
    UniChaine Ident() const override { return monIdent; }
    bool EstValide() const override;
    bool EstSimilaire(const CritereRechercheAvancee& autre) const override;
    UniChaine DonneTexteFrequence(long valeur, bool abrege) const override;
    bool EstRechercheAnagrammes() const override;

    // A copy of the parameters.
    TableParametres Parametres() const { return mesParametres; }
    void MetsParametres(const TableParametres& parametres) { mesParametres = parametres; }
    // A parameter's value; empty when absent.
    const ValeurRechercheAvancee& DonneParametre(const UniChaine& cle) const;
    // The operator code of "Operateur"; kOperateurInconnu without one.
    int DonneOperateur() const;

protected:
    bool EstEgal(const CritereRechercheAvancee& autre) const override;

public:
    void EcrisElements(std::u16string& sortie, char16_t separateur) const override;

private:
    UniChaine monIdent;
    TableParametres mesParametres;
};

class CritereGroupeRechercheAvancee : public CritereRechercheAvancee {
public:
    enum eTypeOperateurLogique : int { kEt = 1, kOu = 2 };
    static inline const UniChaine kIdentGroupe{u"Groupe"};

    explicit CritereGroupeRechercheAvancee(eTypeOperateurLogique operateur = kEt) : monOperateur(operateur) {}
    CritereGroupeRechercheAvancee(const CritereGroupeRechercheAvancee& autre);

    Pointeur Copie() const override { return std::make_shared<CritereGroupeRechercheAvancee>(*this); }
    UniChaine Ident() const override { return kIdentGroupe; }
    bool EstValide() const override;
    bool EstSimilaire(const CritereRechercheAvancee& autre) const override;
    bool EstRechercheAnagrammes() const override;

    eTypeOperateurLogique TypeOperateurLogique() const { return monOperateur; }
    void MetsTypeOperateurLogique(eTypeOperateurLogique operateur) { monOperateur = operateur; }
    // The criteria, shared (not copied).
    const std::vector<Pointeur>& DonneCriteres() const { return mesCriteres; }
    std::size_t Taille() const { return mesCriteres.size(); }
    // Adds that criterion itself (the caller may keep changing it).
    void AjouteCritere(const Pointeur& critere);
    // Adds a new criterion of the catalogue's kind; null (nothing added) for an unknown identifier.
    std::shared_ptr<CritereSimpleRechercheAvancee> AjouteCritere(const UniChaine& ident);
    // The n-th simple criterion of that kind (0 the first), in the groups inside too, active ones only
    // with `actifsSeulement`; null when there is none.
    std::shared_ptr<CritereSimpleRechercheAvancee> DonneNiemeCritere(const UniChaine& ident, std::size_t n,
                                                                    bool actifsSeulement) const;
    // Replaces the criteria by the search of a headword in a search mode (0 the word itself, with its
    // jokers; 1/3 begins with, 4/6 contains, 7/9 ends with, 10 anagrams; others as 0): what a string
    // with jokers, a heading of the proposals or a chosen mode searches.
    virtual void Remplis(const UniChaine& vedette, int modeRecherche);

    // The word operator of a search mode.
    static eOperateurCritereMot OperateurPourMode(int modeRecherche);

protected:
    bool EstEgal(const CritereRechercheAvancee& autre) const override;

public:
    void EcrisElements(std::u16string& sortie, char16_t separateur) const override;

private:
    eTypeOperateurLogique monOperateur;
    std::vector<Pointeur> mesCriteres;
};
