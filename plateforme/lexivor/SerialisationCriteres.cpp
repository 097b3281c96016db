// The three text forms of the criteria (CritereRechercheAvancee.h). The texts come back from saved
// states, favourites and page links: every reader checks what it reads and stops at the first fault.

#include "lexivor/CritereRechercheAvancee.h"
#include "lexivor/OutilsTexte.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

using Pointeur = CritereRechercheAvancee::Pointeur;

// Each text opens with this mark, and the reader wants the first element to equal it exactly.
// After it comes one tree written parent first: a group "G,operator,count,active" is followed by
// its count of children, and a simple criterion is "S,ident,active" followed by its "key=value"
// fields. The tree carries no closing marks, so the counts alone tell where each group ends.
const UniChaine kVersionCriteres{u"RA1"};
// Four levels of cutting, from the outside in: elements, fields of an element, key and value,
// parts of a value. Readers cut at these before they decode the escapes, so each one must also be
// in EstReserveCriteres; otherwise a text holding it would be cut in the middle.
constexpr char16_t kSeparateurTextesCriteres = u';';
constexpr char16_t kSeparateurChampsCriteres = u',';
constexpr char16_t kSeparateurCleCriteres = u'=';
constexpr char16_t kSeparateurValeurCriteres = u':';
// Groups inside groups: far more than a page shows, few enough for any stack.
constexpr int kProfondeurMaxCriteres = 16;

// Units that may not appear raw in a written text: the control characters, the separators, the "|"
// that Serialise cuts at, and "%", which opens an escape. Without "%" in the list, a text that
// already contains "%003b" would come back as ";".
bool EstReserveCriteres(char16_t u) {
    return u < 0x20 || u == 0x7F || u == u'%' || u == u'|' || u == u';' || u == u',' || u == u'=' || u == u':' ||
           u == u'\\';
}

// Writes a reserved unit as "%" and exactly four lower-case hexadecimal digits, so ";" (0x3B)
// becomes "%003b". The fixed width lets the reader know where the escape ends without a closing
// sign. It works on UTF-16 units, so both halves of a surrogate pair go through unchanged.
void AjouteEchappeCriteres(std::u16string& sortie, std::u16string_view texte) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    for (char16_t u : texte) {
        if (!EstReserveCriteres(u)) {
            sortie.push_back(u);
            continue;
        }
        sortie.push_back(u'%');
        // Takes the highest four bits first: shifts of 12, 8, 4, then 0.
        for (int decalage = 12; decalage >= 0; decalage -= 4)
            sortie.push_back(kHex[(u >> decalage) & 0xF]);
    }
}

