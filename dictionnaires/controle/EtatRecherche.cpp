/*
 * Keeps an advanced search, its criteria and two option tables, as a page state that can be
 * copied, compared and stored as text. Saving flattens each table into one key, value, key, value
 * list joined with the separator; loading splits it again and checks the whole list before
 * touching the table. The criteria govern the saving: without them no list is written, even if the
 * tables hold options. The HTML page's part comes last both ways, and a list that does not read
 * does not stop the parts after it.
 */
#include "dictionnaires/controle/EtatRecherche.h"

#include <boost/property_tree/ptree.hpp>

#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr const char* kCleRequete = "EtatRecherche.Requete";
constexpr const char* kCleOptionsAffichage = "EtatRecherche.OptionsAffichage";
constexpr const char* kCleOptionsRequete = "EtatRecherche.OptionsRequete";
constexpr char16_t kSeparateurEtat = u'|';

// Reads digits alone: a sign, a space or an empty text gives nothing. Twenty characters are
// enough, being the length of the largest 64-bit value, 18446744073709551615.
std::optional<std::uint64_t> LisNaturelEtat(const UniChaine& texte) {
    if (texte.EstVide() || texte.Longueur() > 20)
        return std::nullopt;
    std::uint64_t valeur = 0;
    for (char16_t u : texte.Vue()) {
        if (u < u'0' || u > u'9')
            return std::nullopt;
        const auto chiffre = static_cast<std::uint64_t>(u - u'0');
        // Tests before multiplying, since unsigned overflow would wrap silently. With
        // 1844674407370955161 read so far, a digit 5 passes, the bound being that same number,
        // while a 6 lowers the bound to 1844674407370955160 and is refused.
        if (valeur > (std::numeric_limits<std::uint64_t>::max() - chiffre) / 10)
            return std::nullopt;
        valeur = valeur * 10 + chiffre;
    }
    return valeur;
}

// Key then value of every entry, in table order.
template <class Table, class Texte> UniChaine JoinsTable(const Table& table, Texte&& texteValeur) {
    std::vector<UniChaine> pieces;
    pieces.reserve(table.Taille() * 2);
    for (typename Table::IterateurConst it(table); it.Prochain();) {
        pieces.push_back(it.Clef());
        pieces.push_back(texteValeur(it.Valeur()));
    }
    return UniChaine::Joindre(pieces, kSeparateurEtat, true);
}

// The pairs of a list, or nothing when the count is odd or a value does not read.
template <class Valeur, class Lecture>
std::optional<std::vector<std::pair<UniChaine, Valeur>>> LisPaires(const UniChaine& texte, Lecture&& lis) {
    const auto pieces = texte.Jetonise(kSeparateurEtat, true, true);
    // Splitting "a|1|b" gives three pieces, the last a key without its value, so the whole list is
    // refused.
    if (pieces.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::pair<UniChaine, Valeur>> paires;
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        const std::optional<Valeur> valeur = lis(pieces[i + 1]);
        if (!valeur)
            return std::nullopt;
        paires.emplace_back(pieces[i], *valeur);
    }
    return paires;
}

} // namespace

EtatRecherche::EtatRecherche() {
    MetsTypeDictionnaire(kTypeDictionnaire);
}

// The read error is not copied, so a copy starts with an empty one; null criteria stay null.
EtatRecherche::EtatRecherche(const EtatRecherche& autre)
    : EtatOuvrageHTML(autre), mesOptionsAffichage(autre.mesOptionsAffichage),
      mesOptionsRequete(autre.mesOptionsRequete), maRequete(autre.maRequete ? autre.maRequete->Copie() : nullptr) {}

EtatRecherche::~EtatRecherche() = default;

void EtatRecherche::MetsRequete(const CritereRechercheAvancee::Pointeur& requete) {
    maRequete = requete ? requete->Copie() : nullptr;
}

bool EtatRecherche::EstEquivalent(const EtatAbstrait& autre) const {
    if (!EstEquivalentDeBase(autre))
        return false;
    // A state of another class is compared as a search without criteria or options, so the two can
    // still be equivalent when this one has none either.
    static const EtatRecherche kVide;
    const auto* recherche = dynamic_cast<const EtatRecherche*>(&autre);
    const EtatRecherche& r = recherche ? *recherche : kVide;
    return CriteresEgaux(maRequete, r.maRequete) && TablesEgales(mesOptionsAffichage, r.mesOptionsAffichage) &&
           TablesEgales(mesOptionsRequete, r.mesOptionsRequete);
}

void EtatRecherche::Sauvegarde(boost::property_tree::ptree& arbre) const {
    if (maRequete) {
        arbre.put(kCleRequete, UniChaine::Joindre(maRequete->Serialise(), kSeparateurEtat, true).EnUTF8());
        arbre.put(kCleOptionsAffichage,
                  JoinsTable(mesOptionsAffichage, [](const UniChaine& v) { return v; }).EnUTF8());
        arbre.put(kCleOptionsRequete,
                  JoinsTable(mesOptionsRequete, [](std::uint64_t v) {
                      return UniChaine::DepuisNombre(static_cast<long long>(v));
                  }).EnUTF8());
    }
    EtatOuvrageHTML::Sauvegarde(arbre);
}

void EtatRecherche::Charge(const boost::property_tree::ptree& arbre) {
    monErreurLecture.Vide();
    const UniChaine requete = LisChaineEtat(arbre, kCleRequete);
    if (!requete.EstVide()) {
        UniChaine raison;
        // Criteria that do not read replace the earlier ones with null, while an absent or empty
        // list keeps them.
        maRequete = CritereRechercheAvancee::Deserialise(requete.Jetonise(kSeparateurEtat, true, true), &raison);
        if (!maRequete)
            monErreurLecture = raison;
    }
    const UniChaine affichage = LisChaineEtat(arbre, kCleOptionsAffichage);
    if (!affichage.EstVide()) {
        const auto paires = LisPaires<UniChaine>(affichage, [](const UniChaine& v) { return std::optional(v); });
        if (paires) {
            // Entries are merged into the table: keys it already holds and the list lacks stay.
            // When the list has the same key twice, the last value wins.
            for (const auto& [cle, valeur] : *paires)
                mesOptionsAffichage[cle] = valeur;
        } else {
            monErreurLecture = u"options d'affichage illisibles";
        }
    }
    const UniChaine options = LisChaineEtat(arbre, kCleOptionsRequete);
    if (!options.EstVide()) {
        const auto paires = LisPaires<std::uint64_t>(options, LisNaturelEtat);
        if (paires) {
            for (const auto& [cle, valeur] : *paires)
                mesOptionsRequete[cle] = valeur;
        } else {
            // A later failure overwrites the earlier reason, so one reason is kept even when
            // several lists do not read.
            monErreurLecture = u"options de requête illisibles";
        }
    }
    EtatOuvrageHTML::Charge(arbre);
}
