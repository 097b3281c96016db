// The three text forms of the criteria (CritereRechercheAvancee.h). The texts come back from saved
// states, favourites and page links: every reader checks what it reads and stops at the first fault.

#include "lexivor/CritereRechercheAvancee.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <set>

namespace {

using Pointeur = CritereRechercheAvancee::Pointeur;

const UniChaine kVersionCriteres{u"RA1"};
constexpr char16_t kSeparateurTextesCriteres = u';';
constexpr char16_t kSeparateurChampsCriteres = u',';
constexpr char16_t kSeparateurCleCriteres = u'=';
constexpr char16_t kSeparateurValeurCriteres = u':';
// Groups inside groups: far more than a page shows, few enough for any stack.
constexpr int kProfondeurMaxCriteres = 16;

bool EstReserveCriteres(char16_t u) {
    return u < 0x20 || u == 0x7F || u == u'%' || u == u'|' || u == u';' || u == u',' || u == u'=' || u == u':' ||
           u == u'\\';
}

UniChaine EchappeCriteres(const UniChaine& texte) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    std::u16string sortie;
    sortie.reserve(static_cast<std::size_t>(texte.Longueur()));
    for (char16_t u : texte.Vue()) {
        if (!EstReserveCriteres(u)) {
            sortie.push_back(u);
            continue;
        }
        sortie.push_back(u'%');
        for (int decalage = 12; decalage >= 0; decalage -= 4)
            sortie.push_back(kHex[(u >> decalage) & 0xF]);
    }
    return UniChaine(std::move(sortie));
}

