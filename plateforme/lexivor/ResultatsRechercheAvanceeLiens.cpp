/*
 * Recognises and builds the links of the results page from one table that pairs each link name
 * with its kind. Reading goes through lexivor::liens::Lis, then TypeDeRA, which checks the name
 * and the shape of the link; building looks up the kind and calls Construis. A new kind of link
 * needs its entry here to work both ways.
 */
#include "lexivor/ResultatsRechercheAvancee.h"

#include <array>
#include <optional>

namespace {

using RRA = ResultatsRechercheAvancee;

struct NomLienRA {
    std::u16string_view nom;
    int type;
};

// Names and kinds must stay unique, since both searches stop at the first match. The size must
// equal the number of entries: a larger one would add empty names of kind 0.
constexpr std::array<NomLienRA, 15> kNomsRA{{
    {u"ra-affichage", RRA::kLienOptionAffichage},
    {u"ra-page", RRA::kLienPage},
    {u"ra-mot", RRA::kLienMot},
    {u"ra-tri", RRA::kLienTri},
    {u"ra-apercu", RRA::kLienApercu},
    {u"ra-option", RRA::kLienOptionRequete},
    {u"ra-groupe", RRA::kLienGroupe},
    {u"ra-deplie", RRA::kLienDeplie},
    {u"ra-ajoutdicoperso", RRA::kLienAjoutDicoPerso},
    {u"ra-colonnes", RRA::kLienColonnes},
    {u"ra-rafraichis", RRA::kLienRafraichis},
    {u"ra-relance", RRA::kLienRelance},
    {u"ra-langue", RRA::kLienLangue},
    {u"ra-alphabet", RRA::kLienAlphabet},
    {u"ajouterOverlay", RRA::kLienVoile},
}};

int TypeDeRA(const lexivor::liens::LienLu& lu) {
    for (const NomLienRA& n : kNomsRA) {
        if (lu.nom.Vue() != n.nom)
            continue;
        // Only a word link carries a field: its fragment.
        if (n.type == RRA::kLienMot)
            return lu.champs.size() == 1 && !lu.champs[0].EstVide() && lu.paires.empty() ? n.type
                                                                                         : RRA::kLienAucun;
        return lu.champs.empty() ? n.type : RRA::kLienAucun;
    }
    return RRA::kLienAucun;
}

} // namespace

int ResultatsRechercheAvancee::DonneTypeLien(const UniChaine& lien) {
    const std::optional<lexivor::liens::LienLu> lu = lexivor::liens::Lis(lien);
    return lu ? TypeDeRA(*lu) : kLienAucun;
}

lexivor::liens::Paires ResultatsRechercheAvancee::DonneClesValeurs(const UniChaine& lien) {
    std::optional<lexivor::liens::LienLu> lu = lexivor::liens::Lis(lien);
    if (!lu || TypeDeRA(*lu) == kLienAucun)
        return {};
    // Moved out of the local result, which is why `lu` is not const here.
    return std::move(lu->paires);
}

UniChaine ResultatsRechercheAvancee::DonneLien(int type, const lexivor::liens::Paires& paires) {
    // A word link is refused because it needs a fragment, which DonneLienMot takes; an unknown
    // kind also gives an empty string.
    for (const NomLienRA& n : kNomsRA)
        if (n.type == type && type != kLienMot)
            return lexivor::liens::Construis(UniChaine(n.nom), {}, paires);
    return UniChaine();
}

UniChaine ResultatsRechercheAvancee::DonneLienMot(const UniChaine& fragment) {
    return lexivor::liens::Construis(UniChaine(u"ra-mot"), {fragment});
}