// The number in decimal, as DepuisNombre writes it.
void AjouteNombreCriteres(std::u16string& sortie, long long n) {
    // Room enough for the 19 digits of the largest magnitude; the sign goes straight to the
    // output.
    char16_t chiffres[24];
    int i = 0;
    // Negating in unsigned arithmetic keeps the smallest long long defined, as its opposite does
    // not fit in a long long.
    unsigned long long v = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    // The digits come out last one first, so 120 is stored as "021" and copied backwards below.
    // Testing at the end of the loop makes zero give "0" and not an empty text.
    do {
        chiffres[i++] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (n < 0)
        sortie.push_back(u'-');
    while (i > 0)
        sortie.push_back(chiffres[--i]);
}

using Vue = std::u16string_view;

// The pieces between separators, empty ones kept (views into the text: no copy).
std::vector<Vue> DecoupeCriteres(Vue texte, char16_t separateur) {
    // An empty text gives no piece at all, not one empty piece, so callers test for emptiness or
    // for the number of pieces before they index. The views point into the text given, which must
    // outlive them.
    std::vector<Vue> pieces;
    if (texte.empty())
        return pieces;
    std::size_t debut = 0;
    // Going one step past the last unit closes the final piece: "a,,b" gives "a", "" and "b", and
    // "a," gives "a" and "".
    for (std::size_t i = 0; i <= texte.size(); ++i) {
        if (i == texte.size() || texte[i] == separateur) {
            pieces.push_back(texte.substr(debut, i - debut));
            debut = i + 1;
        }
    }
    return pieces;
}

// Reverse of AjouteEchappeCriteres, to be called on a piece already cut at its separators. No
// value means a broken escape, which is distinct from an empty text, a valid result.
std::optional<UniChaine> DesechappeCriteres(Vue vue) {
    if (vue.find(u'%') == Vue::npos)
        return UniChaine(vue);
    std::u16string sortie;
    sortie.reserve(vue.size());
    for (std::size_t i = 0; i < vue.size(); ++i) {
        if (vue[i] != u'%') {
            sortie.push_back(vue[i]);
            continue;
        }
        // An escape takes five units, the "%" included: "%003" at the end of the text is refused
        // before anything past the end is read.
        if (vue.size() - i < 5)
            return std::nullopt;
        unsigned valeur = 0;
        for (std::size_t j = 1; j <= 4; ++j) {
            const int chiffre = lexivor::detail::ValeurChiffreHexa(vue[i + j]);
            if (chiffre < 0)
                return std::nullopt;
            valeur = valeur * 16 + static_cast<unsigned>(chiffre);
        }
        sortie.push_back(static_cast<char16_t>(valeur));
        // Skips the four digits; the loop's own step skips the "%".
        i += 4;
    }
    return UniChaine(std::move(sortie));
}

// A decimal integer written as DepuisNombre writes it (an optional "-", digits only), within bounds.
std::optional<long long> LisEntierCriteres(Vue vue, long long min, long long max) {
    std::size_t i = 0;
    const bool negatif = !vue.empty() && vue[0] == u'-';
    if (negatif)
        ++i;
    // Refuses an empty text and a lone "-". With at most 19 digits the sum stays below 10^19,
    // which fits in 64 unsigned bits, so the loop below needs no overflow test.
    if (i == vue.size() || vue.size() - i > 19)
        return std::nullopt;
    unsigned long long valeur = 0;
    for (; i < vue.size(); ++i) {
        if (vue[i] < u'0' || vue[i] > u'9')
            return std::nullopt;
        valeur = valeur * 10 + static_cast<unsigned>(vue[i] - u'0');
    }
    // Must come before the conversion to signed. The magnitude is held to the largest long long
    // for both signs, so the negation below cannot overflow.
    if (valeur > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        return std::nullopt;
    const long long signe = negatif ? -static_cast<long long>(valeur) : static_cast<long long>(valeur);
    if (signe < min || signe > max)
        return std::nullopt;
    return signe;
}

// Digits only, without a sign, over the whole unsigned 64-bit range. Twenty digits may overflow,
// hence the test at each step, unlike in LisEntierCriteres.
std::optional<std::uint64_t> LisNaturelCriteres(Vue vue) {
    if (vue.empty() || vue.size() > 20)
        return std::nullopt;
    std::uint64_t valeur = 0;
    for (char16_t u : vue) {
        if (u < u'0' || u > u'9')
            return std::nullopt;
        const std::uint64_t chiffre = static_cast<std::uint64_t>(u - u'0');
        // Asks whether valeur * 10 + chiffre would pass the maximum, without computing it. For
        // 18446744073709551615 the last step compares 1844674407370955161 with the same number and
        // goes on; with a final 6 the limit drops to 1844674407370955160 and the text is refused.
        if (valeur > (std::numeric_limits<std::uint64_t>::max() - chiffre) / 10)
            return std::nullopt;
        valeur = valeur * 10 + chiffre;
    }
    return valeur;
}

// Writes four parts whatever the type, "type:text:form:number", the form being left empty unless
// the type is kMot. LisValeurCriteres counts on that fixed number; a ":" inside the text or the
// form is escaped and does not add a part.
void AjouteValeurCriteres(std::u16string& sortie, const ValeurRechercheAvancee& valeur) {
    AjouteNombreCriteres(sortie, valeur.DonneType());
    sortie += kSeparateurValeurCriteres;
    AjouteEchappeCriteres(sortie, valeur.ValeurChaine().Vue());
    sortie += kSeparateurValeurCriteres;
    if (valeur.DonneType() == ValeurRechercheAvancee::kMot)
        AjouteEchappeCriteres(sortie, valeur.ValeurForme().Vue());
    sortie += kSeparateurValeurCriteres;
    AjouteNombreCriteres(sortie, valeur.ValeurNombre());
}

std::optional<ValeurRechercheAvancee> LisValeurCriteres(Vue texte) {
    const auto champs = DecoupeCriteres(texte, kSeparateurValeurCriteres);
    if (champs.size() != 4)
        return std::nullopt;
    // The bounds take kVide and kMot as the ends of the enumeration: a type outside them is
    // refused here, before the switch.
    const auto type = LisEntierCriteres(champs[0], ValeurRechercheAvancee::kVide, ValeurRechercheAvancee::kMot);
    const auto chaine = DesechappeCriteres(champs[1]);
    const auto forme = DesechappeCriteres(champs[2]);
    const auto nombre = LisEntierCriteres(champs[3], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // All four parts must be readable, even those that the type does not use.
    if (!type || !chaine || !forme || !nombre)
        return std::nullopt;
    switch (*type) {
    case ValeurRechercheAvancee::kChaine:
        return ValeurRechercheAvancee(*chaine);
    case ValeurRechercheAvancee::kNombre:
        return ValeurRechercheAvancee(static_cast<int>(*nombre));
    case ValeurRechercheAvancee::kMot:
        // The constructor takes the form first, whereas the text is written first.
        return ValeurRechercheAvancee(*forme, *chaine);
    default:
        return ValeurRechercheAvancee();
    }
}

// Only the exact texts "0" and "1" count; anything else, an empty field included, is a fault and
// not false.
std::optional<bool> LisBooleenCriteres(Vue texte) {
    if (texte == u"1")
        return true;
    if (texte == u"0")
        return false;
    return std::nullopt;
}

// Reads the node that starts at `position` (moved past it); null with `raison` on a fault.
class LecteurCriteres {
public:
    // Keeps a reference to the vector, which must outlive the reader. `fin` bounds the tree and
    // may be less than the size: with options, the last two elements are not part of it.
    LecteurCriteres(const std::vector<Vue>& textes, std::size_t fin) : mesTextes(textes), maFin(fin) {}

    Pointeur LisNoeud(std::size_t& position, int profondeur, UniChaine& raison) const {
        // The root is at depth 0 and each group adds one, so the recursion is bounded whatever the
        // text holds.
        if (profondeur > kProfondeurMaxCriteres) {
            raison = u"groupes imbriqués trop profondément";
            return nullptr;
        }
        if (position >= maFin) {
            raison = u"critères tronqués";
            return nullptr;
        }
        // Moves past the element before its children are read: LisGroupe expects `position` on the
        // first child.
        const auto champs = DecoupeCriteres(mesTextes[position++], kSeparateurChampsCriteres);
        if (!champs.empty() && champs[0] == u"G")
            return LisGroupe(champs, position, profondeur, raison);
        if (!champs.empty() && champs[0] == u"S")
            return LisSimple(champs, raison);
        raison = u"élément de critère inconnu";
        return nullptr;
    }

private:
    Pointeur LisGroupe(const std::vector<Vue>& champs, std::size_t& position, int profondeur,
                       UniChaine& raison) const {
        if (champs.size() != 4) {
            raison = u"groupe mal formé";
            return nullptr;
        }
        const auto operateur = LisEntierCriteres(champs[1], CritereGroupeRechercheAvancee::kEt, CritereGroupeRechercheAvancee::kOu);
        // Each child takes at least one element, so a count above the number of elements left
        // cannot be met. In "RA1;G,…,3,1;S,a,1" one element remains after the group, and the 3 is
        // refused at once.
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
            // A child that is itself a group consumes all its descendants, which leaves `position`
            // on the next sibling. On a fault the child has already set `raison`, and the
            // half-built group is dropped.
            Pointeur critere = LisNoeud(position, profondeur + 1, raison);
            if (!critere)
                return nullptr;
            groupe->AjouteCritere(critere);
        }
        return groupe;
    }

    static Pointeur LisSimple(const std::vector<Vue>& champs, UniChaine& raison) {
        // Set in advance so that every early return below reports it; it is cleared once the whole
        // criterion has been read.
        raison = u"critère mal formé";
        if (champs.size() < 3)
            return nullptr;
        const auto ident = DesechappeCriteres(champs[1]);
        const auto actif = LisBooleenCriteres(champs[2]);
        if (!ident || ident->EstVide() || !actif)
            return nullptr;
        CritereSimpleRechercheAvancee::TableParametres parametres;
        // Parameters start at the fourth field and there may be none. Since "=" is escaped in keys
        // and values, a proper field cuts into exactly two pieces.
        for (std::size_t i = 3; i < champs.size(); ++i) {
            const auto cleValeur = DecoupeCriteres(champs[i], kSeparateurCleCriteres);
            if (cleValeur.size() != 2)
                return nullptr;
            const auto cle = DesechappeCriteres(cleValeur[0]);
            const auto valeur = LisValeurCriteres(cleValeur[1]);
            // emplace does not replace an existing key: its `second` is false for a key given
            // twice, which is refused.
            if (!cle || !valeur || !parametres.emplace(*cle, *valeur).second)
                return nullptr;
        }
        raison = UniChaine();
        auto critere = std::make_shared<CritereSimpleRechercheAvancee>(*ident, std::move(parametres));
        critere->MetsActif(*actif);
        return critere;
    }

    const std::vector<Vue>& mesTextes;
    std::size_t maFin;
};

// The criteria of textes[0, fin): "RA1" and one tree, nothing after it.
Pointeur LisCriteresCriteres(const std::vector<Vue>& textes, std::size_t fin, UniChaine& raison) {
    // The test on `fin` comes first, as textes[0] does not exist for an empty list.
    if (fin == 0 || textes[0] != kVersionCriteres.Vue()) {
        raison = u"ce ne sont pas des critères de recherche";
        return nullptr;
    }
    std::size_t position = 1;
    Pointeur critere = LecteurCriteres(textes, fin).LisNoeud(position, 0, raison);
    // The tree must use up every element: "RA1;S,a,1;S,b,1" is refused, because the first
    // criterion is already a complete tree.
    if (critere && position != fin) {
        raison = u"texte en trop après les critères";
        return nullptr;
    }
    return critere;
}

// The caller may pass no `raison`. When there is one it is overwritten on success too, with an
// empty text, so no earlier message remains.
void RapporteCriteres(UniChaine* raison, const UniChaine& texte) {
    if (raison)
        *raison = texte;
}

} // namespace

// The separator goes before the element, never after, so the caller must have written the version
// mark first. The order of the fields is the one LisSimple reads; a new field would have to be
// added in both.
void CritereSimpleRechercheAvancee::EcrisElements(std::u16string& sortie, char16_t separateur) const {
    sortie += separateur;
    sortie += u"S,";
    AjouteEchappeCriteres(sortie, monIdent.Vue());
    sortie += kSeparateurChampsCriteres;
    sortie += monActif ? u'1' : u'0';
    for (const auto& [cle, valeur] : mesParametres) {
        sortie += kSeparateurChampsCriteres;
        AjouteEchappeCriteres(sortie, cle.Vue());
        sortie += kSeparateurCleCriteres;
        AjouteValeurCriteres(sortie, valeur);
    }
}

void CritereGroupeRechercheAvancee::EcrisElements(std::u16string& sortie, char16_t separateur) const {
    sortie += separateur;
    sortie += u"G,";
    AjouteNombreCriteres(sortie, monOperateur);
    sortie += kSeparateurChampsCriteres;
    // The number of direct children only, not of all descendants: each nested group writes its own
    // count.
    AjouteNombreCriteres(sortie, static_cast<long long>(mesCriteres.size()));
    sortie += kSeparateurChampsCriteres;
    sortie += monActif ? u'1' : u'0';
    for (const Pointeur& critere : mesCriteres)
        critere->EcrisElements(sortie, separateur);
}

// Builds one text and cuts it again at "|", so that each element becomes one entry of the list and
// the version is the first. Deserialise takes that list.
std::vector<UniChaine> CritereRechercheAvancee::Serialise() const {
    std::u16string texte(kVersionCriteres.Vue());
    // No element holds a "|": it only separates them here.
    EcrisElements(texte, u'|');
    return UniChaine(std::move(texte)).Jetonise(u'|', true);
}

UniChaine CritereRechercheAvancee::SerialiseEnChaine() const {
    std::u16string texte(kVersionCriteres.Vue());
    EcrisElements(texte, kSeparateurTextesCriteres);
    return UniChaine(std::move(texte));
}

UniChaine CritereRechercheAvancee::SerialiseEnChaineAvecOptions(const OptionsRequete& requete,
                                                                const OptionsAffichage& affichage) const {
    std::u16string texte(kVersionCriteres.Vue());
    EcrisElements(texte, kSeparateurTextesCriteres);
    // Both option elements are written even when their tables are empty, and in this order: the
    // reader finds them by position, as the last two elements.
    texte += u";RQ";
    for (OptionsRequete::IterateurConst it(requete); it.Prochain();) {
        texte += kSeparateurChampsCriteres;
        AjouteEchappeCriteres(texte, it.Clef().Vue());
        texte += kSeparateurCleCriteres;
        texte += UniChaine::DepuisNombre(static_cast<long long>(it.Valeur())).Vue();
    }
    texte += u";AF";
    for (OptionsAffichage::IterateurConst it(affichage); it.Prochain();) {
        texte += kSeparateurChampsCriteres;
        AjouteEchappeCriteres(texte, it.Clef().Vue());
        texte += kSeparateurCleCriteres;
        AjouteEchappeCriteres(texte, it.Valeur().Vue());
    }
    return UniChaine(std::move(texte));
}

CritereRechercheAvancee::Pointeur CritereRechercheAvancee::Deserialise(const std::vector<UniChaine>& textes,
                                                                       UniChaine* raison) {
    std::vector<Vue> vues;
    vues.reserve(textes.size());
    for (const UniChaine& texte : textes)
        vues.push_back(texte.Vue());
    UniChaine pourquoi;
    Pointeur critere = LisCriteresCriteres(vues, vues.size(), pourquoi);
    RapporteCriteres(raison, pourquoi);
    return critere;
}

CritereRechercheAvancee::Pointeur CritereRechercheAvancee::DeserialiseDeChaine(const UniChaine& texte,
                                                                               UniChaine* raison) {
    // Every element is taken as part of the tree, so a text written with options is refused here
    // as having text left over.
    const auto vues = DecoupeCriteres(texte.Vue(), kSeparateurTextesCriteres);
    UniChaine pourquoi;
    Pointeur critere = LisCriteresCriteres(vues, vues.size(), pourquoi);
    RapporteCriteres(raison, pourquoi);
    return critere;
}

CritereRechercheAvancee::Pointeur
CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(const UniChaine& texte, OptionsRequete& requete,
                                                        OptionsAffichage& affichage, UniChaine* raison) {
    const auto textes = DecoupeCriteres(texte.Vue(), kSeparateurTextesCriteres);
    UniChaine pourquoi(u"options de recherche absentes");
    // The version and the two option elements already make three; a text with fewer cannot hold
    // them.
    if (textes.size() < 3) {
        RapporteCriteres(raison, pourquoi);
        return nullptr;
    }
    // The tree ends where the options begin; LisCriteresCriteres then checks that it stops exactly
    // there.
    const std::size_t fin = textes.size() - 2;
    Pointeur critere = LisCriteresCriteres(textes, fin, pourquoi);
    if (!critere) {
        RapporteCriteres(raison, pourquoi);
        return nullptr;
    }
    // Both tables are read before either changes.
    std::vector<std::pair<UniChaine, std::uint64_t>> optionsRequete;
    std::vector<std::pair<UniChaine, UniChaine>> optionsAffichage;
    const auto champsRequete = DecoupeCriteres(textes[fin], kSeparateurChampsCriteres);
    const auto champsAffichage = DecoupeCriteres(textes[fin + 1], kSeparateurChampsCriteres);
    // The names are checked, not only the positions, so exchanged elements are refused. The
    // emptiness tests come first because an empty element has no piece 0.
    bool lu = !champsRequete.empty() && champsRequete[0] == u"RQ" && !champsAffichage.empty() &&
              champsAffichage[0] == u"AF";
    // Field 0 is the name of the table. `lu` in the condition stops at the first fault and also
    // skips the second loop.
    for (std::size_t i = 1; lu && i < champsRequete.size(); ++i) {
        const auto cleValeur = DecoupeCriteres(champsRequete[i], kSeparateurCleCriteres);
        const auto cle = cleValeur.size() == 2 ? DesechappeCriteres(cleValeur[0]) : std::nullopt;
        const auto valeur = cleValeur.size() == 2 ? LisNaturelCriteres(cleValeur[1]) : std::nullopt;
        lu = cle && valeur;
        if (lu)
            optionsRequete.emplace_back(*cle, *valeur);
    }
    for (std::size_t i = 1; lu && i < champsAffichage.size(); ++i) {
        const auto cleValeur = DecoupeCriteres(champsAffichage[i], kSeparateurCleCriteres);
        const auto cle = cleValeur.size() == 2 ? DesechappeCriteres(cleValeur[0]) : std::nullopt;
        // An empty value is accepted: "key=" cuts into the key and an empty piece.
        const auto valeur = cleValeur.size() == 2 ? DesechappeCriteres(cleValeur[1]) : std::nullopt;
        lu = cle && valeur;
        if (lu)
            optionsAffichage.emplace_back(*cle, *valeur);
    }
    if (!lu) {
        RapporteCriteres(raison, UniChaine(u"options de recherche mal formées"));
        return nullptr;
    }
    // Reached only when the criteria and both tables have been read whole, so a refused text
    // leaves the caller's options as they were. Keys absent from the text are not touched.
    for (const auto& [cle, valeur] : optionsRequete)
        requete[cle] = valeur;
    for (const auto& [cle, valeur] : optionsAffichage)
        affichage[cle] = valeur;
    // An empty text is given explicitly, since `pourquoi` started with a message and reading a
    // group without children does not clear it.
    RapporteCriteres(raison, UniChaine());
    return critere;
}
