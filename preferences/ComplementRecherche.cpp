/*
 * Joins a name and an address into one stored string and splits it again. This works because
 * addresses have the separator encoded and names containing it can be rejected beforehand; the
 * joining itself checks neither.
 */
#include "preferences/ComplementRecherche.h"

#include <vector>

namespace {

constexpr char16_t kSeparateur = u'|';

} // namespace

UniChaine ComplementRecherche::chaineComplementPourSauvegarde() const {
    return nom + UniChaine(u"|") + url;
}

ComplementRecherche ComplementRecherche::DepuisChaineSauvegardee(const UniChaine& chaine) {
    const std::vector<UniChaine> morceaux = chaine.Jetonise(kSeparateur, true, false);
    ComplementRecherche complement;
    if (!morceaux.empty())
        complement.nom = morceaux[0];
    if (morceaux.size() > 1)
        complement.url = morceaux[1];
    return complement;
}

UniChaine ComplementRecherche::NormaliseAdresse(const UniChaine& adresse) {
    std::u16string texte;
    for (char16_t c : adresse.u16())
        if (c == kSeparateur)
            texte += u"%7C";
        else
            texte += c;
    UniChaine resultat{std::u16string(texte)};
    if (!resultat.CommencePar(UniChaine(u"http://")) && !resultat.CommencePar(UniChaine(u"https://")))
        resultat = UniChaine(u"http://") + resultat;
    if (!resultat.Contient(UniChaine(u"%s")))
        resultat += UniChaine(u"%s");
    return resultat;
}

bool ComplementRecherche::EstNomValide(const UniChaine& nom) {
    return !nom.Contient(UniChaine(u"|"));
}
