// The setting string that lists the personal dictionaries: pieces that say their own length, so that
// paths and titles read back whatever they hold.
//   piece  := "[dicoPerso:" length "]" body      (length in UTF-16 units of the body)
//   body   := field field …                      each field: length ":" text
//   fields := version ("1"), path, identifier string, flags (four "0"/"1": active, not listed,
//             read-only, glossary), display name; fields after them (a later version) are ignored.
// A piece whose length or fields do not hold is skipped; reading goes on at the next piece.

#include "lexivor/CtrlDicoPerso.h"

#include <string_view>

namespace {

constexpr std::u16string_view kMarque = u"[dicoPerso:";

void AjouteChamp(std::u16string& corps, std::u16string_view texte) {
    const std::string longueur = std::to_string(texte.size());
    corps.append(longueur.begin(), longueur.end());
    corps += u':';
    corps += texte;
}

bool LisLongueur(std::u16string_view texte, std::size_t& position, char16_t fin, std::size_t& longueur) {
    longueur = 0;
    std::size_t chiffres = 0;
    while (position < texte.size() && texte[position] >= u'0' && texte[position] <= u'9') {
        if (++chiffres > 9)
            return false;
        longueur = longueur * 10 + static_cast<std::size_t>(texte[position] - u'0');
        ++position;
    }
    if (chiffres == 0 || position >= texte.size() || texte[position] != fin)
        return false;
    ++position;
    return true;
}

bool LisCorps(std::u16string_view corps, CtrlDicoPerso::DicoPrefUtilisateur& dico) {
    std::vector<std::u16string_view> champs;
    std::size_t position = 0;
    while (position < corps.size()) {
        std::size_t longueur = 0;
        if (!LisLongueur(corps, position, u':', longueur) || longueur > corps.size() - position)
            return false;
        champs.push_back(corps.substr(position, longueur));
        position += longueur;
    }
    if (champs.size() < 5 || champs[0] != u"1" || champs[1].empty() || champs[3].size() != 4)
        return false;
    for (const char16_t c : champs[3])
        if (c != u'0' && c != u'1')
            return false;
    dico.chemin = UniChemin(UniChaine(champs[1]));
    dico.identifiant = UniChaine(champs[2]);
    dico.actif = champs[3][0] == u'1';
    dico.nonListe = champs[3][1] == u'1';
    dico.lectureSeule = champs[3][2] == u'1';
    dico.glossaire = champs[3][3] == u'1';
    dico.nomAffichable = UniChaine(champs[4]);
    return true;
}

} // namespace

UniChaine CtrlDicoPerso::DonneChaineSerialisay(const DicoPrefUtilisateur& dico) {
    std::u16string corps;
    AjouteChamp(corps, u"1");
    AjouteChamp(corps, dico.chemin.DonneChaine().u16());
    AjouteChamp(corps, dico.identifiant.u16());
    const std::u16string drapeaux{dico.actif ? u'1' : u'0', dico.nonListe ? u'1' : u'0',
                                  dico.lectureSeule ? u'1' : u'0', dico.glossaire ? u'1' : u'0'};
    AjouteChamp(corps, drapeaux);
    AjouteChamp(corps, dico.nomAffichable.u16());
    std::u16string piece(kMarque);
    const std::string longueur = std::to_string(corps.size());
    piece.append(longueur.begin(), longueur.end());
    piece += u']';
    piece += corps;
    return UniChaine(std::move(piece));
}

std::vector<CtrlDicoPerso::DicoPrefUtilisateur> CtrlDicoPerso::LisChaineReglage(const UniChaine& reglage) {
    std::vector<DicoPrefUtilisateur> dicos;
    const std::u16string_view texte(reglage.u16());
    std::size_t debut = texte.find(kMarque);
    while (debut != std::u16string_view::npos) {
        std::size_t position = debut + kMarque.size();
        std::size_t longueur = 0;
        if (!LisLongueur(texte, position, u']', longueur) || longueur > texte.size() - position) {
            debut = texte.find(kMarque, debut + 1);
            continue;
        }
        DicoPrefUtilisateur dico;
        if (LisCorps(texte.substr(position, longueur), dico))
            dicos.push_back(std::move(dico));
        debut = texte.find(kMarque, position + longueur);
    }
    return dicos;
}