int ValeurHexCriteres(char16_t u) {
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

std::optional<UniChaine> DesechappeCriteres(const UniChaine& texte) {
    std::u16string sortie;
    const std::u16string_view vue = texte.Vue();
    for (std::size_t i = 0; i < vue.size(); ++i) {
        if (vue[i] != u'%') {
            sortie.push_back(vue[i]);
            continue;
        }
        if (vue.size() - i < 5)
            return std::nullopt;
        unsigned valeur = 0;
        for (std::size_t j = 1; j <= 4; ++j) {
            const int chiffre = ValeurHexCriteres(vue[i + j]);
            if (chiffre < 0)
                return std::nullopt;
            valeur = valeur * 16 + static_cast<unsigned>(chiffre);
        }
        sortie.push_back(static_cast<char16_t>(valeur));
        i += 4;
    }
    return UniChaine(std::move(sortie));
}

// A decimal integer written as DepuisNombre writes it (an optional "-", digits only), within bounds.
std::optional<long long> LisEntierCriteres(const UniChaine& texte, long long min, long long max) {
    const std::u16string_view vue = texte.Vue();
    std::size_t i = 0;
    const bool negatif = !vue.empty() && vue[0] == u'-';
    if (negatif)
        ++i;
    if (i == vue.size() || vue.size() - i > 19)
        return std::nullopt;
    unsigned long long valeur = 0;
    for (; i < vue.size(); ++i) {
        if (vue[i] < u'0' || vue[i] > u'9')
            return std::nullopt;
        valeur = valeur * 10 + static_cast<unsigned>(vue[i] - u'0');
    }
    if (valeur > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        return std::nullopt;
    const long long signe = negatif ? -static_cast<long long>(valeur) : static_cast<long long>(valeur);
    if (signe < min || signe > max)
        return std::nullopt;
    return signe;
}

std::optional<std::uint64_t> LisNaturelCriteres(const UniChaine& texte) {
    const std::u16string_view vue = texte.Vue();
    if (vue.empty() || vue.size() > 20)
        return std::nullopt;
    std::uint64_t valeur = 0;
    for (char16_t u : vue) {
        if (u < u'0' || u > u'9')
            return std::nullopt;
        const std::uint64_t chiffre = static_cast<std::uint64_t>(u - u'0');
        if (valeur > (std::numeric_limits<std::uint64_t>::max() - chiffre) / 10)
            return std::nullopt;
        valeur = valeur * 10 + chiffre;
    }
    return valeur;
}

UniChaine EcrisValeurCriteres(const ValeurRechercheAvancee& valeur) {
    UniChaine texte = UniChaine::DepuisNombre(valeur.DonneType());
    texte += kSeparateurValeurCriteres;
    texte += EchappeCriteres(valeur.ValeurChaine());
    texte += kSeparateurValeurCriteres;
    texte += EchappeCriteres(valeur.DonneType() == ValeurRechercheAvancee::kMot ? valeur.ValeurForme() : UniChaine());
    texte += kSeparateurValeurCriteres;
    texte += UniChaine::DepuisNombre(valeur.ValeurNombre());
    return texte;
}

std::optional<ValeurRechercheAvancee> LisValeurCriteres(const UniChaine& texte) {
    const auto champs = texte.Jetonise(kSeparateurValeurCriteres, true);
    if (champs.size() != 4)
        return std::nullopt;
    const auto type = LisEntierCriteres(champs[0], ValeurRechercheAvancee::kVide, ValeurRechercheAvancee::kMot);
    const auto chaine = DesechappeCriteres(champs[1]);
    const auto forme = DesechappeCriteres(champs[2]);
    const auto nombre = LisEntierCriteres(champs[3], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!type || !chaine || !forme || !nombre)
        return std::nullopt;
    switch (*type) {
    case ValeurRechercheAvancee::kChaine:
        return ValeurRechercheAvancee(*chaine);
    case ValeurRechercheAvancee::kNombre:
        return ValeurRechercheAvancee(static_cast<int>(*nombre));
    case ValeurRechercheAvancee::kMot:
        return ValeurRechercheAvancee(*forme, *chaine);
    default:
        return ValeurRechercheAvancee();
    }
}

std::optional<bool> LisBooleenCriteres(const UniChaine& texte) {
    if (texte == UniChaine(u"1"))
        return true;
    if (texte == UniChaine(u"0"))
        return false;
    return std::nullopt;
}

// Reads the node that starts at `position` (moved past it); null with `raison` on a fault.
class LecteurCriteres {
public:
    LecteurCriteres(const std::vector<UniChaine>& textes, std::size_t fin) : mesTextes(textes), maFin(fin) {}

    Pointeur LisNoeud(std::size_t& position, int profondeur, UniChaine& raison) const {
        if (profondeur > kProfondeurMaxCriteres) {
            raison = u"groupes imbriqués trop profondément";
            return nullptr;
        }
        if (position >= maFin) {
            raison = u"critères tronqués";
            return nullptr;
        }
        const auto champs = mesTextes[position++].Jetonise(kSeparateurChampsCriteres, true);
        if (!champs.empty() && champs[0] == UniChaine(u"G"))
            return LisGroupe(champs, position, profondeur, raison);
        if (!champs.empty() && champs[0] == UniChaine(u"S"))
            return LisSimple(champs, raison);
        raison = u"élément de critère inconnu";
        return nullptr;
    }

private:
    Pointeur LisGroupe(const std::vector<UniChaine>& champs, std::size_t& position, int profondeur,
                       UniChaine& raison) const {
        if (champs.size() != 4) {
            raison = u"groupe mal formé";
            return nullptr;
        }
        const auto operateur = LisEntierCriteres(champs[1], CritereGroupeRechercheAvancee::kEt, CritereGroupeRechercheAvancee::kOu);
        const auto nombre = LisEntierCriteres(champs[2], 0, static_cast<long long>(maFin - position));
        const auto actif = LisBooleenCriteres(champs[3]);
        if (!operateur || !nombre || !actif) {
            raison = u"groupe mal formé";
            return nullptr;
        }
        auto groupe = std::make_shared<CritereGroupeRechercheAvancee>(
            static_cast<CritereGroupeRechercheAvancee::eTypeOperateurLogique>(*operateur));
        groupe->MetsActif(*actif);
        for (long long i = 0; i < *nombre; ++i) {
            Pointeur critere = LisNoeud(position, profondeur + 1, raison);
            if (!critere)
                return nullptr;
            groupe->AjouteCritere(critere);
        }
        return groupe;
    }

    static Pointeur LisSimple(const std::vector<UniChaine>& champs, UniChaine& raison) {
        raison = u"critère mal formé";
        if (champs.size() < 3)
            return nullptr;
        const auto ident = DesechappeCriteres(champs[1]);
        const auto actif = LisBooleenCriteres(champs[2]);
        if (!ident || ident->EstVide() || !actif)
            return nullptr;
        CritereSimpleRechercheAvancee::TableParametres parametres;
        for (std::size_t i = 3; i < champs.size(); ++i) {
            const auto cleValeur = champs[i].Jetonise(kSeparateurCleCriteres, true);
            if (cleValeur.size() != 2)
                return nullptr;
            const auto cle = DesechappeCriteres(cleValeur[0]);
            const auto valeur = LisValeurCriteres(cleValeur[1]);
            if (!cle || !valeur || !parametres.emplace(*cle, *valeur).second)
                return nullptr;
        }
        raison = UniChaine();
        auto critere = std::make_shared<CritereSimpleRechercheAvancee>(*ident, std::move(parametres));
        critere->MetsActif(*actif);
        return critere;
    }

    const std::vector<UniChaine>& mesTextes;
    std::size_t maFin;
};

// The criteria of textes[0, fin): "RA1" and one tree, nothing after it.
Pointeur LisCriteresCriteres(const std::vector<UniChaine>& textes, std::size_t fin, UniChaine& raison) {
    if (fin == 0 || textes[0] != kVersionCriteres) {
        raison = u"ce ne sont pas des critères de recherche";
        return nullptr;
    }
    std::size_t position = 1;
    Pointeur critere = LecteurCriteres(textes, fin).LisNoeud(position, 0, raison);
    if (critere && position != fin) {
        raison = u"texte en trop après les critères";
        return nullptr;
    }
    return critere;
}

void RapporteCriteres(UniChaine* raison, const UniChaine& texte) {
    if (raison)
        *raison = texte;
}

} // namespace

void CritereSimpleRechercheAvancee::AjouteTextes(std::vector<UniChaine>& textes) const {
    UniChaine texte(u"S,");
    texte += EchappeCriteres(monIdent);
    texte += kSeparateurChampsCriteres;
    texte += monActif ? u'1' : u'0';
    for (const auto& [cle, valeur] : mesParametres) {
        texte += kSeparateurChampsCriteres;
        texte += EchappeCriteres(cle);
        texte += kSeparateurCleCriteres;
        texte += EcrisValeurCriteres(valeur);
    }
    textes.push_back(std::move(texte));
}

void CritereGroupeRechercheAvancee::AjouteTextes(std::vector<UniChaine>& textes) const {
    UniChaine texte(u"G,");
    texte += UniChaine::DepuisNombre(monOperateur);
    texte += kSeparateurChampsCriteres;
    texte += UniChaine::DepuisNombre(static_cast<long long>(mesCriteres.size()));
    texte += kSeparateurChampsCriteres;
    texte += monActif ? u'1' : u'0';
    textes.push_back(std::move(texte));
    for (const Pointeur& critere : mesCriteres)
        critere->AjouteTextes(textes);
}

std::vector<UniChaine> CritereRechercheAvancee::Serialise() const {
    std::vector<UniChaine> textes{kVersionCriteres};
    AjouteTextes(textes);
    return textes;
}

UniChaine CritereRechercheAvancee::SerialiseEnChaine() const {
    return UniChaine::Joindre(Serialise(), kSeparateurTextesCriteres);
}

UniChaine CritereRechercheAvancee::SerialiseEnChaineAvecOptions(const OptionsRequete& requete,
                                                                const OptionsAffichage& affichage) const {
    UniChaine texte = SerialiseEnChaine();
    texte += UniChaine(u";RQ");
    for (OptionsRequete::IterateurConst it(requete); it.Prochain();) {
        texte += kSeparateurChampsCriteres;
        texte += EchappeCriteres(it.Clef());
        texte += kSeparateurCleCriteres;
        texte += UniChaine::DepuisNombre(static_cast<long long>(it.Valeur()));
    }
    texte += UniChaine(u";AF");
    for (OptionsAffichage::IterateurConst it(affichage); it.Prochain();) {
        texte += kSeparateurChampsCriteres;
        texte += EchappeCriteres(it.Clef());
        texte += kSeparateurCleCriteres;
        texte += EchappeCriteres(it.Valeur());
    }
    return texte;
}

CritereRechercheAvancee::Pointeur CritereRechercheAvancee::Deserialise(const std::vector<UniChaine>& textes,
                                                                       UniChaine* raison) {
    UniChaine pourquoi;
    Pointeur critere = LisCriteresCriteres(textes, textes.size(), pourquoi);
    RapporteCriteres(raison, pourquoi);
    return critere;
}

CritereRechercheAvancee::Pointeur CritereRechercheAvancee::DeserialiseDeChaine(const UniChaine& texte,
                                                                               UniChaine* raison) {
    return Deserialise(texte.Jetonise(kSeparateurTextesCriteres, true), raison);
}

CritereRechercheAvancee::Pointeur
CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(const UniChaine& texte, OptionsRequete& requete,
                                                        OptionsAffichage& affichage, UniChaine* raison) {
    const auto textes = texte.Jetonise(kSeparateurTextesCriteres, true);
    UniChaine pourquoi(u"options de recherche absentes");
    if (textes.size() < 3) {
        RapporteCriteres(raison, pourquoi);
        return nullptr;
    }
    const std::size_t fin = textes.size() - 2;
    Pointeur critere = LisCriteresCriteres(textes, fin, pourquoi);
    if (!critere) {
        RapporteCriteres(raison, pourquoi);
        return nullptr;
    }
    // Both tables are read before either changes.
    std::vector<std::pair<UniChaine, std::uint64_t>> optionsRequete;
    std::vector<std::pair<UniChaine, UniChaine>> optionsAffichage;
    const auto champsRequete = textes[fin].Jetonise(kSeparateurChampsCriteres, true);
    const auto champsAffichage = textes[fin + 1].Jetonise(kSeparateurChampsCriteres, true);
    bool lu = !champsRequete.empty() && champsRequete[0] == UniChaine(u"RQ") && !champsAffichage.empty() &&
              champsAffichage[0] == UniChaine(u"AF");
    for (std::size_t i = 1; lu && i < champsRequete.size(); ++i) {
        const auto cleValeur = champsRequete[i].Jetonise(kSeparateurCleCriteres, true);
        const auto cle = cleValeur.size() == 2 ? DesechappeCriteres(cleValeur[0]) : std::nullopt;
        const auto valeur = cleValeur.size() == 2 ? LisNaturelCriteres(cleValeur[1]) : std::nullopt;
        lu = cle && valeur;
        if (lu)
            optionsRequete.emplace_back(*cle, *valeur);
    }
    for (std::size_t i = 1; lu && i < champsAffichage.size(); ++i) {
        const auto cleValeur = champsAffichage[i].Jetonise(kSeparateurCleCriteres, true);
        const auto cle = cleValeur.size() == 2 ? DesechappeCriteres(cleValeur[0]) : std::nullopt;
        const auto valeur = cleValeur.size() == 2 ? DesechappeCriteres(cleValeur[1]) : std::nullopt;
        lu = cle && valeur;
        if (lu)
            optionsAffichage.emplace_back(*cle, *valeur);
    }
    if (!lu) {
        RapporteCriteres(raison, UniChaine(u"options de recherche mal formées"));
        return nullptr;
    }
    for (const auto& [cle, valeur] : optionsRequete)
        requete[cle] = valeur;
    for (const auto& [cle, valeur] : optionsAffichage)
        affichage[cle] = valeur;
    RapporteCriteres(raison, UniChaine());
    return critere;
}
